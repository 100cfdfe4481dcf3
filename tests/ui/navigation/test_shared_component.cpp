/*
 * Checks that sharedComponent() gives one QQmlComponent for each pair of engine and file, reached
 * through the engine itself or through an object that belongs to it. The tests write small QML
 * files into a temporary folder and compare the returned pointers, since sharing means the same
 * object and not an equal one. They also cover objects without an engine, the component's end with
 * its engine, and files that do not load, which are reported once and refused by the navigator.
 */
#include "ui/navigation/navigator.h"
#include "ui/navigation/shared_component.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace tallyn;

class TestSharedComponent : public QObject {
    Q_OBJECT

private:
    // The address of a QML file with this text in the test's folder.
    QString file(const QString &name, const QByteArray &text)
    {
        // The file closes when this function returns, so its text is on disk before an engine
        // reads it. Writing a name again replaces the earlier text, which lets several tests use
        // Sheet.qml.
        QFile out(m_folder.filePath(name));
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
            qFatal("cannot write %s", qPrintable(out.fileName()));
        return QUrl::fromLocalFile(out.fileName()).toString();
    }

    QTemporaryDir m_folder;

private slots:
    // A failure here makes QtTest skip the test functions, which could not write their files.
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void oneComponentPerEngineAndFile()
    {
        const QString sheet = file(QStringLiteral("Sheet.qml"), "import QtQuick\nItem { width: 12 }\n");
        const QString dialog = file(QStringLiteral("Dialog.qml"), "import QtQuick\nItem { width: 34 }\n");
        QQmlEngine engine;
        QQmlComponent *first = sharedComponent(engine, sheet);
        QVERIFY(first);
        QVERIFY2(first->isReady(), qPrintable(first->errorString()));
        QCOMPARE(first->url(), QUrl(sheet));
        QCOMPARE(sharedComponent(engine, sheet), first);
        // The same address as UTF-8 characters instead of a QString must lead to the same entry.
        QCOMPARE(sharedComponent(engine, QUrl(sheet).toString().toUtf8().constData()), first);

        QQmlComponent *other = sharedComponent(engine, dialog);
        QVERIFY(other != first);
        QCOMPARE(other->url(), QUrl(dialog));

        // An object the engine made finds the same component through it.
        const std::unique_ptr<QObject> made(first->create());
        QVERIFY(made);
        // 12 is the width in Sheet.qml; Dialog.qml would give 34.
        QCOMPARE(made->property("width").toInt(), 12);
        QCOMPARE(sharedComponent(made.get(), sheet), first);
        QCOMPARE(sharedComponent(made.get(), dialog), other);
    }

    void twoEnginesGetTwo()
    {
        const QString sheet = file(QStringLiteral("Sheet.qml"), "import QtQuick\nItem {}\n");
        QQmlEngine one;
        QQmlEngine two;
        QQmlComponent *inOne = sharedComponent(one, sheet);
        QQmlComponent *inTwo = sharedComponent(two, sheet);
        QVERIFY(inOne != inTwo);
        QCOMPARE(inOne->engine(), &one);
        QCOMPARE(inTwo->engine(), &two);
        // Asking the second engine must not have displaced the component of the first.
        QCOMPARE(sharedComponent(one, sheet), inOne);
        QCOMPARE(sharedComponent(two, sheet), inTwo);
    }

    void noEngineNoComponent()
    {
        const QString sheet = file(QStringLiteral("Sheet.qml"), "import QtQuick\nItem {}\n");
        QObject plain;
        QQuickItem item;
        // The cast gives the null a type and so picks the overload that takes an object.
        QCOMPARE(sharedComponent(static_cast<const QObject *>(nullptr), sheet), nullptr);
        QCOMPARE(sharedComponent(&plain, sheet), nullptr);
        // An item created in C++ has no QML context until it is given one, so it leads to no
        // engine.
        QCOMPARE(sharedComponent(&item, sheet), nullptr);
    }

    void theComponentDiesWithItsEngine()
    {
        const QString sheet = file(QStringLiteral("Sheet.qml"), "import QtQuick\nItem {}\n");
        auto engine = std::make_unique<QQmlEngine>();
        // The QPointer turns null when the component is deleted, which shows that the engine's end
        // takes it along without a delete by the caller.
        const QPointer<QQmlComponent> component = sharedComponent(*engine, sheet);
        QVERIFY(component);
        engine.reset();
        QVERIFY(component.isNull());
    }

    void aBrokenFileReportsItsErrors_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("syntax") << QByteArray("import QtQuick\nItem {\n") << QStringLiteral("Expected token");
        QTest::newRow("unknown type") << QByteArray("import QtQuick\nNoSuchThing {}\n")
                                      << QStringLiteral("NoSuchThing is not a type");
        // An empty text stands for a file that is never written; the test then asks for Gone.qml.
        QTest::newRow("no such file") << QByteArray() << QStringLiteral("No such file");
    }
    void aBrokenFileReportsItsErrors()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        const QString url = text.isEmpty()
            ? QUrl::fromLocalFile(m_folder.filePath(QStringLiteral("Gone.qml"))).toString()
            : file(QStringLiteral("Broken.qml"), text);
        // A new engine for each row: Broken.qml is rewritten under the same address, and an engine
        // that had seen it would give back its earlier component.
        QQmlEngine engine;
        // Has to come before the call that warns, and fails the test if the warning stays away.
        // The syntax row expects a line like "tallyn: … Broken.qml does not load: … Expected
        // token"; escaping makes the dot in the file name match only a dot.
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(
                QStringLiteral("^tallyn: .*%1 does not load: .*%2")
                    .arg(QRegularExpression::escape(QUrl(url).fileName()), QRegularExpression::escape(error))));
        QQmlComponent *component = sharedComponent(engine, url);
        QVERIFY(component);
        QVERIFY(component->isError());
        QVERIFY(component->errorString().contains(error));

        // Asked again, it gives the same component without a second report.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("does not load")));
        QCOMPARE(sharedComponent(engine, url), component);

        // The navigator refuses to open it.
        QQuickItem layer;
        // Gives the C++ item a context of this engine, so that the layer is usable and only the
        // component is left as a ground for refusal.
        QQmlEngine::setContextForObject(&layer, engine.rootContext());
        Navigator navigator;
        navigator.setSheetLayer(&layer);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^tallyn: the navigator cannot open ")));
        QCOMPARE(navigator.openSheet(component), nullptr);
        // The refusal leaves nothing behind, neither a counted sheet nor an item in the layer.
        QCOMPARE(navigator.sheetCount(), 0);
        QVERIFY(layer.childItems().isEmpty());
    }
};

QTEST_MAIN(TestSharedComponent)

#include "test_shared_component.moc"
