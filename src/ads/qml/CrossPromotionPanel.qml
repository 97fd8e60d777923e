import QtQuick
import Velmora.Ui
import Velmora.Shell
import Velmora.Ads

// The promoted sibling app: its artwork, its store page, and the prize for
// having it on this phone. A house banner may stand at the foot of the panel,
// below every control.
ShellPanel {
    id: root
    required property AlreadyInstalledQuenbyCrossPromotionView view
    readonly property bool ostrel: view.promoted === 1
    titleFa: ostrel ? "اوسترل" : "کوئنبی"
    titleEn: ostrel ? "Ostrel" : "Quenby"
    boxHeight: 1380

    ShowBannerOnThisPanel {
        id: panelBanner
        panel: root.controller
    }

    VImage {
        objectName: "crossPromotionArt"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 20
        width: 720
        height: 270
        source: root.ostrel ? "qrc:/assets/promo/ostrel.svg" : "qrc:/assets/promo/quenby.svg"
    }
    BiLabel {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 320
        width: parent.width
        height: 200
        fa: root.ostrel ? "بازی دیگر ما. اوسترل را نصب کنید و دو چهره تازه بگیرید."
                        : "بازی دیگر ما. کوئنبی را نصب کنید و دو پشت کارت تازه بگیرید."
        en: root.ostrel ? "Another game of ours. Install Ostrel and get two new portraits."
                        : "Another game of ours. Install Quenby and get two new card backs."
    }
    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 560
        spacing: Theme.gap
        BiButton {
            objectName: "crossPromotionStore"
            width: 720
            // Without a store page set for the sibling there is nothing to open.
            visible: root.view.hasStorePage
            primary: !root.view.prizeTaken
            picture: "qrc:/assets/icons/link.svg"
            fa: "صفحه بازی در فروشگاه"
            en: "Open its store page"
            onTapped: root.view.OnCrossPromotionClicked()
        }
        BiButton {
            objectName: "crossPromotionClaim"
            width: 720
            visible: !root.view.prizeTaken && root.view.promoted >= 0
            enabled: !root.view.waiting
            primary: !root.view.hasStorePage
            picture: "qrc:/assets/icons/gift.svg"
            fa: root.view.waiting ? "کمی صبر کنید..." : "نصب کرده‌ام، جایزه‌ام را بدهید"
            en: root.view.waiting ? "One moment..." : "I have it, give me the prize"
            onTapped: root.view.CheckIfHasAppInstalled()
        }
        BiLabel {
            objectName: "crossPromotionPrizeTaken"
            width: 720
            height: Theme.tapTarget
            visible: root.view.prizeTaken
            fa: "جایزه این بازی را گرفته‌اید."
            en: "You have taken this game's prize."
            color: Theme.gold
        }
        BiLabel {
            objectName: "crossPromotionNotInstalled"
            width: 720
            height: Theme.tapTarget
            visible: root.view.notInstalled && !root.view.prizeTaken
            fa: "این بازی روی این دستگاه نصب نیست."
            en: "That game is not installed on this device."
            color: Theme.accent
        }
    }
    // The house banner strip, in the space the panel keeps free at its foot.
    Rectangle {
        objectName: "crossPromotionBanner"
        visible: panelBanner.bannerShown
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 150
        radius: Theme.radius / 2
        color: Theme.lapisDeep
        border.color: Theme.muted
        border.width: 2
        BiLabel {
            anchors.fill: parent
            anchors.margins: Theme.gap
            fa: "نوار تبلیغ آزمایشی شبکه خودمان"
            en: "Sample banner of our house ad network"
            color: Theme.muted
            pixelSize: Theme.textSmall
        }
    }
}
