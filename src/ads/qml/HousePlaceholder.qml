import QtQuick
import Velmora.Ui
import Velmora.Shell
import Velmora.Ads

// The house network's full-screen placeholder. It says plainly that it stands
// for an ad, counts down, and closes at once; a video closed before the end of
// its countdown pays nothing, and says so.
Item {
    id: root
    required property HouseAdView house
    anchors.fill: parent
    visible: house.showing
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.lapisDeep }
            GradientStop { position: 1; color: Theme.backdrop }
        }
    }
    // Nothing under the placeholder takes a tap; a tap on it is the ad's click.
    MouseArea {
        objectName: "houseAdBody"
        anchors.fill: parent
        onClicked: root.house.click()
    }

    VImage {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 380
        width: 520
        height: 520
        source: "qrc:/assets/promo/ad_placeholder.svg"
    }
    BiLabel {
        objectName: "houseAdTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 960
        width: parent.width - 2 * Theme.margin
        height: 120
        fa: root.house.rewarded ? "ویدیوی آزمایشی شبکه تبلیغات خودمان" : "تبلیغ آزمایشی شبکه خودمان"
        en: root.house.rewarded ? "Sample video of our house ad network" : "Sample ad of our house ad network"
        color: Theme.gold
        pixelSize: Theme.textLarge
        bold: true
    }
    BiLabel {
        objectName: "houseAdNote"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1090
        width: parent.width - 2 * Theme.margin
        height: 200
        fa: root.house.rewarded
            ? (root.house.earned ? "جایزه شما ثبت شد. می‌توانید ببندید."
                            : "تا پایان شمارش بمانید تا جایزه بگیرید. اگر زودتر ببندید جایزه‌ای نمی‌گیرید.")
            : "این جای یک تبلیغ است. هر وقت خواستید ببندید."
        en: root.house.rewarded
            ? (root.house.earned ? "Your reward is on its way. You may close this."
                            : "Stay to the end of the countdown for your reward. Closing earlier gives nothing.")
            : "This stands where an ad would be. Close it whenever you like."
        color: Theme.ivory
    }
    Rectangle {
        objectName: "houseAdCountdown"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1340
        width: 200
        height: 200
        radius: width / 2
        color: "transparent"
        border.color: root.house.earned ? Theme.success : Theme.gold
        border.width: Theme.edge * 2
        BiLabel {
            anchors.fill: parent
            fa: root.house.earned ? "✓" : Digits.fa(root.house.secondsLeft)
            en: root.house.earned ? "✓" : String(root.house.secondsLeft)
            color: Theme.ivory
            pixelSize: Theme.textTitle
            bold: true
            wrapMode: Text.NoWrap
        }
    }
    VButton {
        objectName: "houseAdClose"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: Theme.margin
        width: Theme.tapTarget
        height: Theme.tapTarget
        icon: "qrc:/assets/icons/close.svg"
        onTapped: root.house.close()
    }
}
