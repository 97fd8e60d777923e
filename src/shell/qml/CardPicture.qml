import QtQuick
import Velmora.Ui

// One card face from the game's artwork, by its short name such as "QH".
VImage {
    property string card: "AS"
    width: 150
    height: 210
    source: "qrc:/assets/cards/" + card + ".svg"
}
