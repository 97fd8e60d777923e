import QtQuick
import Velmora.Ui
import Velmora.Shell
import Velmora.Table

// The result of a match: every scoring line of both seats, the winner and the
// way back to the menu. The result view fills it and shows it.
Item {
    id: root
    objectName: "resultPanel"
    anchors.fill: parent
    visible: false
    property bool english
    LayoutMirroring.enabled: !english
    LayoutMirroring.childrenInherit: true
    signal menuTapped()
    signal videoTapped()
    // The opponent's avatar opens their profile, whose pages open now that the
    // match is over.
    signal opponentTapped()
    property string selfName
    property string opponentName
    property url selfAvatarPicture: "qrc:/assets/avatars/avatar_0.svg"
    property url opponentAvatarPicture: "qrc:/assets/avatars/avatar_1.svg"
    readonly property var player1Texts: [khaj1, ace1, jack1, dahLoo1, doLoo1, soor1, score1]
    readonly property var player2Texts: [khaj2, ace2, jack2, dahLoo2, doLoo2, soor2, score2]
    property alias player1Winner: winner1
    property alias player1Loser: loser1
    property alias player2Winner: winner2
    property alias player2Loser: loser2
    property alias selfAvatar: selfAvatar
    property alias opAvatar: opAvatar
    property alias player1AvatarAnchor: anchor1
    property alias player2AvatarAnchor: anchor2
    property alias vidButton: videoButton
    property alias vidShineParticle: shine

    // The two seats' columns, measured from the box's far edge, so that the
    // Persian layout mirrors them.
    readonly property real columnWidth: 200
    readonly property real columnTwoEnd: 60
    readonly property real columnOneEnd: columnTwoEnd + columnWidth + 20

    Rectangle {
        anchors.fill: parent
        color: Theme.backdrop
        opacity: 0.6
        MouseArea { anchors.fill: parent }  // the table below takes no taps
    }
    Panel {
        id: box
        objectName: "resultPanelBox"
        anchors.centerIn: parent
        width: 980
        height: 1560
        WinPanelMono {}

        BiLabel {
            anchors.top: parent.top
            anchors.topMargin: Theme.margin
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 2 * Theme.margin
            height: 90
            fa: "نتیجه بازی"
            en: "Match result"
            color: Theme.gold
            pixelSize: Theme.textLarge
            bold: true
        }

        // The two seats' columns: avatar, name, and won or lost.
        Item {
            id: anchor1
            anchors.right: parent.right
            anchors.rightMargin: root.columnOneEnd
            y: 160
            width: root.columnWidth
            height: 250
        }
        Item {
            id: anchor2
            anchors.right: parent.right
            anchors.rightMargin: root.columnTwoEnd
            y: 160
            width: root.columnWidth
            height: 250
        }
        component SeatHead: Item {
            id: head
            property url picture
            property string name
            property string faFallback
            property string enFallback
            width: 200
            height: 250
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 150
                height: 150
                radius: 75
                color: Theme.lapisDeep
                border.color: Theme.gold
                border.width: Theme.edge
                VImage {
                    anchors.fill: parent
                    anchors.margins: 8
                    source: head.picture
                }
            }
            TableLabel {
                y: 160
                width: parent.width
                height: 70
                value: head.name
                plain: true
                faEmpty: head.faFallback
                enEmpty: head.enFallback
                pixelSize: Theme.textSmall
            }
        }
        SeatHead {
            id: selfAvatar
            objectName: "resultSelfAvatar"
            parent: anchor2
            picture: root.selfAvatarPicture
            name: root.selfName
            faFallback: "شما"
            enFallback: "You"
        }
        SeatHead {
            id: opAvatar
            objectName: "resultOpAvatar"
            parent: anchor1
            picture: root.opponentAvatarPicture
            name: root.opponentName
            faFallback: "حریف"
            enFallback: "Opponent"
            MouseArea {
                objectName: "resultOpponentProfileButton"
                anchors.fill: parent
                onClicked: root.opponentTapped()
            }
        }
        component Mark: Rectangle {
            property bool won
            width: 180
            height: 64
            radius: 32
            visible: false
            color: won ? Theme.success : Theme.danger
            BiLabel {
                anchors.fill: parent
                fa: parent.won ? "برنده" : "بازنده"
                en: parent.won ? "Winner" : "Lost"
                pixelSize: Theme.textSmall
                bold: true
            }
        }
        Mark { id: winner1; objectName: "player1Winner"; won: true; anchors.horizontalCenter: anchor1.horizontalCenter; y: 420 }
        Mark { id: loser1; objectName: "player1Loser"; won: false; anchors.horizontalCenter: anchor1.horizontalCenter; y: 420 }
        Mark { id: winner2; objectName: "player2Winner"; won: true; anchors.horizontalCenter: anchor2.horizontalCenter; y: 420 }
        Mark { id: loser2; objectName: "player2Loser"; won: false; anchors.horizontalCenter: anchor2.horizontalCenter; y: 420 }

        // The scoring lines: what each is worth, and each seat's points.
        component Line: Item {
            id: line
            property string faName
            property string enName
            property alias one: oneLabel
            property alias two: twoLabel
            property bool total: false
            // The seats' columns, as the panel's own.
            readonly property real valueWidth: 200
            readonly property real twoEnd: 60
            readonly property real oneEnd: twoEnd + valueWidth + 20
            width: 980 - 2 * Theme.margin
            height: 104
            Rectangle {
                anchors.fill: parent
                radius: 18
                color: line.total ? Qt.rgba(Theme.gold.r, Theme.gold.g, Theme.gold.b, 0.22) : Qt.rgba(1, 1, 1, 0.06)
            }
            BiLabel {
                anchors.left: parent.left
                anchors.leftMargin: Theme.gap
                anchors.right: oneLabel.left
                height: parent.height
                fa: line.faName
                en: line.enName
                alignment: Text.AlignLeft
                bold: line.total
                pixelSize: Theme.textBody
            }
            TableLabel {
                id: oneLabel
                anchors.right: parent.right
                anchors.rightMargin: line.oneEnd - Theme.margin
                width: line.valueWidth
                height: parent.height
                bold: true
                faEmpty: "-"
                enEmpty: "-"
                color: line.total ? Theme.gold : Theme.ivory
                pixelSize: line.total ? Theme.textLarge : Theme.textBody
            }
            TableLabel {
                id: twoLabel
                anchors.right: parent.right
                anchors.rightMargin: line.twoEnd - Theme.margin
                width: line.valueWidth
                height: parent.height
                bold: true
                faEmpty: "-"
                enEmpty: "-"
                color: line.total ? Theme.gold : Theme.ivory
                pixelSize: line.total ? Theme.textLarge : Theme.textBody
            }
        }
        Column {
            x: Theme.margin
            y: 510
            spacing: 10
            Line { id: khajLine; faName: "بیشترین خاج (۷)"; enName: "Most clubs (7)" }
            Line { id: aceLine; faName: "آس‌ها"; enName: "Aces" }
            Line { id: jackLine; faName: "سربازها"; enName: "Jacks" }
            Line { id: dahLooLine; faName: "ده خشت (۳)"; enName: "Ten of diamonds (3)" }
            Line { id: doLooLine; faName: "دو خاج (۲)"; enName: "Two of clubs (2)" }
            Line { id: soorLine; faName: "سورها"; enName: "Sweeps" }
            Line { id: scoreLine; faName: "امتیاز"; enName: "Total"; total: true }
        }
        Row {
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.margin
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.margin
            BiButton {
                objectName: "resultMenuButton"
                width: 420
                primary: true
                fa: "منوی اصلی"
                en: "Main menu"
                onTapped: root.menuTapped()
            }
            Item {
                width: 420
                height: Theme.tapTarget
                Rectangle {
                    id: shine
                    anchors.fill: parent
                    anchors.margins: -12
                    radius: Theme.radius + 12
                    color: "transparent"
                    border.color: Theme.gold
                    border.width: 6
                    visible: false
                    SequentialAnimation on opacity {
                        running: shine.visible
                        loops: Animation.Infinite
                        NumberAnimation { to: 0.3; duration: 700 }
                        NumberAnimation { to: 1; duration: 700 }
                    }
                }
                BiButton {
                    id: videoButton
                    objectName: "resultVideoButton"
                    anchors.fill: parent
                    fa: "۲ برابر جایزه"
                    en: "Double reward"
                    onTapped: root.videoTapped()
                }
            }
        }
    }
    // The labels, for the result view.
    readonly property Item khaj1: khajLine.one
    readonly property Item khaj2: khajLine.two
    readonly property Item ace1: aceLine.one
    readonly property Item ace2: aceLine.two
    readonly property Item jack1: jackLine.one
    readonly property Item jack2: jackLine.two
    readonly property Item dahLoo1: dahLooLine.one
    readonly property Item dahLoo2: dahLooLine.two
    readonly property Item doLoo1: doLooLine.one
    readonly property Item doLoo2: doLooLine.two
    readonly property Item soor1: soorLine.one
    readonly property Item soor2: soorLine.two
    readonly property Item score1: scoreLine.one
    readonly property Item score2: scoreLine.two
}
