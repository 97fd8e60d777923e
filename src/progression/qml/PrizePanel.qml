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
    // The picture and all of the box's content, for views that play them in.
    readonly property Item pictureItem: pictureImage
    readonly property Item contentItem: content
    signal taken()
    boxHeight: 1000

    Column {
        id: content
        anchors.fill: parent
        spacing: Theme.margin
        VImage {
            id: pictureImage
            objectName: root.objectName + "Picture"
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
            onTapped: {
                root.taken()
                root.controller.ClosePanel()
            }
        }
    }
}
