import QtQuick
import Velmora.Ui

// One setting: its name, and a switch whose two marks the setting's view
// shows and hides. Tapping asks the input service; the flag then moves the
// marks.
Item {
    id: root
    property string fa
    property string en
    property alias onMark: onMark
    property alias offMark: offMark
    // An optional picture before the name.
    property url picture
    property alias pictureImage: pictureImage
    signal tapped()
    width: parent ? parent.width : 800
    height: Theme.tapTarget

    VImage {
        id: pictureImage
        visible: root.picture != ""
        source: root.picture
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: 76
        height: 76
    }
    BiLabel {
        anchors.left: root.picture != "" ? pictureImage.right : parent.left
        anchors.leftMargin: root.picture != "" ? Theme.gap : 0
        anchors.right: track.left
        anchors.rightMargin: Theme.gap
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height
        fa: root.fa
        en: root.en
        alignment: Text.AlignLeft
    }
    Item {
        id: track
        objectName: root.objectName !== "" ? root.objectName + "Switch" : ""
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 180
        height: 90
        Rectangle {
            id: onMark
            anchors.fill: parent
            radius: height / 2
            color: Theme.accent
            border.color: Theme.gold
            border.width: Theme.edge
            visible: false
            Rectangle { width: 70; height: 70; radius: 35; x: parent.width - width - 10; y: 10; color: Theme.ivory }
        }
        Rectangle {
            id: offMark
            anchors.fill: parent
            radius: height / 2
            color: Theme.lapisDeep
            border.color: Theme.gold
            border.width: Theme.edge
            Rectangle { width: 70; height: 70; radius: 35; x: 10; y: 10; color: Theme.muted }
        }
    }
    // The whole row is the switch: a tap on its name works as well.
    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
