import QtQuick
import Velmora.Ui
import Velmora.Shell
import Velmora.Table
import Velmora.Backend
import Velmora.Progression
import Velmora.Online
import Velmora.Ads
import Velmora.App

// The main scene: the start-up object with its services, the table, the main
// menu and the app-wide panels.
Item {
    id: scene
    anchors.fill: parent
    // Persian layouts are mirrored: what stands left in English stands right.
    LayoutMirroring.enabled: !languageState.english
    LayoutMirroring.childrenInherit: true

    StartUpObject {
        id: startUp
    }
    InputBridge {
        id: input
    }
    // Notices that open their panels, so they live outside them.
    DisconnectView {
        id: disconnectView
        myDisconnectPanel: myDisconnectPanel.controller
        opponentDisconnectPanel: opponentDisconnectPanel.controller
    }
    YouGotAbandonedView {
        id: abandonedView
        youGotAbandonedPanel: abandonedPanel.controller
    }
    AbandonView {
        abandonText: abandonCount
    }
    PrivacyPolicyView {
        id: privacyView
        panel: privacyPanel.controller
    }
    NoInternetView {
        noNetCustomPanel: noInternetPanel.controller
    }
    GlobalPopUpView {
        popup: toast
        text: toastText
        header: globalHeader
        headerXp: headerXp
        headerCurrency: headerCurrency
        headerTicket: headerTicket
        headerBorder: headerBorder
        headerInTransform: headerIn
        headerOutTransform: headerOut
    }
    InternetDisconnectedView {
        panel: internetDisconnectedNotice
    }
    BuyAvatarRequestView {
        panel: buyAvatarPanel
    }
    SoundView {
        sfxToggle: optionsPanel.soundState
    }
    MusicView {
        musToggle: optionsPanel.musicState
    }
    AutoCollectView {
        mainImage: optionsPanel.autoCollectPicture
        shownWhileSet: optionsPanel.autoCollectOnMark
        shownWhileCleared: optionsPanel.autoCollectOffMark
        autoCollectHappenedCustomPanel: collectedNotice.controller
        moreThanOneOptionForAutoCollectCustomPanel: choiceNotice.controller
        noOptionForAutoCollectCustomPanel: noCaptureNotice.controller
    }
    MorrowViewService {
        id: viewService
        menuCanvas: menu
        gameCanvas: table
        chatButton: chatButton
        cardViewTemplate: tableScene.cardTemplate
        deckCards: tableScene.cardLayer
        changeTurnButton: tableScene.changeTurnButton
        changeTurnAnimatingHand: tableScene.changeTurnHand
        rateLabel: rateButton.label.faLabel
        tgl: optionsPanel.cardBackReminderState
    }
    LanguageView {
        id: languageView
        englishButtonHighlightImages: [englishHighlight]
        persianButtonHighlightImages: [persianHighlight]
    }
    UiManager {
        id: uiManager
        menu: menu
        inGame: table
        possibleOnUis: []
        exitAppCustomPanel: exitPanel.controller
        quitCurrentGameCustomPanel: quitGamePanel.controller
        tutorialCanvasGroup: tutorialPanel.controller
        patchNotesCanvasGroup: patchNotesPanel.controller
        happyParticleSystem: happy
        loadingCanvasGroup: onlineLoading
        bluetoothCanvasGroup: onlineLayer.bluetoothPanel
    }

    // The table background under everything.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.table }
            GradientStop { position: 1; color: Theme.tableDeep }
        }
    }
    Image {
        anchors.fill: parent
        source: "qrc:/assets/table/felt.svg"
        fillMode: Image.Tile
        sourceSize.width: 240
            sourceSize.height: 240
        opacity: 0.6
    }

    // The table of a match; shown by the match flow.
    Item {
        id: table
        objectName: "table"
        anchors.fill: parent
        visible: false
        opacity: 0
        VButton {
            MyCustomButton {}
            id: chatButton
            objectName: "chatButton"
            visible: false
            // Under the statistics button, clear of the cards.
            x: 926
            y: 178
            width: Theme.tapTarget
            height: Theme.tapTarget
            icon: "qrc:/assets/icons/chat.svg"
            onTapped: onlineLayer.openEmoji()
        }
        // Mutes the opponent's emojis; it stands with the chat button.
        VButton {
            MyCustomButton {}
            objectName: "chatMuteButton"
            visible: chatButton.visible
            x: chatButton.x
            y: chatButton.y + chatButton.height + Theme.gap
            width: Theme.tapTarget
            height: Theme.tapTarget
            onTapped: input.chatMute(!chatMutedMark.visible)
            VImage {
                id: chatMutedMark
                objectName: "chatMutedMark"
                anchors.centerIn: parent
                width: 76
                height: 76
                visible: false
                source: "qrc:/assets/icons/chat_mute.svg"
            }
            VImage {
                id: chatUnmutedMark
                objectName: "chatUnmutedMark"
                anchors.centerIn: parent
                width: 76
                height: 76
                source: "qrc:/assets/icons/emoji.svg"
            }
            ChatMuteView {
                shownWhileSet: chatMutedMark
                shownWhileCleared: chatUnmutedMark
            }
        }
        // Test builds only: the local seat wins the cards one by one.
        VButton {
            MyCustomButton {}
            objectName: "testWinButton"
            visible: false
            // Under the stock, clear of the cards.
            x: 24
            y: 1110
            width: 190
            height: Theme.tapTarget
            text: "Test win"
            onTapped: startUp.TestWinGame()
        }
    }
    Table {
        id: tableScene
        objectName: "tableViews"
        onOpponentProfileRequested: progressionLayer.opponentProfile.OpenPanel()
        anchors.fill: parent
        canvas: table
        input: input
        uiManager: uiManager
        quitPanel: quitGamePanel.controller
        english: languageState.english
    }

    // What the automatic collecting tells during a match.
    NoticeBanner {
        id: collectedNotice
        objectName: "collectedNotice"
        textFa: "کارت‌ها برایتان جمع شد"
        textEn: "Cards collected for you"
    }
    NoticeBanner {
        id: choiceNotice
        objectName: "choiceNotice"
        textFa: "چند راه برای بردن هست؛ کارت‌ها را خودتان انتخاب کنید"
        textEn: "More than one capture is possible: pick the cards yourself"
    }
    NoticeBanner {
        id: noCaptureNotice
        objectName: "noCaptureNotice"
        textFa: "این کارت چیزی از میز نمی‌برد"
        textEn: "This card takes nothing from the table"
    }

    // The main menu.
    Item {
        id: menu
        objectName: "menu"
        anchors.fill: parent
        MenuClass {}

        VButton {

            MyCustomButton {}
            objectName: "optionsButton"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: Theme.margin
            width: Theme.tapTarget
            height: Theme.tapTarget
            icon: "qrc:/assets/icons/settings.svg"
            onTapped: optionsPanel.controller.OpenPanel()
        }
        VButton {
            MyCustomButton {}
            objectName: "profileButton"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.rightMargin: Theme.margin * 2 + Theme.tapTarget
            anchors.topMargin: Theme.margin
            width: Theme.tapTarget
            height: Theme.tapTarget
            icon: "qrc:/assets/icons/profile.svg"
            onTapped: profilePanel.controller.OpenPanel()
        }
        VButton {
            MyCustomButton {}
            objectName: "helpButton"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.margins: Theme.margin
            width: Theme.tapTarget
            height: Theme.tapTarget
            icon: "qrc:/assets/icons/help.svg"
            onTapped: tutorialPanel.controller.OpenPanel()
        }
        CrossPromotionButton {
            objectName: "crossPromotionButton"
            ads: adsLayer
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.topMargin: Theme.margin
            anchors.leftMargin: Theme.margin * 2 + Theme.tapTarget
        }

        VImage {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 170
            width: 240
            height: 240
            source: "qrc:/assets/app/icon.svg"
        }
        BiLabel {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 420
            width: 900
            height: 110
            fa: "ولمورا"
            en: "Velmora"
            color: Theme.gold
            pixelSize: Theme.textTitle * 1.3
            bold: true
        }
        BiLabel {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 530
            width: 900
            height: 60
            fa: "بازی پاسور دو نفره"
            en: "The two-player fishing card game"
            color: Theme.ivory
            pixelSize: Theme.textBody
        }
        WinCount {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 600
        }

        // The main actions; the collections' row stands under them and the
        // language switch at the bottom.
        Column {
            id: menuActions
            anchors.horizontalCenter: parent.horizontalCenter
            y: 690
            spacing: Theme.gap
            BiButton {
                objectName: "playComputerButton"
                width: 760
                height: 116
                primary: true
                picture: "qrc:/assets/icons/bot.svg"
                fa: "بازی با کامپیوتر"
                en: "Play the computer"
                onTapped: input.offlineMatch()
            }
            BiButton {
                objectName: "playPersonButton"
                width: 760
                height: 116
                primary: true
                picture: "qrc:/assets/icons/profile.svg"
                fa: "بازی با یک نفر"
                en: "Play a person"
                onTapped: onlineLayer.openChooser()
            }

            BiButton {
                objectName: "leaderboardButton"
                width: 760
                height: 116
                picture: "qrc:/assets/icons/leaderboard.svg"
                fa: "جدول امتیازات"
                en: "Leaderboards"
                onTapped: input.leaderboard()
            }
            BiButton {
                id: rateButton
                objectName: "rateButton"
                width: 760
                height: 116
                picture: "qrc:/assets/icons/rate.svg"
                fa: "رای بدهید، این چهره مال شما"
                en: rateView.rewarded ? "Rate the game" : "Rate us, win this portrait"
                onTapped: input.rate()
                VImage {
                    id: rateAvatar
                    objectName: "rateAvatar"
                    // At the end the picture does not take: mirrored in Persian.
                    x: languageState.english ? parent.width - width - Theme.margin : Theme.margin
                    y: (parent.height - height) / 2
                    width: 76
                    height: 76
                    source: "qrc:/assets/avatars/avatar_100.svg"
                }
                RatePanelView {
                    id: rateView
                    avatar: rateAvatar
                    midTransform: rateMid
                    botTransform: rateBot
                    text: rateButton.label.faLabel
                }
            }
        }
        // Where the rating's portrait is shown large, and where it goes.
        Item { id: rateMid; x: parent.width / 2 - 38; y: 760 }
        Item { id: rateBot; x: parent.width / 2 - 38; y: parent.height }

        // The language switch: each language names itself, so it can be
        // found without reading the other.
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.gap
            spacing: Theme.gap
            Item {
                width: 300
                height: Theme.tapTarget
                Rectangle {
                    id: persianHighlight
                    anchors.fill: parent
                    radius: Theme.radius
                    color: Theme.gold
                    opacity: 1
                }
                VButton {
                    MyCustomButton {}
                    objectName: "persianButton"
                    anchors.fill: parent
                    anchors.margins: 6
                    text: "فارسی"
                    rightToLeft: true
                    onTapped: if (languageState.english) input.language()
                }
            }
            Item {
                width: 300
                height: Theme.tapTarget
                Rectangle {
                    id: englishHighlight
                    anchors.fill: parent
                    radius: Theme.radius
                    color: Theme.gold
                    opacity: 0
                }
                VButton {
                    MyCustomButton {}
                    objectName: "englishButton"
                    anchors.fill: parent
                    anchors.margins: 6
                    text: "English"
                    onTapped: if (!languageState.english) input.language()
                }
            }
        }
    }

    // Which language shows.
    QtObject {
        id: languageState
        readonly property bool english: languageView.english
    }

    ProgressionLayer {
        id: progressionLayer
        menu: menu
        overlay: awardLayer
        collectionRowY: menuActions.y + menuActions.height + Theme.margin
    }
    OnlineLayer {
        id: onlineLayer
        objectName: "onlineLayer"
        english: languageState.english
        input: input
        onMatchSettingUp: uiManager.TurnOnCanvasGroup(onlineLoading)
    }
    OptionsPanel {
        id: optionsPanel
        objectName: "optionsPanel"
        input: input
        onContactUsTapped: startUp.OpenContactUs()
    }
    ProfilePanel {
        id: profilePanel
        objectName: "profilePanel"
        input: input
        english: languageState.english
        onOpenMyInstagram: progressionLayer.openMyInstagram()
        onOpenMyTelegram: progressionLayer.openMyTelegram()
    }
    NoticePanel {
        id: noInternetPanel
        objectName: "noInternetPanel"
        titleFa: "اتصال به اینترنت"
        titleEn: "No connection"
        textFa: "برای این کار به اینترنت نیاز دارید. اتصال خود را بررسی کنید."
        textEn: "This needs the internet. Please check your connection."
    }
    NoticePanel {
        id: myDisconnectPanel
        objectName: "myDisconnectPanel"
        titleFa: "قطع ارتباط"
        titleEn: "Disconnected"
        textFa: "ارتباط شما با بازی قطع شد و این دست را باختید."
        textEn: "You were disconnected and lost this match."
        // The match is over: its button is the way back to the menu.
        closable: false
        onOkTapped: uiManager.OnQuitCurrentGame()
        boxHeight: 780
        BiButton {
            objectName: "abandonPenaltyButton"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 240
            width: 640
            fa: "جریمه ترک بازی"
            en: "My abandon penalty"
            onTapped: disconnectView.ShowAbandonPenalty()
        }
    }
    NoticePanel {
        id: opponentDisconnectPanel
        objectName: "opponentDisconnectPanel"
        titleFa: "حریف رفت"
        titleEn: "Opponent left"
        textFa: "حریف شما بازی را ترک کرد. شما برنده شدید!"
        textEn: "Your opponent left the match. You win!"
        closable: false
        onOkTapped: uiManager.OnQuitCurrentGame()
    }
    NoticePanel {
        id: abandonedPanel
        objectName: "abandonedPanel"
        titleFa: "جریمه ترک بازی"
        titleEn: "Abandon penalty"
        textFa: "ترک بازی آنلاین پیش از پایانش جریمه دارد. جریمه شما:"
        textEn: "Leaving an online match before its end counts against you. Your count:"
        boxHeight: 900
        // The counter writes its shaped text, in Arabic-Indic digits; the English
        // screen shows the same count in Latin digits and the same colour.
        VLabel {
            id: abandonCount
            objectName: "abandonCount"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 220
            width: 300
            height: 110
            visible: !languageState.english
            horizontalAlignment: Text.AlignHCenter
            text: "0"
            fontSizeMode: Text.FixedSize
            font.pixelSize: Theme.textTitle
            font.bold: true
        }
        VLabel {
            anchors.fill: abandonCount
            visible: languageState.english
            horizontalAlignment: Text.AlignHCenter
            text: abandonCount.text.replace(/\u202e/g, "").replace(/[\u0660-\u0669]/g,
                      digit => String(digit.charCodeAt(0) - 0x0660))
            color: abandonCount.color
            fontSizeMode: Text.FixedSize
            font.pixelSize: Theme.textTitle
            font.bold: true
        }
        BiButton {
            objectName: "abandonVideoButton"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 360
            width: 720
            picture: "qrc:/assets/icons/video.svg"
            fa: "با دیدن ویدیو یکی کم کنید"
            en: "Lower it by one with a video"
            onTapped: abandonedView.WatchAbandonVideo()
        }
    }
    BackendLayer {
        english: languageState.english
    }
    TutorialPanel {
        id: tutorialPanel
        objectName: "tutorialPanel"
    }
    ShellPanel {
        id: patchNotesPanel
        objectName: "patchNotesPanel"
        titleFa: "تازه‌های این نسخه"
        titleEn: "What's new"
        boxHeight: 900
        BiLabel {
            anchors.fill: parent
            anchors.bottomMargin: Theme.tapTarget + Theme.margin
            alignment: Text.AlignLeft
            verticalAlignment: Text.AlignTop
            fa: "• بازی با کامپیوتر در دو سطح: معمولی و هوشمند\n• جمع کردن خودکار کارت‌ها\n• رابط فارسی و انگلیسی"
            en: "• Play the computer at two levels: normal and smart\n• Automatic collecting of cards\n• Persian and English interface"
        }
        BiButton {
            objectName: "patchNotesOk"
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: 400
            primary: true
            fa: "باشه"
            en: "OK"
            onTapped: patchNotesPanel.controller.ClosePanel()
        }
    }
    ShellPanel {
        id: privacyPanel
        objectName: "privacyPanel"
        titleFa: "حریم خصوصی"
        titleEn: "Privacy"
        boxHeight: 1000
        closable: false
        BiLabel {
            anchors.left: parent.left
            anchors.right: parent.right
            height: 420
            fa: "ولمورا برای ذخیره پیشرفت و جدول امتیازات، شناسه دستگاه، نام و امتیازهای شما را نگه می‌دارد. جزئیات را در صفحه حریم خصوصی بخوانید."
            en: "To keep your progress and the leaderboards, Velmora stores your device id, your name and your scores. Read the details on the privacy page."
        }
        Column {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gap
            BiButton {
                objectName: "privacyRead"
                width: 600
                visible: privacyView.ppUrl !== ""
                fa: "خواندن صفحه حریم خصوصی"
                en: "Read the privacy page"
                onTapped: privacyView.OnOpenPrivacyPolicyClicked()
            }
            BiButton {
                objectName: "privacyAccept"
                width: 600
                primary: true
                fa: "قبول دارم"
                en: "I agree"
                onTapped: privacyPanel.controller.ClosePanel()
            }
        }
    }
    ShellPanel {
        id: exitPanel
        objectName: "exitPanel"
        titleFa: "خروج از بازی"
        titleEn: "Leave Velmora"
        boxHeight: 640
        BiLabel {
            anchors.left: parent.left
            anchors.right: parent.right
            height: 180
            fa: "می‌خواهید از بازی خارج شوید؟"
            en: "Do you want to quit the game?"
        }
        Row {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.margin
            BiButton {
                objectName: "exitConfirm"
                width: 360
                primary: true
                fa: "خروج"
                en: "Quit"
                onTapped: uiManager.ExitApp()
            }
            BiButton {
                objectName: "exitCancel"
                width: 360
                fa: "ماندن"
                en: "Stay"
                onTapped: exitPanel.controller.ClosePanel()
            }
        }
    }
    ShellPanel {
        id: quitGamePanel
        objectName: "quitGamePanel"
        titleFa: "ترک بازی"
        titleEn: "Leave the match"
        boxHeight: 640
        BiLabel {
            anchors.left: parent.left
            anchors.right: parent.right
            height: 180
            fa: "اگر بازی را ترک کنید، این دست را می‌بازید."
            en: "If you leave now, you lose this match."
        }
        Row {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.margin
            BiButton {
                objectName: "quitGameConfirm"
                width: 360
                primary: true
                fa: "ترک بازی"
                en: "Leave"
                onTapped: {
                    input.quitCurrentGame()
                    quitGamePanel.controller.ClosePanel()
                }
            }
            BiButton {
                objectName: "quitGameCancel"
                width: 360
                fa: "ادامه"
                en: "Keep playing"
                onTapped: quitGamePanel.controller.ClosePanel()
            }
        }
    }

    VParticles {
        id: happy
        objectName: "happyParticles"
        anchors.centerIn: parent
        width: 10
        height: 10
        count: 60
    }

    AdsLayer {
        id: adsLayer
    }

    // The cover while a match with a person is set up: it goes when the deal
    // seed has come. It takes no taps, and gives up after a while.
    Item {
        id: onlineLoading
        objectName: "onlineLoading"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 250
        width: 760
        height: 200
        visible: false
        opacity: 0
        Panel { anchors.fill: parent }
        VImage {
            id: loadingCard
            anchors.verticalCenter: parent.verticalCenter
            x: Theme.margin
            width: 100
            height: 140
            source: "qrc:/assets/cards/back_0.svg"
            transform: Rotation {
                origin.x: loadingCard.width / 2
                origin.y: loadingCard.height / 2
                axis { x: 0; y: 1; z: 0 }
                angle: loadingSpin.angle
            }
            Rotate { id: loadingSpin }
        }
        BiLabel {
            anchors.left: loadingCard.right
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.margins: Theme.margin
            fa: "بازی در حال آماده شدن است..."
            en: "Setting up the match..."
        }
        Timer {
            interval: 12000
            running: onlineLoading.visible
            onTriggered: uiManager.TurnOffCanvasGroup(onlineLoading)
        }
    }

    // The connection was lost during a match.
    Item {
        id: internetDisconnectedNotice
        objectName: "internetDisconnectedNotice"
        anchors.fill: parent
        visible: false
        Rectangle { anchors.fill: parent; color: Theme.backdrop; opacity: 0.75 }
        MouseArea { anchors.fill: parent }
        Panel {
            anchors.centerIn: parent
            width: 920
            height: 560
            BiLabel {
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: Theme.margin
                height: 300
                fa: "اتصال اینترنت شما قطع شد."
                en: "Your internet connection was lost."
            }
            BiButton {
                objectName: "internetDisconnectedOk"
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Theme.margin
                anchors.horizontalCenter: parent.horizontalCenter
                width: 400
                primary: true
                fa: "باشه"
                en: "OK"
                onTapped: internetDisconnectedNotice.visible = false
            }
        }
    }

    // The offer to unlock an avatar.
    Item {
        id: buyAvatarPanel
        objectName: "buyAvatarPanel"
        anchors.fill: parent
        visible: false
        opacity: 0
        Rectangle { anchors.fill: parent; color: Theme.backdrop; opacity: 0.75 }
        MouseArea { anchors.fill: parent }
        Panel {
            anchors.centerIn: parent
            width: 920
            height: 560
            BiLabel {
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: Theme.margin
                height: 300
                fa: "این چهره را باز می‌کنید؟"
                en: "Unlock this portrait?"
            }
            Row {
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Theme.margin
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.margin
                BiButton {
                    objectName: "buyAvatarAccept"
                    width: 360
                    primary: true
                    fa: "باز کن"
                    en: "Unlock"
                    onTapped: {
                        input.buyAvatarAccept()
                        uiManager.TurnOffCanvasGroup(buyAvatarPanel)
                    }
                }
                BiButton {
                    objectName: "buyAvatarCancel"
                    width: 360
                    fa: "نه"
                    en: "No"
                    onTapped: uiManager.TurnOffCanvasGroup(buyAvatarPanel)
                }
            }
        }
    }

    // The header banner: it slides in from above the screen and back.
    Item { id: headerIn; x: (parent.width - globalHeader.width) / 2; y: Theme.margin }
    Item { id: headerOut; x: (parent.width - globalHeader.width) / 2; y: -globalHeader.height - Theme.margin }
    Item {
        id: globalHeader
        objectName: "globalHeader"
        x: headerOut.x
        y: headerOut.y
        width: 900
        height: 130
        visible: false
        Rectangle {
            id: headerBorder
            objectName: "headerBorder"
            anchors.fill: parent
            radius: Theme.radius
            color: "transparent"
            border.color: Theme.gold
            border.width: Theme.edge * 2
        }
        Panel { anchors.fill: parent; anchors.margins: Theme.edge * 2 }
        Row {
            anchors.centerIn: parent
            spacing: Theme.margin * 2
            VImage { id: headerXp; objectName: "headerXp"; width: 84; height: 84; source: "qrc:/assets/icons/star.svg" }
            VImage { id: headerCurrency; objectName: "headerCurrency"; width: 84; height: 84; source: "qrc:/assets/icons/coin.svg" }
            VImage { id: headerTicket; objectName: "headerTicket"; width: 84; height: 84; source: "qrc:/assets/icons/ticket.svg" }
        }
    }

    // The achievement popup and the coin flights, over every panel.
    Item {
        id: awardLayer
        anchors.fill: parent
    }

    // The toast, over everything.
    Item {
        id: toast
        objectName: "toast"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1500
        width: 940
        height: 260
        visible: false
        opacity: 0
        Panel {
            anchors.fill: parent
        }
        VLabel {
            id: toastText
            objectName: "toastText"
            anchors.fill: parent
            anchors.margins: Theme.margin
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
    }

    // The warning of the rewarded videos: one is on its way, or none is to be had.
    Item {
        id: videoWarning
        objectName: "videoWarning"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1260
        width: 940
        height: 200
        visible: false
        opacity: 0
        Panel { anchors.fill: parent }
        BiLabel {
            anchors.fill: parent
            anchors.margins: Theme.margin
            fa: "ویدیو در راه است یا فعلاً ویدیویی نیست؛ کمی بعد دوباره امتحان کنید"
            en: "A video is on its way or none is ready yet: try again in a moment"
        }
    }
    VidAlreadyBeingDownloadedView {
        panelCanvasGroup: videoWarning
    }
    FirstOfflineWinOfTheGameOccuredView {}

    // Debug mode: the log, at the top of the screen; a tap on its tab opens it.
    Item {
        id: logViewer
        objectName: "logViewer"
        visible: false
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: logOpen ? parent.width : 200
        height: logOpen ? 640 : 60
        property bool logOpen: false
        Rectangle { anchors.fill: parent; color: "#cc000000" }
        ListView {
            id: logList
            anchors.fill: parent
            anchors.margins: 12
            clip: true
            visible: logViewer.logOpen
            model: logView.lines
            delegate: Text {
                required property string modelData
                width: ListView.view ? ListView.view.width : 0
                text: modelData
                textFormat: Text.PlainText
                color: modelData.startsWith("E ") ? "#ff8a80" : modelData.startsWith("W ") ? "#ffe082" : "#e0e0e0"
                font.family: "monospace"
                font.pixelSize: 24
                wrapMode: Text.WrapAnywhere
                LayoutMirroring.enabled: false
            }
            onCountChanged: positionViewAtEnd()
        }
        VLabel {
            visible: !logViewer.logOpen
            anchors.centerIn: parent
            text: "log (" + logView.lines.length + ")"
            color: Theme.muted
            font.pixelSize: Theme.textSmall
        }
        MouseArea {
            objectName: "logViewerTab"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            width: 200
            height: 60
            onClicked: logViewer.logOpen = !logViewer.logOpen
        }
        LogViewerView { id: logView }
    }

    VLabel {
        objectName: "frameCounter"
        visible: false
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 8
        font.pixelSize: Theme.textSmall
        color: Theme.muted
    }
}
