import QtQuick
import QtQuick.Window
import Velmora.Ui
import Velmora.Shell

// The first scene: the loading screen. It loads the main scene on top of
// itself and fades out when that is in.
Window {
    id: window
    width: 540
    height: 960
    minimumWidth: 270
    minimumHeight: 480
    visible: false
    title: "Velmora"
    color: Theme.tableDeep

    LetterboxCanvas {
        Loader {
            id: mainScene
            objectName: "mainScene"
            anchors.fill: parent
            asynchronous: true
        }

        Rectangle {
            id: loadingScreen
            objectName: "loadingScreen"
            anchors.fill: parent
            color: Theme.tableDeep
            MouseArea { anchors.fill: parent }  // nothing below takes taps while loading

            Image {
                anchors.fill: parent
                source: "qrc:/assets/table/felt.svg"
                fillMode: Image.Tile
                sourceSize.width: 240
            sourceSize.height: 240
                opacity: 0.5
            }
            VImage {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 600
                width: 360
                height: 360
                source: "qrc:/assets/app/icon.svg"
            }
            VLabel {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 1010
                text: "ولمورا"
                persian: true
                color: Theme.gold
                font.pixelSize: Theme.textTitle
                font.bold: true
            }
            Rectangle {
                id: barFrame
                anchors.horizontalCenter: parent.horizontalCenter
                y: 1240
                width: 222.68 * 3 + 12
                height: 40
                radius: 20
                color: Theme.lapisDeep
                border.color: Theme.gold
                border.width: 3
                Item {
                    x: 6
                    y: 6
                    width: 222.68 * 3
                    height: 28
                    Item {
                        id: barAnchor
                    }
                    Rectangle {
                        id: bar
                        objectName: "loadingBar"
                        // The bar is measured in the loader's units: three to one here.
                        transform: Scale { xScale: 3 }
                        height: 28
                        radius: 14
                        color: Theme.accent
                    }
                }
            }
            DorranSceneManager {
                loadingScreen: loadingScreen
                loadingImages: [bar]
                loadingTransform: barAnchor
                sceneLoader: mainScene
                scene: "qrc:/qt/qml/Velmora/App/MainScene.qml"
            }
        }
    }
}
