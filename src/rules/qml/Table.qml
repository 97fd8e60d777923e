pragma ComponentBehavior: Bound

import QtQuick
import Velmora.Ui
import Velmora.Shell
import Velmora.Table

// The table of a match. Its views sit here and are active from the start, so
// they follow the world before the first match; what they draw lives in
// `canvas`, the table item that the menu fades over.
Item {
    id: root
    required property Item canvas
    required property InputBridge input
    required property UiManager uiManager
    required property MyCustomPanel quitPanel
    required property bool english
    property alias cardLayer: cardLayer
    property alias changeTurnButton: changeTurnButton
    property alias changeTurnHand: changeTurnHand
    // A tap on the opponent's plate asks for the opponent's profile.
    signal opponentProfileRequested()
    readonly property Component cardTemplate: Component {
        // Face down, a card shows the back of the opponent's cards: in the
        // opponent's hand, and under the stock's picture.
        CardTemplate { backPicture: root.opponentBack }
    }
    // The two players' avatars and card backs, as their views show them.
    readonly property url selfAvatar: selfAvatarView.picture != "" ? selfAvatarView.picture
                                                                   : "qrc:/assets/avatars/avatar_0.svg"
    readonly property url opponentAvatar: opponentAvatarView.picture != "" ? opponentAvatarView.picture
                                                                           : "qrc:/assets/avatars/avatar_1.svg"
    readonly property url selfBack: selfBackView.picture != "" ? selfBackView.picture
                                                               : "qrc:/assets/cards/back_0.svg"
    readonly property url opponentBack: opponentBackView.picture != "" ? opponentBackView.picture
                                                                       : "qrc:/assets/cards/back_0.svg"
    CurrentAvatarView { id: selfAvatarView }
    OppenetAvatarView { id: opponentAvatarView }
    CurrentCardBackView { id: selfBackView }
    OpponentCardBackView { id: opponentBackView }

    // Sizes of a card in each place, in canvas units; the template is 200 wide.
    readonly property real handWidth: 230
    readonly property real opponentWidth: 130
    readonly property real pileWidth: 120
    readonly property real cardRatio: 1.4

    // Faded away under the menu, the table takes no taps: Qt delivers a press
    // to an item at any opacity, so the empty spots of the menu would reach the
    // controls of the last match below them.
    Binding {
        target: root.canvas
        property: "enabled"
        value: root.canvas.opacity > 0
    }

    CardPositionsView {
        cardLayer: cardLayer
        deckCards: stockAnchor
        botCards: [bottom1, bottom2, bottom3, bottom4]
        topCards: [top1, top2, top3, top4]
        botWon: bottomPile
        topWon: topPile
        midCards: tableSlots
    }
    TableCanvasView {}
    TurnView {
        marker: turnMarker
        botAnchor: bottomTurnAnchor
        topAnchor: topTurnAnchor
    }
    TurnTimerView {
        timerTexts: [turnMarker.seconds]
        turnTimerImages: [turnMarker]
    }
    DeckView {
        deckText: dealLabel
        stockPicture: stockPicture
    }
    NamePlateView {
        selfName: selfPlate.nameLabel
        opponentName: opponentPlate.nameLabel
    }
    SoorView {
        selfSoorText: selfPlate.soorLabel
        opSoorText: opponentPlate.soorLabel
    }
    MatchFinishView {
        matchFinishCnvs: matchOver
    }
    WinerView {
        id: winerView
        winPanel: resultPanel
        player1Texts: resultPanel.player1Texts
        player2Texts: resultPanel.player2Texts
        player1Winner: resultPanel.player1Winner
        player1Loser: resultPanel.player1Loser
        player2Winner: resultPanel.player2Winner
        player2Loser: resultPanel.player2Loser
        selfAvatar: resultPanel.selfAvatar
        opAvatar: resultPanel.opAvatar
        player1AvatarAnchor: resultPanel.player1AvatarAnchor
        player2AvatarAnchor: resultPanel.player2AvatarAnchor
        vidButton: resultPanel.vidButton
        vidShineParticle: resultPanel.vidShineParticle
    }
    IngameStatisticsView {
        player1ClubsTexts: statisticsPanel.player1Clubs
        player2ClubsTexts: statisticsPanel.player2Clubs
        player1AcesTexts: statisticsPanel.player1Aces
        player2AcesTexts: statisticsPanel.player2Aces
        player1JacksTexts: statisticsPanel.player1Jacks
        player2JacksTexts: statisticsPanel.player2Jacks
        player1TenTexts: statisticsPanel.player1Ten
        player2TenTexts: statisticsPanel.player2Ten
        player1TwoTexts: statisticsPanel.player1Two
        player2TwoTexts: statisticsPanel.player2Two
        player1TopTexts: statisticsPanel.player1TopRows
        player2TopTexts: statisticsPanel.player2TopRows
        player1BotTexts: statisticsPanel.player1BotRows
        player2BotTexts: statisticsPanel.player2BotRows
    }

    // The card faces are drawn from vector art, which costs, and the picture
    // cache keeps few unused pictures: without these unseen copies, every
    // match would draw all the faces again. They are made with the first
    // cards, not at launch.
    Item {
        id: keptFaces
        property bool keeping: false
        visible: false
        Repeater {
            model: keptFaces.keeping ? 52 : 0
            VImage {
                required property int index
                readonly property string name: ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"][index % 13]
                                               + ["C", "D", "H", "S"][Math.floor(index / 13)]
                // The size of a card's face.
                width: 200
                height: 280
                source: "qrc:/assets/cards/" + name + ".svg"
            }
        }
    }

    // A player's plate: avatar, name, and the sweeps so far.
    component Plate: Item {
        id: plate
        property url avatar
        property string faFallback
        property string enFallback
        property alias nameLabel: name
        property alias soorLabel: soor
        width: 560
        height: 124
        Panel { anchors.fill: parent }
        Rectangle {
            id: face
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 96
            height: 96
            radius: 48
            color: Theme.lapisDeep
            border.color: Theme.gold
            border.width: Theme.edge
            VImage {
                anchors.fill: parent
                anchors.margins: 6
                source: plate.avatar
            }
        }
        TableLabel {
            id: name
            x: 126
            y: 8
            width: parent.width - 140
            height: 60
            plain: true
            faEmpty: plate.faFallback
            enEmpty: plate.enFallback
            alignment: Text.AlignLeft
            bold: true
        }
        TableLabel {
            id: soor
            x: 126
            y: 64
            width: parent.width - 140
            height: 50
            faBefore: "سور : "
            enBefore: "Sweeps: "
            alignment: Text.AlignLeft
            color: Theme.gold
            pixelSize: Theme.textSmall
        }
    }

    Item {
        id: content
        parent: root.canvas
        anchors.fill: parent
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true

        // The felt of the table: a rounded field under the table cards.
        Rectangle {
            x: 230
            y: 500
            width: 830
            height: 800
            radius: 60
            color: Qt.rgba(0, 0, 0, 0.16)
            border.color: Qt.rgba(Theme.gold.r, Theme.gold.g, Theme.gold.b, 0.35)
            border.width: 3
        }

        // The anchors: hands by size, the piles, the stock and the table slots.
        HandRow { id: bottom1; count: 1; centreY: 1650; cardWidth: root.handWidth; spacing: 250 }
        HandRow { id: bottom2; count: 2; centreY: 1650; cardWidth: root.handWidth; spacing: 250 }
        HandRow { id: bottom3; count: 3; centreY: 1650; cardWidth: root.handWidth; spacing: 250 }
        HandRow { id: bottom4; count: 4; centreY: 1650; cardWidth: root.handWidth; spacing: 250 }
        HandRow { id: top1; count: 1; centreY: 300; cardWidth: root.opponentWidth; spacing: 120; fan: -4 }
        HandRow { id: top2; count: 2; centreY: 300; cardWidth: root.opponentWidth; spacing: 120; fan: -4 }
        HandRow { id: top3; count: 3; centreY: 300; cardWidth: root.opponentWidth; spacing: 120; fan: -4 }
        HandRow { id: top4; count: 4; centreY: 300; cardWidth: root.opponentWidth; spacing: 120; fan: -4 }
        CardAnchor { id: bottomPile; centreX: 120; centreY: 1200; cardWidth: root.pileWidth; rotation: -8 }
        CardAnchor { id: topPile; centreX: 120; centreY: 600; cardWidth: root.pileWidth; rotation: 8 }
        CardAnchor { id: stockAnchor; centreX: 120; centreY: 880; cardWidth: 140 }
        Item {
            id: tableSlots
            anchors.fill: parent
            // The middle row first, then the row above and the row below.
            readonly property var places: {
                const tilts = [-3, 2, -1, 3, 1, -2, 3, -3, 2, -1, -2, 1]
                const list = []
                for (let i = 0; i < 12; ++i) {
                    const line = [1, 0, 2][Math.floor(i / 4)]
                    list.push({ x: 345 + (i % 4) * 200, y: 650 + line * 250, angle: tilts[i] })
                }
                return list
            }
            Repeater {
                model: tableSlots.places
                CardAnchor {
                    required property var modelData
                    required property int index
                    anchorIndex: index
                    cardWidth: 170  // the table's width of a card
                    centreX: modelData.x
                    centreY: modelData.y
                    rotation: modelData.angle
                }
            }
        }

        // The deal label under the stock.
        TableLabel {
            id: dealLabel
            objectName: "dealLabel"
            x: 20
            y: stockAnchor.y + stockAnchor.height + 16
            width: 200
            height: 100
            pixelSize: Theme.textSmall
            wrapMode: Text.WordWrap
            color: Theme.ivory
            readonly property var faNames: ["", "دست اول", "دست دوم", "دست سوم", "دست چهارم", "دست پنجم", "دست آخر"]
            readonly property var enNames: ["", "First deal", "Second deal", "Third deal", "Fourth deal", "Fifth deal", "Last deal"]
            fa: empty ? "" : faNames[value]
            en: empty ? "" : enNames[value]
        }

        // The cards, made for each match by the view service.
        Item {
            id: cardLayer
            objectName: "cardLayer"
            anchors.fill: parent
            // Its first child is the stock's picture; the cards come after it.
            onChildrenChanged: if (children.length > 1) keptFaces.keeping = true
            // The stock's picture covers the cards still in the stock.
            Item {
                id: stockPicture
                z: 50
                x: stockAnchor.x
                y: stockAnchor.y
                width: stockAnchor.width
                height: stockAnchor.height
                visible: false
                Repeater {
                    model: 3
                    VImage {
                        required property int index
                        x: index * 4
                        y: -index * 5
                        width: parent.width
                        height: parent.height
                        source: root.selfBack
                    }
                }
            }
        }

        // The top bar: leave, the opponent, whose turn, statistics.
        VButton {
            MyCustomButton {}
            objectName: "leaveMatchButton"
            x: 24
            y: 24
            width: Theme.tapTarget
            height: Theme.tapTarget
            icon: "qrc:/assets/icons/back.svg"
            onTapped: root.quitPanel.OpenPanel()
        }
        Plate {
            id: opponentPlate
            objectName: "opponentPlate"
            x: 180
            y: 27
            avatar: root.opponentAvatar
            faFallback: "حریف"
            enFallback: "Opponent"
            MouseArea {
                objectName: "opponentProfileButton"
                anchors.fill: parent
                onClicked: root.opponentProfileRequested()
            }
        }
        Item { id: topTurnAnchor; x: 755; y: 14; width: 150; height: 150 }
        VButton {
            MyCustomButton {}
            objectName: "statisticsButton"
            x: 926
            y: 24
            width: Theme.tapTarget
            height: Theme.tapTarget
            icon: "qrc:/assets/icons/leaderboard.svg"
            onTapped: {
                root.input.ingameStatistics()
                statisticsPanel.controller.OpenPanel()
            }
        }

        // The local player's plate, whose turn, and the change-turn button.
        Plate {
            id: selfPlate
            objectName: "selfPlate"
            x: 24
            y: 1338
            avatar: root.selfAvatar
            faFallback: "شما"
            enFallback: "You"
        }
        Item { id: bottomTurnAnchor; x: 600; y: 1325; width: 150; height: 150 }
        BiButton {
            id: changeTurnButton
            objectName: "changeTurnButton"
            x: 770
            y: 1335
            width: 286
            height: Theme.tapTarget
            primary: true
            scale: 0
            // Shrunk away, it takes no taps.
            visible: scale > 0.01
            fa: "رد نوبت"
            en: "Pass"
            onTapped: root.input.changeTurn()
            // The hint that points at the button; it shows and hides with it.
            VImage {
                id: changeTurnHand
                objectName: "changeTurnHand"
                visible: false
                source: "qrc:/assets/icons/hint_hand.svg"
                width: 96
                height: 96
                rotation: 180  // above the button, pointing down at it
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.top
                SequentialAnimation on anchors.bottomMargin {
                    running: changeTurnHand.visible
                    loops: Animation.Infinite
                    NumberAnimation { from: 0; to: 18; duration: 450; easing.type: Easing.InOutQuad }
                    NumberAnimation { from: 18; to: 0; duration: 450; easing.type: Easing.InOutQuad }
                }
            }
        }

        TurnRing {
            id: turnMarker
            objectName: "turnMarker"
            visible: false
            x: bottomTurnAnchor.x
            y: bottomTurnAnchor.y
        }

        // The match is over: shown while the result is worked out.
        Item {
            id: matchOver
            objectName: "matchOverBanner"
            anchors.centerIn: parent
            width: 820
            height: 240
            visible: false
            Panel { anchors.fill: parent }
            BiLabel {
                anchors.fill: parent
                anchors.margins: Theme.margin
                fa: "پایان بازی"
                en: "Match over"
                color: Theme.gold
                pixelSize: Theme.textTitle
                bold: true
            }
        }

        StatisticsPanel {
            id: statisticsPanel
            english: root.english
        }
        ResultPanel {
            id: resultPanel
            english: root.english
            selfName: selfPlate.nameLabel.empty ? "" : String(selfPlate.nameLabel.value)
            opponentName: opponentPlate.nameLabel.empty ? "" : String(opponentPlate.nameLabel.value)
            selfAvatarPicture: root.selfAvatar
            opponentAvatarPicture: root.opponentAvatar
            // The exit of the winner or of the loser, and back to the menu.
            onMenuTapped: {
                if (resultPanel.vidShineParticle.visible) root.input.winnerExit()
                else root.input.loserExit()
                root.input.mainMenu()
                root.uiManager.FadeIngameAndTurnMenuAndSetObjectOff(resultPanel)
            }
            onVideoTapped: winerView.OnDoubleRewardVideoClicked()
            onOpponentTapped: root.opponentProfileRequested()
        }
    }
}
