pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Ui
import Velmora.Shell
import Velmora.Online

// Play against a person: the search and its connecting cover, the friend room,
// the Bluetooth page, the rematch offer and the emoji chat of a match.
Item {
    id: root
    anchors.fill: parent
    property bool english: false
    property Item table
    property var input
    // The Bluetooth page, which the UI manager closes when a match begins.
    readonly property MyCustomPanel bluetoothPanel: bluetoothPanel.controller
    // A match with a person is being set up: its deal seed is on its way.
    signal matchSettingUp()

    function openChooser() { chooserPanel.controller.OpenPanel() }
    function openSearch() { input.matchmaking() }
    function openFriends() { friendsPanel.controller.OpenPanel() }
    function openBluetooth() { bluetoothPanel.controller.OpenPanel() }
    function openEmoji() { emojiPanel.controller.OpenPanel() }

    PhotonSearchingForOpponentView {
        id: searchView
        panel: searchPanel.controller
        connectingPanel: connectingPanel.controller
        onChanged: if (opponentFound) root.matchSettingUp()
    }
    PlayWithFriendView {
        id: friendView
        friendsPanel: friendsPanel.controller
        roomPanel: roomPanel.controller
    }
    BluetoothPanelView {
        id: bluetoothView
        english: root.english
        panel: bluetoothPanel.controller
        disconnectedPanel: bluetoothGonePanel.controller
    }
    RematchView {
        id: rematchView
        sentPanel: rematchSentPanel.controller
        receivedPanel: rematchReceivedPanel.controller
    }
    ChatView {
        id: chatView
        english: root.english
    }

    // -- whom to play -----------------------------------------------------------
    ShellPanel {
        id: chooserPanel
        objectName: "chooserPanel"
        titleFa: "بازی با یک نفر"
        titleEn: "Play a person"
        boxHeight: 720
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.margin
            BiButton {
                objectName: "playOnlineButton"
                width: 700
                primary: true
                fa: "حریف آنلاین (۱۰ سکه)"
                en: "Online opponent (10 coins)"
                onTapped: { chooserPanel.controller.ClosePanel(); root.openSearch() }
            }
            BiButton {
                objectName: "playFriendButton"
                width: 700
                fa: "بازی با دوست"
                en: "Play a friend"
                onTapped: { chooserPanel.controller.ClosePanel(); root.openFriends() }
            }
            BiButton {
                objectName: "playBluetoothButton"
                width: 700
                fa: "بازی با بلوتوث"
                en: "Bluetooth match"
                onTapped: { chooserPanel.controller.ClosePanel(); root.openBluetooth() }
            }
        }
    }

    // -- the search ----------------------------------------------------------
    ShellPanel {
        id: connectingPanel
        objectName: "connectingPanel"
        titleFa: "اتصال به سرور"
        titleEn: "Connecting"
        boxHeight: 620
        closable: false
        BiLabel {
            anchors.left: parent.left
            anchors.right: parent.right
            height: 200
            fa: "در حال اتصال به سرور بازی..."
            en: "Connecting to the game server..."
        }
        BiButton {
            objectName: "connectingCancel"
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: 420
            fa: "انصراف"
            en: "Cancel"
            onTapped: searchView.cancelConnecting()
        }
    }
    ShellPanel {
        id: searchPanel
        objectName: "searchPanel"
        titleFa: "بازی آنلاین"
        titleEn: "Online match"
        boxHeight: 760
        closable: false
        BiLabel {
            objectName: "searchingText"
            anchors.left: parent.left
            anchors.right: parent.right
            height: 240
            visible: !searchView.opponentFound
            fa: "در جستجوی حریف..."
            en: "Looking for an opponent..."
        }
        BiLabel {
            objectName: "opponentFoundText"
            anchors.left: parent.left
            anchors.right: parent.right
            height: 240
            visible: searchView.opponentFound
            color: Theme.gold
            fa: "حریف پیدا شد!"
            en: "Opponent found!"
        }
        BiButton {
            objectName: "searchCancel"
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: 420
            // Also once somebody is found: the seed may never come.
            visible: searchView.exitShown
            fa: "خروج"
            en: "Leave"
            onTapped: searchView.cancel()
        }
    }

    // -- the friend room -----------------------------------------------------
    ShellPanel {
        id: friendsPanel
        objectName: "friendsPanel"
        titleFa: "بازی با دوست"
        titleEn: "Play a friend"
        boxHeight: 1420
        FriendsPanelMono {}
        BiLabel {
            anchors.left: parent.left
            anchors.right: parent.right
            height: 170
            fa: "یک عدد با دوستتان قرار بگذارید؛ هر دو آن را وارد کنید و بازی را بزنید."
            en: "Agree on a number with your friend; both type it and tap play."
        }
        VTextInput {
            id: codeInput
            objectName: "friendCode"
            y: 200
            anchors.horizontalCenter: parent.horizontalCenter
            width: 600
            inputMethodHints: Qt.ImhDigitsOnly
            placeholderText: root.english ? "Room number" : "شماره اتاق"
        }
        BiButton {
            objectName: "friendPlay"
            y: 340
            anchors.horizontalCenter: parent.horizontalCenter
            width: 600
            primary: true
            fa: "بازی"
            en: "Play"
            onTapped: friendView.playWithCode(codeInput.text)
        }
        BiLabel {
            objectName: "pleaseNumber"
            y: 480
            anchors.left: parent.left
            anchors.right: parent.right
            height: 90
            visible: friendView.pleaseNumber
            color: Theme.danger
            fa: "لطفا یک عدد وارد کنید"
            en: "Please type a number"
        }
        BiLabel {
            y: 600
            anchors.left: parent.left
            anchors.right: parent.right
            height: 80
            fa: "شناسه شما: " + friendView.myCode
            en: "Your id: " + friendView.myCode
            pixelSize: Theme.textSmall
        }
        BiButton {
            objectName: "copyCode"
            y: 700
            anchors.horizontalCenter: parent.horizontalCenter
            width: 600
            fa: "کپی شناسه من"
            en: "Copy my id"
            onTapped: friendView.copyMyCode()
        }
        BiLabel {
            objectName: "copiedNote"
            y: 830
            anchors.left: parent.left
            anchors.right: parent.right
            height: 80
            visible: friendView.copied
            color: Theme.gold
            fa: "کپی شد"
            en: "Copied"
        }
        BiButton {
            objectName: "friendsClose"
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: 420
            fa: "بستن"
            en: "Close"
            onTapped: friendsPanel.controller.ClosePanel()
        }
    }
    ShellPanel {
        id: roomPanel
        objectName: "roomPanel"
        titleFa: "اتاق دوستان"
        titleEn: "Friends' room"
        boxHeight: 1400
        closable: false
        Row {
            id: names
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.margin
            BiLabel { width: 360; height: 90; fa: friendView.myName; en: friendView.myName; color: Theme.gold }
            BiLabel { width: 60; height: 90; fa: "و"; en: "vs" }
            BiLabel { objectName: "friendName"; width: 360; height: 90; fa: friendView.friendName; en: friendView.friendName; color: Theme.gold }
        }
        BiLabel {
            objectName: "roomState"
            y: 110
            anchors.left: parent.left
            anchors.right: parent.right
            height: 110
            fa: friendView.loading ? "در حال ساختن اتاق..."
                : friendView.roomState === "joined" ? "دوستتان آمد!"
                : friendView.roomState === "left" ? "دوستتان رفت؛ می‌توانید منتظر بمانید"
                : "منتظر دوستتان هستیم..."
            en: friendView.loading ? "Making the room..."
                : friendView.roomState === "joined" ? "Your friend is here!"
                : friendView.roomState === "left" ? "Your friend left; you may wait"
                : "Waiting for your friend..."
        }
        BiButton {
            objectName: "friendStart"
            y: 240
            anchors.horizontalCenter: parent.horizontalCenter
            width: 600
            primary: true
            visible: friendView.startShown && friendView.roomState === "joined"
            fa: "شروع بازی"
            en: "Start the match"
            onTapped: { friendView.start(); root.matchSettingUp() }
        }
        // The chat bubbles: mine at the start side, the friend's at the end.
        Panel {
            objectName: "myChatBubble"
            x: Theme.margin
            y: 400
            width: 560
            height: 150
            visible: friendView.myChat !== ""
            VLabel { anchors.fill: parent; anchors.margins: Theme.gap; text: friendView.myChat; wrapMode: Text.Wrap; elide: Text.ElideRight }
        }
        Panel {
            objectName: "friendChatBubble"
            x: parent.width - width - Theme.margin
            y: 570
            width: 560
            height: 150
            visible: friendView.friendChat !== ""
            VLabel { anchors.fill: parent; anchors.margins: Theme.gap; text: friendView.friendChat; wrapMode: Text.Wrap; elide: Text.ElideRight; color: Theme.gold }
        }
        Row {
            y: 760
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gap
            VTextInput {
                id: chatInput
                objectName: "chatInput"
                width: 560
                maximumLength: 120
                placeholderText: root.english ? "Say something" : "پیام"
                // A new line starts empty once the field is picked.
                onActiveFocusChanged: if (activeFocus) text = ""
                onUserSubmitted: { friendView.sendChat(text); focus = false }
            }
            BiButton {
                objectName: "chatSend"
                width: 240
                fa: "بفرست"
                en: "Send"
                onTapped: { friendView.sendChat(chatInput.text); chatInput.focus = false }
            }
        }
        BiButton {
            objectName: "roomLeave"
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: 420
            fa: "خروج از اتاق"
            en: "Leave the room"
            onTapped: friendView.leave()
        }
    }

    // -- Bluetooth -------------------------------------------------------------
    ShellPanel {
        id: bluetoothPanel
        objectName: "bluetoothPanel"
        titleFa: "بازی با بلوتوث"
        titleEn: "Bluetooth match"
        boxHeight: 1320
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gap
            BiButton { objectName: "bluetoothOn"; width: 640; fa: "روشن کردن بلوتوث"; en: "Switch Bluetooth on"; onTapped: bluetoothView.radioOn() }
            BiButton { objectName: "bluetoothHost"; width: 640; primary: true; fa: "میزبان بازی"; en: "Host a game"; onTapped: bluetoothView.hostGame() }
            BiButton { objectName: "bluetoothFind"; width: 640; fa: "پیدا کردن میزبان"; en: "Find a host"; onTapped: bluetoothView.showDevices() }
            // The device picker: the hosts in reach.
            Repeater {
                model: bluetoothView.devices
                delegate: VButton {
                    required property string modelData
                    required property int index
                    objectName: "bluetoothDevice" + index
                    width: 640
                    height: Theme.tapTarget
                    text: modelData
                    onTapped: bluetoothView.pick(index)
                }
            }
            BiButton { objectName: "bluetoothConnect"; width: 640; primary: true; visible: bluetoothView.connectShown; fa: "اتصال"; en: "Connect"; onTapped: bluetoothView.connectToHost() }
            VLabel {
                objectName: "bluetoothStatus"
                width: 640
                height: 90
                horizontalAlignment: Text.AlignHCenter
                persian: !root.english
                rightToLeft: !root.english
                text: bluetoothView.status
                color: Theme.gold
            }
        }
        Row {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.margin
            BiButton { objectName: "bluetoothReset"; width: 360; fa: "از نو"; en: "Reset"; onTapped: bluetoothView.reset() }
            BiButton { objectName: "bluetoothClose"; width: 360; fa: "بستن"; en: "Close"; onTapped: bluetoothPanel.controller.ClosePanel() }
        }
    }
    NoticePanel {
        id: bluetoothGonePanel
        objectName: "bluetoothGonePanel"
        titleFa: "قطع ارتباط"
        titleEn: "Disconnected"
        textFa: "حریف بازی بلوتوثی را ترک کرد."
        textEn: "Your opponent left the Bluetooth match."
        onOkTapped: bluetoothView.disconnectedOk()
    }

    // -- rematch ----------------------------------------------------------------
    // Below the result panel's box, clear of its buttons.
    BiButton {
        objectName: "rematchButton"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1760
        width: 560
        primary: true
        visible: rematchView.offered && !rematchView.declined
        fa: "بازی دوباره"
        en: "Rematch"
        onTapped: rematchView.request()
    }
    BiLabel {
        objectName: "rematchOff"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1780
        width: 760
        height: 90
        visible: rematchView.declined && rematchView.atResult
        fa: "حریف بازی دوباره نمی‌خواهد"
        en: "No rematch: your opponent has gone"
    }
    ShellPanel {
        id: rematchSentPanel
        objectName: "rematchSentPanel"
        titleFa: "بازی دوباره"
        titleEn: "Rematch"
        boxHeight: 560
        BiLabel {
            anchors.left: parent.left
            anchors.right: parent.right
            height: 180
            fa: "درخواست شما فرستاده شد؛ منتظر حریف..."
            en: "Your request is sent; waiting for your opponent..."
        }
        BiButton {
            objectName: "rematchSentLeave"
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: 420
            fa: "منصرف شدم"
            en: "Never mind"
            onTapped: rematchView.decline()
        }
    }
    ShellPanel {
        id: rematchReceivedPanel
        objectName: "rematchReceivedPanel"
        titleFa: "بازی دوباره"
        titleEn: "Rematch"
        boxHeight: 560
        closable: false
        BiLabel {
            anchors.left: parent.left
            anchors.right: parent.right
            height: 180
            fa: "حریف بازی دوباره می‌خواهد."
            en: "Your opponent wants a rematch."
        }
        Row {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.margin
            BiButton { objectName: "rematchAccept"; width: 360; primary: true; fa: "قبول"; en: "Accept"; onTapped: rematchView.accept() }
            BiButton { objectName: "rematchDecline"; width: 360; fa: "نه"; en: "Decline"; onTapped: rematchView.decline() }
        }
    }

    // -- emoji chat ---------------------------------------------------------------
    // The bubbles: the opponent's by the top seat, mine by the bottom seat.
    Repeater {
        model: [
            { name: "opponentFaceBubble", y: 330, shown: chatView.opponentFaceShown, text: chatView.opponentFace, face: true },
            { name: "opponentTextBubble", y: 480, shown: chatView.opponentTextShown, text: chatView.opponentText, face: false },
            { name: "myFaceBubble", y: 1330, shown: chatView.myFaceShown, text: chatView.myFace, face: true },
            { name: "myTextBubble", y: 1180, shown: chatView.myTextShown, text: chatView.myText, face: false }
        ]
        delegate: Panel {
            id: bubble
            required property var modelData
            objectName: modelData.name
            x: Theme.margin
            y: modelData.y
            width: modelData.face ? 170 : 520
            height: modelData.face ? 170 : 130
            visible: modelData.shown
            scale: modelData.shown ? 1 : 0
            Behavior on scale { NumberAnimation { duration: 100 } }
            VLabel {
                anchors.fill: parent
                anchors.margins: 8
                horizontalAlignment: Text.AlignHCenter
                // A colour emoji drawn at a near-zero scale makes an empty
                // picture; the face shows once the bubble has begun to grow.
                visible: bubble.scale >= 0.02
                text: bubble.modelData.text
                font.pixelSize: bubble.modelData.face ? 96 : Theme.textBody
                persian: !root.english
                rightToLeft: !root.english
            }
        }
    }
    ShellPanel {
        id: emojiPanel
        objectName: "emojiPanel"
        titleFa: "شکلک‌ها"
        titleEn: "Emojis"
        boxHeight: 1240
        Grid {
            id: faceGrid
            anchors.horizontalCenter: parent.horizontalCenter
            // As with the bubbles: no colour emoji at a near-zero scale.
            visible: emojiPanel.box.scale >= 0.02
            columns: 5
            spacing: Theme.gap
            Repeater {
                model: chatView.faces
                delegate: VButton {
                    id: faceButton
                    required property string modelData
                    required property int index
                    objectName: "face" + index
                    width: 140
                    height: 140
                    onTapped: { chatView.sendFace(index); emojiPanel.controller.ClosePanel() }
                    Text {
                        anchors.centerIn: parent
                        text: faceButton.modelData
                        font.pixelSize: 84
                    }
                }
            }
        }
        Grid {
            anchors.top: faceGrid.bottom
            anchors.topMargin: Theme.margin
            anchors.horizontalCenter: parent.horizontalCenter
            columns: 2
            spacing: Theme.gap
            Repeater {
                model: chatView.phrases
                delegate: VButton {
                    required property string modelData
                    required property int index
                    objectName: "phrase" + index
                    width: 380
                    height: Theme.tapTarget
                    text: modelData
                    rightToLeft: !root.english
                    onTapped: { chatView.sendText(index); emojiPanel.controller.ClosePanel() }
                }
            }
        }
    }
}
