import QtQuick
import QtQuick.Window
import Velmora.Ui
import Velmora.App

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
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.table }
                GradientStop { position: 1; color: Theme.tableDeep }
            }
        }

        Column {
            id: title
            anchors.horizontalCenter: parent.horizontalCenter
            y: 360
            spacing: 8
            VLabel {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "ولمورا"
                persian: true
                color: Theme.gold
                font.pixelSize: Theme.textTitle * 1.4
                font.bold: true
            }
            VLabel {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "VELMORA"
                color: Theme.ivory
                font.pixelSize: Theme.textLarge
                font.letterSpacing: 18
            }
        }

        Panel {
            id: panel
            anchors.horizontalCenter: parent.horizontalCenter
            y: 820
            width: 900
            height: 560

            WelcomeView {
                id: welcome
                title: title
                counter: tapCount
                button: tapButton
            }

            Column {
                anchors.centerIn: parent
                spacing: Theme.margin
                VTextInput {
                    objectName: "nameInput"
                    anchors.horizontalCenter: parent.horizontalCenter
                    rightToLeft: true
                    placeholderText: "نام شما / Your name"
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.margin
                    VButton {
                        id: tapButton
                        objectName: "tapButton"
                        primary: true
                        text: "بزن / Tap"
                        rightToLeft: true
                        onTapped: welcome.tap()
                    }
                    VLabel {
                        id: tapCount
                        objectName: "tapCount"
                        text: "0"
                        color: Theme.gold
                        font.pixelSize: Theme.textLarge
                        height: Theme.tapTarget
                    }
                }
            }
        }

    }
}
