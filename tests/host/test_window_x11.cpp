#include "app_delegate.h"
#include "main_window.h"
#include "platform/file_selector.h"
#include "platform/linux/linux_file_selector.h"
#include "platform/method_channel.h"
#include "single_instance.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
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
    void clickPanelButton(const QString &label);

    // What the panels answered; a member, so a panel left open when a test
    // fails answers here when the window goes.
    QList<FileSelector::Answer> m_answers;
    void saveScreenshot(const QString &name);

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

void TestWindowX11::saveScreenshot(const QString &name)
{
    QTest::qWait(200);
    const QString folder = QDir::current().filePath(QStringLiteral("screenshots"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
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

void TestWindowX11::clickPanelButton(const QString &label)
{
    QQuickItem *button = nullptr;
    QList<QQuickItem *> items {m_window->contentItem()};
    while (!items.isEmpty() && !button) {
        QQuickItem *item = items.takeFirst();
        if (item->isVisible() && item->inherits("QQuickAbstractButton") && item->property("text").toString() == label)
            button = item;
        items.append(item->childItems());
    }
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
