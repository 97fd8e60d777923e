import QtQuick
import Velmora.Ui

// The turn clock: a ring that empties and turns from green to red, with the
// seconds left in the middle. The turn clock view sets `fillAmount`, `color`
// and the label's value.
Item {
    id: root
    property real fillAmount: 1
    property color color: "#00ff00"
    property alias seconds: secondsLabel
    width: 150
    height: 150

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.lapisDeep
        border.color: Theme.gold
        border.width: Theme.edge
    }
    Canvas {
        id: ring
        anchors.fill: parent
        anchors.margins: 10
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const r = width / 2 - 7
            ctx.lineWidth = 12
            ctx.lineCap = "round"
            ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.12)
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI)
            ctx.stroke()
            const amount = Math.max(0, Math.min(1, root.fillAmount))
            if (amount <= 0)
                return
            ctx.strokeStyle = root.color
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + amount * 2 * Math.PI)
            ctx.stroke()
        }
    }
    onFillAmountChanged: ring.requestPaint()
    onColorChanged: ring.requestPaint()

    TableLabel {
        id: secondsLabel
        anchors.centerIn: parent
        width: parent.width - 30
        height: 70
        pixelSize: Theme.textLarge
        bold: true
        color: Theme.ivory
    }
}
