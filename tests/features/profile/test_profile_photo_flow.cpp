/*
 * Drives the profile photo flow the way a user would, in a shown window and, once signed in,
 * against a local account server. init builds a fresh rig and QML root for each test and cleanup
 * takes them down, while the window and the engine are shared. A test starts the flow with
 * runFlow, which comes back at the first wait; press then works the controls by object name, and
 * finished lets events run until the flow ends. The outcome is read from the session, the
 * navigator and the toast.
 */
#include "base/network/api_exception.h"
#include "features/profile/avatar_preset.h"
#include "features/profile/profile_photo.h"
#include "features/transactions/receipt_photos.h"
#include "main.h"
#include "support/await_task.h"
#include "support/context_rig.h"
#include "ui/navigation/navigator.h"
#include "ui/widgets/toast.h"
#include "ui/window/window_end.h"

#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace tallyn;

namespace {

// The interface as the root lays it out: the navigator over one screen, the
// run context held by the root.
const char *const interfaceSource = R"(
import QtQuick
import Tallyn

Item {
    id: root
    width: 960
    height: 640
    property AppContext appContext
    AppNavigator {
        anchors.fill: parent
        filePanels: root.appContext ? root.appContext.filePanels : null
        Rectangle {
            objectName: "screen"
            anchors.fill: parent
            color: Theme.pageBackground
        }
    }
}
)";

using Kind = FileSelector::Answer::Kind;

QImage decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).read();
}

// A photo whose middle is orange and whose edges are teal.
QByteArray photoFile()
{
    // Orange covers 300 to 600 across and 150 to 450 down, so its centre is also the photo's,
    // (450, 300). PNG keeps both colours exact.
    QImage photo(900, 600, QImage::Format_RGB32);
    photo.fill(QColor(0x0F, 0x76, 0x6E));
    QPainter painter(&photo);
    painter.fillRect(300, 150, 300, 300, QColor(0xF9, 0x73, 0x16));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    return bytes;
}

// A QCoro task starts running at the call and goes on after its Task object is dropped, so the
// callers need not keep it. `done` is set only when the sheet's flow returns without throwing, and
// the bool must outlive the flow.
QCoro::Task<> runFlow(bool *done, QQuickItem *screen, AuthStore *session)
{
    co_await showProfilePhotoSheet(screen, session);
    *done = true;
}

// Runs the event loop as the program's own loop runs it until the flow has
// ended. QTest's waits send deferred deletions ahead of the events queued
// before them, so a route closed inside one could be deleted before the queued
// call that resumes the flow awaiting it.
bool finished(const bool &done, int timeoutMs)
{
    QEventLoop loop;
    QTimer poll;
    // The flag is a plain bool with no signal, so a timer looks at it every 20 ms.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done)
            loop.quit();
    });
    // `loop` is the context, so a timeout that comes after the return is dropped with it. On a
    // timeout the flag is still false and the caller's QVERIFY fails.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(20);
    if (!done)
        loop.exec();
    return done;
}

// No photo and an empty one look alike here: both give an empty array.
QByteArray avatarBytesOf(const AuthStore &session)
{
    return session.avatarBytes().value_or(QByteArray());
}

} // namespace

// The profile photo flow from the sheet to the session, against the local
// account server: a preset, a photo from a file through the crop page, and
// removing the photo; every way out that changes nothing; failures as
// toasts.
class TestProfilePhotoFlow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_engine = std::make_unique<QQmlEngine>();
        prepareEngine(*m_engine);
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(960, 640);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QVERIFY(m_folder.isValid());
    }

    void init()
    {
        m_rig = std::make_unique<test::ContextRig>();
        QQmlComponent component(m_engine.get());
        component.setData(interfaceSource, QUrl(QStringLiteral("file:///interface.qml")));
        m_root = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(m_root, qPrintable(component.errorString()));
        // Set after creation, so the filePanels binding starts as null and follows once the
        // context is there.
        m_root->setProperty("appContext", QVariant::fromValue<QObject *>(&m_rig->context()));
        // This sets the visual parent only. The object stays owned by the test, which is why
        // cleanup deletes it.
        m_root->setParentItem(m_window->contentItem());
        m_screen = m_root->findChild<QQuickItem *>(QStringLiteral("screen"));
        QVERIFY(m_screen);
        // Each test starts with no toast shown or waiting, so the next one
        // appears at once.
        m_toasts = ToastController::forWindow(m_window.get());
        m_toasts->hide();
        QTRY_VERIFY(!m_toasts->isShown() && !m_toasts->isLeaving());
        // A serial that is still the same at the end shows that no toast came up in between, even
        // one that has already gone.
        m_toastsBefore = m_toasts->serial();
    }

    void cleanup()
    {
        // The root goes first, with what it has queued for deletion, because it refers to the
        // rig's context.
        delete m_root;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_rig.reset();
    }

    void cleanupTestCase()
    {
        // The window goes before the engine whose items it showed.
        QVERIFY(endWindow(m_window));
        m_engine.reset();
    }

    void aPresetBecomesThePhotoAtTheServer()
    {
        signIn(QStringLiteral("preset@example.com"));
        AuthStore &session = m_rig->program->auth;
        QVERIFY(!session.avatarBytes());

        bool done = false;
        runFlow(&done, m_screen, &session);
        // Without a photo there is nothing to remove, so the sheet must not offer it.
        QVERIFY(!shown("removePhoto"));
        press("chooseAvatar");
        press("avatar_paw");
        press("useAvatar");
        QVERIFY(finished(done, 15000));

        QVERIFY(session.user()->avatarUpdatedAt);
        const QImage picture = decode(avatarBytesOf(session));
        QCOMPARE(picture.size(), QSize(512, 512));
        // The bytes must be equal, not only the picture, so rendering has to be repeatable and
        // nothing on the way may encode it again.
        QCOMPARE(avatarBytesOf(session), AvatarPreset::find(QStringLiteral("paw"))->render());
        QCOMPARE(m_toasts->message(), QStringLiteral("Avatar updated"));
        QCOMPARE(m_toasts->kindName(), QStringLiteral("success"));
        QCOMPARE(navigator()->sheetCount(), 0);

        // The server keeps it: a fresh look at the profile brings it back.
        test::await(session.refreshProfile());
        QCOMPARE(decode(avatarBytesOf(session)).size(), QSize(512, 512));
    }

    void aPhotoFromAFileIsCroppedAndBecomesThePhoto()
    {
        signIn(QStringLiteral("gallery@example.com"));
        AuthStore &session = m_rig->program->auth;
        const QString path = m_folder.filePath(QStringLiteral("beach.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(photoFile());
        file.close();
        // Set before the flow opens the panel, so the request is answered without a wait.
        m_rig->fileSelector.setAnswer(FileSelector::Answer {Kind::chosen, path});

        bool done = false;
        runFlow(&done, m_screen, &session);
        press("choosePhoto");
        // The crop page is a route, not a sheet, so it counts in the depth.
        QTRY_COMPARE(navigator()->depth(), 1);
        QCOMPARE(m_rig->fileSelector.requests().size(), 1);
        const auto request = m_rig->fileSelector.requests().first();
        QVERIFY(!request.save);
        QCOMPARE(request.type.extensions, photoFileType().extensions);
        QCOMPARE(request.folder, photoStartFolder());

        QQuickItem *crop = item("cropArea");
        QVERIFY(crop);
        // The photo is not there as soon as the page is, so pressing usePhoto has to wait until it
        // is ready.
        QTRY_VERIFY(crop->property("ready").toBool());
        QCOMPARE(crop->property("imageSize").toSizeF(), QSizeF(900, 600));
        press("usePhoto");
        QVERIFY(finished(done, 15000));

        QCOMPARE(navigator()->depth(), 0);
        const QImage picture = decode(avatarBytesOf(session));
        QCOMPARE(picture.size(), QSize(512, 512));
        // At zoom 1 the square spans the photo's height around its middle:
        // orange in the centre, teal at the sides.
        const QColor centre = picture.pixelColor(256, 256);
        QVERIFY2(centre.red() > 230 && centre.blue() < 50, qPrintable(centre.name()));
        // The square spans 150 to 750 across the photo, at 600 / 512 photo pixels per output
        // pixel. Output x 256 is photo x 450, in the orange, and 10 is about 162, left of where
        // the orange starts at 300.
        const QColor side = picture.pixelColor(10, 256);
        QVERIFY2(side.green() > 100 && side.red() < 40, qPrintable(side.name()));
        QVERIFY(session.user()->avatarUpdatedAt);
        QCOMPARE(m_toasts->message(), QStringLiteral("Profile photo updated"));
    }

    void removingThePhotoClearsItWithoutAToast()
    {
        signIn(QStringLiteral("remove@example.com"));
        AuthStore &session = m_rig->program->auth;
        // The photo is set through the session itself, so that the sheet has one to remove.
        test::await(session.setAvatar(AvatarPreset::all().first().render()));
        QVERIFY(session.avatarBytes());

        bool done = false;
        runFlow(&done, m_screen, &session);
        press("removePhoto");
        QVERIFY(finished(done, 15000));
        QVERIFY(!session.avatarBytes());
        QVERIFY(!session.user()->avatarUpdatedAt);
        QCOMPARE(m_toasts->serial(), m_toastsBefore);
    }

    // Dismissing the photo sheet, the picker, the open panel or the crop
    // page changes nothing and says nothing.
    void everyWayOutChangesNothing_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("photo sheet") << QStringLiteral("sheet");
        QTest::newRow("avatar picker") << QStringLiteral("picker");
        QTest::newRow("open panel") << QStringLiteral("panel");
        QTest::newRow("crop page") << QStringLiteral("crop");
        QTest::newRow("crop page by Escape") << QStringLiteral("escape");
    }

    void everyWayOutChangesNothing()
    {
        QFETCH(QString, step);
        signIn(QStringLiteral("leave-%1@example.com").arg(step));
        AuthStore &session = m_rig->program->auth;
        const QByteArray before = AvatarPreset::all().first().render();
        test::await(session.setAvatar(before));
        const std::optional<QString> stamp = session.user()->avatarUpdatedAt;
        const QString path = m_folder.filePath(QStringLiteral("leave.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(photoFile());
        file.close();
        // For the panel row no answer is set, so the selector holds the request until the test
        // cancels it below.
        if (step != u"panel")
            m_rig->fileSelector.setAnswer(FileSelector::Answer {Kind::chosen, path});
        // Made after the first setAvatar, so that only changes made by the flow are counted.
        QSignalSpy changes(&session, &AuthStore::changed);

        bool done = false;
        runFlow(&done, m_screen, &session);
        if (step == u"sheet") {
            navigator()->dismissTopSheet();
        } else if (step == u"picker") {
            press("chooseAvatar");
            // The photo sheet must be gone before the picker is dismissed, or the wrong one could
            // be on top.
            QTRY_COMPARE(navigator()->sheetCount(), 1);
            QTRY_VERIFY(shown("useAvatar"));
            navigator()->dismissTopSheet();
        } else if (step == u"panel") {
            press("choosePhoto");
            QTRY_COMPARE(m_rig->fileSelector.held(), 1);
            QVERIFY(m_rig->fileSelector.answer({Kind::cancelled, {}}));
        } else {
            press("choosePhoto");
            QTRY_COMPARE(navigator()->depth(), 1);
            QTRY_VERIFY(item("cropArea")->property("ready").toBool());
            if (step == u"crop") {
                press("cropCancel");
            } else {
                // Escape goes to the item with the focus, so the crop area takes it first.
                item("cropArea")->forceActiveFocus();
                QTest::keyClick(m_window.get(), Qt::Key_Escape);
            }
        }
        QVERIFY(finished(done, 15000));
        QCOMPARE(navigator()->depth(), 0);
        QCOMPARE(navigator()->sheetCount(), 0);
        QCOMPARE(avatarBytesOf(session), before);
        QCOMPARE(session.user()->avatarUpdatedAt, stamp);
        QCOMPARE(changes.size(), 0);
        QCOMPARE(m_toasts->serial(), m_toastsBefore);
    }

    void aServerFailureShowsItsMessage()
    {
        signIn(QStringLiteral("offline@example.com"));
        AuthStore &session = m_rig->program->auth;
        // Every answer about the photo breaks off in the middle.
        m_rig->relay.cutAnswersTo("/me/avatar");
        QString message;
        try {
            // The same request is made outside the flow first to learn the message it fails with;
            // the toast must then show that text word for word.
            test::await(session.setAvatar(AvatarPreset::all().first().render()));
        } catch (const ApiException &error) {
            message = error.message();
        }
        QVERIFY(!message.isEmpty());
        QVERIFY(!session.avatarBytes());

        bool done = false;
        runFlow(&done, m_screen, &session);
        press("chooseAvatar");
        press("useAvatar");
        QVERIFY(finished(done, 30000));
        QCOMPARE(m_toasts->message(), message);
        QCOMPARE(m_toasts->kindName(), QStringLiteral("error"));
        QVERIFY(!session.avatarBytes());
    }

    void aFileThatCannotBeOpenedSaysSo_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::newRow("missing file") << int(Kind::chosen) << QStringLiteral("missing.png");
        QTest::newRow("panel failed") << int(Kind::failed) << QString();
    }

    void aFileThatCannotBeOpenedSaysSo()
    {
        QFETCH(int, kind);
        QFETCH(QString, file);
        // There is no sign-in here: both rows fail before anything would be sent to the server.
        AuthStore &session = m_rig->program->auth;
        // Nothing in these tests writes missing.png, so the panel names a path that does not
        // exist.
        m_rig->fileSelector.setAnswer(
            FileSelector::Answer {Kind(kind), file.isEmpty() ? QString() : m_folder.filePath(file)});
        bool done = false;
        runFlow(&done, m_screen, &session);
        press("choosePhoto");
        QVERIFY(finished(done, 15000));
        QCOMPARE(navigator()->depth(), 0);
        QCOMPARE(m_toasts->message(), photoOpenFailedText());
        QCOMPARE(m_toasts->kindName(), QStringLiteral("error"));
    }

    // The crop page reports a file that is no picture itself; closing it
    // ends the flow quietly.
    void aFileThatIsNoPictureStopsOnTheCropPage()
    {
        AuthStore &session = m_rig->program->auth;
        const QString path = m_folder.filePath(QStringLiteral("notes.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("shopping: milk, bread");
        file.close();
        m_rig->fileSelector.setAnswer(FileSelector::Answer {Kind::chosen, path});
        bool done = false;
        runFlow(&done, m_screen, &session);
        press("choosePhoto");
        QTRY_COMPARE(navigator()->depth(), 1);
        QTRY_VERIFY(shown("cropFailed"));
        // With no picture decoded there is nothing to crop, so usePhoto stays disabled and
        // cancelling is the way out.
        QVERIFY(!item("cropArea")->property("ready").toBool());
        QVERIFY(!item("usePhoto")->isEnabled());
        press("cropCancel");
        QVERIFY(finished(done, 15000));
        QCOMPARE(m_toasts->serial(), m_toastsBefore);
    }

private:
    void signIn(const QString &email)
    {
        // The server has to run before the sign-in that talks to it.
        QVERIFY(m_rig->startServer());
        m_rig->program->signIn(email, true);
    }

    Navigator *navigator() const { return Navigator::of(m_screen); }

    // The newest shown item of that name in the window's visual tree (the
    // navigator's routes are items of its layers, not their QObject
    // children); null when none is shown.
    QQuickItem *item(const char *name) const
    {
        QList<QQuickItem *> items;
        collect(m_window->contentItem(), QLatin1String(name), items);
        // Items were collected parent first and siblings in order, so walking backwards meets the
        // latest added first. isVisible also turns false when a parent is hidden, which skips what
        // lies on a hidden page.
        for (auto it = items.crbegin(); it != items.crend(); ++it) {
            if ((*it)->isVisible())
                return *it;
        }
        return nullptr;
    }

    static void collect(QQuickItem *parent, QLatin1String name, QList<QQuickItem *> &items)
    {
        for (QQuickItem *child : parent->childItems()) {
            if (child->objectName() == name)
                items.append(child);
            collect(child, name, items);
        }
    }

    bool shown(const char *name) const { return item(name) != nullptr; }

    // Presses the control as a click does, once it is shown.
    void press(const char *name)
    {
        // Waiting matters because sheets and pages come up through the event loop; the name is
        // printed if the control does not appear.
        QTRY_VERIFY2(shown(name), name);
        // Emits the control's `clicked` signal directly, so no pointer position or opening
        // animation can make it miss.
        QVERIFY(QMetaObject::invokeMethod(item(name), "clicked"));
    }

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QTemporaryDir m_folder;
    std::unique_ptr<test::ContextRig> m_rig;
    QQuickItem *m_root = nullptr;
    // The root above is deleted by cleanup. The screen and the toast controller are not deleted by
    // the test itself, so QPointer turns them null when they go.
    QPointer<QQuickItem> m_screen;
    QPointer<ToastController> m_toasts;
    int m_toastsBefore = 0;
};

QTEST_MAIN(TestProfilePhotoFlow)

#include "test_profile_photo_flow.moc"
