import QtQuick
import Velmora.Ui
import Velmora.Shell
import Velmora.Table

// What both seats have won so far: clubs, aces, jacks, the ten of diamonds
// and the two of clubs, the opponent above and the local player below. Every
// seat has a row on both sides; the statistics view shows the right two.
ShellPanel {
    id: root
    objectName: "statisticsPanel"
    titleFa: "آمار بازی"
    titleEn: "Match statistics"
    boxHeight: 640
    property bool english
    LayoutMirroring.enabled: !english
    LayoutMirroring.childrenInherit: true
    readonly property var player1Clubs: [p1Top.clubs, p1Bot.clubs]
    readonly property var player2Clubs: [p2Top.clubs, p2Bot.clubs]
    readonly property var player1Aces: [p1Top.aces, p1Bot.aces]
    readonly property var player2Aces: [p2Top.aces, p2Bot.aces]
    readonly property var player1Jacks: [p1Top.jacks, p1Bot.jacks]
    readonly property var player2Jacks: [p2Top.jacks, p2Bot.jacks]
    readonly property var player1Ten: [p1Top.ten, p1Bot.ten]
    readonly property var player2Ten: [p2Top.ten, p2Bot.ten]
    readonly property var player1Two: [p1Top.two, p1Bot.two]
    readonly property var player2Two: [p2Top.two, p2Bot.two]
    readonly property var player1TopRows: [p1Top]
    readonly property var player2TopRows: [p2Top]
    readonly property var player1BotRows: [p1Bot]
    readonly property var player2BotRows: [p2Bot]

    // The width of the names and of each value; the rows' parts repeat them.
    readonly property real nameWidth: 240
    readonly property real cellWidth: 116

    component Cell: TableLabel {
        width: 116
        height: 110
        bold: true
        faEmpty: "۰"
        enEmpty: "0"
        pixelSize: Theme.textLarge
    }
    component Heading: Item {
        property url picture
        property string faText
        property string enText
        width: 116
        height: 150
        VImage {
            visible: parent.picture != ""
            anchors.horizontalCenter: parent.horizontalCenter
            width: 84
            height: 84
            source: parent.picture
        }
        BiLabel {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 56
            fa: parent.faText
            en: parent.enText
            pixelSize: Theme.textSmall
            color: Theme.muted
        }
    }
    component SeatRow: Row {
        id: row
        property string faName
        property string enName
        property alias clubs: clubsCell
        property alias aces: acesCell
        property alias jacks: jacksCell
        property alias ten: tenCell
        property alias two: twoCell
        height: 110
        BiLabel {
            width: 240
            height: 110
            fa: row.faName
            en: row.enName
            alignment: Text.AlignLeft
            bold: true
        }
        Cell { id: clubsCell }
        Cell { id: acesCell }
        Cell { id: jacksCell }
        Cell { id: tenCell; faEmpty: "-"; enEmpty: "-" }
        Cell { id: twoCell; faEmpty: "-"; enEmpty: "-" }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.gap
        Row {
            Item { width: root.nameWidth; height: 150 }
            Heading { faText: "خاج"; enText: "Clubs"; picture: "qrc:/assets/cards/AC.svg" }
            Heading { faText: "آس"; enText: "Aces"; picture: "qrc:/assets/cards/AS.svg" }
            Heading { faText: "سرباز"; enText: "Jacks"; picture: "qrc:/assets/cards/JH.svg" }
            Heading { faText: "ده خشت"; enText: "10 ♦"; picture: "qrc:/assets/cards/10D.svg" }
            Heading { faText: "دو خاج"; enText: "2 ♣"; picture: "qrc:/assets/cards/2C.svg" }
        }
        // The opponent's row.
        Item {
            width: root.nameWidth + 5 * root.cellWidth
            height: 110
            Rectangle { anchors.fill: parent; radius: 18; color: Qt.rgba(1, 1, 1, 0.06) }
            SeatRow { id: p1Top; objectName: "statsPlayer1Top"; faName: "حریف"; enName: "Opponent" }
            SeatRow { id: p2Top; objectName: "statsPlayer2Top"; faName: "حریف"; enName: "Opponent"; visible: false }
        }
        // The local player's row.
        Item {
            width: root.nameWidth + 5 * root.cellWidth
            height: 110
            Rectangle { anchors.fill: parent; radius: 18; color: Qt.rgba(Theme.gold.r, Theme.gold.g, Theme.gold.b, 0.18) }
            SeatRow { id: p1Bot; objectName: "statsPlayer1Bot"; faName: "شما"; enName: "You"; visible: false }
            SeatRow { id: p2Bot; objectName: "statsPlayer2Bot"; faName: "شما"; enName: "You" }
        }
    }
}
