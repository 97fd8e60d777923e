import QtQuick

// A group of controls with one alpha, a switch for whether its controls answer
// taps, and a switch for whether it stops taps from reaching what lies below.
Item {
    id: root
    property real alpha: 1
    property bool interactable: true
    property bool blocksTaps: true
    default property alias content: inner.data

    opacity: alpha

    MouseArea {
        // Swallows taps that hit no control of the group.
        anchors.fill: parent
        enabled: root.blocksTaps && root.alpha > 0
        visible: enabled
    }

    Item {
        id: inner
        anchors.fill: parent
        enabled: root.interactable && root.blocksTaps
    }
}
