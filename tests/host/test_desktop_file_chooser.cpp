#include "platform/linux/linux_file_selector.h"
#include "platform_theme_choice.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QtTest>

using namespace tallyn;

// The program's panels on a desktop whose file chooser Qt reaches only
// through the desktop portal (KDE here, XDG_CURRENT_DESKTOP), with the
// platform theme chosen as the program chooses it. Run with a stand-in
// portal on the test's own session bus (tests/host/with_file_chooser_portal.sh),
// the portal's chooser answers; run without one, Qt's built-in panel shows.
class TestDesktopFileChooser : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // With the portal.
    void savePanelIsThePortalsWithTheSuggestedName();
    void openPanelIsThePortals();
    // Without it.
    void withoutThePortalThePanelIsQtsOwn();

private:
    QList<FileSelector::Answer> ask(bool save);
    // What the portal was asked, a line a request.
    static QStringList portalRequests();

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<LinuxFileSelector> m_selector;
    QList<FileSelector::Answer> m_answers;
};

void TestDesktopFileChooser::init()
{
    m_engine = std::make_unique<QQmlEngine>();
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(800, 600);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_selector = std::make_unique<LinuxFileSelector>(*m_engine, *m_window);
    m_answers.clear();
}

void TestDesktopFileChooser::cleanup()
{
    m_selector.reset();
    m_window.reset();
    m_engine.reset();
}

QStringList TestDesktopFileChooser::portalRequests()
{
    QFile log(qEnvironmentVariable("TALLYN_PORTAL_LOG"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void TestDesktopFileChooser::savePanelIsThePortalsWithTheSuggestedName()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(QDir(documents).exists());
    m_selector->saveFile(QStringLiteral("tallyn-personal-2025-03.csv"),
        {QStringLiteral("CSV"), {QStringLiteral("csv")}},
        [this](const FileSelector::Answer &answer) { m_answers.append(answer); });
    QTRY_COMPARE(m_answers.size(), 1);
    // No panel of Qt's own came up in the window.
    QVERIFY(!m_window->findChild<QQuickItem *>(QStringLiteral("fileNameTextField")));
    QCOMPARE(portalRequests(), QStringList {QStringLiteral("SaveFile\ttallyn-personal-2025-03.csv\t") + documents});
    QCOMPARE(m_answers.first().kind, FileSelector::Answer::Kind::chosen);
    QCOMPARE(m_answers.first().path,
        QDir(qEnvironmentVariable("TALLYN_PORTAL_FOLDER")).filePath(QStringLiteral("tallyn-personal-2025-03.csv")));
}

void TestDesktopFileChooser::openPanelIsThePortals()
{
    const QString folder = QDir::homePath();
    m_selector->openFile({QStringLiteral("Images"), {QStringLiteral("png")}}, folder,
        [this](const FileSelector::Answer &answer) { m_answers.append(answer); });
    QTRY_COMPARE(m_answers.size(), 1);
    QVERIFY(!m_window->findChild<QQuickItem *>(QStringLiteral("fileDialogListView")));
    // Qt 6.4 gives the portal no starting folder for an open.
    QVERIFY(portalRequests().last().startsWith(QStringLiteral("OpenFile\t")));
    QCOMPARE(m_answers.first().kind, FileSelector::Answer::Kind::chosen);
    QCOMPARE(m_answers.first().path,
        QDir(qEnvironmentVariable("TALLYN_PORTAL_FOLDER")).filePath(QStringLiteral("picked.png")));
}

void TestDesktopFileChooser::withoutThePortalThePanelIsQtsOwn()
{
    m_selector->saveFile(QStringLiteral("tallyn-personal-2025-03.csv"),
        {QStringLiteral("CSV"), {QStringLiteral("csv")}},
        [this](const FileSelector::Answer &answer) { m_answers.append(answer); });
    QQuickItem *field = nullptr;
    QTRY_VERIFY((field = m_window->findChild<QQuickItem *>(QStringLiteral("fileNameTextField"))));
    QVERIFY(field->isVisible());
    QCOMPARE(field->property("text").toString(), QStringLiteral("tallyn-personal-2025-03.csv"));
    QVERIFY(m_answers.isEmpty());
    QObject *dialog = m_window->findChild<QObject *>(QString::fromLatin1(LinuxFileSelector::dialogObjectName));
    QVERIFY(QMetaObject::invokeMethod(dialog, "reject"));
    QCOMPARE(m_answers.size(), 1);
    QCOMPARE(m_answers.first().kind, FileSelector::Answer::Kind::cancelled);
    QVERIFY(portalRequests().isEmpty());
}

int main(int argc, char **argv)
{
    // As the program does, before the application object reads the theme.
    chooseFileChooserTheme();
    QGuiApplication application(argc, argv);
    if (qgetenv("QT_QPA_PLATFORMTHEME") != "xdgdesktopportal") {
        std::fputs("test_desktop_file_chooser: the portal's theme was not chosen\n", stderr);
        return 1;
    }
    TestDesktopFileChooser test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_desktop_file_chooser.moc"
