/*
 * Tests how a Qt Quick renderer is picked, first through the separate decisions and then as a
 * whole. The table tests pass in OpenGL renderer names or hand-made environments, so their results
 * do not depend on the machine's graphics. The last test runs the real probe and chooseRenderer(),
 * then reads the outcome from QQuickWindow's scene graph backend. That backend and the environment
 * variables belong to the whole process, so the last test clears both before it starts and clears
 * the backend again between its two halves.
 */
#include "renderer_choice.h"

#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtTest>

using namespace tallyn;

Q_DECLARE_METATYPE(tallyn::Renderer)

namespace {

// The variables that name a renderer, cleared for a test and put back after.
class RendererVariables {
public:
    RendererVariables()
    {
        // Saved in the order of the names array, since the destructor pairs the two by index.
        for (const char *name : names) {
            m_saved.append(qgetenv(name));
            qunsetenv(name);
        }
    }
    ~RendererVariables()
    {
        for (int i = 0; i < int(std::size(names)); ++i) {
            // qgetenv() gives an empty array for an unset variable as well as for an empty one, so
            // both end up unset.
            if (m_saved[i].isEmpty())
                qunsetenv(names[i]);
            else
                qputenv(names[i], m_saved[i]);
        }
    }
    // A copy would write the saved values back a second time, at the end of its own life.
    RendererVariables(const RendererVariables &) = delete;
    RendererVariables &operator=(const RendererVariables &) = delete;

private:
    // The same three names that theUsersSettingWins() expects to count as a user's choice.
    static constexpr const char *names[] = {"QT_QUICK_BACKEND", "QSG_RHI_BACKEND", "QMLSCENE_DEVICE"};
    QList<QByteArray> m_saved;
};

} // namespace

class TestRendererChoice : public QObject {
    Q_OBJECT

private slots:
    void softwareRasterisersAreKnown_data()
    {
        QTest::addColumn<QString>("glRenderer");
        QTest::addColumn<bool>("software");
        QTest::newRow("llvmpipe") << QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
        QTest::newRow("softpipe") << QStringLiteral("softpipe") << true;
        QTest::newRow("classic swrast") << QStringLiteral("Software Rasterizer") << true;
        QTest::newRow("swrast by name") << QStringLiteral("Mesa swrast") << true;
        QTest::newRow("windows without driver") << QStringLiteral("GDI Generic") << true;
        QTest::newRow("apple software") << QStringLiteral("Apple Software Renderer") << true;
        QTest::newRow("intel") << QStringLiteral("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
        // A hardware driver whose name mentions LLVM, as llvmpipe's does: matching on "LLVM" alone
        // would wrongly send this card to the software renderer.
        QTest::newRow("radeon built on llvm")
            << QStringLiteral("AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)") << false;
        QTest::newRow("nvidia") << QStringLiteral("NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2") << false;
        QTest::newRow("virtual machine gpu") << QStringLiteral("virgl (Intel(R) UHD Graphics 620)") << false;
    }
    void softwareRasterisersAreKnown()
    {
        QFETCH(QString, glRenderer);
        QFETCH(bool, software);
        QCOMPARE(isSoftwareRasteriser(glRenderer), software);
        // The renderer must follow from the same verdict: "softpipe" gives software, while the
        // "virgl" name leaves Qt its default.
        QCOMPARE(rendererFor(glRenderer), software ? Renderer::software : Renderer::qtDefault);
    }

    void withoutOpenGLTheSoftwareRendererDraws_data()
    {
        QTest::addColumn<std::optional<QString>>("glRenderer");
        // Three ways of having no usable name: no value at all, a null string and nothing but
        // spaces. A name that is merely unrecognised is different, as the hardware rows above
        // show, and keeps Qt's default.
        QTest::newRow("no context") << std::optional<QString>();
        QTest::newRow("no name") << std::optional<QString>(QString());
        QTest::newRow("blank name") << std::optional<QString>(QStringLiteral("  "));
    }
    void withoutOpenGLTheSoftwareRendererDraws()
    {
        QFETCH(std::optional<QString>, glRenderer);
        QCOMPARE(rendererFor(glRenderer), Renderer::software);
    }

    void theUsersSettingWins_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("quick backend") << QStringLiteral("QT_QUICK_BACKEND") << QStringLiteral("software") << true;
        QTest::newRow("rhi backend") << QStringLiteral("QSG_RHI_BACKEND") << QStringLiteral("opengl") << true;
        QTest::newRow("older device") << QStringLiteral("QMLSCENE_DEVICE") << QStringLiteral("softwarecontext") << true;
        // Setting the variable to nothing does not count as choosing, so the automatic choice
        // still applies.
        QTest::newRow("empty value") << QStringLiteral("QT_QUICK_BACKEND") << QString() << false;
        QTest::newRow("another variable") << QStringLiteral("QT_QPA_PLATFORM") << QStringLiteral("xcb") << false;
    }
    void theUsersSettingWins()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(bool, chosen);
        QProcessEnvironment environment;
        environment.insert(name, value);
        QCOMPARE(userChoseRenderer(environment), chosen);
    }

    void aSoftwareOnlySystemIsKnownWithoutOpenGL_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<int>("renderer");
        const int software = int(Renderer::software);
        // Stands for an empty optional, meaning that the environment settles nothing and OpenGL
        // has to be asked. The column holds an int so that one value can express both outcomes.
        const int probe = -1;
        QTest::newRow("no direct rendering") << QString() << QString() << false << software;
        QTest::newRow("a graphics device") << QString() << QString() << true << probe;
        QTest::newRow("mesa told to rasterise")
            << QStringLiteral("LIBGL_ALWAYS_SOFTWARE") << QStringLiteral("1") << true << software;
        // The value counts, not just the presence of the variable: "1" forces software, while "0"
        // and "false" leave the question open.
        QTest::newRow("mesa told not to")
            << QStringLiteral("LIBGL_ALWAYS_SOFTWARE") << QStringLiteral("0") << true << probe;
        QTest::newRow("mesa told false") << QStringLiteral("LIBGL_ALWAYS_SOFTWARE") << QStringLiteral("false") << true
                                         << probe;
        QTest::newRow("gallium llvmpipe")
            << QStringLiteral("GALLIUM_DRIVER") << QStringLiteral("llvmpipe") << true << software;
        QTest::newRow("gallium softpipe")
            << QStringLiteral("GALLIUM_DRIVER") << QStringLiteral("softpipe") << true << software;
        // The driver's name counts too: llvmpipe and softpipe rasterise on the processor, zink
        // does not by itself, so it still needs the probe.
        QTest::newRow("gallium zink") << QStringLiteral("GALLIUM_DRIVER") << QStringLiteral("zink") << true << probe;
    }
    void aSoftwareOnlySystemIsKnownWithoutOpenGL()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(bool, direct);
        QFETCH(int, renderer);
        QProcessEnvironment environment;
        // The first two rows have no name and run with an empty environment, so the direct flag
        // alone decides them.
        if (!name.isEmpty())
            environment.insert(name, value);
        const std::optional<Renderer> chosen = rendererWithoutProbe(environment, direct);
        QCOMPARE(chosen ? int(*chosen) : -1, renderer);
    }

    // The offscreen platform of the tests has no OpenGL of its own to draw
    // a window with: the software renderer is chosen, unless the user asked
    // for another one.
    void theChoiceReachesQtQuick()
    {
        // Declared first, so its destructor puts the variables back even when a failed check
        // returns early.
        const RendererVariables cleared;
        QQuickWindow::setSceneGraphBackend(QString());
        // These two checks confirm the premise: on this platform both the quick test and the real
        // probe lead to software. The comparison after them shows that asking has not yet set a
        // backend.
        QVERIFY(!directRenderingPossible());
        QVERIFY(rendererFor(probeOpenGLRenderer()) == Renderer::software);
        QCOMPARE(QQuickWindow::sceneGraphBackend(), QString());
        chooseRenderer();
        QCOMPARE(QQuickWindow::sceneGraphBackend(), QStringLiteral("software"));

        // The first call left "software" behind. Without this reset the last comparison would see
        // that old value and could not tell whether chooseRenderer() had held back.
        QQuickWindow::setSceneGraphBackend(QString());
        qputenv("QSG_RHI_BACKEND", "opengl");
        chooseRenderer();
        QCOMPARE(QQuickWindow::sceneGraphBackend(), QString());
    }
};

// Creates a GUI application, which the OpenGL probe and the Qt Quick calls need; the environment
// tests alone could do without.
QTEST_MAIN(TestRendererChoice)
#include "test_renderer_choice.moc"
