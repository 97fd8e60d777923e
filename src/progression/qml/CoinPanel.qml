import QtQuick
import Velmora.Ui
import Velmora.Shell
import Velmora.Progression

// The coin panel: the balance, three coin videos a day with their marks, and
// in a test build the free-prize controls.
ShellPanel {
    id: root
    property CreditView credit
    titleFa: "سکه"
    titleEn: "Coins"
    boxHeight: 1080

    Column {
        anchors.fill: parent
        spacing: Theme.margin
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gap
            VImage { width: 120; height: 120; source: "qrc:/assets/icons/coin.svg" }
            BiLabel {
                objectName: "coinPanelBalance"
                readonly property int balance: root.credit ? root.credit.shown : 0
                width: Math.max(120, implicitWidth)
                height: 120
                pixelSize: Theme.textTitle
                bold: true
                color: Theme.gold
                wrapMode: Text.NoWrap
                fa: Digits.fa(balance)
                en: String(balance)
            }
        }
        BiLabel {
            width: parent.width
            height: 130
            fa: "هر روز سه ویدیو ببینید و سکه بگیرید."
            en: "Watch up to three videos a day for coins."
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.margin
            Repeater {
                // Watched marks, one per video of the day.
                model: {
                    const left = root.credit ? root.credit.remaining : 3
                    return [left < 3, left < 2, left < 1]
                }
                delegate: Rectangle {
                    id: mark
                    required property bool modelData
                    width: 110
                    height: 110
                    radius: 55
                    color: "transparent"
                    border.width: 5
                    border.color: Theme.gold
                    readonly property bool seen: mark.modelData
                    VImage {
                        anchors.centerIn: parent
                        width: 64
                        height: 64
                        source: mark.seen ? "qrc:/assets/icons/check.svg" : "qrc:/assets/icons/video.svg"
                        opacity: mark.seen ? 1 : 0.6
                    }
                }
            }
        }
        BiButton {
            objectName: "coinVideoButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 700
            primary: true
            picture: "qrc:/assets/icons/video.svg"
            readonly property int videosLeft: root.credit ? root.credit.remaining : 0
            fa: videosLeft > 0 ? "دریافت " + Digits.fa(20 - 5 * videosLeft) + " سکه" : "سکه دریافت شد."
            en: videosLeft > 0 ? "Get " + (20 - 5 * videosLeft) + " coins" : "Coins received"
            onTapped: root.credit.WatchVideoToEarnCredit()
        }
        Row {
            visible: root.credit && root.credit.testBuild
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gap
            BiButton {
                objectName: "testCoinsButton"
                width: 360
                fa: "۱۰۰ سکه (آزمایشی)"
                en: "100 coins (test)"
                onTapped: root.credit.TestIncreaseCredit(100)
            }
            BiButton {
                objectName: "testCoinsDownButton"
                width: 360
                fa: "۱۰- سکه (آزمایشی)"
                en: "-10 coins (test)"
                onTapped: root.credit.TestIncreaseCredit(-10)
            }
        }
    }
}
