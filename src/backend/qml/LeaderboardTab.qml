import QtQuick
import Velmora.Ui
import Velmora.Shell

// A board's header: tapping it shows that board; the one shown stands out.
VButton {
    id: root
    property string fa
    property string en
    width: 296
    height: Theme.tapTarget
    opacity: 0.2
    MyCustomButton {}
    BiLabel {
        anchors.fill: parent
        anchors.margins: Theme.gap / 2
        fa: root.fa
        en: root.en
        bold: true
        pixelSize: Theme.textSmall
        wrapMode: Text.NoWrap
    }
}
