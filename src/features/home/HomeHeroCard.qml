import QtQuick
import QtQuick.Layouts
import Tallyn

// The period's net cash flow on the wallet's colours: the title and the
// currency, the signed amount, saving or overspending with the count and a
// sparkline of six months, and the income, net spending and (when any)
// investments of the period. The gradient blends to a new wallet's colours.
Item {
    id: hero

    required property DashboardModel dashboard

    implicitHeight: content.implicitHeight + 40

    HeroBackdrop {
        objectName: "heroBackdrop"
        anchors.fill: parent
        radius: 24
        start: hero.dashboard?.heroStart ?? "transparent"
        end: hero.dashboard?.heroEnd ?? "transparent"
        Behavior on start { ColorAnimation { duration: 600 } }
        Behavior on end { ColorAnimation { duration: 600 } }
    }

    Column {
        id: content
        x: 20
        y: 20
        width: parent.width - 40
        spacing: 10

        RowLayout {
            width: parent.width
            spacing: 8
            AppText {
                objectName: "heroTitle"
                Layout.fillWidth: true
                text: hero.dashboard?.heroTitle ?? ""
                textStyle: Theme.text.labelLarge
                color: "white"
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Rectangle {
                implicitWidth: code.implicitWidth + 16
                implicitHeight: code.implicitHeight + 6
                radius: height / 2
                color: Qt.rgba(1, 1, 1, 0.18)
                AppText {
                    id: code
                    objectName: "heroCurrency"
                    anchors.centerIn: parent
                    text: hero.dashboard?.currency ?? ""
                    textStyle: Theme.text.labelMedium
                    color: "white"
                }
            }
        }

        AnimatedMoney {
            objectName: "heroNet"
            width: parent.width
            amount: hero.dashboard?.heroNet ?? 0
            currency: hero.dashboard?.currency ?? ""
            showSign: true
            textStyle: Theme.text.displaySmall
            font.weight: Font.Bold
            color: "white"
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 14
            elide: Text.ElideNone
        }

        RowLayout {
            width: parent.width
            spacing: 8
            AppIcon {
                objectName: "heroTrendIcon"
                name: (hero.dashboard?.heroFalling ?? false) ? "trending_down_rounded" : "trending_up_rounded"
                size: 18
                color: "white"
            }
            AppText {
                objectName: "heroStatus"
                Layout.fillWidth: true
                text: hero.dashboard?.heroStatus ?? ""
                textStyle: Theme.text.bodyMedium
                color: "white"
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Sparkline {
                objectName: "heroSparkline"
                Layout.preferredWidth: 92
                Layout.preferredHeight: 32
                values: hero.dashboard?.sparkline ?? []
                color: "white"
                delay: 350
            }
        }

        RowLayout {
            width: parent.width
            spacing: 10
            HomeHeroStat {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Income"
                icon: "south_west_rounded"
                amount: hero.dashboard?.heroIncome ?? 0
                currency: hero.dashboard?.currency ?? ""
            }
            HomeHeroStat {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Spent (net)"
                icon: "north_east_rounded"
                amount: hero.dashboard?.heroSpent ?? 0
                currency: hero.dashboard?.currency ?? ""
            }
            HomeHeroStat {
                objectName: "heroInvested"
                visible: (hero.dashboard?.heroInvested ?? 0) !== 0
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Invested"
                icon: "trending_up_rounded"
                amount: hero.dashboard?.heroInvested ?? 0
                currency: hero.dashboard?.currency ?? ""
            }
        }
    }
}
