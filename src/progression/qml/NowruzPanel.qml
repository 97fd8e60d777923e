pragma ComponentBehavior: Bound

import QtQuick
import Velmora.Ui
import Velmora.Shell
import Velmora.Progression

// The New-Year gift: a closed envelope until it is opened, then the three
// avatars and three card backs it holds.
ShellPanel {
    id: root
    property Nowruz99View view
    // The prizes and the blast they fly out with, for the view's show.
    readonly property Item prizes: prizeArea
    readonly property Item blast: blastParticles
    titleFa: "هدیه نوروز"
    titleEn: "New-Year gift"
    boxHeight: 1250

    Item {
        anchors.fill: parent
        visible: root.view !== null && !root.view.prizesShown
        VButton {
            id: envelope
            objectName: "nowruzEnvelope"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 80
            width: 420
            height: 420
            enabled: root.view !== null && !root.view.received
            onTapped: root.view.OnNowruz99PrizeClicked()
        }
        VImage {
            anchors.centerIn: envelope
            width: 300
            height: 300
            opacity: envelope.enabled ? 1 : 0.4
            source: "qrc:/assets/icons/gift.svg"
        }
        BiLabel {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 560
            width: parent.width
            height: 160
            fa: "پاکت را باز کنید تا هدیه نوروزی خود را بگیرید."
            en: "Open the envelope for your New-Year gift."
        }
    }
    // Opened: the prize background, the open box, and the prizes that fly out
    // of it to their places (the view moves them).
    Rectangle {
        objectName: "nowruzPrizeBackground"
        anchors.fill: prizeArea
        visible: prizeArea.visible
        radius: Theme.radius
        color: Theme.lapisDeep
        opacity: 0.6
    }
    VImage {
        objectName: "nowruzOpenEnvelope"
        visible: prizeArea.visible
        anchors.horizontalCenter: parent.horizontalCenter
        y: prizeArea.originY - 40
        width: 200
        height: 200
        source: "qrc:/assets/icons/gift_open.svg"
    }
    Item {
        id: prizeArea
        objectName: "nowruzPrizes"
        anchors.left: parent.left
        anchors.right: parent.right
        height: 840
        visible: root.view !== null && root.view.prizesShown
        readonly property real cell: 240
        readonly property real rowWidth: 3 * cell + 2 * Theme.gap
        readonly property real originX: (width - cell) / 2
        readonly property real originY: 640
        Repeater {
            model: ["avatars/avatar_9000", "avatars/avatar_9001", "avatars/avatar_9002",
                    "cards/back_9000", "cards/back_9001", "cards/back_9002"]
            delegate: VImage {
                id: prize
                required property string modelData
                required property int index
                objectName: "nowruzPrize" + index
                readonly property real placeX: (prizeArea.width - prizeArea.rowWidth) / 2
                                               + (index % 3) * (prizeArea.cell + Theme.gap)
                readonly property real placeY: index < 3 ? 20 : 20 + prizeArea.cell + Theme.gap
                x: prizeArea.originX
                y: prizeArea.originY
                scale: 0
                width: prizeArea.cell
                height: prize.index < 3 ? prizeArea.cell : 336
                source: "qrc:/assets/" + prize.modelData + ".svg"
            }
        }
    }
    VParticles {
        id: blastParticles
        x: prizeArea.originX + prizeArea.cell / 2
        y: prizeArea.originY + 60
        width: 10
        height: 10
        count: 30
        speed: 500
    }
    BiLabel {
        visible: prizeArea.visible
        anchors.bottom: parent.bottom
        width: parent.width
        height: 120
        fa: "سه آواتار و سه پشت کارت نوروزی مال شماست."
        en: "Three New-Year avatars and three card backs are yours."
    }
}
