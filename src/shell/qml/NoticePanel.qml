import QtQuick

// A short notice with one button that closes it; `confirmed` follows the tap.
ShellPanel {
    id: root
    property string textFa
    property string textEn
    signal okTapped()
    boxHeight: 620
    BiLabel {
        anchors.left: parent.left
        anchors.right: parent.right
        height: 220
        fa: root.textFa
        en: root.textEn
    }
    BiButton {
        objectName: root.objectName !== "" ? root.objectName + "Ok" : ""
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: 400
        primary: true
        fa: "باشه"
        en: "OK"
        onTapped: {
            root.controller.ClosePanel()
            root.okTapped()
        }
    }
}
