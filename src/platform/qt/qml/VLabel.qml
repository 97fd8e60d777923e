import QtQuick

// Text of the game. Persian text is shaped by Qt; `rightToLeft` mirrors the
// alignment. Long text shrinks to fit rather than being cut.
Text {
    // Whether this copy's language is the one shown; set by its language mark.
    property bool languageShown: true
    property bool rightToLeft: false
    property bool persian: rightToLeft
    color: Theme.ivory
    font.family: persian ? Theme.persianFont : Theme.latinFont
    font.pixelSize: Theme.textBody
    horizontalAlignment: Text.AlignLeft
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.WordWrap
    fontSizeMode: Text.Fit
    minimumPixelSize: 20
    textFormat: Text.PlainText
    opacity: languageShown ? 1 : 0
}
