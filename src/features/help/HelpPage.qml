import QtQuick
import Tallyn

// "Help & support": the frequently asked questions, section by section,
// each opening on its own below its question, then the ways to reach the
// maker and the version to quote.
AppPage {
    id: page

    // The run context's outgoing links; null outside any.
    function links() {
        return AppContext.context ? AppContext.context.links : null
    }

    title: "Help & support"
    maxContentWidth: 680

    Column {
        objectName: "helpContent"
        width: parent.width
        spacing: 8

        Repeater {
            model: Help.faqSections

            Column {
                id: section

                required property var modelData

                width: parent.width
                spacing: 4

                SectionHeader {
                    width: parent.width
                    title: section.modelData.title
                }
                SurfaceCard {
                    width: parent.width
                    height: questions.implicitHeight + 2
                    padding: 1
                    clip: true

                    Column {
                        id: questions
                        width: parent.width

                        Repeater {
                            model: section.modelData.faqs

                            Column {
                                id: entry

                                required property var modelData
                                required property int index

                                width: parent.width

                                AppDivider {
                                    width: parent.width
                                    visible: entry.index > 0
                                }
                                ExpandableRow {
                                    objectName: "faq"
                                    width: parent.width
                                    icon: entry.index === 0 ? section.modelData.icon : ""
                                    iconSpace: true
                                    title: entry.modelData.question

                                    AppText {
                                        objectName: "faqAnswer"
                                        width: parent.width
                                        text: entry.modelData.answer
                                        textStyle: Theme.text.bodyMedium
                                        lineFactor: 1.45
                                        wrapMode: Text.Wrap
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        SectionHeader {
            width: parent.width
            title: "Still need help?"
        }
        SurfaceCard {
            width: parent.width
            height: contacts.implicitHeight + 2
            padding: 1
            clip: true

            Column {
                id: contacts
                width: parent.width

                ListRow {
                    id: email
                    objectName: "helpEmail"
                    width: parent.width
                    icon: "mail_outline_rounded"
                    title: page.links() ? page.links().supportEmail : ""
                    subtitle: "Email us. Tap to copy the address."
                    trailing: AppIcon { name: "content_copy_rounded"; size: 20; color: Theme.scheme.onSurfaceVariant }
                    onClicked: page.links().copyText(email)
                }
                AppDivider { width: parent.width }
                ListRow {
                    id: website
                    objectName: "helpWebsite"
                    width: parent.width
                    icon: "language_rounded"
                    title: page.links() ? page.links().websiteHost : ""
                    subtitle: "The Quendo Labs website"
                    trailing: AppIcon { name: "open_in_new_rounded"; size: 20; color: Theme.scheme.onSurfaceVariant }
                    onClicked: page.links().openUrl(website, page.links().website)
                }
                AppDivider { width: parent.width }
                ListRow {
                    id: privacy
                    objectName: "helpPrivacy"
                    width: parent.width
                    icon: "shield_outlined"
                    title: "Privacy policy"
                    trailing: AppIcon { name: "open_in_new_rounded"; size: 20; color: Theme.scheme.onSurfaceVariant }
                    onClicked: page.links().openUrl(privacy, page.links().privacyPolicy)
                }
            }
        }

        Item {
            width: parent.width
            height: 4
        }
        AppText {
            objectName: "helpVersion"
            width: parent.width
            text: Help.versionNote
            textStyle: Theme.text.bodySmall
            color: Theme.scheme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
    }
}
