import QtQuick
import Velmora.Ui
import Velmora.Shell
import Velmora.Progression

// The New-Year gift: a closed envelope until it is opened, then the three
// avatars and three card backs it holds.
ShellPanel {
    id: root
    property Nowruz99View view
    titleFa: "هدیه نوروز"
    titleEn: "New-Year gift"
    boxHeight: 1150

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
    Grid {
        id: prizes
        anchors.horizontalCenter: parent.horizontalCenter
        y: 40
        visible: root.view !== null && root.view.prizesShown
        columns: 3
        spacing: Theme.gap
        Repeater {
            model: ["avatars/avatar_9000", "avatars/avatar_9001", "avatars/avatar_9002",
                    "cards/back_9000", "cards/back_9001", "cards/back_9002"]
            delegate: VImage {
                id: prize
                required property string modelData
                required property int index
                width: 240
                height: prize.index < 3 ? 240 : 336
                source: "qrc:/assets/" + prize.modelData + ".svg"
            }
        }
    }
    BiLabel {
        visible: prizes.visible
        anchors.bottom: parent.bottom
        width: parent.width
        height: 120
        fa: "سه آواتار و سه پشت کارت نوروزی مال شماست."
        en: "Three New-Year avatars and three card backs are yours."
    }
}
