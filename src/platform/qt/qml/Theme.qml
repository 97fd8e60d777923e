pragma Singleton
import QtQuick

// The one place for the game's colours, fonts, sizes and animation times.
// Sizes are canvas units: the canvas is 1080 by 1920 and scaled to the window.
QtObject {
    // Tilework palette: a deep teal table, lapis panels edged in gold, ivory
    // cards and one warm accent for the main action.
    readonly property color table: "#0d4a47"
    readonly property color tableDeep: "#07302e"
    readonly property color lattice: "#16615c"
    readonly property color lapis: "#1d3577"
    readonly property color lapisDeep: "#122457"
    readonly property color lapisLight: "#2c4a98"
    readonly property color gold: "#d8b45a"
    readonly property color goldDeep: "#a8842f"
    readonly property color ivory: "#f8f1e1"
    readonly property color ink: "#1c1a17"
    readonly property color accent: "#e0763a"
    readonly property color accentDeep: "#b4541f"
    readonly property color muted: "#9fb3c8"
    readonly property color danger: "#c8463d"
    readonly property color success: "#3f9b5a"
    readonly property color backdrop: "#000000"

    readonly property string persianFont: "Noto Sans Arabic"
    readonly property string latinFont: "Noto Sans"
    // The Persian face's line height over the Latin face's (2.11 and 1.36 of
    // their size).
    readonly property real persianLineRatio: 1.55

    readonly property real canvasWidth: 1080
    readonly property real canvasHeight: 1920
    readonly property real tapTarget: 130
    readonly property real margin: 48
    readonly property real gap: 24
    readonly property real radius: 28
    readonly property real edge: 4

    readonly property int textSmall: 34
    readonly property int textBody: 44
    readonly property int textLarge: 56
    readonly property int textTitle: 88

    readonly property int pressMs: 90
    readonly property int fadeMs: 150

    // Device pixels per canvas unit, kept up to date by the canvas; images
    // are drawn at this density so that they stay sharp.
    property real renderScale: 1
    // Window pixels per canvas unit, kept up to date by the canvas, for what is
    // drawn outside it (the lists that drop down over the scene).
    property real canvasScale: 1
}
