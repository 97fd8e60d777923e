import QtQuick
import Velmora.Ui
import Velmora.Shell
import Velmora.Ads

// The menu's button to the promoted sibling app, with its artwork and a gift
// mark while its prize is still to be taken.
VButton {
    id: root
    required property AdsLayer ads
    readonly property AlreadyInstalledQuenbyCrossPromotionView view: ads.crossPromotion
    width: Theme.tapTarget
    height: Theme.tapTarget
    visible: view.promoted >= 0
    onTapped: root.ads.crossPromotionPanel.controller.OpenPanel()
    MyCustomButton {}
    VImage {
        anchors.centerIn: parent
        width: parent.width - Theme.gap
        height: width * 3 / 8
        source: root.view.promoted === 1 ? "qrc:/assets/promo/ostrel.svg"
                                         : "qrc:/assets/promo/quenby.svg"
    }
    VImage {
        objectName: "crossPromotionPrizeSign"
        visible: !root.view.prizeTaken
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: -Theme.gap / 2
        width: 56
        height: 56
        source: "qrc:/assets/icons/gift.svg"
    }
}
