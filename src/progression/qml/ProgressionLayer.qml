pragma ComponentBehavior: Bound

import QtQuick
import Velmora.Ui
import Velmora.Shell
import Velmora.Progression

// Coins, achievements, avatars and card backs: the coin counter and the menu's
// buttons over the menu, their panels, and the achievement popup and the coin
// flights in `overlay`, over every panel of the scene.
Item {
    id: root
    anchors.fill: parent
    property Item menu
    // The New-Year event is closed unless the scene opens it.
    property bool nowruzOpen: false
    // Where the menu has room for the row of collection buttons.
    property real collectionRowY: 1400
    // The opponent's profile, opened from the opponent's plate at the table.
    readonly property MyCustomPanel opponentProfile: opponentProfilePanel.controller
    // Where the achievement popup and the coin flights are drawn: an award or a
    // gain may come while a panel of another layer is open (a rename in the
    // profile, a rank on the leaderboards), and shows over it.
    property Item overlay: root

    AvatarGridView {
        id: avatarView
        panel: avatarsPanel.controller
        unlockedPanel: avatarWonPanel.controller
        allUnlockedPanel: allAvatarsPanel.controller
    }
    CardBackPickerView {
        id: cardBackView
        panel: cardBackPanel.controller
        rewardPanel: cardBackWonPanel.controller
        rewardContent: cardBackWonPanel.contentItem
        rewardPicture: cardBackWonPanel.pictureItem
        notAllowedMark: cardBackTakenMark
    }
    Nowruz99View {
        id: nowruzView
        mainPanel: nowruzPanel.controller
        prizes: nowruzPanel.prizes
        blastParticles: nowruzPanel.blast
        eventOpen: root.nowruzOpen
    }
    AchievementsView { id: achievementsView; popup: popup }
    MyProfileLinksView { id: myLinks }

    // The player's own pages, for the player's own profile.
    function openMyInstagram() { myLinks.OpenMyInstagram() }
    function openMyTelegram() { myLinks.OpenMyTelegram() }

    // The coin counter, top centre of the menu; a tap opens the coin panel.
    Item {
        id: counter
        objectName: "coinCounter"
        visible: root.menu !== null && root.menu.visible
        anchors.horizontalCenter: parent.horizontalCenter
        y: Theme.margin
        width: 300
        height: Theme.tapTarget
        VButton {
            objectName: "coinCounterButton"
            anchors.fill: parent
            onTapped: {
                credit.OnCreditShopPanel()
                coinPanel.controller.OpenPanel()
            }
        }
        VImage {
            id: coinIcon
            anchors.verticalCenter: parent.verticalCenter
            x: Theme.gap
            width: 86
            height: 86
            source: "qrc:/assets/icons/coin.svg"
            SequentialAnimation on scale {
                id: pulseAnimation
                running: false
                loops: 5
                NumberAnimation { to: 1.2; duration: 50 }
                NumberAnimation { to: 1.0; duration: 50 }
                // The coins' interval once a flight has run.
                PauseAnimation { duration: 20 }
            }
        }
        BiLabel {
            objectName: "coinCount"
            anchors.left: coinIcon.right
            anchors.right: parent.right
            anchors.rightMargin: Theme.gap
            height: parent.height
            pixelSize: Theme.textLarge
            bold: true
            color: Theme.gold
            wrapMode: Text.NoWrap
            fa: Digits.fa(credit.shown)
            en: String(credit.shown)
            LayoutMirroring.enabled: false
        }
        CreditView {
            id: credit
            coinFlight: coinsParent
            onPulse: pulseAnimation.restart()
        }
    }

    VButton {
        objectName: "nowruzButton"
        visible: nowruzView.entryShown && root.menu !== null && root.menu.visible
        anchors.left: parent.left
        anchors.leftMargin: Theme.margin
        y: Theme.margin * 2 + Theme.tapTarget
        width: Theme.tapTarget
        height: Theme.tapTarget
        icon: "qrc:/assets/icons/gift.svg"
        onTapped: nowruzView.OnNowruz99PanelClicked()
    }

    // The row of collection buttons under the menu's main actions.
    Row {
        visible: root.menu !== null && root.menu.visible
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.collectionRowY
        spacing: Theme.margin
        Repeater {
            model: [
                { name: "achievementsButton", icon: "achievements", fa: "دستاوردها", en: "Awards", panel: achievementsPanel.controller },
                { name: "avatarsButton", icon: "avatar", fa: "آواتار", en: "Avatars", panel: avatarsPanel.controller },
                { name: "cardBacksButton", icon: "card_back", fa: "پشت کارت", en: "Card backs", panel: cardBackPanel.controller }
            ]
            delegate: Column {
                id: button
                required property var modelData
                spacing: 8
                width: 220
                VButton {
                    objectName: button.modelData.name
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 120
                    height: 120
                    icon: "qrc:/assets/icons/" + button.modelData.icon + ".svg"
                    onTapped: button.modelData.panel.OpenPanel()
                }
                BiLabel {
                    width: parent.width
                    height: 50
                    pixelSize: Theme.textSmall
                    fa: button.modelData.fa
                    en: button.modelData.en
                }
            }
        }
    }

    CoinPanel {
        id: coinPanel
        objectName: "coinPanel"
        credit: credit
        flights: coinsParent
    }
    ShellPanel {
        id: achievementsPanel
        objectName: "achievementsPanel"
        // Its closing is a turn of the studio's banner rotation.
        controller.isShowingSelfInterstitialBannerOnExit: true
        titleFa: "دستاوردها"
        titleEn: "Achievements"
        boxHeight: 1600
        GridView {
            id: achievementGrid
            objectName: "achievementGrid"
            anchors.fill: parent
            clip: true
            cellWidth: width / 2
            cellHeight: 300
            cacheBuffer: 600
            model: achievementsView.tiles
            delegate: Item {
                id: achievement
                required property var modelData
                width: GridView.view.width / 2
                height: 300
                Panel {
                    anchors.fill: parent
                    anchors.margins: 10
                    opacity: achievement.modelData.earned ? 1 : 0.55
                }
                VImage {
                    id: badge
                    anchors.left: parent.left
                    anchors.leftMargin: 30
                    anchors.top: parent.top
                    anchors.topMargin: 30
                    width: 120
                    height: 120
                    source: "qrc:/assets/achievements/ach_" + achievement.modelData.id + ".svg"
                    opacity: achievement.modelData.earned ? 1 : 0.35
                }
                VImage {
                    visible: !achievement.modelData.earned
                    anchors.right: badge.right
                    anchors.bottom: badge.bottom
                    width: 48
                    height: 48
                    source: "qrc:/assets/icons/lock.svg"
                }
                BiLabel {
                    anchors.left: badge.right
                    anchors.leftMargin: 16
                    anchors.right: parent.right
                    anchors.rightMargin: 24
                    y: 24
                    height: 130
                    alignment: Text.AlignLeft
                    pixelSize: Theme.textSmall
                    bold: true
                    color: achievement.modelData.earned ? Theme.gold : Theme.ivory
                    fa: achievement.modelData.titleFa
                    en: achievement.modelData.titleEn
                }
                BiLabel {
                    anchors.left: parent.left
                    anchors.leftMargin: 30
                    anchors.right: parent.right
                    anchors.rightMargin: 30
                    y: 160
                    height: 120
                    alignment: Text.AlignLeft
                    verticalAlignment: Text.AlignTop
                    pixelSize: 28
                    color: Theme.muted
                    fa: achievement.modelData.textFa
                    en: achievement.modelData.textEn
                }
            }
        }
    }
    ShellPanel {
        id: avatarsPanel
        objectName: "avatarsPanel"
        // Its closing is a turn of the studio's banner rotation.
        controller.isShowingSelfInterstitialBannerOnExit: true
        titleFa: "آواتار"
        titleEn: "Avatars"
        boxHeight: 1600
        Row {
            id: avatarOffers
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gap
            BiButton {
                objectName: "avatarVideoButton"
                width: credit.testBuild ? 560 : 700
                picture: "qrc:/assets/icons/video.svg"
                fa: "آواتار با دیدن ویدیو"
                en: "An avatar for a video"
                onTapped: avatarView.WatchForAvatar()
            }
            BiButton {
                objectName: "testAvatarButton"
                visible: credit.testBuild
                width: 240
                fa: "رایگان (آزمایشی)"
                en: "Free (test)"
                onTapped: avatarView.TestFreeAvatar()
            }
        }
        GridView {
            id: avatarGrid
            objectName: "avatarGrid"
            anchors.top: avatarOffers.bottom
            anchors.topMargin: Theme.gap
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            clip: true
            cellWidth: width / 4
            cellHeight: cellWidth + 76
            cacheBuffer: 800
            model: avatarView.tiles
            delegate: Item {
                id: avatar
                required property var modelData
                width: GridView.view.width / 4
                height: GridView.view.width / 4 + 76
                Rectangle {
                    anchors.fill: picture
                    anchors.margins: -8
                    radius: width / 2
                    color: "transparent"
                    border.width: 6
                    border.color: Theme.gold
                    visible: avatar.modelData.current
                }
                VImage {
                    id: picture
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 12
                    width: parent.width - 40
                    height: width
                    source: "qrc:/assets/avatars/avatar_" + avatar.modelData.id + ".svg"
                }
                // A locked portrait is darkened, not faded into the panel, so its
                // colours still tell it from the others.
                Rectangle {
                    anchors.fill: picture
                    radius: width / 2
                    color: Theme.backdrop
                    opacity: 0.5
                    visible: !avatar.modelData.owned
                }
                VImage {
                    visible: !avatar.modelData.owned
                    anchors.centerIn: picture
                    width: 60
                    height: 60
                    source: "qrc:/assets/icons/lock.svg"
                }
                BiLabel {
                    anchors.top: picture.bottom
                    width: parent.width
                    height: 70  // room for the Persian face's tall lines
                    pixelSize: 32
                    color: avatar.modelData.owned ? Theme.ivory : Theme.muted
                    fa: avatar.modelData.owned ? "" : avatar.modelData.requirement >= 99999 ? "آواتار" : avatar.modelData.requirement >= 9999 ? "آواتار خاص" : Digits.fa(avatar.modelData.requirement) + " برد"
                    en: avatar.modelData.owned ? "" : avatar.modelData.requirement >= 99999 ? "From a video" : avatar.modelData.requirement >= 9999 ? "Special" : avatar.modelData.requirement + " wins"
                }
                MouseArea {
                    objectName: "avatarTile" + avatar.modelData.id
                    anchors.fill: parent
                    onClicked: avatar.modelData.picker.pick(avatar.modelData.id)
                }
            }
        }
    }
    ShellPanel {
        id: cardBackPanel
        objectName: "cardBackPanel"
        // Its closing is a turn of the studio's banner rotation.
        controller.isShowingSelfInterstitialBannerOnExit: true
        titleFa: "پشت کارت"
        titleEn: "Card backs"
        boxHeight: 1600
        Row {
            id: cardBackOffers
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gap
            BiButton {
                id: cardBackVideoButton
                objectName: "cardBackVideoButton"
                width: credit.testBuild ? 560 : 700
                enabled: cardBackView.offerAllowed
                picture: "qrc:/assets/icons/video.svg"
                fa: cardBackView.offerAllowed ? "پشت کارت امروز با دیدن ویدیو" : "پشت کارت امروز را گرفته‌اید"
                en: cardBackView.offerAllowed ? "Today's card back for a video" : "Today's card back is yours"
                onTapped: cardBackView.WatchForCardBack()
            }
            BiButton {
                objectName: "testCardBackButton"
                visible: credit.testBuild
                width: 240
                fa: "رایگان (آزمایشی)"
                en: "Free (test)"
                onTapped: cardBackView.TestFreeCardBack()
            }
        }
        // Today's card back is taken: the mark on the video button's corner.
        VImage {
            id: cardBackTakenMark
            objectName: "cardBackTakenMark"
            visible: !cardBackView.offerAllowed
            x: cardBackOffers.x + cardBackVideoButton.x + cardBackVideoButton.width - width * 0.7
            y: cardBackOffers.y - height * 0.3
            width: 64
            height: 64
            source: "qrc:/assets/icons/check.svg"
        }
        GridView {
            id: cardBackGrid
            objectName: "cardBackGrid"
            anchors.top: cardBackOffers.bottom
            anchors.topMargin: Theme.gap
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            clip: true
            cellWidth: width / 4
            cellHeight: cellWidth * 1.45
            cacheBuffer: 800
            model: cardBackView.tiles
            delegate: Item {
                id: back
                required property var modelData
                width: GridView.view.width / 4
                height: GridView.view.width / 4 * 1.45
                Rectangle {
                    anchors.fill: backPicture
                    anchors.margins: -8
                    radius: 16
                    color: "transparent"
                    border.width: 6
                    border.color: Theme.gold
                    visible: back.modelData.current
                }
                VImage {
                    id: backPicture
                    anchors.centerIn: parent
                    width: parent.width - 44
                    height: width * 1.4
                    source: "qrc:/assets/cards/back_" + back.modelData.id + ".svg"
                }
                // Darkened when locked, keeping its colours.
                Rectangle {
                    anchors.fill: backPicture
                    radius: 12
                    color: Theme.backdrop
                    opacity: 0.5
                    visible: !back.modelData.owned
                }
                VImage {
                    visible: !back.modelData.owned
                    anchors.centerIn: backPicture
                    width: 60
                    height: 60
                    source: "qrc:/assets/icons/lock.svg"
                }
                MouseArea {
                    objectName: "cardBackTile" + back.modelData.id
                    anchors.fill: parent
                    onClicked: back.modelData.picker.pick(back.modelData.id)
                }
            }
        }
    }
    OpponentProfilePanel {
        id: opponentProfilePanel
        objectName: "opponentProfilePanel"
    }
    PrizePanel {
        id: avatarWonPanel
        objectName: "avatarWonPanel"
        titleFa: "آواتار تازه"
        titleEn: "New avatar"
        picture: "qrc:/assets/avatars/avatar_" + avatarView.unlockedId + ".svg"
        textFa: "این آواتار مال شماست. از فهرست آواتارها انتخابش کنید."
        textEn: "This avatar is yours. Pick it from the avatars."
    }
    PrizePanel {
        id: allAvatarsPanel
        objectName: "allAvatarsPanel"
        titleFa: "همه آواتارها"
        titleEn: "Every avatar"
        picture: "qrc:/assets/icons/crown.svg"
        textFa: "همه آواتارهای ویدیویی را گرفته‌اید."
        textEn: "You have won every video avatar."
    }
    PrizePanel {
        id: cardBackWonPanel
        objectName: "cardBackWonPanel"
        onTaken: cardBackView.ScaleImageOnExit()
        titleFa: "پشت کارت تازه"
        titleEn: "New card back"
        picture: "qrc:/assets/cards/back_" + Math.max(cardBackView.rewardId, 0) + ".svg"
        pictureRatio: 1.4
        textFa: "پشت کارت تازه شما از همین حالا روی کارت‌هاست."
        textEn: "Your new card back is on your cards from now on."
    }
    NowruzPanel {
        id: nowruzPanel
        objectName: "nowruzPanel"
        view: nowruzView
    }

    // Coins that fly to the counter when the balance grows, and the tickets and
    // vouchers of the test build's flights; each flies from where it starts to
    // the counter.
    Item {
        id: flight
        parent: root.overlay
        anchors.fill: parent
        readonly property real targetX: counter.x + 40
        readonly property real targetY: counter.y + 20
        CreditCoinsParent { id: coinsParent }
        Repeater {
            model: 6
            delegate: VImage {
                required property int index
                objectName: "flyingTicket" + index
                readonly property real startX: root.width / 2 - 35 + (index - 2.5) * 110
                readonly property real startY: root.height / 2 - 200
                width: 70
                height: 70
                visible: false
                source: "qrc:/assets/icons/ticket.svg"
            }
        }
        Repeater {
            model: 6
            delegate: VImage {
                required property int index
                objectName: "flyingVoucher" + index
                readonly property real startX: root.width / 2 - 35 + (index - 2.5) * 110
                readonly property real startY: root.height / 2 - 100
                width: 70
                height: 70
                visible: false
                source: "qrc:/assets/icons/voucher.svg"
            }
        }
        Repeater {
            model: 12
            delegate: VImage {
                required property int index
                objectName: "flyingCoin" + index
                readonly property real startX: root.width / 2 - 35 + (index % 4 - 1.5) * 90
                readonly property real startY: root.height / 2 + Math.floor(index / 4) * 90
                width: 70
                height: 70
                visible: false
                source: "qrc:/assets/icons/coin.svg"
            }
        }
    }

    // The popup of a new achievement: the achievements view moves it in, keeps
    // it three seconds and moves it out.
    Item {
        id: popup
        objectName: "achievementPopup"
        parent: root.overlay
        x: (parent.width - width) / 2
        width: 900
        height: 280
        y: outY
        visible: false
        readonly property real inY: 220
        readonly property real outY: -height - 20
        property int achievementId: 1
        property string titleFa
        property string titleEn
        property string textFa
        property string textEn
        Panel { anchors.fill: parent }
        VImage {
            id: popupBadge
            anchors.left: parent.left  // mirrored with the labels in Persian
            anchors.leftMargin: Theme.gap
            anchors.verticalCenter: parent.verticalCenter
            width: 150
            height: 150
            source: "qrc:/assets/achievements/ach_" + popup.achievementId + ".svg"
        }
        BiLabel {
            anchors.left: popupBadge.right
            anchors.leftMargin: Theme.gap
            anchors.right: parent.right
            anchors.rightMargin: Theme.gap
            y: 16
            height: 54
            alignment: Text.AlignLeft
            pixelSize: Theme.textSmall
            color: Theme.muted
            fa: "دستاورد تازه"
            en: "New achievement"
        }
        BiLabel {
            anchors.left: popupBadge.right
            anchors.leftMargin: Theme.gap
            anchors.right: parent.right
            anchors.rightMargin: Theme.gap
            y: 70
            height: 80
            alignment: Text.AlignLeft
            bold: true
            color: Theme.gold
            fa: popup.titleFa
            en: popup.titleEn
        }
        BiLabel {
            objectName: "achievementPopupText"
            anchors.left: popupBadge.right
            anchors.leftMargin: Theme.gap
            anchors.right: parent.right
            anchors.rightMargin: Theme.gap
            y: 150
            height: 110
            alignment: Text.AlignLeft
            verticalAlignment: Text.AlignTop
            pixelSize: Theme.textSmall
            fa: popup.textFa
            en: popup.textEn
        }
    }
}
