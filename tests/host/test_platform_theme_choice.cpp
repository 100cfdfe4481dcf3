/*
 * Feeds process environments to fileChooserTheme() and compares the theme name it returns, where
 * an empty byte array means Qt's own choice is left alone. A table supplies a desktop and a user's
 * theme for each case, and the test function turns each row into a fresh QProcessEnvironment, so
 * the variables of the test process play no part. One further test covers a theme variable that is
 * present but empty.
 */
#include "platform_theme_choice.h"

#include <QProcessEnvironment>
#include <QtTest>

using namespace tallyn;

class TestPlatformThemeChoice : public QObject {
    Q_OBJECT

private slots:
    void desktopsWithoutPanelsOfQtsOwnChoiceGetThePortal_data()
    {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QString>("userTheme");
        QTest::addColumn<QByteArray>("theme");
        const QByteArray portal("xdgdesktopportal");
        QTest::newRow("KDE") << QStringLiteral("KDE") << QString() << portal;
        QTest::newRow("LXQt") << QStringLiteral("LXQt") << QString() << portal;
        QTest::newRow("sway") << QStringLiteral("sway") << QString() << portal;
        QTest::newRow("Pantheon") << QStringLiteral("Pantheon") << QString() << portal;
        // Qt shows GTK's own panels there through its GTK theme.
        QTest::newRow("GNOME") << QStringLiteral("GNOME") << QString() << QByteArray();
        // GNOME is the second entry of a colon-separated list here, so comparing the whole value
        // with "GNOME" would miss it and answer with the portal.
        QTest::newRow("Ubuntu's GNOME") << QStringLiteral("ubuntu:GNOME") << QString() << QByteArray();
        QTest::newRow("Budgie") << QStringLiteral("Budgie:GNOME") << QString() << QByteArray();
        QTest::newRow("Cinnamon") << QStringLiteral("X-Cinnamon") << QString() << QByteArray();
        QTest::newRow("MATE") << QStringLiteral("MATE") << QString() << QByteArray();
        QTest::newRow("Xfce") << QStringLiteral("XFCE") << QString() << QByteArray();
        QTest::newRow("LXDE") << QStringLiteral("LXDE") << QString() << QByteArray();
        QTest::newRow("Unity") << QStringLiteral("Unity") << QString() << QByteArray();
        // No desktop: a bare X server, ssh, the tests' own X server.
        QTest::newRow("none") << QString() << QString() << QByteArray();
        // The variable is set but names no desktop, and must give the same answer as an unset one.
        QTest::newRow("only separators") << QStringLiteral(":") << QString() << QByteArray();
        // The user's own choice stands.
        QTest::newRow("KDE, the user's theme") << QStringLiteral("KDE") << QStringLiteral("gtk3") << QByteArray();
        // Even when the user names the portal theme, the answer is empty: Qt reads that variable
        // itself, so there is nothing to add.
        QTest::newRow("GNOME, the user's theme")
            << QStringLiteral("GNOME") << QStringLiteral("xdgdesktopportal") << QByteArray();
    }
    void desktopsWithoutPanelsOfQtsOwnChoiceGetThePortal()
    {
        QFETCH(QString, desktop);
        QFETCH(QString, userTheme);
        QFETCH(QByteArray, theme);
        QProcessEnvironment environment;
        // A null string leaves the variable out, which is not the same as setting it empty: the
        // row "none" runs with neither variable present.
        if (!desktop.isNull())
            environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), desktop);
        if (!userTheme.isNull())
            environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), userTheme);
        QCOMPARE(fileChooserTheme(environment), theme);
    }

    void anEmptyThemeIsNoChoice()
    {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
        // Present but empty: a test for presence alone would take this as the user's choice and
        // return nothing for KDE.
        environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QString());
        QCOMPARE(fileChooserTheme(environment), QByteArray("xdgdesktopportal"));
    }
};

QTEST_GUILESS_MAIN(TestPlatformThemeChoice)
#include "test_platform_theme_choice.moc"
