import QtQuick
import Velmora.Ui
import Velmora.Shell
import Velmora.Backend

// What the backend shows over the scene: the sign-in strip until the first
// login, the update prompt, the operator's messages and the ban notice, and
// the leaderboards.
Item {
    id: root
    anchors.fill: parent
    property bool english: false
    readonly property alias leaderboard: leaderboardPanel.controller
    readonly property alias playerId: playfab.playerId

    // The sign-in strip; it never takes a tap, so the menu works while the
    // backend is out of reach.
    Rectangle {
        id: loading
        objectName: "backendLoading"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: Theme.margin + Theme.tapTarget + Theme.gap
        width: 560
        height: 80
        radius: height / 2
        color: Theme.lapisDeep
        border.color: Theme.goldDeep
        border.width: Theme.edge
        opacity: 0.9
        BiLabel {
            anchors.fill: parent
            anchors.margins: Theme.gap / 2
            fa: "در حال ورود…"
            en: "Signing in…"
            pixelSize: Theme.textSmall
            color: Theme.muted
            wrapMode: Text.NoWrap
        }
    }

    // The update prompt blocks the scene while it shows.
    Item {
        id: updateCanvas
        objectName: "updateCanvas"
        anchors.fill: parent
        visible: false
        enabled: false
        opacity: 0
        Rectangle { anchors.fill: parent; color: Theme.backdrop; opacity: 0.7 }
        MouseArea { anchors.fill: parent }
        Panel {
            anchors.centerIn: parent
            width: 920
            height: 760
            BiLabel {
                anchors.top: parent.top
                anchors.topMargin: Theme.margin
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 2 * Theme.margin
                height: 90
                fa: "نسخه تازه"
                en: "A new version"
                color: Theme.gold
                pixelSize: Theme.textLarge
                bold: true
            }
            Item {
                id: forcedDialog
                objectName: "forceUpdateDialog"
                anchors.fill: parent
                anchors.topMargin: 170
                anchors.margins: Theme.margin
                visible: false
                BiLabel {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    height: 260
                    fa: "برای ادامه بازی، ولمورا را به‌روز کنید."
                    en: "Please update Velmora to keep playing."
                }
                // Without a store page to update from, the only way on is out.
                BiButton {
                    objectName: "updateNowForced"
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 500
                    primary: true
                    visible: playfab.storePage !== ""
                    fa: "به‌روزرسانی"
                    en: "Update"
                    onTapped: playfab.OpenStorePage()
                }
                BiButton {
                    objectName: "updateQuit"
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 500
                    visible: playfab.storePage === ""
                    fa: "خروج از بازی"
                    en: "Close the game"
                    onTapped: playfab.QuitGame()
                }
            }
            Item {
                id: normalDialog
                objectName: "normalUpdateDialog"
                anchors.fill: parent
                anchors.topMargin: 170
                anchors.margins: Theme.margin
                visible: false
                BiLabel {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    height: 260
                    fa: "نسخه تازه ولمورا آماده است."
                    en: "A new version of Velmora is out."
                }
                Row {
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.gap
                    BiButton {
                        objectName: "updateLater"
                        width: 380
                        fa: "بعداً"
                        en: "Later"
                        onTapped: playfab.HideUpdateCanvas()
                    }
                    BiButton {
                        objectName: "updateNow"
                        width: 380
                        primary: true
                        visible: playfab.storePage !== ""
                        fa: "به‌روزرسانی"
                        en: "Update"
                        onTapped: playfab.OpenStorePage()
                    }
                }
            }
        }
    }

    BackendNotice {
        id: globalMessagePanel
        objectName: "globalMessagePanel"
        titleFa: "پیام"
        titleEn: "Message"
        textFa: titleData.globalMessageTextPersian !== "" ? titleData.globalMessageTextPersian
                                                         : titleData.globalMessageTextEnglish
        textEn: titleData.globalMessageTextEnglish !== "" ? titleData.globalMessageTextEnglish
                                                         : titleData.globalMessageTextPersian
    }
    BackendNotice {
        id: personalMessagePanel
        objectName: "personalMessagePanel"
        titleFa: "پیامی برای شما"
        titleEn: "A message for you"
        textFa: titleData.personalMessageTextPersian !== "" ? titleData.personalMessageTextPersian
                                                           : titleData.personalMessageTextEnglish
        textEn: titleData.personalMessageTextEnglish !== "" ? titleData.personalMessageTextEnglish
                                                           : titleData.personalMessageTextPersian
    }
    BackendNotice {
        id: banPanel
        objectName: "banPanel"
        titleFa: "حساب شما مسدود است"
        titleEn: "Your account is suspended"
        textFa: titleData.banTextDescPersian + "\n" + "روزهای باقی‌مانده: " + Digits.fa(titleData.banTextDaysPersian)
        textEn: titleData.banTextDescPersian + "\n" + "Days left: " + titleData.banTextDaysPersian
    }

    LeaderboardPanel {
        id: leaderboardPanel
        english: root.english
        playerId: playfab.playerId
    }

    MyPlayFab {
        id: playfab
        loadingCanvasGroup: loading
        playfabUpdateCanvasGroup: updateCanvas
        forceUpdateDialog: forcedDialog
        normalUpdateDialog: normalDialog
    }
    PlayfabTitleDataView {
        id: titleData
        personalMessagePanel: personalMessagePanel.controller
        globalMessagePanel: globalMessagePanel.controller
        banPanel: banPanel.controller
    }
}
