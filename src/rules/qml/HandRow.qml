import QtQuick
import Velmora.Table

// The anchors of a hand of `count` cards, fanned a little, centred across the
// canvas.
Item {
    id: row
    property int count
    property real centreY
    property real cardWidth
    property real spacing
    property real fan: 3
    anchors.fill: parent
    // Where each card of the hand lies.
    readonly property var places: {
        const list = []
        for (let i = 0; i < count; ++i) {
            const offset = i - (count - 1) / 2
            list.push({
                x: 540 + offset * spacing,
                y: centreY + Math.abs(offset) * Math.abs(fan) * 4,
                angle: offset * fan,
                width: cardWidth
            })
        }
        return list
    }
    Repeater {
        model: row.places
        CardAnchor {
            required property var modelData
            required property int index
            anchorIndex: index
            cardWidth: modelData.width
            centreX: modelData.x
            centreY: modelData.y
            rotation: modelData.angle
        }
    }
}
