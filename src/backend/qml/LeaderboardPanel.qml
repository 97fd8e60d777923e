pragma ComponentBehavior: Bound

import QtQuick
import Velmora.Ui
import Velmora.Shell
import Velmora.Backend

// The leaderboards: all-time wins, this week's and today's points, each with
// the player's own row and the top twenty. The tabs are the board headers.
Item {
    id: root
    anchors.fill: parent
    property string playerId
    property bool english: false
    readonly property alias controller: panel.controller

    // The refresh control also tells the input service, whose request opens
    // the loading notice.
    InputBridge {
        id: refreshInput
    }

    ShellPanel {
        id: panel
        objectName: "leaderboardPanel"
        titleFa: "جدول امتیازات"
        titleEn: "Leaderboards"
        boxWidth: 1000
        boxHeight: 1780

        Row {
            id: tabs
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gap / 2
            LeaderboardTab {
                id: allTimeTab
                objectName: "leaderboardTabAllTime"
                opacity: 1
                fa: "همه زمان‌ها"
                en: "All time"
                onTapped: leaderboardView.OnHeadersClicked("WinKey")
            }
            LeaderboardTab {
                id: weeklyTab
                objectName: "leaderboardTabWeekly"
                fa: "این هفته"
                en: "This week"
                onTapped: leaderboardView.OnHeadersClicked("WeeklyWins")
            }
            LeaderboardTab {
                id: dailyTab
                objectName: "leaderboardTabDaily"
                fa: "امروز"
                en: "Today"
                onTapped: leaderboardView.OnHeadersClicked("DailyWins")
            }
        }

        Repeater {
            model: 3
            delegate: Item {
                id: section
                required property int index
                objectName: ["allTimeWinsSection", "weeklyPointsSection", "dailyPointsSection"][index]
                visible: leaderboardView.shownSection === index
                anchors.top: tabs.bottom
                anchors.topMargin: Theme.gap
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: footer.top
                anchors.bottomMargin: Theme.gap

                readonly property var own: leaderboardView.ownRows[index] || ({})
                readonly property var rows: leaderboardView.rows[index] || []

                LeaderboardRow {
                    id: ownRow
                    objectName: section.objectName + "Own"
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.right: parent.right
                    own: true
                    rank: section.own.rank !== undefined ? section.own.rank : "-"
                    name: root.english ? "You" : "شما"
                    score: section.own.score !== undefined ? section.own.score : "-"
                }
                Column {
                    anchors.top: ownRow.bottom
                    anchors.topMargin: Theme.gap / 2
                    anchors.left: parent.left
                    anchors.right: parent.right
                    spacing: 6
                    Repeater {
                        model: 20
                        delegate: LeaderboardRow {
                            required property int index
                            objectName: section.objectName + "Row" + index
                            width: parent.width
                            height: 52
                            visible: index < section.rows.length
                            rank: visible ? section.rows[index].rank : ""
                            // A player without a name is a guest, in the language shown.
                            name: !visible ? ""
                                  : section.rows[index].guest ? (root.english ? "Guest Player" : "بازیکن مهمان")
                                  : section.rows[index].name
                            score: visible ? section.rows[index].score : ""
                        }
                    }
                }
                BiLabel {
                    anchors.centerIn: parent
                    width: parent.width
                    height: 200
                    visible: section.rows.length === 0
                    fa: "هنوز کسی در این جدول نیست."
                    en: "Nobody is on this board yet."
                    color: Theme.muted
                }
            }
        }

        Item {
            id: footer
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: Theme.tapTarget
            VButton {
                id: refreshButton
                MyCustomButton {}
                objectName: "leaderboardRefresh"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.tapTarget
                height: Theme.tapTarget
                icon: "qrc:/assets/icons/refresh.svg"
                opacity: enabled ? 1 : 0.4
                onTapped: {
                    leaderboardView.Refresh()
                    refreshInput.leaderboardRefresh()
                }
            }
            BiLabel {
                objectName: "playerIdLabel"
                anchors.left: refreshButton.right
                anchors.leftMargin: Theme.gap
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                height: parent.height
                visible: root.playerId !== ""
                fa: "شناسه شما: " + root.playerId
                en: "Your id: " + root.playerId
                pixelSize: Theme.textSmall
                color: Theme.muted
                alignment: Text.AlignHCenter
            }
        }
    }

    ShellPanel {
        id: loadingPanel
        objectName: "leaderboardLoading"
        titleFa: "در حال دریافت"
        titleEn: "Loading"
        boxWidth: 700
        boxHeight: 420
        BiLabel {
            anchors.left: parent.left
            anchors.right: parent.right
            height: 120
            fa: "جدول در حال دریافت است…"
            en: "Fetching the board…"
        }
    }

    LeaderboardView {
        id: leaderboardView
        leaderboardPanel: panel.controller
        loadingPanel: loadingPanel.controller
        refreshButton: refreshButton
        allTimeWinsHeader: allTimeTab
        weeklyPointsHeader: weeklyTab
        dailyPointsHeader: dailyTab
    }
}
