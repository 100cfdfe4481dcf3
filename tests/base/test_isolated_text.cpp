#include "base/isolated_text.h"

#include <QGuiApplication>
#include <QTest>
#include <QTextLayout>

using namespace tallyn;

namespace {

const QString amount = QStringLiteral("₹12,34,567.89");
const QString separator = QStringLiteral(" · ");

// Whether, laid out left to right, everything after `prefixLength`
// characters of the line stands to the right of everything before them:
// the amount after a name is not drawn inside it.
bool tailStandsAfter(const QString &line, qsizetype prefixLength)
{
    QTextLayout layout(line);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    textLine.setLineWidth(100000);
    layout.endLayout();
    qreal prefixRight = 0;
    for (qsizetype i = 0; i <= prefixLength; ++i)
        prefixRight = std::max(prefixRight, textLine.cursorToX(int(i)));
    for (qsizetype i = prefixLength + 1; i <= line.size(); ++i) {
        if (textLine.cursorToX(int(i)) < prefixRight - 0.5)
            return false;
    }
    return true;
}

} // namespace

class TestIsolatedText : public QObject {
    Q_OBJECT

private slots:
    void isolatesTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("latin") << "Swiggy"
                               << "\u2068Swiggy\u2069";
        QTest::newRow("arabic") << "مطعم الشام"
                                << "\u2068مطعم الشام\u2069";
        QTest::newRow("hebrew") << "שלום"
                                << "\u2068שלום\u2069";
        QTest::newRow("mixed") << "🍕 Café مطعم الشام שלום"
                               << "\u2068🍕 Café مطعم الشام שלום\u2069";
        QTest::newRow("empty") << ""
                               << "";
        // A close without an opener would end the isolate early.
        QTest::newRow("stray close") << "אב\u2069 12"
                                     << "\u2068אב 12\u2069";
        // An isolate the text opens is closed before the text's own close.
        QTest::newRow("open isolate") << "\u2067שלום"
                                      << "\u2068\u2067שלום\u2069\u2069";
        QTest::newRow("balanced") << "a \u2066b\u2069 c"
                                  << "\u2068a \u2066b\u2069 c\u2069";
    }

    void isolatesTheText()
    {
        QFETCH(QString, text);
        QTEST(isolated(text), "expected");
    }

    // The fault being mended: a right-to-left name joined with an amount
    // carries the amount into its own run.
    void aBareRightToLeftNameTakesTheAmountIn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("arabic") << "مطعم الشام";
        QTest::newRow("hebrew") << "שלום";
        QTest::newRow("mixed") << "🍕 Café مطعم الشام שלום";
    }

    void aBareRightToLeftNameTakesTheAmountIn()
    {
        QFETCH(QString, name);
        QVERIFY(!tailStandsAfter(name + separator + amount, name.size()));
    }

    void anIsolatedNameLeavesItsNeighboursInPlace_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("latin") << "Swiggy";
        QTest::newRow("arabic") << "مطعم الشام";
        QTest::newRow("hebrew") << "שלום";
        QTest::newRow("mixed") << "🍕 Café مطعم الشام שלום";
        QTest::newRow("arabic digits") << "مطعم 24";
        QTest::newRow("stray close") << "אב\u2069 12";
    }

    void anIsolatedNameLeavesItsNeighboursInPlace()
    {
        QFETCH(QString, name);
        const QString first = isolated(name);
        QVERIFY(tailStandsAfter(first + separator + amount, first.size()));
        // A second name after the first stays after it too.
        const QString line = first + separator + isolated(QStringLiteral("שלום 5")) + separator + amount;
        QVERIFY(tailStandsAfter(line, first.size()));
    }
};

QTEST_MAIN(TestIsolatedText)
#include "test_isolated_text.moc"
