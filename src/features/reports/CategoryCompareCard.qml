import QtQuick
import QtQuick.Layouts
import Tallyn

// The period's spending against the period of equal length before it, in
// total and per category, each with its change badge. All time has nothing
// to compare with.
SurfaceCard {
    id: card

    property alias snapshot: compare.snapshot
    property alias period: compare.period
    readonly property CategoryCompareModel model: compare
    readonly property color beforeColor: Qt.rgba(Theme.scheme.onSurfaceVariant.r, Theme.scheme.onSurfaceVariant.g,
                                                 Theme.scheme.onSurfaceVariant.b, 0.35)

    implicitHeight: column.implicitHeight + topPadding + bottomPadding

    CategoryCompareModel {
        id: compare
    }

    Column {
        id: column
        width: parent.width
        spacing: 14

        AppText {
            objectName: "comparePickPeriod"
            visible: compare.allTime
            width: parent.width
            text: "Pick a period (such as This month) to compare it with the one before."
            color: Theme.scheme.onSurfaceVariant
            wrapMode: Text.Wrap
        }

        RowLayout {
            visible: !compare.allTime
            width: parent.width
            spacing: 12

            Column {
                Layout.fillWidth: true
                spacing: 2
                AppText {
                    objectName: "compareHeading"
                    width: parent.width
                    text: compare.heading
                    textStyle: Theme.text.bodySmall
                    color: Theme.scheme.onSurfaceVariant
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                AppText {
                    objectName: "compareTotal"
                    width: parent.width
                    text: compare.totalText
                    textStyle: Theme.text.headlineSmall
                    font.weight: Font.Bold
                    tabularFigures: true
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 12
                }
                AppText {
                    objectName: "comparePrevious"
                    text: compare.previousText
                    textStyle: Theme.text.bodySmall
                    color: Theme.scheme.onSurfaceVariant
                }
            }
            ChangeBadge {
                objectName: "compareBadge"
                Layout.alignment: Qt.AlignTop
                text: compare.badgeText
                tone: compare.badgeTone
                large: true
            }
        }

        Flow {
            visible: !compare.allTime
            width: parent.width
            spacing: 12
            LegendDot {
                label: "This period"
                color: Theme.scheme.primary
            }
            LegendDot {
                label: "Before"
                color: card.beforeColor
            }
        }

        AppText {
            objectName: "compareEmpty"
            visible: !compare.allTime && compare.emptyText !== ""
            width: parent.width
            text: compare.emptyText
            color: Theme.scheme.onSurfaceVariant
        }

        Column {
            objectName: "compareRows"
            visible: !compare.allTime
            width: parent.width
            spacing: 12

            Repeater {
                model: compare.rows

                RowLayout {
                    required property var modelData
                    objectName: "compareRow"
                    width: parent.width
                    spacing: 12

                    AppIcon {
                        Layout.alignment: Qt.AlignTop
                        name: modelData.icon
                        size: 22
                        color: modelData.color
                    }
                    Column {
                        Layout.fillWidth: true
                        spacing: 4
                        RowLayout {
                            width: parent.width
                            spacing: 6
                            AppText {
                                Layout.fillWidth: true
                                text: modelData.label
                                textStyle: Theme.text.bodyMedium
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                            AppText {
                                text: modelData.currentText
                                textStyle: Theme.text.bodyMedium
                                font.weight: Font.Bold
                                tabularFigures: true
                            }
                            AppText {
                                text: modelData.previousText
                                textStyle: Theme.text.bodySmall
                                color: Theme.scheme.onSurfaceVariant
                                tabularFigures: true
                            }
                        }
                        ThinBar {
                            width: parent.width
                            fraction: modelData.currentFraction
                            color: modelData.color
                        }
                        ThinBar {
                            width: parent.width
                            fraction: modelData.previousFraction
                            color: card.beforeColor
                        }
                    }
                    Item {
                        Layout.preferredWidth: 64
                        Layout.alignment: Qt.AlignTop
                        implicitHeight: rowBadge.height
                        ChangeBadge {
                            id: rowBadge
                            anchors.right: parent.right
                            text: modelData.badgeText
                            tone: modelData.badgeTone
                        }
                    }
                }
            }
        }

        AppButton {
            objectName: "compareShowAll"
            visible: !compare.allTime && compare.buttonText !== ""
            style: "text"
            text: compare.buttonText
            onClicked: compare.toggleShowAll()
        }
    }
}
