import QtQuick
import QtQuick.Controls.Basic

// A list to choose one entry from. `chosenIndex` can be set from code without
// firing `userSelected`, which only a choice by the player does; the choice
// stays when the model changes (the entries in another language), where the
// list alone would go back to its first entry.
ComboBox {
    id: root
    property bool rightToLeft: false
    // Shown while no entry is chosen.
    property string placeholder
    property int chosenIndex: -1
    signal userSelected(int index)

    implicitWidth: 640
    implicitHeight: Theme.tapTarget
    font.family: rightToLeft ? Theme.persianFont : Theme.latinFont
    font.pixelSize: Theme.textBody
    onActivated: index => {
        root.chosenIndex = index;
        root.userSelected(index);
    }
    onChosenIndexChanged: currentIndex = chosenIndex
    onModelChanged: currentIndex = chosenIndex
    Component.onCompleted: currentIndex = chosenIndex

    background: Rectangle {
        radius: Theme.radius
        color: Theme.lapisDeep
        border.color: Theme.gold
        border.width: Theme.edge
    }
    contentItem: VLabel {
        // Room for the arrow, which stands at the end the text runs towards.
        leftPadding: Theme.margin + (root.rightToLeft ? 60 : 0)
        rightPadding: Theme.margin + (root.rightToLeft ? 0 : 60)
        text: root.currentIndex < 0 ? root.placeholder : root.displayText
        rightToLeft: root.rightToLeft
        wrapMode: Text.NoWrap
    }
    indicator: VLabel {
        x: root.rightToLeft ? Theme.margin / 2 : root.width - width - Theme.margin / 2
        anchors.verticalCenter: parent.verticalCenter
        text: "\u25BE"
        color: Theme.gold
        fontSizeMode: Text.FixedSize
    }
    // qmllint disable unqualified
    delegate: ItemDelegate {
        id: entry
        required property int index
        required property var modelData
        width: root.width - 2 * Theme.edge
        height: Theme.tapTarget
        // In line with the chosen entry's text in the field.
        leftPadding: Theme.margin - Theme.edge
        rightPadding: Theme.margin - Theme.edge
        highlighted: root.highlightedIndex === index
        contentItem: VLabel {
            text: typeof entry.modelData === "string" ? entry.modelData : (entry.modelData[root.textRole] ?? "")
            rightToLeft: root.rightToLeft
            color: entry.highlighted ? Theme.ink : Theme.ivory
        }
        background: Rectangle { color: entry.highlighted ? Theme.gold : "transparent" }
    }
    // qmllint enable unqualified
    // The list is drawn over the scene, outside the canvas: it takes the
    // canvas's scale itself, and the mirroring of a Persian list.
    popup: Popup {
        y: root.height
        width: root.width
        height: Math.min(root.count, 6) * Theme.tapTarget + topPadding + bottomPadding
        scale: Theme.canvasScale
        transformOrigin: Popup.TopLeft
        margins: Theme.gap * Theme.canvasScale
        // Edged in gold, apart from the panel under it.
        padding: Theme.edge
        // Below the field, or above it where the window has no room below. The
        // popup's own turn of a list that does not fit misses at a scale other
        // than 1, so the side is chosen here.
        onAboutToShow: {
            const fieldBottom = root.mapToItem(null, 0, root.height).y;
            const fieldTop = root.mapToItem(null, 0, 0).y;
            const tall = root.popup.height * Theme.canvasScale + root.popup.margins;
            const fitsBelow = fieldBottom + tall <= root.Window.height;
            root.popup.y = fitsBelow || fieldTop - tall < 0 ? root.height : -root.popup.height;
        }
        contentItem: ListView {
            LayoutMirroring.enabled: root.rightToLeft
            LayoutMirroring.childrenInherit: true
            clip: true
            implicitHeight: contentHeight
            model: root.popup.visible ? root.delegateModel : null // qmllint disable type
            currentIndex: root.highlightedIndex
        }
        background: Rectangle { color: Theme.lapisDeep; border.color: Theme.gold; border.width: Theme.edge }
    }
}
