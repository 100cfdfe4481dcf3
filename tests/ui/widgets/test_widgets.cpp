/*
 * Checks the values behind the widgets without building a QML scene: budget bars, money texts,
 * entrance easing, toasts, links and the painted backdrop. Plain functions are fed tables of
 * inputs, edge cases included. The toast tests create a manual animation clock before the
 * ToastController and step it with advanceMs, so display and exit times are met to the millisecond
 * without real waiting. Links gets its launcher as a function, which lets a test choose the answer
 * and see whether it was asked; its outcome is read from the toast it shows.
 */
#include "support/manual_animation_driver.h"
#include "ui/links.h"
#include "ui/theme/app_theme.h"
#include "ui/widgets/backdrop_painter.h"
#include "ui/widgets/toast.h"
#include "ui/widgets/widget_util.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace tallyn;

namespace {

// Colours keep 16 bits of alpha.
bool closeAlpha(const QColor &color, double alpha)
{
    // One step of 16-bit alpha is about 1.5e-5, well inside the tolerance, while 8 bits would
    // fail: 0.16 would be kept as 41 / 255 = 0.1608, off by 8e-4.
    return std::abs(color.alphaF() - alpha) < 1e-4;
}

} // namespace

// A slot with a _data partner runs once for each row of that table. QFETCH finds a column by its
// name and type, so a renamed or retyped column has to change in both slots.
class TestWidgets : public QObject {
    Q_OBJECT

private slots:
    // Both limits belong to the higher level: 0.75 is already Warning and 1.0 already Over. The
    // filled length is the fraction cut to 0..1, so -0.2 draws nothing and 1.3 draws a full bar,
    // while the level is still taken from the uncut fraction.
    void budgetBarColourAndLength_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("filled");
        using L = WidgetUtil::BudgetLevel;
        QTest::newRow("negative") << -0.2 << int(L::Normal) << 0.0;
        QTest::newRow("half") << 0.5 << int(L::Normal) << 0.5;
        QTest::newRow("just under") << 0.7499 << int(L::Normal) << 0.7499;
        QTest::newRow("warning from 0.75") << 0.75 << int(L::Warning) << 0.75;
        QTest::newRow("just under whole") << 0.9999 << int(L::Warning) << 0.9999;
        QTest::newRow("whole") << 1.0 << int(L::Over) << 1.0;
        QTest::newRow("over") << 1.3 << int(L::Over) << 1.0;
    }

    void budgetBarColourAndLength()
    {
        QFETCH(double, fraction);
        QFETCH(int, level);
        QFETCH(double, filled);
        QCOMPARE(int(WidgetUtil::budgetLevel(fraction)), level);
        QCOMPARE(WidgetUtil::budgetFillFraction(fraction), filled);
        const AppTheme theme = AppTheme::light();
        // The normal colour is handed in by the caller, here the theme's primary; only the warning
        // and over colours come from the finance palette.
        const QColor colour = WidgetUtil::budgetFillColor(fraction, theme.finance, theme.scheme.primary);
        const QColor expected = level == int(WidgetUtil::BudgetLevel::Over) ? theme.finance.expense
            : level == int(WidgetUtil::BudgetLevel::Warning)                ? theme.finance.warning
                                                                            : theme.scheme.primary;
        QCOMPARE(colour, expected);
    }

    // The value counts minor units but may have a fraction while a number is running. It is
    // rounded to a whole unit first, halves away from zero: 12345.5 becomes 12346 and shows as
    // 123.46, and -0.5 becomes -1. The minus sign stands before the currency symbol.
    void runningMoneyShowsWholeMinorUnits_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("exact") << 12345.0 << QStringLiteral("₹123.45");
        QTest::newRow("rounds down") << 12345.49 << QStringLiteral("₹123.45");
        QTest::newRow("half away from zero") << 12345.5 << QStringLiteral("₹123.46");
        QTest::newRow("negative half") << -0.5 << QStringLiteral("−₹0.01");
        QTest::newRow("near zero") << 0.4 << QStringLiteral("₹0.00");
    }

    void runningMoneyShowsWholeMinorUnits()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(WidgetUtil::runningMoneyText(value, QStringLiteral("INR"), false), text);
    }

    // What QML hands over is a double in any state and a code from any
    // record: the texts never throw.
    void moneyTextsTakeAnyValueAndCode_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("compact");
        QTest::newRow("code outside the table")
            << 123456.0 << "CHF" << QStringLiteral("CHF 1,234.56") << QStringLiteral("CHF 1.2K");
        // Not a number counts as zero, in both the full and the compact text.
        QTest::newRow("not a number") << std::nan("") << "USD" << QStringLiteral("$0.00") << QStringLiteral("$0");
        // Amounts are cut to the range of a signed 64-bit count of minor units, whose largest
        // value is 9223372036854775807, hence the .07 at the end. Converting 1e300 to an integer
        // without that cut would be undefined behaviour.
        QTest::newRow("beyond the largest amount")
            << 1e300 << "USD" << QStringLiteral("$92,233,720,368,547,758.07") << QStringLiteral("$92,234T");
        // The lower limit is one unit further from zero, hence .08, and its positive counterpart
        // does not fit in 64 bits, so the text cannot be made by simply negating the amount.
        // Rupees group the last three digits and then pairs, and LCr stands for 10^12, the same
        // step as T.
        QTest::newRow("beyond the most negative")
            << -std::numeric_limits<double>::infinity() << "INR" << QStringLiteral("−₹92,23,37,20,36,85,47,758.08")
            << QStringLiteral("−₹92,234LCr");
    }

    void moneyTextsTakeAnyValueAndCode()
    {
        QFETCH(double, value);
        QFETCH(QString, currency);
        QFETCH(QString, full);
        QFETCH(QString, compact);
        QCOMPARE(WidgetUtil::runningMoneyText(value, currency, false), full);
        QCOMPARE(WidgetUtil::compactMoneyText(value, currency), compact);
    }

    void anEntranceEndsExactlyOpaque_data()
    {
        QTest::addColumn<double>("run");
        QTest::addColumn<double>("progress");
        // A delay of 100 ms before 400: the curve starts at a fifth of the run.
        QTest::newRow("in the delay") << 0.1 << 0.0;
        // The run covers 100 + 400 = 500 ms, so 0.6 is 300 ms, or 200 of the curve's 400. Half way
        // gives 1 - 0.5^3 = 0.875, a cubic ease-out.
        QTest::newRow("half way through the curve") << 0.6 << 0.875;
        // 480 ms is 0.95 of the curve, which leaves 0.05^3 = 1.25e-4 to go. That is still too much
        // to count as the end, whereas the next row has 0.025^3 = 1.6e-5 left and is taken to 1.
        QTest::newRow("a frame before the end") << 0.96 << 1.0 - std::pow(0.05, 3);
        // The last frames land within 1e-5 of the end, which the software
        // renderer takes for the opacity it had: they end the entrance.
        QTest::newRow("within 1e-4 of the end") << 0.98 << 1.0;
        QTest::newRow("within 1e-5 of the end") << 0.985 << 1.0;
        QTest::newRow("the end") << 1.0 << 1.0;
    }
    void anEntranceEndsExactlyOpaque()
    {
        QFETCH(double, run);
        QFETCH(double, progress);
        const double eased = WidgetUtil::appearProgress(run, 100, 400);
        QVERIFY2(std::abs(eased - progress) < 1e-12, qPrintable(QString::number(eased, 'g', 17)));
        if (progress == 1.0)
            QCOMPARE(eased, 1.0);
    }

    void makerLogoFollowsTheThemeUnlessTold()
    {
        const QString dark = QStringLiteral("qrc:/assets/images/quendo-labs-dark.png");
        const QString light = QStringLiteral("qrc:/assets/images/quendo-labs.png");
        // An unset QVariant follows the theme, and a bool overrides it in both directions. Unset
        // must therefore stay distinct from false: under a dark theme the first gives the dark
        // logo and the second the light one.
        QCOMPARE(WidgetUtil::makerLogoSource(QVariant(), true).toString(), dark);
        QCOMPARE(WidgetUtil::makerLogoSource(QVariant(), false).toString(), light);
        QCOMPARE(WidgetUtil::makerLogoSource(true, false).toString(), dark);
        QCOMPARE(WidgetUtil::makerLogoSource(false, true).toString(), light);
        QCOMPARE(WidgetUtil::footerText(), QStringLiteral("Made with care by Quendo Labs  ·  Version 0.1.0"));
    }

    void plainToastShowsFor3200MsThenLeaves()
    {
        // The clock is created before the controller and so is also destroyed after it.
        test::ManualAnimationDriver clock;
        ToastController host;
        showToast(&host, QStringLiteral("Saved"), {ToastKind::success, {}, {}, {}});
        QVERIFY(host.isShown());
        QCOMPARE(host.kindName(), QStringLiteral("success"));
        QCOMPARE(host.icon(), QStringLiteral("check_rounded"));
        QVERIFY(!host.hasAction());
        clock.advanceMs(3100);
        QVERIFY(host.isShown());
        // The display time ends at 3100 + 100 = 3200 ms. From then on the toast is no longer shown
        // but is leaving, and only after exitMs more are both states false.
        clock.advanceMs(100);
        QVERIFY(!host.isShown());
        QVERIFY(host.isLeaving());
        clock.advanceMs(ToastController::exitMs);
        QVERIFY(!host.isLeaving());
    }

    void anActionLabelKeepsItFor5s_data()
    {
        QTest::addColumn<bool>("withAction");
        QTest::newRow("label and action") << true;
        QTest::newRow("label only") << false;
    }

    // The label alone decides the longer time; hasAction also needs a callback, so a label without
    // one stays for 5000 ms but offers nothing to trigger.
    void anActionLabelKeepsItFor5s()
    {
        QFETCH(bool, withAction);
        test::ManualAnimationDriver clock;
        ToastController host;
        ToastOptions options;
        options.actionLabel = QStringLiteral("Undo");
        if (withAction)
            options.onAction = [] {};
        host.show(QStringLiteral("Transaction deleted"), options);
        QCOMPARE(host.hasAction(), withAction);
        QCOMPARE(host.displayMs(), 5000);
        clock.advanceMs(4900);
        QVERIFY(host.isShown());
        clock.advanceMs(100);
        QVERIFY(!host.isShown());
    }

    void undoHidesTheToastThenRunsTheAction()
    {
        test::ManualAnimationDriver clock;
        ToastController host;
        bool shownWhenRun = true;
        // The flag starts as true so that the check below can pass only if the action ran and
        // found the toast already hidden.
        int runs = 0;
        host.show(QStringLiteral("Transaction deleted"), {ToastKind::info, {}, QStringLiteral("Undo"), [&] {
                                                              ++runs;
                                                              shownWhenRun = host.isShown();
                                                          }});
        host.triggerAction();
        QCOMPARE(runs, 1);
        QVERIFY(!shownWhenRun);
        // A second trigger, as from a double click, must not run the action again.
        host.triggerAction();
        QCOMPARE(runs, 1);
    }

    void aNewToastWaitsForTheShownOneToLeave()
    {
        test::ManualAnimationDriver clock;
        ToastController host;
        QSignalSpy changed(&host, &ToastController::toastChanged);
        host.show(QStringLiteral("first"));
        clock.advanceMs(500);
        host.show(QStringLiteral("second"));
        // The first leaves with its exit animation before the next shows.
        QVERIFY(host.isLeaving());
        QCOMPARE(host.message(), QStringLiteral("first"));
        // The third toast arrives 100 ms into the exit of the first. It takes the waiting place
        // but does not restart that exit, so exitMs - 100 more is enough for it to appear.
        clock.advanceMs(100);
        host.show(QStringLiteral("third"));
        clock.advanceMs(ToastController::exitMs - 100);
        QVERIFY(host.isShown());
        QCOMPARE(host.message(), QStringLiteral("third"));
        // "second" was replaced while waiting and never shown.
        QCOMPARE(changed.size(), 2);
        // The new toast gets its full display time.
        clock.advanceMs(3100);
        // The 3200 ms count from the moment the third toast appears, not from the call to show,
        // which came exitMs - 100 earlier.
        QVERIFY(host.isShown());
        clock.advanceMs(100);
        QVERIFY(!host.isShown());
    }

    void toastKindsHaveTheirIconAndAccent()
    {
        const AppTheme theme = AppTheme::dark();
        QCOMPARE(toastAccent(ToastKind::success, theme), theme.finance.income);
        QCOMPARE(toastAccent(ToastKind::error, theme), theme.finance.expense);
        QCOMPARE(toastAccent(ToastKind::warning, theme), theme.finance.warning);
        QCOMPARE(toastAccent(ToastKind::info, theme), theme.scheme.inversePrimary);
        QCOMPARE(toastKindIcon(ToastKind::error), QStringLiteral("error_outline_rounded"));
        QCOMPARE(toastKindIcon(ToastKind::warning), QStringLiteral("warning_amber_rounded"));
        QCOMPARE(toastKindIcon(ToastKind::info), QStringLiteral("info_outline_rounded"));
        // Names are matched with regard to case, and an unknown one gives an empty result instead
        // of some default kind.
        QCOMPARE(toastKindFromName(u"warning"), ToastKind::warning);
        QVERIFY(!toastKindFromName(u"Warning"));
    }

    void openUrlReportsWhatCouldNotBeOpened_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("answer"); // 0 no, 1 yes, 2 throws
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("toast");
        QTest::newRow("opened") << "https://example.com/privacy" << 1 << true << false;
        QTest::newRow("no handler") << "https://example.com/privacy" << 0 << true << true;
        QTest::newRow("platform error") << "mailto:help@example.com" << 2 << true << true;
        // The launcher would answer yes in these last rows, so the toast can only come from the
        // check made before it is asked.
        QTest::newRow("not an address") << "not a link" << 1 << false << true;
        QTest::newRow("bad escape") << "https://exa mple.com/%zz" << 1 << false << true;
        QTest::newRow("empty") << "" << 1 << false << true;
    }

    void openUrlReportsWhatCouldNotBeOpened()
    {
        QFETCH(QString, url);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, toast);
        test::ManualAnimationDriver clock;
        bool wasAsked = false;
        Links links(
            [&](const QUrl &address) {
                // Set before the throw, so that a launcher that fails with an exception still
                // counts as asked. The exception has to be caught inside openUrl, or the test
                // would end here.
                wasAsked = true;
                if (answer == 2)
                    throw std::runtime_error("no launcher");
                return answer == 1 && address.isValid();
            },
            LinkAddresses {{}, {}, {}, QStringLiteral("help@example.com")});
        ToastController host;
        links.openUrl(&host, url);
        QCOMPARE(wasAsked, asked);
        QCOMPARE(host.isShown(), toast);
        if (toast) {
            // The message repeats the text as it was passed in, not a parsed form, which matters
            // for input that is no valid address.
            QCOMPARE(host.message(), QStringLiteral("Could not open ") + url);
            QCOMPARE(host.kind(), ToastKind::error);
        }
    }

    void copyTextPutsTheSupportAddressOnTheClipboard()
    {
        test::ManualAnimationDriver clock;
        Links links([](const QUrl &) { return true; }, LinkAddresses {{}, {}, {}, QStringLiteral("help@example.com")});
        ToastController host;
        links.copyText(&host);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("help@example.com"));
        QVERIFY(host.isShown());
        QCOMPARE(host.message(), QStringLiteral("Email address copied"));
        QCOMPARE(host.kind(), ToastKind::success);
        // The success kind alone would show check_rounded, so an icon given with the toast
        // replaces that of its kind.
        QCOMPARE(host.icon(), QStringLiteral("content_copy_rounded"));
    }

    void backdropGlowsFollowTheLongerSide_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("m");
        QTest::newRow("wide and short") << QSizeF(1200, 500) << 1200.0;
        QTest::newRow("tall and narrow") << QSizeF(400, 900) << 900.0;
    }

    // Radii scale with the longer side, but centres use width and height separately. For 1200 x
    // 500 the radii are 600, 540 and 420, and the first two centres are (1128, 100) and (72, 500),
    // the latter on the bottom edge.
    void backdropGlowsFollowTheLongerSide()
    {
        QFETCH(QSizeF, size);
        QFETCH(double, m);
        const BackdropInputs in {Qt::white, QColor(0x1E3A8A), QColor(0xF5B93B), false};
        const auto glows = BackdropPainter::glows(in, size);
        QCOMPARE(glows[0].radius, 0.50 * m);
        QCOMPARE(glows[1].radius, 0.45 * m);
        QCOMPARE(glows[2].radius, 0.35 * m);
        QCOMPARE(glows[0].centre, QPointF(0.94 * size.width(), 0.20 * size.height()));
        QCOMPARE(glows[1].centre, QPointF(0.06 * size.width(), size.height()));
        // rgb() leaves alpha out, so the tint is compared here and its strength on its own below.
        QCOMPARE(glows[1].color.rgb(), in.gold.rgb());
        QVERIFY(closeAlpha(glows[1].color, 0.16));
    }

    void backdropWavesAndOpacities()
    {
        const QSizeF size(960, 640);
        for (int i = 0; i < BackdropPainter::waveLineCount; ++i) {
            const QPainterPath line = BackdropPainter::waveLine(i, size);
            // One path element per point means a start and straight lines, since a cubic segment
            // would add three elements.
            QCOMPARE(line.elementCount(), BackdropPainter::wavePointCount);
            const QPointF first = line.elementAt(0);
            QCOMPARE(first.x(), 0.0);
            QVERIFY(qFuzzyCompare(first.y(), std::sin(0.9 * i) * 0.045 * 640 + (0.66 + 0.075 * i) * 640));
            QCOMPARE(QPointF(line.elementAt(48)).x(), 960.0);
        }
        BackdropInputs in {Qt::white, QColor(0x1E3A8A), QColor(0xF5B93B), false};
        QCOMPARE(BackdropPainter::waveColor(0, in).rgb(), in.gold.rgb());
        QVERIFY(closeAlpha(BackdropPainter::waveColor(3, in), 0.07));
        in.dark = true;
        QCOMPARE(BackdropPainter::waveColor(1, in).rgb(), in.primary.rgb());
        QVERIFY(closeAlpha(BackdropPainter::waveColor(3, in), 0.14));
        QVERIFY(closeAlpha(BackdropPainter::glows(in, size)[0].color, 0.20));
    }

    void backdropPaintsTheBackgroundAndFadesTheTop()
    {
        const BackdropInputs in {QColor(0x0A1220), QColor(0x9DB7FF), QColor(0xF5B93B), true};
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        BackdropPainter::paintBackdrop(painter, in, image.size());
        painter.end();
        // The top edge is the page colour itself; the glow tints the corner below it.
        QCOMPARE(image.pixelColor(200, 0).rgb(), in.background.rgb());
        // 90 pixels below that centre the glow still shows. The background has a blue of 32, and a
        // tint of either primary (255) or gold (59) raises it.
        QVERIFY(image.pixelColor(376, 150).blue() > in.background.blue());
    }

    void backdropRepaintsOnlyForNewInputs()
    {
        BackdropPainter painter;
        QSignalSpy changed(&painter, &BackdropPainter::inputsChanged);
        painter.setBackground(QColor(0xF5F7FB));
        painter.setBackground(QColor(0xF5F7FB));
        // False is the initial value, so setting it is no change. Of the three calls so far only
        // the first may emit the signal.
        painter.setDark(false);
        QCOMPARE(changed.size(), 1);
        painter.setDark(true);
        QCOMPARE(changed.size(), 2);
    }
};

// The macro creates the GUI application that the clipboard needs. The moc include has to follow
// the class, because Q_OBJECT is used in a source file here.
QTEST_MAIN(TestWidgets)
#include "test_widgets.moc"
