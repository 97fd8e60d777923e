import QtQuick
import Velmora.Ui
import Velmora.Shell
import Velmora.Progression

// The opponent's profile: avatar, name, province and wins, with the buttons to
// their pages; a closed profile shows a cover instead of the details.
ShellPanel {
    id: root
    titleFa: "نمایه حریف"
    titleEn: "Opponent"
    boxHeight: 1420

    OpponentProfileView {
        id: opponent
        infoText: noticeLine
        restColour: Theme.ivory
        warningColour: Theme.danger
    }

    Column {
        anchors.fill: parent
        spacing: Theme.gap
        VImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 260
            height: 260
            source: "qrc:/assets/avatars/avatar_" + opponent.avatar + ".svg"
        }
        VLabel {
            objectName: "opponentName"
            width: parent.width
            height: 80
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.textLarge
            color: Theme.gold
            text: opponent.name
        }
        Item {
            width: parent.width
            height: 680
            Column {
                anchors.fill: parent
                spacing: Theme.gap
                visible: !opponent.closed
                BiLabel {
                    objectName: "opponentState"
                    width: parent.width
                    height: 100  // the Persian face's lines are tall
                    fa: "استان: " + (opponent.state >= 0 ? Provinces.fa[opponent.state] : "—")
                    en: "Province: " + (opponent.state >= 0 ? Provinces.en[opponent.state] : "—")
                }
                BiLabel {
                    objectName: "opponentWins"
                    width: parent.width
                    height: 100
                    fa: "بردها: " + (opponent.wins >= 0 ? Digits.fa(opponent.wins) : "—")
                    en: "Wins: " + (opponent.wins >= 0 ? opponent.wins : "—")
                }
                // One above the other, so each caption has room beside its picture.
                Column {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.gap
                    BiButton {
                        objectName: "opponentInstagram"
                        width: 700
                        picture: "qrc:/assets/icons/instagram.svg"
                        fa: "اینستاگرام"
                        en: "Instagram"
                        onTapped: opponent.OpenOpInstagram()
                    }
                    BiButton {
                        objectName: "opponentTelegram"
                        width: 700
                        picture: "qrc:/assets/icons/telegram.svg"
                        fa: "تلگرام"
                        en: "Telegram"
                        onTapped: opponent.OpenOpTelegram()
                    }
                }
                BiLabel {
                    id: noticeLine
                    objectName: "opponentNotice"
                    width: parent.width
                    height: 110
                    fa: opponent.notice === 1 ? "تنها پس از اتمام بازي مي توانيد اين صفحه را باز کنيد." : opponent.notice === 2 ? "حريف اين اطلاعات را پر نکرده است." : "صفحه‌های حریف پس از بازی باز می‌شوند."
                    en: opponent.notice === 1 ? "You can open this page only after the match." : opponent.notice === 2 ? "Your opponent has not filled this in." : "Your opponent's pages open after the match."
                }
            }
            Panel {
                objectName: "opponentClosedCover"
                anchors.fill: parent
                visible: opponent.closed
                Column {
                    anchors.centerIn: parent
                    spacing: Theme.gap
                    VImage { anchors.horizontalCenter: parent.horizontalCenter; width: 120; height: 120; source: "qrc:/assets/icons/lock.svg" }
                    BiLabel {
                        width: 700
                        height: 120
                        fa: "نمایه این بازیکن خصوصی است."
                        en: "This player's profile is private."
                    }
                }
            }
        }
    }
}
