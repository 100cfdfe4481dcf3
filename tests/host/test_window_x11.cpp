#include "app_delegate.h"
#include "main_window.h"
#include "platform/file_selector.h"
#include "platform/linux/linux_file_selector.h"
#include "platform/method_channel.h"
#include "single_instance.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QScreen>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QtTest>

using namespace tallyn;

// The real window on an X server with a window manager: the program's main
// window, its services and the application library, as the program runs them.
class TestWindowX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startsRestoredCentredAtItsSize();
    void cannotBeMadeSmallerThanItsMinimum();
    void captionButtonAndDoubleClickMaximiseAndRestore();
    void followsMaximiseByThePlatform();
    void savePanelShowsTheSuggestedNameAndLeavesTheTitleBarUsable();
    void savePanelKeepsTheNameInAnotherFolder_data();
    void savePanelKeepsTheNameInAnotherFolder();
    void openPanelLeavesTheTitleBarUsable();
    void closeButtonClosesTheLastWindow();
    void cleanupTestCase();

private:
    QQuickItem *find(const char *name) const;
    QString caption() const { return find("maximiseButton")->property("label").toString(); }
    void clickCaptionButton(const char *name);
    // The panel's item of that name; null while no panel shows one.
    QQuickItem *panelItem(const QString &name) const;
    // The row of the panel's file list that shows the file.
    QQuickItem *panelRow(const QString &fileName) const;
    // Maximises and restores the window through the title bar while a panel
    // is open, which stays open; a screenshot of it maximised.
    void useTheTitleBar(const QString &screenshot);
    // The panel's visible button of that label; null while none shows.
    QQuickItem *panelButton(const QString &label) const;
    void clickPanelButton(const QString &label);
    // Types as a keyboard would, one character (a code point) a key.
    void type(const QString &text);
    void setDarkTheme(bool dark);

    // What the panels answered; a member, so a panel left open when a test
    // fails answers here when the window goes.
    QList<FileSelector::Answer> m_answers;
    // The whole screen, or the window alone at its size.
    enum class Grab { screen, window };
    void saveScreenshot(const QString &name, Grab grab = Grab::screen);

    QTemporaryDir m_runtime;
    std::unique_ptr<AppDelegate> m_delegate;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<MainWindow> m_main;
    QQuickWindow *m_window = nullptr;
};

void TestWindowX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    m_delegate = std::make_unique<AppDelegate>(*qGuiApp);
    m_instance = std::make_unique<SingleInstance>(m_runtime.path());
    m_main = std::make_unique<MainWindow>(*m_delegate, *m_instance, QStringList {});
    m_window = &m_main->window();
    // The channels come with the engine, before the ten services.
    QVERIFY(m_main->services().find<MethodChannels>());
    QCOMPARE(m_main->services().keys().first(), QStringLiteral("methodChannels"));
    QCOMPARE(m_main->start(QStringLiteral(TALLYN_APP_LIBRARY)), 0);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Start-up goes on on the event loop until the interface exists.
    QTRY_VERIFY(find("maximiseButton"));
}

QQuickItem *TestWindowX11::find(const char *name) const
{
    return m_window->contentItem()->findChild<QQuickItem *>(QLatin1String(name));
}

void TestWindowX11::saveScreenshot(const QString &name, Grab grab)
{
    QTest::qWait(200);
    const QString folder = QDir::current().filePath(QStringLiteral("screenshots"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (grab == Grab::window)
        QVERIFY(m_window->grabWindow().save(path));
    else
        QVERIFY(m_window->screen()->grabWindow(0).save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

void TestWindowX11::startsRestoredCentredAtItsSize()
{
    QVERIFY(m_window->flags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(m_window->title(), QStringLiteral("Tallyn"));
    QTRY_COMPARE(m_window->size(), QSize(1240, 820));
    const QRect area = m_window->screen()->availableGeometry();
    QTRY_COMPARE(m_window->geometry().center(), area.center());
    // Frameless: the window manager adds no frame around it.
    QCOMPARE(m_window->frameGeometry(), m_window->geometry());
    QCOMPARE(caption(), QStringLiteral("Maximise"));
    saveScreenshot(QStringLiteral("window-restored"));
}

void TestWindowX11::cannotBeMadeSmallerThanItsMinimum()
{
    QCOMPARE(m_window->minimumSize(), QSize(960, 640));
    m_window->resize(600, 400);
    QTest::qWait(300);
    QTRY_VERIFY(m_window->width() >= 960 && m_window->height() >= 640);
    m_window->resize(1240, 820);
    QTRY_COMPARE(m_window->size(), QSize(1240, 820));
}

void TestWindowX11::captionButtonAndDoubleClickMaximiseAndRestore()
{
    QQuickItem *button = find("maximiseButton");
    QVERIFY(button);
    const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    QTest::mouseClick(m_window, Qt::LeftButton, {}, centre);
    QTRY_VERIFY(m_window->windowStates().testFlag(Qt::WindowMaximized));
    QTRY_COMPARE(caption(), QStringLiteral("Restore"));
    QTRY_COMPARE(m_window->geometry(), m_window->screen()->availableGeometry());
    saveScreenshot(QStringLiteral("window-maximised"));

    // A double click on the title bar, over the wordmark, restores it.
    QTest::mouseDClick(m_window, Qt::LeftButton, {}, QPoint(80, 24));
    QTRY_VERIFY(!m_window->windowStates().testFlag(Qt::WindowMaximized));
    QTRY_COMPARE(caption(), QStringLiteral("Maximise"));
    QTRY_COMPARE(m_window->size(), QSize(1240, 820));

    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::mouseDClick(m_window, Qt::LeftButton, {}, QPoint(300, 24));
    QTRY_COMPARE(caption(), QStringLiteral("Restore"));
    // The button has moved with the window's right edge.
    QTest::mouseClick(
        m_window, Qt::LeftButton, {}, button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    QTRY_COMPARE(caption(), QStringLiteral("Maximise"));
    QTRY_COMPARE(m_window->size(), QSize(1240, 820));
}

void TestWindowX11::followsMaximiseByThePlatform()
{
    m_window->showMaximized();
    QTRY_COMPARE(caption(), QStringLiteral("Restore"));
    QCOMPARE(find("maximiseButton")->property("iconSize").toReal(), 15.0);
    m_window->showNormal();
    QTRY_COMPARE(caption(), QStringLiteral("Maximise"));
    QCOMPARE(find("maximiseButton")->property("iconSize").toReal(), 18.0);
}

void TestWindowX11::clickCaptionButton(const char *name)
{
    QQuickItem *button = find(name);
    QVERIFY(button);
    const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    QTest::mouseClick(m_window, Qt::LeftButton, {}, centre);
}

QQuickItem *TestWindowX11::panelItem(const QString &name) const
{
    // Qt's built-in panel lies in the window's overlay, and its list's rows
    // are items without an object parent: walk the items.
    QList<QQuickItem *> items {m_window->contentItem()};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeFirst();
        if (item->objectName() == name && item->isVisible())
            return item;
        items.append(item->childItems());
    }
    return nullptr;
}

QQuickItem *TestWindowX11::panelRow(const QString &fileName) const
{
    QList<QQuickItem *> items {m_window->contentItem()};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeFirst();
        if (item->isVisible() && item->property("fileName").toString() == fileName)
            return item;
        items.append(item->childItems());
    }
    return nullptr;
}

void TestWindowX11::useTheTitleBar(const QString &screenshot)
{
    QPointer<QObject> panel = m_window->findChild<QObject *>(QString::fromLatin1(LinuxFileSelector::dialogObjectName));
    QVERIFY(panel);
    clickCaptionButton("maximiseButton");
    QTRY_VERIFY(m_window->windowStates().testFlag(Qt::WindowMaximized));
    QTRY_COMPARE(caption(), QStringLiteral("Restore"));
    QVERIFY(panel);
    QVERIFY(panelItem(QStringLiteral("fileDialogListView")));
    saveScreenshot(screenshot);

    // A double click on the title bar, beside the panel, restores the window.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::mouseDClick(m_window, Qt::LeftButton, {}, QPoint(80, 24));
    QTRY_VERIFY(!m_window->windowStates().testFlag(Qt::WindowMaximized));
    QTRY_COMPARE(m_window->size(), QSize(1240, 820));
    QVERIFY(panel);
    QVERIFY(panelItem(QStringLiteral("fileDialogListView")));
}

QQuickItem *TestWindowX11::panelButton(const QString &label) const
{
    QList<QQuickItem *> items {m_window->contentItem()};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeFirst();
        if (item->isVisible() && item->inherits("QQuickAbstractButton") && item->property("text").toString() == label)
            return item;
        items.append(item->childItems());
    }
    return nullptr;
}

void TestWindowX11::clickPanelButton(const QString &label)
{
    QQuickItem *button = panelButton(label);
    QVERIFY2(button, qPrintable(label));
    QTest::mouseClick(
        m_window, Qt::LeftButton, {}, button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
}

void TestWindowX11::savePanelShowsTheSuggestedNameAndLeavesTheTitleBarUsable()
{
    auto *selector = m_main->services().find<FileSelector>();
    QVERIFY(selector);
    m_answers.clear();
    selector->saveFile(QStringLiteral("tallyn-personal-2025-03.pdf"), {QStringLiteral("PDF"), {QStringLiteral("pdf")}},
        [this](const FileSelector::Answer &answer) { m_answers.append(answer); });

    QTRY_VERIFY(panelItem(QStringLiteral("fileNameTextField")));
    QCOMPARE(panelItem(QStringLiteral("fileNameTextField"))->property("text").toString(),
        QStringLiteral("tallyn-personal-2025-03.pdf"));
    saveScreenshot(QStringLiteral("file-panel-save"));
    useTheTitleBar(QStringLiteral("file-panel-save-maximised"));
    QVERIFY(m_answers.isEmpty());

    // Saving with the name as suggested gives that name in the panel's folder.
    const QUrl folder = m_window->findChild<QObject *>(QString::fromLatin1(LinuxFileSelector::dialogObjectName))
                            ->property("currentFolder")
                            .toUrl();
    clickPanelButton(QStringLiteral("Save"));
    QTRY_COMPARE(m_answers.size(), 1);
    QCOMPARE(m_answers.first().kind, FileSelector::Answer::Kind::chosen);
    QCOMPARE(
        m_answers.first().path, QDir(folder.toLocalFile()).filePath(QStringLiteral("tallyn-personal-2025-03.pdf")));
    QTRY_VERIFY(!panelItem(QStringLiteral("fileNameTextField")));
}

void TestWindowX11::type(const QString &text)
{
    for (const char32_t character : text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, m_window, Qt::Key_unknown, QString::fromUcs4(&character, 1), Qt::NoModifier);
}

void TestWindowX11::setDarkTheme(bool dark)
{
    QObject *theme = m_main->engine().singletonInstance<QObject *>(qmlTypeId("Tallyn", 1, 0, "Theme"));
    QVERIFY(theme);
    // ThemeController::Mode: Light, Dark.
    QVERIFY(theme->setProperty("mode", dark ? 2 : 1));
    QTRY_COMPARE(theme->property("dark").toBool(), dark);
}

void TestWindowX11::savePanelKeepsTheNameInAnotherFolder_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("double click, light, 960x640")
        << false << false << QSize(960, 640) << QStringLiteral("march") << QStringLiteral("march.csv");
    QTest::newRow("keyboard, dark, 1600x1000")
        << true << true << QSize(1600, 1000) << QStringLiteral("खर्च مطعم 🍕👍🏽")
        << QStringLiteral("खर्च مطعم 🍕👍🏽.csv");
    QTest::newRow("keyboard, light, 1600x1000")
        << true << false << QSize(1600, 1000) << QStringLiteral("रिपोर्ट.csv") << QStringLiteral("रिपोर्ट.csv");
    QTest::newRow("double click, dark, 960x640")
        << false << true << QSize(960, 640) << QStringLiteral("تقرير 🇮🇳") << QStringLiteral("تقرير 🇮🇳.csv");
}

// The built-in panel starts in the documents folder with the suggested name;
// the user goes into a folder there, where the name is still the suggested
// one and Save is enabled, then types another name: Save is enabled as soon
// as it is typed, and saves it in that folder.
void TestWindowX11::savePanelKeepsTheNameInAnotherFolder()
{
    QFETCH(bool, byKeyboard);
    QFETCH(bool, dark);
    QFETCH(QSize, size);
    QFETCH(QString, typed);
    QFETCH(QString, saved);

    // A home of the test's own, whose documents folder holds a folder with a
    // folder and a file of the type in it, and a file beside it.
    QTemporaryDir home;
    const QByteArray homeBefore = qgetenv("HOME");
    const QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] {
        // A panel left open by a failure goes, answering here.
        if (QObject *open = m_window->findChild<QObject *>(QString::fromLatin1(LinuxFileSelector::dialogObjectName)))
            QMetaObject::invokeMethod(open, "reject");
        qputenv("HOME", homeBefore);
        if (configBefore.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configBefore);
        setDarkTheme(false);
        m_window->resize(1240, 820);
    });
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    const QDir documents(home.filePath(QStringLiteral("Documents")));
    const QString accounts = documents.filePath(QStringLiteral("Accounts 2025"));
    QVERIFY(QDir().mkpath(accounts + QStringLiteral("/archive")));
    for (const QString &path :
        {documents.filePath(QStringLiteral("budget.csv")), accounts + QStringLiteral("/january.csv")}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    setDarkTheme(dark);
    m_window->resize(size);
    QTRY_COMPARE(m_window->size(), size);
    const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    const QString shot = QStringLiteral("file-panel-folders-%1-%2x%3-").arg(theme).arg(size.width()).arg(size.height());

    auto *selector = m_main->services().find<FileSelector>();
    m_answers.clear();
    const QString suggested = QStringLiteral("tallyn-personal-2025-03.csv");
    selector->saveFile(suggested, {QStringLiteral("CSV"), {QStringLiteral("csv")}},
        [this](const FileSelector::Answer &answer) { m_answers.append(answer); });
    QObject *dialog = m_window->findChild<QObject *>(QString::fromLatin1(LinuxFileSelector::dialogObjectName));
    QVERIFY(dialog);
    QTRY_VERIFY(panelRow(QStringLiteral("Accounts 2025")));
    QCOMPARE(dialog->property("currentFolder").toUrl(), QUrl::fromLocalFile(documents.path()));
    QCOMPARE(panelItem(QStringLiteral("fileNameTextField"))->property("text").toString(), suggested);
    saveScreenshot(shot + QStringLiteral("1-documents"), Grab::window);

    QQuickItem *folder = panelRow(QStringLiteral("Accounts 2025"));
    if (byKeyboard) {
        // The list has the keyboard when the panel opens; Down picks its
        // first entry, the folder, and Return goes into it.
        QQuickItem *list = panelItem(QStringLiteral("fileDialogListView"));
        QTRY_VERIFY(list->hasActiveFocus());
        QTest::keyClick(m_window, Qt::Key_Down);
        QVERIFY(folder->property("highlighted").toBool());
        QTest::keyClick(m_window, Qt::Key_Return);
    } else {
        QTest::mouseDClick(m_window, Qt::LeftButton, {},
            folder->mapToScene(QPointF(folder->width() / 2, folder->height() / 2)).toPoint());
    }
    QTRY_COMPARE(dialog->property("currentFolder").toUrl(), QUrl::fromLocalFile(accounts));
    // The folder's entries are listed (the panel selects one of them by
    // itself once they are): the name is still the suggested one, and Save
    // saves it.
    QTRY_VERIFY(panelRow(QStringLiteral("january.csv")));
    QVERIFY(panelRow(QStringLiteral("archive")));
    saveScreenshot(shot + QStringLiteral("2-accounts"), Grab::window);
    QQuickItem *field = panelItem(QStringLiteral("fileNameTextField"));
    QCOMPARE(field->property("text").toString(), suggested);
    QVERIFY(panelButton(QStringLiteral("Save")));
    QVERIFY(panelButton(QStringLiteral("Save"))->isEnabled());

    // Emptied, the name cannot be saved; typed, it can at once, without
    // Return.
    QTest::mouseClick(
        m_window, Qt::LeftButton, {}, field->mapToScene(QPointF(field->width() / 2, field->height() / 2)).toPoint());
    QTRY_VERIFY(field->hasActiveFocus());
    QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_window, Qt::Key_Backspace);
    QCOMPARE(field->property("text").toString(), QString());
    QVERIFY(!panelButton(QStringLiteral("Save"))->isEnabled());
    type(typed);
    QCOMPARE(field->property("text").toString(), typed);
    QVERIFY(panelButton(QStringLiteral("Save"))->isEnabled());
    saveScreenshot(shot + QStringLiteral("3-typed"), Grab::window);
    QVERIFY(m_answers.isEmpty());

    clickPanelButton(QStringLiteral("Save"));
    QTRY_COMPARE(m_answers.size(), 1);
    QCOMPARE(m_answers.first().kind, FileSelector::Answer::Kind::chosen);
    QCOMPARE(m_answers.first().path, QDir(accounts).filePath(saved));
    QTRY_VERIFY(!panelItem(QStringLiteral("fileNameTextField")));
}

void TestWindowX11::openPanelLeavesTheTitleBarUsable()
{
    QTemporaryDir photos;
    for (const char *name : {"IMG_0001.JPG", "receipt-coffee.png"}) {
        QFile file(photos.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    auto *selector = m_main->services().find<FileSelector>();
    const FileSelector::FileType images {QStringLiteral("Images"), {QStringLiteral("png"), QStringLiteral("JPG")}};
    const auto record = [this](const FileSelector::Answer &answer) { m_answers.append(answer); };
    m_answers.clear();
    selector->openFile(images, photos.path(), record);

    QTRY_VERIFY(panelItem(QStringLiteral("fileDialogDelegate1")));
    saveScreenshot(QStringLiteral("file-panel-open"));
    useTheTitleBar(QStringLiteral("file-panel-open-maximised"));
    QVERIFY(m_answers.isEmpty());

    // Escape cancels the panel.
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(m_answers.size(), 1);
    QCOMPARE(m_answers.first().kind, FileSelector::Answer::Kind::cancelled);
    QTRY_VERIFY(!panelItem(QStringLiteral("fileDialogListView")));

    // A file picked in the list and opened.
    selector->openFile(images, photos.path(), record);
    QTRY_VERIFY(panelRow(QStringLiteral("receipt-coffee.png")));
    const QPointer<QQuickItem> photo = panelRow(QStringLiteral("receipt-coffee.png"));
    QTest::mouseClick(
        m_window, Qt::LeftButton, {}, photo->mapToScene(QPointF(photo->width() / 2, photo->height() / 2)).toPoint());
    QTRY_VERIFY(photo && photo->property("highlighted").toBool());
    clickPanelButton(QStringLiteral("Open"));
    QTRY_COMPARE(m_answers.size(), 2);
    QCOMPARE(m_answers.last().kind, FileSelector::Answer::Kind::chosen);
    QCOMPARE(m_answers.last().path, photos.filePath(QStringLiteral("receipt-coffee.png")));
}

void TestWindowX11::closeButtonClosesTheLastWindow()
{
    QQuickItem *button = find("closeButton");
    const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    // The application's loop ends by itself once the last window is closed.
    QTimer::singleShot(0, m_window, [this, centre] { QTest::mouseClick(m_window, Qt::LeftButton, {}, centre); });
    QTimer::singleShot(10000, qGuiApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!m_window->isVisible());
}

void TestWindowX11::cleanupTestCase()
{
    m_main.reset();
}

QTEST_MAIN(TestWindowX11)
#include "test_window_x11.moc"
