import QtQuick

// A button: lapis with a gold edge, or the warm accent for a screen's main
// action. `tapped` fires for a tap only, never for a change made from code.
Item {
    id: root
    property string text
    property url icon
    property bool primary: false
    property bool rightToLeft: false
    signal tapped()

    implicitWidth: Math.max(Theme.tapTarget, label.implicitWidth + 2 * Theme.margin + (icon != "" ? 100 : 0))
    implicitHeight: Theme.tapTarget
    opacity: enabled ? 1 : 0.45

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        border.width: Theme.edge
        border.color: root.primary ? Qt.lighter(Theme.accent, 1.35) : Theme.gold
        gradient: Gradient {
            GradientStop { position: 0; color: root.primary ? Qt.lighter(Theme.accent, 1.1) : Theme.lapisLight }
            GradientStop { position: 1; color: root.primary ? Theme.accentDeep : Theme.lapisDeep }
        }
    }

    Row {
        anchors.centerIn: parent
        spacing: Theme.gap
        layoutDirection: Qt.LeftToRight  // the scene's mirroring turns it for Persian
        VImage {
            visible: root.icon != ""
            source: root.icon
            width: 76
            height: 76
            anchors.verticalCenter: parent.verticalCenter
        }
        VLabel {
            id: label
            text: root.text
            persian: root.rightToLeft
            font.pixelSize: Theme.textBody
            font.bold: true
            wrapMode: Text.NoWrap
            fontSizeMode: Text.FixedSize
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
