import QtQuick
import Velmora.Ui

// A button whose caption is in both languages.
VButton {
    id: root
    property string fa
    property string en
    implicitWidth: 640
    BiLabel {
        anchors.fill: parent
        anchors.leftMargin: root.icon != "" ? 150 : Theme.gap
        anchors.rightMargin: Theme.gap
        fa: root.fa
        en: root.en
        bold: true
        wrapMode: Text.NoWrap
    }
}
