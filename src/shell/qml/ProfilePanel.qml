import QtQuick
import Velmora.Ui
import Velmora.Shell

// The player's own profile: name, contact e-mail, social handles, province,
// and whether others may open it.
ShellPanel {
    id: root
    property InputBridge input
    property bool english: false
    // The player's own pages, opened by the feature that knows them.
    signal openMyInstagram()
    signal openMyTelegram()
    titleFa: "نمایه من"
    titleEn: "My profile"
    boxHeight: 1780

    Column {
        anchors.fill: parent
        spacing: Theme.gap

        BiLabel { width: parent.width; height: 64; pixelSize: Theme.textSmall + 4; fa: "نام (حروف انگلیسی)"; en: "Name (Latin letters)"; alignment: Text.AlignLeft; color: Theme.gold }
        VTextInput {
            id: nameField
            objectName: "nameField"
            width: parent.width
            maximumLength: 40
            placeholderText: root.english ? "Your name" : "نام شما"
            // The name rule's warning is written here and is longer than any
            // name: the letters shrink so that it shows whole.
            readonly property real cursorRoom: 4
            readonly property real textRoom: width - leftPadding - rightPadding - cursorRoom
            font.pixelSize: Math.min(Theme.textBody, Math.floor(
                Theme.textBody * textRoom / Math.max(1, nameWidth.advanceWidth)))
            onEditingFinished: nameView.OnNameInputFieldFinish(text)
            PlayerNameView { id: nameView; inputField: nameField; namePrompt: namePrompt }
            TextMetrics {
                id: nameWidth
                font.family: nameField.font.family
                font.pixelSize: Theme.textBody
                text: nameField.text
            }
        }
        // Shown while the player has no name yet.
        BiLabel {
            id: namePrompt
            objectName: "namePrompt"
            width: parent.width
            height: 56
            visible: false
            pixelSize: Theme.textSmall
            fa: "یک نام برای خود بگذارید تا حریفان شما را بشناسند"
            en: "Choose a name so your opponents know you"
            alignment: Text.AlignLeft
            color: Theme.muted
        }
        BiLabel { width: parent.width; height: 64; pixelSize: Theme.textSmall + 4; fa: "ایمیل (برای تماس)"; en: "E-mail (to reach you)"; alignment: Text.AlignLeft; color: Theme.gold }
        VTextInput {
            id: emailField
            objectName: "emailField"
            width: parent.width
            maximumLength: 254
            placeholderText: root.english ? "name@example.com" : "ایمیل شما"
            onEditingFinished: root.input.playerEmail(text)
            PlayerEmailView { emailInputFields: [emailField] }
        }
        BiLabel { width: parent.width; height: 64; pixelSize: Theme.textSmall + 4; fa: "اینستاگرام"; en: "Instagram"; alignment: Text.AlignLeft; color: Theme.gold }
        Row {
            width: parent.width
            spacing: Theme.gap
            VTextInput {
                id: instagramField
                objectName: "instagramField"
                width: parent.width - Theme.tapTarget - Theme.gap
                placeholderText: "@"
                onEditingFinished: root.input.instagram(text)
                MyInstagramView { inptField: instagramField }
            }
            VButton {
                objectName: "myInstagramButton"
                width: Theme.tapTarget
                height: instagramField.height
                enabled: instagramField.text !== ""
                icon: "qrc:/assets/icons/instagram.svg"
                onTapped: root.openMyInstagram()
            }
        }
        BiLabel { width: parent.width; height: 64; pixelSize: Theme.textSmall + 4; fa: "تلگرام"; en: "Telegram"; alignment: Text.AlignLeft; color: Theme.gold }
        Row {
            width: parent.width
            spacing: Theme.gap
            VTextInput {
                id: telegramField
                objectName: "telegramField"
                width: parent.width - Theme.tapTarget - Theme.gap
                placeholderText: "@"
                onEditingFinished: root.input.telegram(text)
                MyTelegramView { inptField: telegramField }
            }
            VButton {
                objectName: "myTelegramButton"
                width: Theme.tapTarget
                height: telegramField.height
                enabled: telegramField.text !== ""
                icon: "qrc:/assets/icons/telegram.svg"
                onTapped: root.openMyTelegram()
            }
        }
        BiLabel { width: parent.width; height: 64; pixelSize: Theme.textSmall + 4; fa: "استان"; en: "Province"; alignment: Text.AlignLeft; color: Theme.gold }
        VDropDown {
            id: province
            objectName: "provinceDropDown"
            width: parent.width
            rightToLeft: !root.english
            model: root.english ? Provinces.en : Provinces.fa
            placeholder: root.english ? "Choose your province" : "استان خود را انتخاب کنید"
            onUserSelected: index => root.input.state(index)
            MyStateView { dropDown: province }
        }
        Item {
            width: parent.width
            height: Theme.tapTarget
            BiLabel {
                anchors.left: parent.left
                anchors.right: publicToggle.left
                height: parent.height
                fa: "دیگران نمایه مرا ببینند"
                en: "Others may see my profile"
                alignment: Text.AlignLeft
            }
            VToggle {
                id: publicToggle
                objectName: "publicProfileToggle"
                anchors.right: parent.right
                width: 200
                onUserToggled: isOn => root.input.publicProfile(isOn)
                MyPublicProfileView { toggle: publicToggle }
            }
        }
    }
}
