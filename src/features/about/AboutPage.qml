import QtQuick
import Tallyn

// "About": the product and its version on the hero card, what it does, the
// first four steps, and the maker with its website, support address,
// privacy policy and terms of use.
AppPage {
    id: page

    title: "About"
    maxContentWidth: 680

    Column {
        objectName: "aboutContent"
        width: parent.width
        spacing: 16

        GradientFill {
            objectName: "aboutHero"
            width: parent.width
            height: hero.implicitHeight + 56
            radius: 24
            start: Theme.finance.heroStart
            end: Theme.finance.heroEnd

            Column {
                id: hero
                y: 28
                width: parent.width
                spacing: 8

                TallynMark {
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 110
                }
                AppText {
                    objectName: "aboutName"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Tallyn"
                    textStyle: Theme.text.headlineSmall
                    lineFactor: 1.2
                    font.pixelSize: 26
                    font.weight: 800
                    color: "white"
                }
                AppText {
                    objectName: "aboutVersion"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: About.version
                    color: "white"
                    opacity: 0.7
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width - 48)
                    text: "Clear money decisions, every day"
                    textStyle: Theme.text.bodyLarge
                    font.weight: 600
                    color: Theme.finance.gold
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Item {
                    width: parent.width
                    height: 9

                    Rectangle {
                        anchors.centerIn: parent
                        width: 120
                        height: 1
                        color: "white"
                        opacity: 0.16
                    }
                }
                // 10.5 pixels: a size only a point size gives.
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    text: "A PRODUCT OF"
                    color: "white"
                    opacity: 0.65
                    font.family: Theme.text.labelSmall.family
                    font.pointSize: Controls.pointSizeOf(10.5)
                    font.weight: 700
                    font.letterSpacing: 1.6
                }
                QuendoLabsLogo {
                    objectName: "aboutHeroLogo"
                    anchors.horizontalCenter: parent.horizontalCenter
                    logoHeight: 26
                    onDark: true
                }
            }
        }

        AppText {
            width: parent.width
            text: "Tallyn is a personal finance and expense tracker. Record what you earn and spend, set budgets and see where your money goes, in one or more currencies, synced safely to your own account."
            textStyle: Theme.text.bodyLarge
            lineFactor: 1.45
            color: Theme.scheme.onSurfaceVariant
            wrapMode: Text.Wrap
        }

        Column {
            width: parent.width
            spacing: 10

            SectionHeader {
                width: parent.width
                title: "Key features"
            }
            Repeater {
                model: About.features

                Row {
                    required property string modelData
                    width: parent ? parent.width : 0
                    spacing: 12

                    AppIcon {
                        y: 1
                        name: "check_circle_outline_rounded"
                        size: 18
                        color: Theme.scheme.primary
                    }
                    AppText {
                        width: parent.width - 30
                        text: parent.modelData
                        lineFactor: 1.35
                        wrapMode: Text.Wrap
                    }
                }
            }
        }

        Column {
            width: parent.width
            spacing: 10

            SectionHeader {
                width: parent.width
                title: "Getting started"
            }
            Repeater {
                model: About.steps

                Row {
                    id: step
                    required property string modelData
                    required property int index
                    width: parent ? parent.width : 0
                    spacing: 12

                    Rectangle {
                        width: 24
                        height: 24
                        radius: 12
                        color: Theme.finance.gold

                        AppText {
                            anchors.centerIn: parent
                            text: step.index + 1
                            textStyle: Theme.text.labelMedium
                            lineFactor: 1
                            font.pixelSize: 12
                            font.weight: 800
                            color: "#3B2A00"
                        }
                    }
                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 36
                        text: parent.modelData
                        lineFactor: 1.35
                        wrapMode: Text.Wrap
                    }
                }
            }
        }

        Company {
            width: parent.width
        }

        AppText {
            objectName: "aboutNotice"
            width: parent.width
            text: About.notice
            textStyle: Theme.text.bodySmall
            color: Theme.scheme.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }

    // The maker's card: its logo in the theme's variant, what it stands
    // for, and the four ways to reach it through the run context's links.
    component Company: SurfaceCard {
        id: card

        // The run context's outgoing links; null outside any.
        function links() {
            return AppContext.context ? AppContext.context.links : null
        }

        height: companyColumn.implicitHeight + 2 * padding
        padding: 0

        Column {
            id: companyColumn
            width: parent.width
            topPadding: 18
            bottomPadding: 6
            spacing: 12

            QuendoLabsLogo {
                objectName: "aboutCompanyLogo"
                x: 18
                logoHeight: 34
            }
            AppText {
                x: 18
                width: parent.width - 36
                text: "Quendo Labs builds simple, private and dependable products for everyday life. One small studio, paid for good software, not for your data."
                lineFactor: 1.45
                color: Theme.scheme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
            AppDivider {
                width: parent.width
            }
            Column {
                width: parent.width

                ListRow {
                    id: website
                    objectName: "aboutWebsite"
                    width: parent.width
                    icon: "language_rounded"
                    title: card.links() ? card.links().websiteHost : ""
                    subtitle: "The Quendo Labs website"
                    trailing: AppIcon { name: "open_in_new_rounded"; size: 20; color: Theme.scheme.onSurfaceVariant }
                    onClicked: card.links().openUrl(website, card.links().website)
                }
                ListRow {
                    id: email
                    objectName: "aboutEmail"
                    width: parent.width
                    icon: "mail_outline_rounded"
                    title: card.links() ? card.links().supportEmail : ""
                    subtitle: "Help and questions. Tap to copy."
                    trailing: AppIcon { name: "content_copy_rounded"; size: 20; color: Theme.scheme.onSurfaceVariant }
                    onClicked: card.links().copyText(email)
                }
                ListRow {
                    id: privacy
                    objectName: "aboutPrivacy"
                    width: parent.width
                    icon: "shield_outlined"
                    title: "Privacy policy"
                    trailing: AppIcon { name: "open_in_new_rounded"; size: 20; color: Theme.scheme.onSurfaceVariant }
                    onClicked: card.links().openUrl(privacy, card.links().privacyPolicy)
                }
                ListRow {
                    id: terms
                    objectName: "aboutTerms"
                    width: parent.width
                    icon: "description_outlined"
                    title: "Terms of use"
                    trailing: AppIcon { name: "open_in_new_rounded"; size: 20; color: Theme.scheme.onSurfaceVariant }
                    onClicked: card.links().openUrl(terms, card.links().termsOfUse)
                }
            }
        }
    }
}
