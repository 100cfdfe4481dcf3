import QtQuick
import QtQuick.Layouts
import Tallyn

// The frame of every account page: the backdrop band and the floating art,
// the brand block, the title and subtitle, the page's form on a card, an
// optional back control, "Need help?" and the maker's footer. Two panes from
// 900 pixels wide, one scrolling column below. The frame runs the art's two
// animations (AuthArtMotion): the entrance (once, 1,500 ms) and the loop
// (18 s, repeating); with reduced motion the loop stands at 0.12 and the
// entrance at its end, and both pause while the page is not shown. Only the
// layout in use holds the art.
Item {
    id: frame

    property string title
    property string subtitle
    default property alias form: formSlot.data
    property bool showBack: false
    readonly property bool wide: AuthLayout.isWide(width)
    readonly property real enterProgress: motion.enter
    readonly property real loopProgress: motion.loop

    // Closes this page when there is one below it; nothing on the first.
    function goBack() {
        Navigator.close()
    }

    // Escape leaves a page that shows the back control, as the control does.
    Keys.onEscapePressed: (event) => {
        event.accepted = frame.showBack
        if (frame.showBack)
            frame.goBack()
    }

    function openHelp() {
        Help.openPage(frame)
    }

    // A control the keyboard's focus moves to scrolls into view in the
    // layout in use.
    FocusReveal {
        view: frame.wide ? rightPane : narrowScroll
    }

    AuthArtMotion {
        id: motion
        item: frame
        reduceMotion: Theme.reduceMotion
    }

    component Brand: Row {
        spacing: 12

        TallynMark {
            size: 52
            anchors.verticalCenter: parent.verticalCenter
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            Row {
                AppText {
                    text: "Tallyn"
                    color: "white"
                    font.family: Theme.text.displaySmall.family
                    font.pixelSize: 27
                    font.weight: Font.Bold
                    font.letterSpacing: 0
                }
                AppText {
                    text: "."
                    color: Theme.finance.gold
                    font.family: Theme.text.displaySmall.family
                    font.pixelSize: 27
                    font.weight: Font.Bold
                    font.letterSpacing: 0
                }
            }
            // 9.5 pixels: a size only a point size gives.
            Text {
                objectName: "brandTagline"
                textFormat: Text.PlainText
                text: "EXPENSE & BUDGET TRACKER"
                color: Qt.rgba(1, 1, 1, 0.62)
                font.family: Theme.text.bodySmall.family
                font.pointSize: Controls.pointSizeOf(9.5)
                font.weight: Font.Bold
                font.letterSpacing: 2
            }
        }
    }

    component TitleBlock: Column {
        property string title
        property string subtitle
        property int titleSize: 26
        property real subtitleWidth: width
        spacing: 6

        AppText {
            objectName: "authTitle"
            width: parent.width
            text: parent.title
            color: "white"
            font.family: Theme.text.headlineSmall.family
            font.pixelSize: parent.titleSize
            font.weight: Font.ExtraBold
            wrapMode: Text.Wrap
        }
        AppText {
            objectName: "authSubtitle"
            width: parent.subtitleWidth
            visible: parent.subtitle !== ""
            text: parent.subtitle
            textStyle: Theme.text.bodyLarge
            color: Qt.rgba(1, 1, 1, 0.85)
            wrapMode: Text.Wrap
        }
    }

    // The form's card: the form is laid into `slot`.
    component FormCard: Item {
        property real formHeight
        readonly property alias slot: slotItem
        implicitHeight: card.height

        SoftShadow {
            anchors.fill: card
            radius: card.radius
            blur: 24
            offsetY: 8
            strength: 0.12
        }
        SurfaceCard {
            id: card
            objectName: "authCard"
            width: parent.width
            height: parent.formHeight + 40
        }
        Item {
            id: slotItem
            x: 20
            y: 20
            width: parent.width - 40
            height: parent.formHeight
        }
    }

    component HelpAndFooter: Column {
        signal helpRequested
        spacing: 8

        AppButton {
            objectName: "needHelp"
            anchors.horizontalCenter: parent.horizontalCenter
            style: "text"
            icon: "help_outline_rounded"
            text: "Need help?"
            onClicked: parent.helpRequested()
        }
        QuendoFooter {
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    // The form lives in one place and moves into the layout in use.
    Item {
        id: formSlot
        objectName: "authForm"
        parent: frame.wide ? wideCard.slot : narrowCard.slot
        width: parent ? parent.width : 0
        height: childrenRect.height
    }

    // One column, at most 420 wide, over the band across the top.
    Item {
        id: narrow
        objectName: "authNarrow"
        anchors.fill: parent
        visible: !frame.wide

        Loader {
            width: parent.width
            height: AuthLayout.backdropHeight
            active: !frame.wide
            sourceComponent: AuthBackdrop {
                objectName: "authBackdrop"
                loop: frame.loopProgress
            }
        }

        Flickable {
            id: narrowScroll
            anchors.fill: parent
            contentWidth: width
            contentHeight: narrowColumn.height + 40
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height

            Column {
                id: narrowColumn
                x: (parent.width - width) / 2
                y: 12
                width: Math.min(AuthLayout.narrowColumn, narrowScroll.width - 40)
                spacing: 16

                Appear {
                    width: parent.width
                    offset: Qt.point(0, -10)
                    Column {
                        width: parent.width
                        spacing: 8
                        IconButton {
                            objectName: "authBack"
                            visible: frame.showBack
                            icon: "arrow_back_rounded"
                            tooltip: "Back"
                            iconColor: "white"
                            onClicked: frame.goBack()
                        }
                        Item {
                            visible: !frame.showBack
                            width: 1
                            height: 8
                        }
                        Brand {}
                    }
                }

                Item {
                    id: hero
                    objectName: "authHero"
                    width: parent.width
                    height: AuthLayout.heroHeight(frame.height)

                    // The floating art's box, at the hero area's top right.
                    Item {
                        objectName: "narrowArt"
                        anchors.right: parent.right
                        width: AuthLayout.artWidth
                        height: AuthLayout.artHeight
                        transformOrigin: Item.TopRight
                        scale: AuthLayout.narrowArtScale(frame.height)

                        Loader {
                            active: !frame.wide
                            sourceComponent: AuthFloaters {
                                loop: frame.loopProgress
                                enter: frame.enterProgress
                                renderScale: AuthLayout.narrowArtScale(frame.height)
                            }
                        }
                    }

                    Appear {
                        anchors.left: parent.left
                        anchors.bottom: parent.bottom
                        width: AuthLayout.narrowTitleWidth(hero.width, frame.height)
                        delay: 140
                        TitleBlock {
                            objectName: "authTitleBlock"
                            width: parent.width
                            title: frame.title
                            subtitle: frame.subtitle
                        }
                    }
                }

                Appear {
                    width: parent.width
                    delay: 300
                    offset: Qt.point(0, 36)
                    FormCard {
                        id: narrowCard
                        width: parent.width
                        formHeight: formSlot.height
                    }
                }

                Appear {
                    width: parent.width
                    delay: 520
                    offset: Qt.point(0, 10)
                    HelpAndFooter {
                        width: parent.width
                        onHelpRequested: frame.openHelp()
                    }
                }
            }
        }
    }

    // Two panes: the band with the brand, the art and the title on the left
    // (11 parts of the width), the form on the right (9 parts).
    Row {
        id: widePanes
        objectName: "authWide"
        anchors.fill: parent
        visible: frame.wide

        Item {
            id: leftPane
            objectName: "authLeftPane"
            width: Math.round(parent.width * 11 / 20)
            height: parent.height
            clip: true

            Loader {
                width: parent.width
                height: parent.height + 160
                active: frame.wide
                sourceComponent: AuthBackdrop {
                    objectName: "authBackdrop"
                    loop: frame.loopProgress
                }
            }

            // Space is shared equally above and below the art.
            ColumnLayout {
                x: 40
                y: 40
                width: parent.width - 80
                height: parent.height - 80
                spacing: 0

                Appear {
                    offset: Qt.point(0, -10)
                    Brand {}
                }

                Item { Layout.fillHeight: true }

                Item {
                    id: wideArtBox
                    readonly property real artScale: AuthLayout.wideArtScale(leftPane.height)
                    Layout.fillWidth: true
                    Layout.preferredHeight: AuthLayout.artHeight * artScale

                    // The floating art's box, at the right.
                    Item {
                        objectName: "wideArt"
                        anchors.right: parent.right
                        width: AuthLayout.artWidth
                        height: AuthLayout.artHeight
                        transformOrigin: Item.TopRight
                        scale: wideArtBox.artScale

                        Loader {
                            active: frame.wide
                            sourceComponent: AuthFloaters {
                                loop: frame.loopProgress
                                enter: frame.enterProgress
                                renderScale: wideArtBox.artScale
                            }
                        }
                    }
                }

                Item { Layout.fillHeight: true }

                Appear {
                    Layout.fillWidth: true
                    delay: 140
                    TitleBlock {
                        objectName: "authTitleBlock"
                        width: parent.width
                        title: frame.title
                        subtitle: frame.subtitle
                        titleSize: AuthLayout.wideTitleSize(leftPane.height)
                        subtitleWidth: Math.min(width, 440)
                    }
                }
            }
        }

        Flickable {
            id: rightPane
            objectName: "authRightPane"
            width: parent.width - leftPane.width
            height: parent.height
            contentWidth: width
            contentHeight: Math.max(height, rightColumn.height + 80)
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            clip: true

            Column {
                id: rightColumn
                x: (rightPane.width - width) / 2
                y: Math.max(40, (rightPane.height - height) / 2)
                width: Math.min(AuthLayout.narrowColumn, rightPane.width - 48)
                spacing: 16

                AppButton {
                    objectName: "authBack"
                    visible: frame.showBack
                    style: "text"
                    icon: "arrow_back_rounded"
                    text: "Back"
                    onClicked: frame.goBack()
                }

                Appear {
                    width: parent.width
                    delay: 200
                    offset: Qt.point(24, 0)
                    FormCard {
                        id: wideCard
                        width: parent.width
                        formHeight: formSlot.height
                    }
                }

                Appear {
                    width: parent.width
                    delay: 420
                    offset: Qt.point(0, 10)
                    HelpAndFooter {
                        width: parent.width
                        onHelpRequested: frame.openHelp()
                    }
                }
            }
        }
    }
}
