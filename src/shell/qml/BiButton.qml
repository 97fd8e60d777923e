import QtQuick
import Velmora.Ui
import Velmora.Shell

// A button whose caption is in both languages, with an optional picture at
// its start.
VButton {
    id: root
    property string fa
    property string en
    property url picture
    property alias label: caption
    implicitWidth: 640
    MyCustomButton {}
    VImage {
        id: pictureImage
        visible: root.picture != ""
        source: root.picture
        anchors.left: parent.left
        anchors.leftMargin: Theme.margin
        anchors.verticalCenter: parent.verticalCenter
        width: 76
        height: 76
    }
    BiLabel {
        id: caption
        objectName: root.objectName !== "" ? root.objectName + "Label" : ""
        anchors.fill: parent
        anchors.leftMargin: root.picture != "" ? Theme.margin + 76 + Theme.gap : Theme.gap
        anchors.rightMargin: root.picture != "" ? Theme.margin + 76 + Theme.gap : Theme.gap
        fa: root.fa
        en: root.en
        bold: true
        wrapMode: Text.NoWrap
    }
}
