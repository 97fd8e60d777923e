import QtQuick

// A lapis panel with a thin gold edge, the frame of every dialog and page.
Rectangle {
    radius: Theme.radius * 1.5
    border.color: Theme.gold
    border.width: Theme.edge
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.lapisLight }
        GradientStop { position: 1; color: Theme.lapisDeep }
    }

    Rectangle {
        // The inner hairline of gold that tile panels have.
        anchors.fill: parent
        anchors.margins: Theme.edge * 3
        radius: parent.radius - Theme.edge * 3
        color: "transparent"
        border.color: Qt.rgba(Theme.gold.r, Theme.gold.g, Theme.gold.b, 0.45)
        border.width: 2
    }
}
