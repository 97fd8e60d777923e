import QtQuick

// An on-off switch with its label. `isOn` can be set from code without firing
// `userToggled`, which only a tap does.
Item {
    id: root
    property bool isOn: false
    property string text
    property bool rightToLeft: false
    signal userToggled(bool isOn)

    implicitWidth: 640
    implicitHeight: Theme.tapTarget
    opacity: enabled ? 1 : 0.45

    VLabel {
        anchors.left: root.rightToLeft ? track.right : parent.left
        anchors.right: root.rightToLeft ? parent.right : track.left
        anchors.margins: Theme.gap
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        rightToLeft: root.rightToLeft
    }

    Rectangle {
        id: track
        width: 180
        height: 90
        radius: height / 2
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: root.rightToLeft ? undefined : parent.right
        anchors.left: root.rightToLeft ? parent.left : undefined
        color: root.isOn ? Theme.accent : Theme.lapisDeep
        border.color: Theme.gold
        border.width: Theme.edge
        Behavior on color { ColorAnimation { duration: Theme.fadeMs } }

        Rectangle {
            width: 70
            height: 70
            radius: 35
            y: 10
            x: root.isOn ? parent.width - width - 10 : 10
            color: Theme.ivory
            Behavior on x { NumberAnimation { duration: Theme.fadeMs; easing.type: Easing.OutQuad } }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            root.isOn = !root.isOn
            root.userToggled(root.isOn)
        }
    }
}
