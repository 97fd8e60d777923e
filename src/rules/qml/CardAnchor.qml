import QtQuick

// An anchor of a card on the table: where its centre lies, how wide the card
// is drawn and its angle. The card positions view reads them.
Item {
    property int anchorIndex
    property real centreX
    property real centreY
    property real cardWidth
    // Height over width of a card.
    property real ratio: 1.4
    x: centreX - width / 2
    y: centreY - height / 2
    width: cardWidth
    height: cardWidth * ratio
}
