import QtQuick
import Velmora.Ui
import Velmora.Shell

// A dialog of the shell: a darkening backdrop over the whole canvas and a
// lapis box that pops in and out with its panel behaviour. `controller` opens
// and closes it.
Item {
    id: root
    anchors.fill: parent
    property string titleFa
    property string titleEn
    property real boxWidth: 920
    property real boxHeight: 1100
    property bool closable: true
    property alias controller: panelBehaviour
    property alias box: box
    default property alias content: body.data

    Rectangle {
        id: backdrop
        objectName: root.objectName !== "" ? root.objectName + "Backdrop" : ""
        anchors.fill: parent
        color: Theme.backdrop
        opacity: 0
        visible: false
        MouseArea {
            anchors.fill: parent
            onClicked: if (root.closable) panelBehaviour.ClosePanel()
        }
    }

    Panel {
        id: box
        objectName: root.objectName !== "" ? root.objectName + "Box" : ""
        anchors.centerIn: parent
        width: root.boxWidth
        height: root.boxHeight
        visible: false
        scale: 0

        MyCustomPanel {
            id: panelBehaviour
            blackImage: backdrop
        }
        MouseArea { anchors.fill: parent }  // taps on the box stay in the box

        BiLabel {
            id: title
            anchors.top: parent.top
            anchors.topMargin: Theme.margin
            anchors.horizontalCenter: parent.horizontalCenter
            // Clear of the close button, on either side.
            width: parent.width - 2 * (Theme.tapTarget + Theme.margin)
            height: 90
            fa: root.titleFa
            en: root.titleEn
            color: Theme.gold
            pixelSize: Theme.textLarge
            bold: true
        }
        VButton {
            MyCustomButton {}
            objectName: root.objectName !== "" ? root.objectName + "Close" : ""
            visible: root.closable
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: Theme.gap
            width: Theme.tapTarget
            height: Theme.tapTarget
            icon: "qrc:/assets/icons/close.svg"
            onTapped: panelBehaviour.ClosePanel()
        }
        Item {
            id: body
            anchors.top: title.bottom
            anchors.topMargin: Theme.margin
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Theme.margin
        }
    }
}
