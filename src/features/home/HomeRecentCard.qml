import QtQuick
import Tallyn

// "Recent activity": the five newest transactions, each opening the form to
// edit it; "See all" asks for the transactions list. A new row enters while
// the rows already shown stay.
Column {
    id: recentCard

    required property DashboardModel dashboard
    signal seeAll
    signal openTransaction(string transactionId)

    spacing: 8

    Appear {
        width: parent.width
        implicitHeight: header.implicitHeight
        SectionHeader {
            id: header
            width: parent.width
            title: "Recent activity"
            trailing: AppButton {
                objectName: "recent-seeAll"
                style: "text"
                text: "See all"
                onClicked: recentCard.seeAll()
            }
        }
    }
    SurfaceCard {
        width: parent.width
        padding: 0
        topPadding: 6
        bottomPadding: 6
        implicitHeight: rows.implicitHeight + topPadding + bottomPadding

        Column {
            id: rows
            objectName: "recentRows"
            width: parent.width

            Repeater {
                model: recentCard.dashboard.recent

                Appear {
                    delay: 90 * index
                    offset: Qt.point(16, 0)
                    startScale: 1
                    width: rows.width
                    implicitHeight: row.implicitHeight

                    Column {
                        id: row
                        width: parent.width
                        AppDivider {
                            visible: index > 0
                            width: parent.width
                            indent: 16
                            endIndent: 16
                        }
                        TransactionTile {
                            objectName: "recent-" + model.key
                            width: parent.width
                            row: model.row
                            tappable: true
                            onTapped: recentCard.openTransaction(model.key)
                        }
                    }
                }
            }
        }
    }
}
