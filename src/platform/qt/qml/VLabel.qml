import QtQuick

// Text of the game. Persian text is shaped by Qt; `rightToLeft` mirrors the
// alignment. Long text shrinks to fit rather than being cut.
Text {
    property bool rightToLeft: false
    property bool persian: rightToLeft
    color: Theme.ivory
    font.family: persian ? Theme.persianFont : Theme.latinFont
    font.pixelSize: Theme.textBody
    horizontalAlignment: rightToLeft ? Text.AlignRight : Text.AlignLeft
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.WordWrap
    fontSizeMode: Text.Fit
    minimumPixelSize: 20
    textFormat: Text.PlainText
}
