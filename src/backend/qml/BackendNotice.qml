import QtQuick
import Velmora.Shell

// A notice from the operator: a text in both languages and a button that
// closes it. The text comes from the backend and is drawn as plain text.
ShellPanel {
    id: root
    property string textFa
    property string textEn
    boxHeight: 820
    BiLabel {
        objectName: root.objectName !== "" ? root.objectName + "Text" : ""
        anchors.left: parent.left
        anchors.right: parent.right
        height: 420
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
        onTapped: root.controller.ClosePanel()
    }
}
