import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts

// The relay server's admin screen: the relay page (counters, rooms, players)
// and the chat page (peers, bans, stored messages, and in a test build the
// chat client's test controls). Lists are views over models, so thousands of
// rows cost only what is on screen.
ApplicationWindow {
    id: root
    required property var admin
    property var testClient: null

    width: 1280
    height: 800
    visible: true
    title: "Velmora relay"
    color: theme.table

    QtObject {
        id: theme
        readonly property color table: "#0d3b3e"
        readonly property color panel: "#1d3a6e"
        readonly property color panelDark: "#142a52"
        readonly property color gold: "#d4b45a"
        readonly property color ivory: "#f4efe1"
        readonly property color accent: "#e07a3f"
        readonly property color off: "#9a4a3c"
        readonly property int gap: 8
        readonly property int rowHeight: 34
    }

    // The pieces of the look; their colours are the theme's, written once here.
    component Panel: Rectangle {
        color: "#1d3a6e"
        border.color: "#d4b45a"
        border.width: 1
        radius: 6
    }

    component Caption: Label {
        color: "#f4efe1"
        font.pixelSize: 14
        elide: Text.ElideRight
    }

    component Counter: ColumnLayout {
        id: counter
        property string name
        property var value
        spacing: 0
        Caption { text: counter.name; opacity: 0.7; font.pixelSize: 12 }
        Caption {
            text: counter.value === undefined ? "-" : String(counter.value)
            font.pixelSize: 22
            color: "#d4b45a"
        }
    }

    header: Rectangle {
        height: 96
        color: theme.panelDark
        border.color: theme.gold
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: theme.gap
            RowLayout {
                spacing: theme.gap
                Rectangle {
                    objectName: "serverIndicator"
                    width: 14; height: 14; radius: 7
                    color: root.admin.serverOn ? "#5fd38d" : theme.off
                }
                Caption { text: "Velmora relay  ·  " + root.admin.endpoint; font.pixelSize: 18; font.bold: true }
                Item { Layout.fillWidth: true }
                Button { objectName: "relayPageButton"; text: "Relay"; highlighted: !root.admin.chatPage; onClicked: root.admin.showRelayPage() }
                Button { objectName: "chatPageButton"; text: "Chat"; highlighted: root.admin.chatPage; onClicked: root.admin.showChatPage() }
            }
            RowLayout {
                spacing: theme.gap
                Button { objectName: "startButton"; text: "Start server"; enabled: !root.admin.serverOn; onClicked: root.admin.startServer() }
                Button { objectName: "stopButton"; text: "Stop server"; enabled: root.admin.serverOn; onClicked: root.admin.stopServer() }
                Switch {
                    objectName: "tcpToggle"
                    text: checked ? "TCP" : "UDP"
                    checked: root.admin.tcp
                    onToggled: root.admin.setTcp(checked)
                    palette.windowText: theme.ivory
                }
                Caption { text: "Log level" }
                ComboBox {
                    objectName: "debugLevel"
                    model: ["All", "Important", "None"]
                    currentIndex: root.admin.debugLevel
                    onActivated: index => root.admin.setDebugLevel(index)
                }
                Button { objectName: "deletePrefsButton"; text: "Delete prefs"; onClicked: root.admin.deletePrefs() }
                Caption { text: root.admin.status; Layout.fillWidth: true; opacity: 0.8 }
            }
        }
    }

    // The relay page.
    RowLayout {
        objectName: "relayPage"
        anchors.fill: parent
        anchors.margins: theme.gap
        spacing: theme.gap
        visible: !root.admin.chatPage
        enabled: visible

        Panel {
            Layout.preferredWidth: 260
            Layout.fillHeight: true
            GridLayout {
                anchors.fill: parent
                anchors.margins: 12
                columns: 2
                rowSpacing: 10
                Counter { name: "Players"; value: root.admin.counters.Total_PlayerCount; objectName: "Total_PlayerCount" }
                Counter { name: "Rooms"; value: root.admin.counters.Total_RoomCount; objectName: "Total_RoomCount" }
                Counter { name: "Classic players"; value: root.admin.counters.ClassicVelmora_PlayerCount; objectName: "ClassicVelmora_PlayerCount" }
                Counter { name: "Classic rooms"; value: root.admin.counters.ClassicVelmora_RoomCount; objectName: "ClassicVelmora_RoomCount" }
                Counter { name: "Remastered players"; value: root.admin.counters.RemasteredVelmora_PlayerCount; objectName: "RemasteredVelmora_PlayerCount" }
                Counter { name: "Remastered rooms"; value: root.admin.counters.RemasteredVelmora_RoomCount; objectName: "RemasteredVelmora_RoomCount" }
                Counter { name: "Mirelune players"; value: root.admin.counters.Mirelune_PlayerCount; objectName: "Mirelune_PlayerCount" }
                Counter { name: "Mirelune rooms"; value: root.admin.counters.Mirelune_RoomCount; objectName: "Mirelune_RoomCount" }
                Item { Layout.fillHeight: true }
            }
        }

        Panel {
            Layout.fillWidth: true
            Layout.fillHeight: true
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: theme.gap
                Caption { text: "Rooms (" + roomList.count + ")"; font.bold: true; color: theme.gold }
                RowLayout {
                    Caption { text: "Name"; Layout.preferredWidth: 220 }
                    Caption { text: "Open"; Layout.preferredWidth: 60 }
                    Caption { text: "Visible"; Layout.preferredWidth: 60 }
                    Caption { text: "Max"; Layout.preferredWidth: 50 }
                    Caption { text: "In"; Layout.preferredWidth: 50 }
                    Caption { text: "Members" }
                }
                ListView {
                    id: roomList
                    objectName: "roomList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: root.admin.rooms
                    reuseItems: true
                    ScrollBar.vertical: ScrollBar {}
                    delegate: RowLayout {
                        required property string roomName
                        required property string isOpen
                        required property string isVisible
                        required property string maxPlayers
                        required property string currentPlayers
                        required property var players
                        width: ListView.view.width
                        height: 34
                        Caption { text: parent.roomName; Layout.preferredWidth: 220 }
                        Caption { text: parent.isOpen; Layout.preferredWidth: 60 }
                        Caption { text: parent.isVisible; Layout.preferredWidth: 60 }
                        Caption { text: parent.maxPlayers; Layout.preferredWidth: 50 }
                        Caption { text: parent.currentPlayers; Layout.preferredWidth: 50 }
                        ComboBox { model: parent.players; Layout.preferredWidth: 140; implicitHeight: 28 }
                    }
                }
            }
        }

        Panel {
            Layout.preferredWidth: 420
            Layout.fillHeight: true
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: theme.gap
                Caption { text: "Players (" + playerList.count + ")"; font.bold: true; color: theme.gold }
                ListView {
                    id: playerList
                    objectName: "playerList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: root.admin.players
                    reuseItems: true
                    ScrollBar.vertical: ScrollBar {}
                    delegate: RowLayout {
                        required property string data1Text
                        required property string data2Text
                        required property string data3Text
                        width: ListView.view.width
                        height: 34
                        Caption { text: parent.data1Text; Layout.preferredWidth: 130 }
                        Caption { text: parent.data2Text; Layout.preferredWidth: 150 }
                        Caption { text: parent.data3Text; Layout.fillWidth: true }
                    }
                }
            }
        }
    }

    // The chat page.
    RowLayout {
        objectName: "chatPage"
        anchors.fill: parent
        anchors.margins: theme.gap
        spacing: theme.gap
        visible: root.admin.chatPage
        enabled: visible

        Panel {
            Layout.fillWidth: true
            Layout.fillHeight: true
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: theme.gap
                RowLayout {
                    Caption { text: "Chat peers (" + chatterList.count + ")"; font.bold: true; color: theme.gold }
                    Caption { objectName: "onlinesText"; text: "Connections: " + root.admin.onlines }
                    Item { Layout.fillWidth: true }
                    Button { text: "Centre list"; onClicked: chatterScroll.position = 0.5 - chatterScroll.size / 2 }
                }
                ListView {
                    id: chatterList
                    objectName: "chatterList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: root.admin.chatters
                    reuseItems: true
                    ScrollBar.vertical: ScrollBar { id: chatterScroll }
                    delegate: RowLayout {
                        id: chatterRow
                        required property var seq
                        required property string idText
                        required property string statusText
                        required property string friendsText
                        required property string channelText
                        width: ListView.view.width
                        height: 34
                        Caption { text: parent.idText === "" ? "(no id)" : parent.idText; Layout.preferredWidth: 140 }
                        Caption { text: parent.statusText; Layout.preferredWidth: 36 }
                        Caption { text: parent.friendsText; Layout.preferredWidth: 80 }
                        Caption { text: parent.channelText; Layout.fillWidth: true; Layout.minimumWidth: 30 }
                        Button { text: "Kick"; implicitHeight: 28; implicitWidth: 52; onClicked: chatterRow.ListView.view.model.act("kick", chatterRow.seq) }
                        Button { text: "Redirect"; implicitHeight: 28; implicitWidth: 76; onClicked: chatterRow.ListView.view.model.act("redirector", chatterRow.seq) }
                    }
                }
            }
        }

        Panel {
            Layout.preferredWidth: 380
            Layout.fillHeight: true
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: theme.gap
                Caption { text: "Bans"; font.bold: true; color: theme.gold }
                RowLayout {
                    TextField { id: banField; objectName: "banField"; placeholderText: "player id"; Layout.fillWidth: true }
                    Button { objectName: "banButton"; text: "Ban"; onClicked: root.admin.ban(banField.text) }
                    Button { objectName: "unbanButton"; text: "Unban"; onClicked: root.admin.unban(banField.text) }
                }
                ListView {
                    objectName: "banList"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 140
                    clip: true
                    model: root.admin.bans
                    delegate: Caption { required property string modelData; text: modelData; height: 24 }
                }
                Caption { text: "Stored messages"; font.bold: true; color: theme.gold }
                RowLayout {
                    Button { text: "Load saved"; onClicked: root.admin.loadSaved() }
                    Button { text: "Clear prefs"; onClicked: root.admin.clearSavedPrefs() }
                }
                RowLayout {
                    TextField { id: senderField; placeholderText: "sender id"; Layout.fillWidth: true }
                    Button { text: "Delete theirs"; onClicked: root.admin.deleteMessagesFrom(senderField.text) }
                }
                ListView {
                    objectName: "storedList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: root.admin.storedLabels
                    ScrollBar.vertical: ScrollBar {}
                    delegate: Caption {
                        required property string modelData
                        required property int index
                        text: index + ". " + modelData
                        wrapMode: Text.Wrap
                        width: ListView.view.width
                    }
                }
            }
        }

        // The chat client's test controls: a test build only.
        Panel {
            objectName: "testClientPanel"
            visible: root.testClient !== null
            Layout.preferredWidth: 360
            Layout.fillHeight: true
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: theme.gap
                Caption { text: "Test chat client"; font.bold: true; color: theme.gold }
                RowLayout {
                    CheckBox {
                        objectName: "p1Toggle"
                        text: "Is p1"
                        palette.windowText: theme.ivory
                        checked: root.testClient ? root.testClient.p1 : false
                        onToggled: root.testClient.p1 = checked
                    }
                    Button { objectName: "joinButton"; text: "Join"; onClicked: root.testClient.join() }
                    Button { objectName: "leaveButton"; text: "Leave"; onClicked: root.testClient.leave() }
                }
                Button { objectName: "subscribeButton"; text: "Subscribe publicChatRoom"; onClicked: root.testClient.subscribePublicRoom() }
                RowLayout {
                    TextField { id: messageField; objectName: "messageField"; placeholderText: "message"; Layout.fillWidth: true }
                    TextField { id: channelField; text: "publicChatRoom"; Layout.preferredWidth: 130 }
                }
                RowLayout {
                    Button { objectName: "sendPublicButton"; text: "Send"; onClicked: root.testClient.sendPublic(messageField.text, channelField.text) }
                    Button { text: "Whisper to"; onClicked: root.testClient.whisper(messageField.text, channelField.text) }
                }
                RowLayout {
                    SpinBox { id: statusBox; from: -1000; to: 1000; value: 1 }
                    Button { text: "Status"; onClicked: root.testClient.sendStatus(statusBox.value) }
                }
                RowLayout {
                    TextField { id: friendsField; placeholderText: "p1,p2"; Layout.fillWidth: true }
                    Button { text: "Friends"; onClicked: root.testClient.sendFriends(friendsField.text) }
                }
                ListView {
                    objectName: "testLog"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: root.testClient ? root.testClient.lines : []
                    delegate: Caption {
                        required property string modelData
                        text: modelData
                        width: ListView.view.width
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
