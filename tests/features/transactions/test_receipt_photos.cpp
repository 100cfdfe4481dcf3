/*
 * Drives the receipt photo pick in a real QML scene and checks the zoom arithmetic of the photo
 * viewer. A scripted file selector takes the place of the system's panel: with an answer set it
 * replies at once, without one it holds the request until answer() is called. The pick tests
 * follow a file from disk to JPEG bytes, or to the message in a bar. Engine, window and the
 * hand-moved clock last for the whole run, while scene, selector, panels and context are new for
 * each test. The viewer tests work on ImageZoom and ReceiptImageView directly and do not use the
 * scene.
 */
#include "base/system_clock.h"
#include "context/app_context.h"
#include "features/transactions/receipt_photos.h"
#include "features/transactions/receipt_viewer.h"
#include "main.h"
#include "support/await_task.h"
#include "support/manual_animation_driver.h"
#include "support/scripted_file_selector.h"
#include "ui/navigation/file_panels.h"
#include "ui/navigation/navigator.h"
#include "ui/widgets/message_bar_host.h"
#include "ui/window/window_end.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace tallyn;

namespace {

// The interface as the root lays it out: the navigator with a first route
// that holds a plain screen, and a second screen that declares its own
// message bar. The test gives it its run context.
const char *const interfaceSource = R"(
import QtQuick
import Tallyn

AppNavigator {
    property QtObject appContext
    width: 700
    height: 500
    function setDark(dark) { Theme.mode = dark ? Theme.Dark : Theme.Light }
    Rectangle {
        objectName: "screen"
        anchors.fill: parent
        color: Theme.pageBackground
    }
    Item {
        objectName: "barScreen"
        anchors.fill: parent
        Item { objectName: "barButton" }
        MessageBar { objectName: "ownBar"; anchors.fill: parent }
    }
}
)";

using Kind = FileSelector::Answer::Kind;

// Returns the picture and writes the detected format to *format, which must not be null. The
// decoded size alone would not show that a PNG had become a JPEG.
QImage decode(const QByteArray &bytes, QByteArray *format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    *format = reader.format();
    return reader.read();
}

// The outer optional tells whether the pick has ended, the inner one whether it gave a photo. A
// QCoro task starts at once and runs on when the returned task is dropped, so a test can act while
// the pick waits. The variable behind photo has to outlive the coroutine, which writes to it at
// the end.
QCoro::Task<> collectPick(std::optional<std::optional<QByteArray>> *photo, QQuickItem *context, FilePanels &panels)
{
    *photo = co_await pickReceiptPhoto(context, panels);
}

} // namespace

class TestReceiptPhotos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every animation, and the bar's display time, runs on this clock.
        m_clock = std::make_unique<test::ManualAnimationDriver>();
        m_engine = std::make_unique<QQmlEngine>();
        prepareEngine(*m_engine);
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(700, 500);
        m_window->show();
        // If the window never appears, initTestCase() fails here and Qt Test runs none of the test
        // functions.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QVERIFY(m_folder.isValid());
    }

    void init()
    {
        QQmlComponent component(m_engine.get());
        // The URL names no real file. It serves as the base for the inline source and as the file
        // name in QML error messages.
        component.setData(interfaceSource, QUrl(QStringLiteral("file:///interface.qml")));
        m_root = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(m_root, qPrintable(component.errorString()));
        // This sets only the visual parent. The window does not own the scene, so cleanup() has to
        // delete it.
        m_root->setParentItem(m_window->contentItem());
        // Sets the theme for each new scene, so that no test starts dark after the screenshot
        // test, which ends in dark mode.
        QVERIFY(QMetaObject::invokeMethod(m_root, "setDark", Q_ARG(QVariant, false)));
        m_selector = std::make_unique<test::ScriptedFileSelector>();
        m_panels = std::make_unique<FilePanels>(*m_selector);
        // Selector, panels and context are each built from the one before. The context gets a
        // plain pointer to the panels, which m_panels goes on owning, so the panels must not be
        // replaced while the context is in use.
        m_context = std::make_unique<AppContext>(m_systemClock, AppContextParts {.filePanels = m_panels.get()});
        m_root->setProperty("appContext", QVariant::fromValue<QObject *>(m_context.get()));
    }

    void cleanup()
    {
        // The scene goes first because its appContext property points at the context. The rest
        // follows in the reverse order of init().
        delete m_root;
        m_context.reset();
        m_panels.reset();
        m_selector.reset();
    }

    void cleanupTestCase()
    {
        // Taken down in the reverse order of initTestCase(): the window, then the engine, then the
        // clock that the animations ran on.
        QVERIFY(endWindow(m_window));
        m_engine.reset();
        m_clock.reset();
    }

    void theOpenPanelOffersTheReadableImagesInBothCases()
    {
        const FileSelector::FileType type = photoFileType();
        QCOMPARE(type.label, QStringLiteral("Images"));
        // Both spellings are needed because a case-sensitive file filter would hide IMG_0001.PNG
        // if only "png" were offered.
        for (const char *extension : {"jpg", "JPG", "jpeg", "JPEG", "png", "PNG", "gif"})
            QVERIFY2(type.extensions.contains(QLatin1String(extension)), extension);
        QVERIFY(!type.extensions.contains(QStringLiteral("txt")));
        QVERIFY(QDir(photoStartFolder()).exists());

        // Cancelling ends the pick at once; this test only needs the request that the selector
        // recorded.
        m_selector->setAnswer(FileSelector::Answer {Kind::cancelled, {}});
        test::await(pickReceiptPhoto(item("screen"), *m_panels));
        QCOMPARE(m_selector->requests().size(), 1);
        const test::ScriptedFileSelector::Request request = m_selector->requests().first();
        QVERIFY(!request.save);
        QCOMPARE(request.type.label, type.label);
        QCOMPARE(request.type.extensions, type.extensions);
        QCOMPARE(request.folder, photoStartFolder());
    }

    void pickedImageBecomesReceiptBytes()
    {
        // 3200 by 2400 is halved to reach the limit of 1600, which gives 1600 by 1200. The source
        // is a PNG, so the JPEG format below shows that the file was converted and not just read.
        const QString path = writeImage(QStringLiteral("IMG_0001.PNG"), QSize(3200, 2400));
        m_selector->setAnswer(FileSelector::Answer {Kind::chosen, path});
        const std::optional<QByteArray> photo = test::await(pickReceiptPhoto(item("screen"), *m_panels));
        QVERIFY(photo);
        QByteArray format;
        QCOMPARE(decode(*photo, &format).size(), QSize(1600, 1200));
        QCOMPARE(format, QByteArray("jpeg"));
        QVERIFY(!interfaceBar());
    }

    void unusablePhotoShowsTheMessageForFourSeconds_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("file");
        // Each row fails in another way: a file that holds plain text, a path without a file, a
        // folder whose name ends like a photo, and a panel that reports failure and gives no path.
        QTest::newRow("not an image") << int(Kind::chosen) << QStringLiteral("notes.png");
        QTest::newRow("missing file") << int(Kind::chosen) << QStringLiteral("gone.jpg");
        QTest::newRow("a folder") << int(Kind::chosen) << QStringLiteral("folder.jpg");
        QTest::newRow("panel failed") << int(Kind::failed) << QString();
    }

    void unusablePhotoShowsTheMessageForFourSeconds()
    {
        QFETCH(int, answer);
        QFETCH(QString, file);
        writeText(QStringLiteral("notes.png"), "shopping list");
        // m_folder lasts for the whole run, so from the second row on the folder is already there
        // and mkdir() returns false. That result does not matter here.
        QDir(m_folder.path()).mkdir(QStringLiteral("folder.jpg"));

        // Only the failed panel has an empty file name. It has to send an empty path, and
        // filePath() would make a path even from an empty name.
        m_selector->setAnswer(
            FileSelector::Answer {Kind(answer), file.isEmpty() ? QString() : m_folder.filePath(file)});
        const std::optional<QByteArray> photo = test::await(pickReceiptPhoto(item("screen"), *m_panels));
        QVERIFY(!photo);

        // The standard bar of the interface, above every layer.
        QQuickItem *bar = interfaceBar();
        QVERIFY(bar);
        QCOMPARE(bar->parentItem()->objectName(), QStringLiteral("toastLayer"));
        auto *host = bar->property("host").value<MessageBarHost *>();
        QVERIFY(host->isShown());
        QCOMPARE(host->message(), QStringLiteral("Could not open that photo."));
        QVERIFY(!host->hasAction());
        QCOMPARE(bar->findChild<QQuickItem *>(QStringLiteral("messageText"))->property("text").toString(),
            QStringLiteral("Could not open that photo."));
        // 3990 ms is just short of four seconds and 3990 + 20 = 4010 ms just past them, so the
        // display time is fixed to within 20 ms without any real waiting.
        m_clock->advanceMs(3990);
        QVERIFY(host->isShown());
        m_clock->advanceMs(20);
        QVERIFY(!host->isShown());
    }

    void aSecondFailureReusesTheBar()
    {
        m_selector->setAnswer(FileSelector::Answer {Kind::failed, {}});
        for (int i = 0; i < 2; ++i)
            test::await(pickReceiptPhoto(item("screen"), *m_panels));
        // Counts the bars among the children of the layer, because interfaceBar() returns a single
        // match and would not reveal a second one.
        int bars = 0;
        for (QQuickItem *child : interfaceBar()->parentItem()->childItems())
            bars += child->objectName() == u"tallynMessageBar";
        QCOMPARE(bars, 1);
    }

    void cancelGivesNothingAndShowsNothing()
    {
        m_selector->setAnswer(FileSelector::Answer {Kind::cancelled, {}});
        const std::optional<QByteArray> photo = test::await(pickReceiptPhoto(item("screen"), *m_panels));
        QVERIFY(!photo);
        // The shared bar must not even be in the scene. The screen's own bar is there from the
        // start, so for that one only isShown() can tell.
        QVERIFY(!interfaceBar());
        QVERIFY(!ownBar()->isShown());
    }

    void aScreenWithItsOwnBarShowsTheMessageThere()
    {
        m_selector->setAnswer(FileSelector::Answer {Kind::failed, {}});
        // barButton lies beside ownBar inside barScreen, so the bar has to be found from the
        // surroundings of the context item and not among its children.
        test::await(pickReceiptPhoto(item("barButton"), *m_panels));
        QVERIFY(ownBar()->isShown());
        QCOMPARE(ownBar()->message(), QStringLiteral("Could not open that photo."));
        QVERIFY(!interfaceBar());
    }

    void screenshotsOfTheMessageBar()
    {
        const QString folder = qEnvironmentVariable("TALLYN_ARTIFACT_DIR");
        // With an empty folder the paths below would start at the root of the file system, so a
        // missing variable fails the test before anything is saved.
        QVERIFY(!folder.isEmpty());
        m_selector->setAnswer(FileSelector::Answer {Kind::failed, {}});
        for (const bool dark : {false, true}) {
            QVERIFY(QMetaObject::invokeMethod(m_root, "setDark", Q_ARG(QVariant, dark)));
            test::await(pickReceiptPhoto(item("screen"), *m_panels));
            // One second lies well within the four seconds of display time, so the bar is still up
            // when the window is grabbed.
            m_clock->advanceMs(1000);
            const QImage shot = m_window->grabWindow();
            QVERIFY(shot.save(
                folder + QLatin1String(dark ? "/photo-message-bar-dark.png" : "/photo-message-bar-light.png")));
        }
    }

    void screenGoneMeanwhileShowsNothing_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("screen destroyed") << true;
        QTest::newRow("sheet closed, not yet destroyed") << false;
    }

    void screenGoneMeanwhileShowsNothing()
    {
        QFETCH(bool, destroyed);
        const QString path = writeText(QStringLiteral("notes.jpg"), "not a photo");
        QQmlComponent sheet(m_engine.get());
        sheet.setData("import QtQuick\nItem { width: 300; height: 200 }\n", QUrl());
        Navigator *navigator = Navigator::of(item("screen"));
        // Weak pointers, because the sheet's item is deleted in one row and closing may remove
        // both in the other.
        QPointer<NavigationHandle> handle = navigator->openSheet(&sheet);
        QVERIFY(handle);
        QPointer<QQuickItem> form = handle->item();

        std::optional<std::optional<QByteArray>> photo;
        // No answer is set, so the selector holds the request and the pick stays suspended. Its
        // end can be seen only in photo.
        collectPick(&photo, form, *m_panels);
        QCOMPARE(m_selector->held(), 1);
        // The user closes the form while the panel is open.
        if (destroyed)
            delete form.data();
        else
            handle->close();
        // The chosen file is not a photo. With the screen still open this would bring up the
        // message, so the missing bar below shows that the pick noticed the closed form.
        QVERIFY(m_selector->answer({Kind::chosen, path}));
        QTRY_VERIFY(photo);
        QVERIFY(!*photo);
        QVERIFY(!interfaceBar());
    }

    void qmlPickHandsOverTheBytesOnceAndGoes()
    {
        // The panel answers at once, before QML could connect to the pick.
        const QString path = writeImage(QStringLiteral("receipt.png"), QSize(300, 500));
        m_selector->setAnswer(FileSelector::Answer {Kind::chosen, path});
        // The answer is ready before the call, yet finished may be emitted only after pick() has
        // returned: the spy connects later and still has to see it.
        QPointer<ReceiptPhotoPick> pick = ReceiptPhotoUtil::pick(item("screen"));
        QVERIFY(pick);
        QSignalSpy finished(pick.data(), &ReceiptPhotoPick::finished);
        QTRY_COMPARE(finished.count(), 1);
        QByteArray format;
        QCOMPARE(decode(finished.first().first().toByteArray(), &format).size(), QSize(300, 500));
        // The pick object goes away by itself after finished. The spy outlives it, so the count
        // can be read once more to rule out a second signal.
        QTRY_VERIFY(pick.isNull());
        QCOMPARE(finished.count(), 1);

        // Cancelled: undefined.
        m_selector->setAnswer(std::nullopt);
        pick = ReceiptPhotoUtil::pick(item("screen"));
        QSignalSpy cancelled(pick.data(), &ReceiptPhotoPick::finished);
        QVERIFY(m_selector->answer({Kind::cancelled, {}}));
        QTRY_COMPARE(cancelled.count(), 1);
        QVERIFY(!cancelled.first().first().isValid());
        QVERIFY(!interfaceBar());
    }

    void qmlPickGoesWithItsContext()
    {
        QPointer<ReceiptPhotoPick> pick = ReceiptPhotoUtil::pick(item("screen"));
        QCOMPARE(m_selector->held(), 1);
        delete item("screen");
        // The pick has to be gone as soon as the delete returns, with no turn of the event loop in
        // between.
        QVERIFY(pick.isNull());
        // The late answer is still taken by the selector. The short wait gives any queued work the
        // chance to bring up a bar before its absence is checked.
        QVERIFY(m_selector->answer({Kind::failed, {}}));
        QTest::qWait(10);
        QVERIFY(!interfaceBar());
    }

    void qmlPickOutsideAnyRunContextFails()
    {
        m_root->setProperty("appContext", QVariant::fromValue<QObject *>(nullptr));
        // Has to come before the call that warns. Qt Test also fails the test if the announced
        // warning never appears.
        QTest::ignoreMessage(QtWarningMsg, "tallyn: a photo pick was started without the file panels");
        QPointer<ReceiptPhotoPick> pick = ReceiptPhotoUtil::pick(item("screen"));
        QSignalSpy finished(pick.data(), &ReceiptPhotoPick::finished);
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(!finished.first().first().isValid());
        // The bar belongs to the scene and not to the run context, so the message can be shown
        // even though no panels were found.
        QVERIFY(interfaceBar());
    }

    void fittedWholeAndCentred_data()
    {
        QTest::addColumn<QSizeF>("image");
        QTest::addColumn<QRectF>("shown");
        // The scale is the smaller of 800 / width and 600 / height. For 1600 by 800 that is 0.5,
        // so 800 by 400 is shown with (600 - 400) / 2 = 100 above it. For 1000 by 2000 it is 0.3,
        // so 300 by 600 is shown with (800 - 300) / 2 = 250 on the left.
        QTest::newRow("wide") << QSizeF(1600, 800) << QRectF(0, 100, 800, 400);
        QTest::newRow("tall") << QSizeF(1000, 2000) << QRectF(250, 0, 300, 600);
        QTest::newRow("small, fitted up") << QSizeF(100, 50) << QRectF(0, 100, 800, 400);
        QTest::newRow("same proportions") << QSizeF(1600, 1200) << QRectF(0, 0, 800, 600);
    }

    void fittedWholeAndCentred()
    {
        QFETCH(QSizeF, image);
        QFETCH(QRectF, shown);
        ImageZoom zoom;
        // The image size is set before the viewport here and after it in the other ImageZoom
        // tests; both orders have to lead to the fitted picture.
        zoom.setImageSize(image);
        zoom.setViewport({800, 600});
        QCOMPARE(zoom.imageRect(), shown);
        QCOMPARE(zoom.zoom(), 1.0);
        QVERIFY(!zoom.isZoomed());
    }

    void zoomStaysWithinItsBoundsAroundTheAnchor()
    {
        ImageZoom zoom;
        zoom.setViewport({800, 600});
        zoom.setImageSize({1600, 800});
        // The point under the centre stays there.
        zoom.zoomAt(2, {400, 300});
        // The fitted picture is 800 by 400 at (0, 100), so the anchor lies at its centre. Doubled,
        // the left edge moves to 400 - 2 * 400 = -400 and the top to 300 - 2 * 200 = -100.
        QCOMPARE(zoom.imageRect(), QRectF(-400, -100, 1600, 800));
        QVERIFY(zoom.isZoomed());
        // A corner anchor would pull the picture off the view: the bounds win.
        zoom.zoomAt(1.5, {0, 0});
        // The factor applies to the current zoom, not to the fitted size: 2 * 1.5 = 3. The picture
        // is then 2400 by 1200, larger than the view both ways, and must leave no gap.
        QCOMPARE(zoom.zoom(), 3.0);
        QVERIFY(zoom.imageRect().contains(QRectF(0, 0, 800, 600)));

        // 120 is one notch of a common mouse wheel. The loops turn further than the limits allow,
        // so they also check that extra notches at either end have no effect.
        for (int i = 0; i < 20; ++i)
            zoom.wheelAt(120, {100, 100});
        QCOMPARE(zoom.zoom(), ImageZoom::maxZoom);
        for (int i = 0; i < 40; ++i)
            zoom.wheelAt(-120, {700, 500});
        QCOMPARE(zoom.zoom(), 1.0);
        QVERIFY(!zoom.isZoomed());
        // At zoom 1 the picture is back in its centred place, although the wheel was last turned
        // around a different point than before.
        QCOMPARE(zoom.imageRect(), QRectF(0, 100, 800, 400));
    }

    void panIsClampedToTheView()
    {
        ImageZoom zoom;
        zoom.setViewport({800, 600});
        zoom.setImageSize({1600, 800});
        // Not zoomed: the picture stays put.
        zoom.panBy({150, -80});
        QCOMPARE(zoom.imageRect(), QRectF(0, 100, 800, 400));

        zoom.zoomAt(2, {400, 300});
        zoom.panBy({-120, 40});
        // -400 - 120 = -520 and -100 + 40 = -60. The picture is 1600 by 800, so its left edge may
        // lie between 800 - 1600 = -800 and 0, and its top between 600 - 800 = -200 and 0. The two
        // huge pans below stop at exactly these limits.
        QCOMPARE(zoom.imageRect().topLeft(), QPointF(-520, -60));
        zoom.panBy({10000, 10000});
        QCOMPARE(zoom.imageRect().topLeft(), QPointF(0, 0));
        zoom.panBy({-10000, -10000});
        QCOMPARE(zoom.imageRect().topLeft(), QPointF(-800, -200));

        // A smaller view keeps the zoom and the bounds.
        zoom.setViewport({400, 300});
        QCOMPARE(zoom.zoom(), 2.0);
        // The fitted size is now 400 by 200, and zoom 2 makes it 800 by 400. The old corner (-800,
        // -200) would leave the view uncovered, so it moves to the new limits 400 - 800 = -400 and
        // 300 - 400 = -100.
        QCOMPARE(zoom.imageRect(), QRectF(-400, -100, 800, 400));
    }

    void doubleClickTogglesBetweenFitAndZoom()
    {
        ImageZoom zoom;
        zoom.setViewport({800, 600});
        zoom.setImageSize({1600, 1200});
        zoom.toggleAt({400, 300});
        QCOMPARE(zoom.zoom(), ImageZoom::doubleClickZoom);
        // The width grows from 800 to 2000, a factor of 2.5. Around (400, 300) the left edge lands
        // at 400 - 2.5 * 400 = -600 and the top at 300 - 2.5 * 300 = -450.
        QCOMPARE(zoom.imageRect(), QRectF(-600, -450, 2000, 1500));
        zoom.toggleAt({10, 10});
        QCOMPARE(zoom.zoom(), 1.0);
        QCOMPARE(zoom.imageRect(), QRectF(0, 0, 800, 600));
    }

    void pinchZoomsFromItsStartWithinBounds()
    {
        ReceiptImageView view;
        view.setSize({800, 600});
        view.setBytes(encodedImage(QSize(1600, 1200), "png"));
        QVERIFY(view.isDecoded());
        QCOMPARE(view.imageRect(), QRectF(0, 0, 800, 600));
        QSignalSpy changes(&view, &ReceiptImageView::viewChanged);

        // beginPinch() keeps the zoom of that moment, and pinchTo() takes the scale since then,
        // not since the last call. That is why 1.5 followed by 3 gives a zoom of 3 and not 4.5.
        view.beginPinch();
        view.pinchTo(1.5, 400, 300);
        view.pinchTo(3, 400, 300);
        QCOMPARE(view.zoom(), 3.0);
        view.pinchTo(10, 400, 300);
        QCOMPARE(view.zoom(), ImageZoom::maxZoom);
        view.beginPinch();
        view.pinchTo(0.5, 400, 300);
        // The new pinch starts from the maximum reached above, and half of that is 2. A scale of
        // 0.1 would fall below the fitted size, so the zoom stops at 1.
        QCOMPARE(view.zoom(), 2.0);
        view.pinchTo(0.1, 400, 300);
        QCOMPARE(view.zoom(), 1.0);
        QCOMPARE(view.imageRect(), QRectF(0, 0, 800, 600));
        // The zoom took five new values above: 1.5, 3, the maximum, 2 and 1. Only a lower bound is
        // asked for.
        QVERIFY(changes.count() >= 4);

        // A drag pans by how far the pointer moved.
        view.toggleAt(400, 300);
        const QPointF before = view.imageRect().topLeft();
        view.beginPan(300, 300);
        view.panTo(320, 290);
        view.panTo(330, 280);
        // The steps are 20 and then 10 to the right, 30 in all, and twice 10 upwards. Each step
        // has to be measured from the last pointer position; measuring both from the start would
        // give 20 + 30 = 50.
        QCOMPARE(view.imageRect().topLeft(), before + QPointF(30, -20));
    }

    void undecodableBytesShowNothing()
    {
        ReceiptImageView view;
        view.setSize({800, 600});
        view.setBytes(QByteArray("not a photo"));
        QVERIFY(!view.isDecoded());
        QVERIFY(view.imageRect().isEmpty());
        // A double click without a picture has nothing to zoom and must not produce a rectangle.
        view.toggleAt(400, 300);
        QVERIFY(view.imageRect().isEmpty());
    }

private:
    // Looks the item up in the current scene on each call, since init() replaces the scene for
    // every test. The result is null if no item has that name.
    QQuickItem *item(const char *name) const { return m_root->findChild<QQuickItem *>(QLatin1String(name)); }

    QQuickItem *interfaceBar() const { return m_root->findChild<QQuickItem *>(QStringLiteral("tallynMessageBar")); }

    MessageBarHost *ownBar() const { return item("ownBar")->property("host").value<MessageBarHost *>(); }

    static QByteArray encodedImage(QSize size, const char *format)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(0xf0, 0xe6, 0xd2));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }

    QString writeImage(const QString &name, QSize size) { return writeText(name, encodedImage(size, "png")); }

    // Replaces a file of the same name, so tests and rows can reuse names in the shared folder. A
    // short write counts as a failure too, and qFatal() ends the whole run, because QVERIFY cannot
    // be used in a function that returns a value. The file is closed on return, so its content is
    // complete when the pick opens it.
    QString writeText(const QString &name, const QByteArray &content)
    {
        const QString path = m_folder.filePath(name);
        QFile::remove(path);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    QTemporaryDir m_folder;
    std::unique_ptr<test::ScriptedFileSelector> m_selector;
    std::unique_ptr<FilePanels> m_panels;
    SystemClock m_systemClock;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<test::ManualAnimationDriver> m_clock;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem *m_root = nullptr;
};

QTEST_MAIN(TestReceiptPhotos)

#include "test_receipt_photos.moc"
