import QtQuick
import Velmora.Ui
import Velmora.Shell

// A text of the interface in both languages: two labels, each marked with its
// language; the language view shows the one of the chosen language.
Item {
    id: root
    property string fa
    property string en
    property int pixelSize: Theme.textBody
    property color color: Theme.ivory
    property bool bold: false
    property int wrapMode: Text.WordWrap
    property int alignment: Text.AlignHCenter
    property int verticalAlignment: Text.AlignVCenter
    // The two labels, for views that write into one of them.
    property alias faLabel: faLabel
    property alias enLabel: enLabel
    implicitWidth: Math.max(faLabel.implicitWidth, enLabel.implicitWidth)
    implicitHeight: Math.max(faLabel.implicitHeight, enLabel.implicitHeight)

    // The Persian face's lines are half as tall again as the Latin face's, most
    // of it room above and below the letters, and a label shrinks its text to
    // fit its box. So the Persian copy gets a box as much taller, around the
    // same middle (or from the same edge), and reads at the size asked for, as
    // the English copy does, its letters still within the label.
    VLabel {
        id: faLabel
        objectName: root.objectName !== "" ? root.objectName + "Fa" : ""
        anchors.left: parent.left
        anchors.right: parent.right
        height: parent.height * Theme.persianLineRatio
        y: root.verticalAlignment === Text.AlignTop ? 0 : root.verticalAlignment === Text.AlignBottom ? parent.height - height : (parent.height - height) / 2
        text: root.fa
        persian: true
        rightToLeft: true
        color: root.color
        font.pixelSize: root.pixelSize
        font.bold: root.bold
        wrapMode: root.wrapMode
        horizontalAlignment: root.alignment
        verticalAlignment: root.verticalAlignment
        LanguageText { myLanguage: 0 }
    }
    VLabel {
        id: enLabel
        objectName: root.objectName !== "" ? root.objectName + "En" : ""
        anchors.fill: parent
        languageShown: false
        text: root.en
        color: root.color
        font.pixelSize: root.pixelSize
        font.bold: root.bold
        wrapMode: root.wrapMode
        horizontalAlignment: root.alignment
        verticalAlignment: root.verticalAlignment
        LanguageText { myLanguage: 1 }
    }
}
