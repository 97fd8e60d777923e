import QtQuick
import Velmora.Ui
import Velmora.Shell

// A won prize: its picture, a line about it, and a button to take it.
ShellPanel {
    id: root
    property url picture
    property real pictureRatio: 1
    property string textFa
    property string textEn
    boxHeight: 1000

    Column {
        anchors.fill: parent
        spacing: Theme.margin
        VImage {
            anchors.horizontalCenter: parent.horizontalCenter
            height: 380
            width: height / root.pictureRatio
            source: root.picture
        }
        BiLabel {
            width: parent.width
            height: 160
            fa: root.textFa
            en: root.textEn
        }
        BiButton {
            objectName: root.objectName + "Ok"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 400
            primary: true
            fa: "عالی"
            en: "Great"
            onTapped: root.controller.ClosePanel()
        }
    }
}
