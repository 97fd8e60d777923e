import QtQuick

// A picture drawn at the screen's density, so vector art stays sharp at any
// window size and pixel ratio.
Image {
    // Whether this copy's language is the one shown; set by its language mark.
    property bool languageShown: true
    opacity: languageShown ? 1 : 0
    fillMode: Image.PreserveAspectFit
    smooth: true
    mipmap: true
    asynchronous: false
    sourceSize.width: Math.ceil(width * Theme.renderScale)
    sourceSize.height: Math.ceil(height * Theme.renderScale)
}
