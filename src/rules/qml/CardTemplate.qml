import QtQuick
import Velmora.Ui
import Velmora.Table

// One card of the table, made by the view service for every card of a match.
// The card view slides, turns and scales it to the table's anchors.
Item {
    id: card
    required property int cardNumber
    required property int cardType
    readonly property string name: ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"][cardNumber - 1]
                                   + ["C", "D", "H", "S"][cardType]
    property url backPicture: "qrc:/assets/cards/back_0.svg"
    objectName: "card" + name
    width: 200
    height: 280

    // What the card's animations play on, apart from its moves.
    Item {
        id: body
        anchors.fill: parent
        // The flash of a card being won.
        Rectangle {
            id: glow
            anchors.fill: parent
            anchors.margins: -14
            radius: 26
            color: Qt.rgba(Theme.gold.r, Theme.gold.g, Theme.gold.b, 0.35)
            border.color: Theme.gold
            border.width: 8
            opacity: 0
        }
        Rectangle {
            // A soft shadow under the card.
            anchors.fill: parent
            anchors.topMargin: 6
            anchors.leftMargin: 4
            anchors.rightMargin: -4
            anchors.bottomMargin: -8
            radius: 16
            color: "#55000000"
        }
        VImage {
            id: face
            anchors.fill: parent
            source: "qrc:/assets/cards/" + card.name + ".svg"
        }
        // Marked for a capture.
        Rectangle {
            id: selection
            anchors.fill: parent
            anchors.margins: -10
            radius: 22
            color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.18)
            border.color: Theme.accent
            border.width: 10
            visible: false
            VImage {
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: -18
                width: 64
                height: 64
                source: "qrc:/assets/icons/check.svg"
            }
        }
        VImage {
            id: back
            anchors.fill: parent
            source: card.backPicture
            visible: false
        }
        // A jack that may not be led onto the empty table.
        Rectangle {
            id: tint
            anchors.fill: parent
            radius: 14
            color: "#a0101010"
            visible: false
            VImage {
                anchors.centerIn: parent
                width: 90
                height: 90
                source: "qrc:/assets/icons/lock.svg"
            }
        }
    }
    MouseArea {
        id: tap
        objectName: card.objectName + "Tap"
        anchors.fill: parent
        // A card in flight lets taps through to the one it passes over.
        visible: !view.moving
        onClicked: view.OnClicked()
    }
    CardView {
        id: view
        cardSpriteRenderer: face
        hiddenSpriteRenderer: back
        myButton: tap
        selection: selection
        disabledTint: tint
        wonGlow: glow
        animated: body
    }
}
