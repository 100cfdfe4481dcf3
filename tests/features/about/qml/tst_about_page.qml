import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "AboutPage"
    when: windowShown
    width: 1600
    height: 1000

    Component {
        id: shellComponent
        ContextRig {
            readonly property alias shell: navigatorView
            AppNavigator {
                id: navigatorView
                anchors.fill: parent
                AppPage {
                    anchors.fill: parent
                    objectName: "settings"
                    title: "Account & settings"
                }
            }
        }
    }
    Component {
        id: aboutComponent
        AboutPage {}
    }

    function createShell(width, height) {
        Theme.mode = Theme.Light
        const rig = createTemporaryObject(shellComponent, testCase.Window.window.contentItem, { width: width, height: height })
        verify(rig)
        return rig
    }

    function openAbout(rig) {
        const page = rig.shell.navigator.push(aboutComponent).item
        settle(rig)
        return page
    }

    function settle(item) {
        TestSupport.advance(1000)
        verify(TestSupport.waitForLayout(item))
    }

    function test_theHeroNamesTheProductItsVersionAndTheMaker() {
        const rig = createShell(960, 640)
        const page = openAbout(rig)
        compare(findChild(page, "pageTitle").text, "About")
        verify(findChild(page, "pageBack").visible)
        compare(findChild(page, "aboutName").text, "Tallyn")
        compare(findChild(page, "aboutVersion").text, "Version 0.1.0")
        compare(findChild(page, "aboutName").font.pixelSize, 26)
        const hero = findChild(page, "aboutHero")
        compare(hero.radius, 24)
        compare(hero.start, Theme.finance.heroStart)
        compare(hero.end, Theme.finance.heroEnd)
        compare(About.features.length, 7)
        compare(About.steps.length, 4)
        compare(About.steps[1], "Tap the gold + button to add an expense, income or refund.")
        verify(findChild(page, "aboutNotice").text.length > 0)
    }

    // The hero stays on its dark gradient in both themes; the maker's card
    // follows the theme.
    function test_theLogosFollowTheirBackgrounds() {
        const rig = createShell(960, 640)
        const page = openAbout(rig)
        const hero = findChild(page, "aboutHeroLogo")
        const company = findChild(page, "aboutCompanyLogo")
        compare(hero.source, Widgets.makerLogoSource(true, false))
        compare(company.source, Widgets.makerLogoSource(false, false))
        compare(findChild(page, "aboutName").color, Qt.color("white"))
        Theme.mode = Theme.Dark
        settle(rig)
        compare(hero.source, Widgets.makerLogoSource(true, false))
        compare(company.source, Widgets.makerLogoSource(true, false))
        compare(findChild(page, "aboutName").color, Qt.color("white"))
        compare(company.logoHeight, 34)
        compare(hero.logoHeight, 26)
        Theme.mode = Theme.Light
    }

    function test_theListIsAtMost680WideAndCentred_data() {
        return [
            { tag: "wide", width: 1600, content: 680 },
            { tag: "smallest window", width: 960, content: 680 },
            { tag: "narrow", width: 600, content: 560 }
        ]
    }

    function test_theListIsAtMost680WideAndCentred(data) {
        const rig = createShell(data.width, 640)
        const page = openAbout(rig)
        const content = findChild(page, "pageContent")
        compare(content.width, data.content)
        compare(content.x, (data.width - data.content) / 2)
    }

    function test_theMakersRowsOpenAndCopy() {
        const rig = createShell(960, 640)
        const page = openAbout(rig)
        const links = rig.appContext.links
        const website = findChild(page, "aboutWebsite")
        compare(website.title, "quendolabs.com")
        compare(website.subtitle, "The Quendo Labs website")
        compare(findChild(page, "aboutEmail").title, links.supportEmail)
        compare(findChild(page, "aboutEmail").subtitle, "Help and questions. Tap to copy.")

        const body = findChild(page, "pageBody")
        body.contentY = body.contentHeight - body.height
        settle(rig)
        for (const name of ["aboutWebsite", "aboutPrivacy", "aboutTerms"])
            mouseClick(findChild(page, name))
        compare(rig.openedUrls, [links.website, links.privacyPolicy, links.termsOfUse])

        mouseClick(findChild(page, "aboutEmail"))
        const toasts = Toasts.hostOf(page)
        compare(toasts.message, "Email address copied")
        compare(toasts.kind, "success")
        mouseClick(findChild(page, "pageBack"))
        compare(rig.shell.navigator.depth, 0)
    }

    function test_screenshotsInBothThemes() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000]]) {
            const rig = createShell(size[0], size[1])
            const page = openAbout(rig)
            const body = findChild(page, "pageBody")
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                body.contentY = 0
                settle(rig)
                const name = size[0] + "x" + size[1] + "-" + (mode === Theme.Dark ? "dark" : "light")
                grabImage(rig).save(TestSupport.artifactDir + "/about-" + name + ".png")
                body.contentY = body.contentHeight - body.height
                settle(rig)
                grabImage(rig).save(TestSupport.artifactDir + "/about-end-" + name + ".png")
            }
            rig.visible = false
        }
        Theme.mode = Theme.Light
    }
}
