import QtQuick
import Velmora.Ui
import Velmora.Shell
import Velmora.Progression

// The coin panel: the balance, three coin videos a day with their marks, and
// in a test build the free-prize controls and the flights' trials.
ShellPanel {
    id: root
    property CreditView credit
    property CreditCoinsParent flights
    readonly property bool testBuild: credit !== null && credit.testBuild
    // The test build's three further rows of controls.
    readonly property int testRows: 3
    titleFa: "سکه"
    titleEn: "Coins"
    boxHeight: 1080 + (testBuild ? testRows * (Theme.tapTarget + Theme.margin) : 0)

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
            visible: root.testBuild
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
        Row {
            visible: root.testBuild
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gap
            BiButton {
                objectName: "testTicketFlightButton"
                width: 360
                fa: "پرواز بلیت"
                en: "Ticket flight"
                onTapped: root.flights.ShowTicketCoins()
            }
            BiButton {
                objectName: "testVoucherFlightButton"
                width: 360
                fa: "پرواز کوپن"
                en: "Voucher flight"
                onTapped: root.flights.ShowVoucherCoins()
            }
        }
        Row {
            visible: root.testBuild
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gap
            BiButton {
                objectName: "testCoinFlightButton"
                width: 360
                fa: "پرواز سکه"
                en: "Coin flight"
                onTapped: root.flights.ShowTestCoins()
            }
            // Steps through the easings of the flights; the caption names the one in use.
            BiButton {
                objectName: "testEaseButton"
                width: 360
                fa: "حرکت: " + (root.flights ? root.flights.testEase : "")
                en: "Easing: " + (root.flights ? root.flights.testEase : "")
                onTapped: root.flights.NextTestEase()
            }
        }
        BiButton {
            objectName: "testCreditButton"
            visible: root.testBuild
            anchors.horizontalCenter: parent.horizontalCenter
            width: 744
            fa: "۱۸ سکه (آزمایشی)"
            en: "18 coins (test)"
            onTapped: creditTest.IncreaseCredit(18)
            CreditTestView { id: creditTest }
        }
    }
}
