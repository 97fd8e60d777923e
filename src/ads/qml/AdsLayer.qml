import QtQuick
import Velmora.Ui
import Velmora.Ads

// The ads over every screen: the cross-promotion panel, the studio's own
// full-screen banner, the promotion module's banners and the house network's
// placeholder, topmost.
Item {
    id: root
    anchors.fill: parent
    property alias crossPromotionPanel: crossPanel
    property alias crossPromotion: crossView

    // The views stand here, always shown, so they hear from the first frame.
    AlreadyInstalledQuenbyCrossPromotionView {
        id: crossView
    }
    TarnwickSelfPromotionView {
        id: selfView
    }
    HouseAdView {
        id: houseView
    }

    CrossPromotionPanel {
        id: crossPanel
        objectName: "crossPromotionPanel"
        view: crossView
    }

    // The studio's banner: the picture fills the canvas; the close control
    // stands in the corner, clear of the picture's own tap.
    Item {
        id: selfBanner
        objectName: "selfPromotionBanner"
        anchors.fill: parent
        visible: selfView.shown
        Rectangle {
            anchors.fill: parent
            color: Theme.backdrop
            opacity: 0.85
        }
        MouseArea { anchors.fill: parent }
        VButton {
            objectName: "selfPromotionPicture"
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.margin
            height: width * 1.5
            onTapped: selfView.OnSelfBannerClicked()
            Image {
                anchors.fill: parent
                anchors.margins: Theme.edge
                source: selfView.picture
                fillMode: Image.PreserveAspectFit
                cache: false
            }
        }
        VButton {
            objectName: "selfPromotionClose"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: Theme.margin
            width: Theme.tapTarget
            height: Theme.tapTarget
            icon: "qrc:/assets/icons/close.svg"
            onTapped: selfView.OnSelfBannerExit()
        }
    }

    ModuleBanners {}

    HousePlaceholder {
        objectName: "housePlaceholder"
        house: houseView
    }
}
