import QtQuick
import Velmora.Ui
import Velmora.Ads

// The promotion module's two banners, the full-screen one and the strip. They
// stay hidden until a caller shows them, and nothing in the game does: the
// module stands ready with its handlers in the scene.
Item {
    id: root
    anchors.fill: parent

    DorranInterstitialBannerHandler {
        id: interstitial
    }
    DorranStandardBannerHandler {
        id: strip
    }

    // The strip, in the box its preset or its own values give; only a strip
    // with a close control can be closed by the player.
    Item {
        objectName: "moduleStripBanner"
        visible: strip.shown
        x: strip.box.x
        y: strip.box.y
        width: strip.box.width
        height: strip.box.height
        VButton {
            objectName: "moduleStripPicture"
            anchors.fill: parent
            onTapped: strip.OnPictureTapped()
            Image {
                anchors.fill: parent
                anchors.margins: Theme.edge
                source: strip.picture
                fillMode: Image.PreserveAspectFit
                cache: false
            }
        }
        VButton {
            objectName: "moduleStripClose"
            visible: strip.hasCloseButton
            anchors.top: parent.top
            anchors.right: parent.right
            width: Math.min(Theme.tapTarget, parent.height)
            height: width
            icon: "qrc:/assets/icons/close.svg"
            onTapped: strip.OnCloseTapped()
        }
    }

    // The full-screen banner, over the strip: a tap on the picture opens its
    // page and leaves the banner up; the corner control hides it.
    Item {
        objectName: "moduleInterstitialBanner"
        anchors.fill: parent
        visible: interstitial.shown
        Rectangle {
            anchors.fill: parent
            color: Theme.backdrop
            opacity: 0.85
        }
        MouseArea { anchors.fill: parent }
        VButton {
            objectName: "moduleInterstitialPicture"
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.margin
            height: width * 1.5
            onTapped: interstitial.OnPictureTapped()
            Image {
                anchors.fill: parent
                anchors.margins: Theme.edge
                source: interstitial.picture
                fillMode: Image.PreserveAspectFit
                cache: false
            }
        }
        VButton {
            objectName: "moduleInterstitialClose"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: Theme.margin
            width: Theme.tapTarget
            height: Theme.tapTarget
            icon: "qrc:/assets/icons/close.svg"
            onTapped: interstitial.OnCloseTapped()
        }
    }
}
