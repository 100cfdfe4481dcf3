import QtQuick
import Tallyn

// "Insights" and a card of the month's first `maxItems` insights, each with
// its icon on a tinted square in its tone's colour. With no insight there is
// nothing at all, header included.
Column {
    id: card

    property alias snapshot: insights.snapshot
    property alias maxItems: insights.maxItems
    readonly property InsightsModel model: insights

    visible: insights.insights.length > 0
    spacing: 8

    InsightsModel {
        id: insights
    }

    SectionHeader {
        width: parent.width
        title: "Insights"
    }

    SurfaceCard {
        width: parent.width
        implicitHeight: rows.implicitHeight + topPadding + bottomPadding
        topPadding: 8
        bottomPadding: 8

        Column {
            id: rows
            width: parent.width

            Repeater {
                model: insights.insights

                Column {
                    id: entry
                    required property var modelData
                    required property int index
                    readonly property color tone: Reports.insightColor(modelData.tone, Theme.finance, Theme.scheme.primary)
                    // Parentless while the card is torn down.
                    width: parent ? parent.width : 0

                    Rectangle {
                        visible: entry.index > 0
                        width: parent.width
                        height: 1
                        color: Theme.finance.border
                    }
                    Row {
                        objectName: "insight"
                        width: parent.width
                        topPadding: 10
                        bottomPadding: 10
                        spacing: 12

                        Rectangle {
                            width: 32
                            height: 32
                            radius: 9
                            color: Qt.rgba(entry.tone.r, entry.tone.g, entry.tone.b, 0.13)
                            AppIcon {
                                anchors.centerIn: parent
                                name: entry.modelData.icon
                                size: 18
                                color: entry.tone
                            }
                        }
                        AppText {
                            objectName: "insightText"
                            width: parent.width - 44
                            text: entry.modelData.text
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }
}
