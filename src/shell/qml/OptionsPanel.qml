import QtQuick
import Velmora.Ui
import Velmora.Shell

// The settings: sound, music, the computer's strength, collecting and the
// reminders.
ShellPanel {
    id: root
    property InputBridge input
    // The auto-collect switch: its view lives in the scene, since it also
    // tells of collecting during a match.
    property alias autoCollectOnMark: collect.onMark
    property alias autoCollectOffMark: collect.offMark
    property alias autoCollectPicture: collect.pictureImage
    // The sound and music switches: their views, in the scene, also mute the
    // game from the first frame on.
    property alias soundState: soundState
    property alias musicState: musicState
    // The card-back reminder's switch, which the view service sets.
    property alias cardBackReminderState: cardBackReminderState
    titleFa: "تنظیمات"
    titleEn: "Settings"
    boxHeight: 1340 + (playGamesDownload.visible ? 160 : 0) + (contactUs.visible ? 160 : 0)
    // The contact button was tapped; the start-up object opens the form.
    signal contactUsTapped()

    Column {
        anchors.fill: parent
        spacing: Theme.gap
        OptionRow {
            id: sound
            objectName: "soundOption"
            fa: "صدای بازی"
            en: "Sound effects"
            onTapped: root.input.sound(!onMark.visible)
            QtObject {
                id: soundState
                property bool isOn: true
            }
            Binding { target: sound.onMark; property: "visible"; value: soundState.isOn }
            Binding { target: sound.offMark; property: "visible"; value: !soundState.isOn }
        }
        OptionRow {
            id: music
            objectName: "musicOption"
            fa: "موسیقی"
            en: "Music"
            onTapped: root.input.music(!onMark.visible)
            QtObject {
                id: musicState
                property bool isOn: true
            }
            Binding { target: music.onMark; property: "visible"; value: musicState.isOn }
            Binding { target: music.offMark; property: "visible"; value: !musicState.isOn }
        }
        OptionRow {
            id: smart
            objectName: "smartBotOption"
            fa: "کامپیوتر هوشمند"
            en: "Smart computer"
            onTapped: root.input.smartBotMode(!onMark.visible)
            SmartBotModeView { shownWhileSet: smart.onMark; shownWhileCleared: smart.offMark }
        }
        OptionRow {
            id: collect
            objectName: "autoCollectOption"
            picture: "qrc:/assets/icons/collect.svg"
            fa: "جمع کردن خودکار"
            en: "Collect cards for me"
            onTapped: root.input.autoCollectMode()
        }
        OptionRow {
            id: collectNotice
            objectName: "collectNoticeOption"
            fa: "اعلان جمع کردن خودکار"
            en: "Tell me when cards are collected"
            onTapped: root.input.collectorNotification()
            CollectorNotificationAllowedView { shownWhileSet: collectNotice.onMark; shownWhileCleared: collectNotice.offMark }
        }
        OptionRow {
            id: cardBackReminder
            objectName: "cardBackReminderOption"
            fa: "یادآوری پشت کارت روز"
            en: "Remind me of the day's card back"
            onTapped: root.input.cardBackNotification(!onMark.visible)
            Item {
                id: cardBackReminderState
                property bool isOn: true
            }
            Binding { target: cardBackReminder.onMark; property: "visible"; value: cardBackReminderState.isOn }
            Binding { target: cardBackReminder.offMark; property: "visible"; value: !cardBackReminderState.isOn }
        }
        OptionRow {
            id: reminders
            objectName: "remindersOption"
            fa: "یادآوری‌ها"
            en: "Reminders"
            onTapped: root.input.localNotification()
            LocalNotificationAllowedView { shownWhileSet: reminders.onMark; shownWhileCleared: reminders.offMark }
        }
        // The games app of the leaderboards and achievements, for the builds of
        // the stores that do not bring it.
        BiButton {
            id: playGamesDownload
            objectName: "playGamesDownloadButton"
            width: parent.width
            picture: "qrc:/assets/icons/trophy.svg"
            fa: "دریافت برنامه بازی‌های گوگل"
            en: "Get Google Play Games"
            onTapped: root.input.googlePlayGamesDownload()
            CurrentMarketView { availableOnMarket: 0; prohibitType: 1 }
        }
        // Shown by the start-up object when a contact form is set.
        BiButton {
            id: contactUs
            objectName: "contactUsButton"
            visible: false
            width: parent.width
            picture: "qrc:/assets/icons/email.svg"
            fa: "تماس با ما"
            en: "Contact us"
            onTapped: root.contactUsTapped()
        }
    }
}
