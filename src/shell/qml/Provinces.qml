pragma Singleton
import QtQuick

// The provinces in the order the game stores them; the last is "outside".
QtObject {
    readonly property var fa: ["تهران", "البرز", "اردبیل", "آذربایجان شرقی", "آذربایجان غربی", "بوشهر",
        "چهارمحال و بختیاری", "فارس", "گیلان", "گلستان", "همدان", "هرمزگان", "ایلام", "اصفهان",
        "کرمان", "کرمانشاه", "خراسان", "خوزستان", "کهگیلویه و بویراحمد", "کردستان", "لرستان",
        "مرکزی", "مازندران", "قزوین", "قم", "سمنان", "سیستان و بلوچستان", "یزد", "زنجان",
        "خارج از ایران"]
    readonly property var en: ["Tehran", "Alborz", "Ardabil", "East Azerbaijan", "West Azerbaijan",
        "Bushehr", "Chaharmahal and Bakhtiari", "Fars", "Gilan", "Golestan", "Hamadan", "Hormozgan",
        "Ilam", "Isfahan", "Kerman", "Kermanshah", "Khorasan", "Khuzestan",
        "Kohgiluyeh and Boyer-Ahmad", "Kurdistan", "Lorestan", "Markazi", "Mazandaran", "Qazvin",
        "Qom", "Semnan", "Sistan and Baluchestan", "Yazd", "Zanjan", "Outside Iran"]
}
