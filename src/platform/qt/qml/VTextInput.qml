import QtQuick
import QtQuick.Controls.Basic

// A line of text the player types, Persian or Latin. Setting `text` from code
// fires neither `userEdited` nor `userSubmitted`.
TextField {
    id: root
    property bool rightToLeft: false
    signal userEdited(string text)
    signal userSubmitted(string text)

    implicitWidth: 760
    implicitHeight: Theme.tapTarget
    color: Theme.ink
    placeholderTextColor: "#7d7466"
    selectionColor: Theme.gold
    font.family: Theme.persianFont
    font.pixelSize: Theme.textBody
    horizontalAlignment: rightToLeft ? TextInput.AlignRight : TextInput.AlignLeft
    // A change of the layout's direction alone (the player's language) moves
    // the placeholder but leaves a text already there on its old side, until
    // the text itself is laid out again.
    onEffectiveHorizontalAlignmentChanged: {
        if (root.text === "") return;
        const kept = root.text;
        const cursor = root.cursorPosition;
        root.text = "";
        root.text = kept;
        root.cursorPosition = cursor;
    }
    leftPadding: Theme.margin / 2
    rightPadding: Theme.margin / 2
    onTextEdited: root.userEdited(root.text)
    onAccepted: root.userSubmitted(root.text)

    background: Rectangle {
        radius: Theme.radius
        color: Theme.ivory
        border.color: root.activeFocus ? Theme.accent : Theme.gold
        border.width: Theme.edge
    }
}
