import QtQuick
import Velmora.Ui
import Velmora.Shell

// A short notice that pops in near the top of the table and takes no taps, so
// play goes on under it. `controller` opens and closes it.
Item {
    id: root
    property string textFa
    property string textEn
    property alias controller: panelBehaviour
    anchors.horizontalCenter: parent.horizontalCenter
    y: 300
    z: 1  // over the table and the menu; it takes no taps
    width: 900
    height: 200

    Panel {
        id: box
        objectName: root.objectName !== "" ? root.objectName + "Box" : ""
        anchors.fill: parent
        visible: false
        scale: 0
        MyCustomPanel {
            id: panelBehaviour
            openTime: 0.25
            closeTime: 0.2
        }
        BiLabel {
            anchors.fill: parent
            anchors.margins: Theme.gap
            fa: root.textFa
            en: root.textEn
            color: Theme.ivory
        }
    }
}
