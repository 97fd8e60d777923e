import QtQuick
import Velmora.Ui
import Velmora.Table

// The local player's wins, on the main menu.
Item {
    id: root
    width: 600
    height: 80
    Row {
        anchors.centerIn: parent
        spacing: Theme.gap
        VImage {
            width: 64
            height: 64
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/assets/icons/trophy.svg"
        }
        TableLabel {
            id: wins
            objectName: "winCount"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(160, implicitWidth)
            height: 70
            faBefore: "بردها: "
            enBefore: "Wins: "
            faEmpty: "بردها: ۰"
            enEmpty: "Wins: 0"
            color: Theme.gold
            alignment: Text.AlignLeft
        }
    }
    WinView { winText: wins }
}
