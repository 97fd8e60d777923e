import QtQuick
import Velmora.Ui
import Velmora.Shell

// How to play, a page at a time, with the cards themselves.
ShellPanel {
    id: root
    titleFa: "آموزش بازی"
    titleEn: "How to play"
    boxHeight: 1500
    property int page: 0
    readonly property var pages: [
        { fa: "هر بازیکن چهار کارت در دست دارد و چهار کارت رو به بالا وسط میز است. با هر کارتی که بازی می‌کنید، کارت‌هایی از میز را می‌برید که جمعشان با کارت شما یازده شود.",
          en: "Each player holds four cards and four lie face up on the table. Each card you play takes table cards that add up with it to eleven.",
          cards: ["4H", "7C"], note: "4 + 7 = 11" },
        { fa: "بی‌بی فقط بی‌بی را می‌برد و شاه فقط شاه را.",
          en: "A queen takes only a queen, and a king only a king.",
          cards: ["QS", "QD", "KH", "KC"], note: "" },
        { fa: "سرباز همه کارت‌های میز از آس تا سرباز را جمع می‌کند و بی‌بی و شاه را جا می‌گذارد.",
          en: "A jack sweeps every table card from ace to jack, and leaves queens and kings.",
          cards: ["JD", "3C", "9S", "KS"], note: "" },
        { fa: "اگر با بردن کارت‌ها میز را خالی کنید، «سور» زده‌اید و پنج امتیاز می‌گیرید. سور با سرباز حساب نمی‌شود.",
          en: "Empty the table with a capture and you make a sweep, a soor, worth 5 points. A jack's sweep does not count.",
          cards: ["5D", "6H"], note: "" },
        { fa: "امتیازها: بیشترین گشنیز ۷، هر آس ۱، هر سرباز ۱، ده خشت ۳، دو گشنیز ۲ و هر سور ۵.",
          en: "Points: most clubs 7, each ace 1, each jack 1, ten of diamonds 3, two of clubs 2, each sweep 5.",
          cards: ["10D", "2C", "AH", "JC"], note: "" },
        { fa: "شش دست چهار کارتی یک بازی است. کارت‌های مانده روی میز به آخرین کسی می‌رسد که برده است.",
          en: "Six deals of four cards make a match. The cards left on the table go to the last player who captured.",
          cards: ["AS", "AC", "AD"], note: "" }
    ]

    Item {
        anchors.fill: parent
        BiLabel {
            id: pageText
            objectName: "tutorialText"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            height: 420
            fa: root.pages[root.page].fa
            en: root.pages[root.page].en
            pixelSize: Theme.textBody
        }
        Row {
            anchors.top: pageText.bottom
            anchors.topMargin: Theme.margin
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gap
            Repeater {
                model: root.pages[root.page].cards
                CardPicture {
                    required property string modelData
                    card: modelData
                    width: 170
                    height: 238
                }
            }
        }
        BiLabel {
            objectName: "tutorialNote"
            anchors.left: parent.left
            anchors.right: parent.right
            y: 730
            height: 90
            fa: Digits.fa(root.pages[root.page].note)
            en: root.pages[root.page].note
            color: Theme.gold
            pixelSize: Theme.textLarge
            bold: true
            wrapMode: Text.NoWrap
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 880
            spacing: 18
            // qmllint disable unqualified
            Repeater {
                model: root.pages.length
                Rectangle {
                    required property int index
                    width: 22
                    height: 22
                    radius: 11
                    color: index === root.page ? Theme.gold : Theme.lapisLight
                }
            }
            // qmllint enable unqualified
        }
        Row {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.margin
            BiButton {
                objectName: "tutorialBack"
                width: 360
                enabled: root.page > 0
                fa: "قبلی"
                en: "Back"
                onTapped: root.page = root.page - 1
            }
            BiButton {
                objectName: "tutorialNext"
                width: 360
                primary: true
                fa: root.page + 1 < root.pages.length ? "بعدی" : "شروع"
                en: root.page + 1 < root.pages.length ? "Next" : "Start"
                // An arrow the way the language reads, at the button's end.
                VImage {
                    objectName: "tutorialNextArrowFa"
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.gap
                    anchors.verticalCenter: parent.verticalCenter
                    width: 56
                    height: 56
                    source: "qrc:/assets/icons/back.svg"
                    LanguageImage { myLanguage: 0 }
                }
                VImage {
                    objectName: "tutorialNextArrowEn"
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.gap
                    anchors.verticalCenter: parent.verticalCenter
                    width: 56
                    height: 56
                    rotation: 180
                    languageShown: false
                    source: "qrc:/assets/icons/back.svg"
                    LanguageImage { myLanguage: 1 }
                }
                onTapped: {
                    if (root.page + 1 < root.pages.length) {
                        root.page = root.page + 1
                    } else {
                        root.controller.ClosePanel()
                        root.page = 0
                    }
                }
            }
        }
    }
}
