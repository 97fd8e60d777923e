import QtQuick
import QtQuick.Window

// Fills the window and shows the 1080 by 1920 canvas in it as large as it fits,
// centred, with the table colour in the margins.
Item {
    id: root
    anchors.fill: parent
    default property alias content: canvas.data
    readonly property real fit: Math.min(width / Theme.canvasWidth, height / Theme.canvasHeight)
    property alias canvas: canvas

    Rectangle {
        anchors.fill: parent
        color: Theme.tableDeep
    }

    Item {
        id: canvas
        objectName: "canvas"
        width: Theme.canvasWidth
        height: Theme.canvasHeight
        x: (root.width - width * root.fit) / 2
        y: (root.height - height * root.fit) / 2
        transformOrigin: Item.TopLeft
        scale: root.fit
        clip: true
    }

    Binding {
        target: Theme
        property: "renderScale"
        value: root.fit * Screen.devicePixelRatio
    }
    Binding {
        target: Theme
        property: "canvasScale"
        value: root.fit
    }
}
