import QtQuick
import Velmora.Ui
import Velmora.Shell

// One row of a board: rank, name and value. Names come from the backend and
// are drawn as plain text.
Rectangle {
    id: root
    property string rank
    property string name
    property string score
    property bool own: false
    height: 66
    radius: Theme.radius / 2
    color: own ? Theme.goldDeep : Theme.lapisDeep
    border.color: own ? Theme.gold : "transparent"
    border.width: own ? Theme.edge : 0

    BiLabel {
        objectName: root.objectName !== "" ? root.objectName + "Rank" : ""
        anchors.left: parent.left
        anchors.leftMargin: Theme.gap
        anchors.verticalCenter: parent.verticalCenter
        width: 110
        height: parent.height
        fa: Digits.fa(root.rank)
        en: root.rank
        color: root.own ? Theme.ivory : Theme.gold
        pixelSize: Theme.textSmall
        bold: true
        wrapMode: Text.NoWrap
    }
    VLabel {
        objectName: root.objectName !== "" ? root.objectName + "Name" : ""
        anchors.left: parent.left
        anchors.leftMargin: Theme.gap + 130
        anchors.right: parent.right
        anchors.rightMargin: Theme.gap + 180
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height
        text: root.name
        persian: /[\u0600-\u06FF]/.test(root.name)
        font.pixelSize: Theme.textSmall
        // Mirrored with the layout: the name stands next to the rank.
        horizontalAlignment: Text.AlignLeft
        fontSizeMode: Text.HorizontalFit
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
    }
    BiLabel {
        objectName: root.objectName !== "" ? root.objectName + "Score" : ""
        anchors.right: parent.right
        anchors.rightMargin: Theme.gap
        anchors.verticalCenter: parent.verticalCenter
        width: 160
        height: parent.height
        fa: Digits.fa(root.score)
        en: root.score
        pixelSize: Theme.textSmall
        bold: true
        wrapMode: Text.NoWrap
    }
}
