/*
 * Checks the rules and models behind the UI controls directly, without showing a window: text
 * limits, colours, scrolling, the date and time pickers, the message bar and the icon glyphs. Qt
 * Test runs the private slots of one class, and a slot with a `_data` partner runs once per row of
 * the table that partner builds. Pickers and bars are made afresh inside each test, so no test
 * relies on an earlier one. The calendar tests find cells through the small helpers at the top.
 * Time and contrast come from the test support headers, so message bar timeouts pass without real
 * waiting.
 */
#include "support/manual_animation_driver.h"
#include "support/mark_contrast.h"
#include "ui/pickers/categories_model.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/fonts.h"
#include "ui/theme/material_icons.h"
#include "ui/widgets/calendar_model.h"
#include "ui/widgets/control_rules.h"
#include "ui/widgets/focus_reveal.h"
#include "ui/widgets/message_bar_host.h"
#include "ui/widgets/time_of_day_model.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QJSEngine>
#include <QPainterPath>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRawFont>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace tallyn;
using tallyn::test::contrastRatio;

namespace {

// Shortens the date tables below. An impossible date such as 30 February would give an invalid
// QDate, not an error.
CalendarDay day(int y, int m, int d)
{
    return CalendarDay(QDate(y, m, d));
}

// The index of the cell that shows the day in the month shown.
int cellOf(const CalendarModel &model, int dayOfMonth)
{
    // The first match wins, so this relies on cells outside the shown month having no valid date.
    // Otherwise day 28 could match the tail of the month before.
    for (int i = 0; i < CalendarModel::cellCount; ++i) {
        if (model.cellDate(i).isValid() && model.cellDate(i).day() == dayOfMonth)
            return i;
    }
    // A day the month does not have gives -1, which one test below checks for; it must not be used
    // as an index.
    return -1;
}

// The day has to exist in the month shown: cellOf() would otherwise give -1, which is out of range
// for at().
QVariantMap cell(const CalendarModel &model, int dayOfMonth)
{
    return model.cells().at(cellOf(model, dayOfMonth)).toMap();
}

// `top` drawn over the opaque `below`.
QColor over(const QColor &top, const QColor &below)
{
    // Drawing over an opaque colour is the same as going from `below` towards the solid form of
    // `top` by its alpha. At alpha 0 the result is `below`, at alpha 1 it is `top`, and it is
    // opaque whenever `below` is.
    return ControlRules::mixColors(below, QColor(top.red(), top.green(), top.blue()), top.alphaF());
}

} // namespace

class TestControls : public QObject {
    Q_OBJECT

private slots:
    void textKeepsWithinLimitAndFilter_data()
    {
        // `previous` is the field's text before the edit and `proposed` the text after it. Both
        // are needed, because the same overlong text is cut in one case and refused in another.
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("digitsOnly");
        QTest::addColumn<QString>("kept");
        QTest::newRow("within") << "ab"
                                << "abc" << 3 << false << "abc";
        // A limit of 0 means no limit, not an empty field.
        QTest::newRow("no limit") << "" << QString(500, u'x') << 0 << false << QString(500, u'x');
        // The field held less than the limit, so the paste fills what room is left: the first 4 of
        // 6 characters stay.
        QTest::newRow("paste cut at the limit") << "a"
                                                << "abcdef" << 4 << false << "abcd";
        // Cutting "abXcd" to 4 would give "abXc" and push out the last character. A field that is
        // already full keeps its previous text instead.
        QTest::newRow("typing into a full field") << "abcd"
                                                  << "abXcd" << 4 << false << "abcd";
        QTest::newRow("digits of a pasted code") << ""
                                                 << "123-456" << 6 << true << "123456";
        // The filter comes before the limit. Cutting first would leave "12 34 ", which has only
        // four digits, while filtering first gives "12345678" and then "123456".
        QTest::newRow("digits then limit") << ""
                                           << "12 34 56 78" << 6 << true << "123456";
        QTest::newRow("letters dropped") << "12"
                                         << "12a" << 6 << true << "12";
        // The emoji takes two UTF-16 units, so the text is 4 long and a cut at 3 would fall
        // between its halves. The whole pair goes, leaving 2 units.
        QTest::newRow("no split surrogate pair") << "" << QStringLiteral("ab\U0001F600") << 3 << false << "ab";
        QTest::newRow("pair fits") << "" << QStringLiteral("a\U0001F600b") << 3 << false
                                   << QStringLiteral("a\U0001F600");
        // A text put in over the limit stays; typing shortens it, but never
        // lengthens it.
        QTest::newRow("deleting from a text over the limit") << "abcdef"
                                                             << "abcdf" << 4 << false << "abcdf";
        // The previous text of 6 is already over the limit of 4, so it acts as the ceiling: 7 is
        // longer and the edit is refused.
        QTest::newRow("typing into a text over the limit") << "abcdef"
                                                           << "abcXdef" << 4 << false << "abcdef";
        // Three characters fit within the limit, so the replacement is taken as it is.
        QTest::newRow("pasting less over a selection") << "abcdef"
                                                       << "aXf" << 4 << false << "aXf";
        // Here the replacement makes 7 out of 6. It is refused whole, not cut to the limit, so the
        // user does not lose the old text to a partial paste.
        QTest::newRow("pasting more over a selection") << "abcdef"
                                                       << "aXYZWVf" << 4 << false << "abcdef";
    }

    void textKeepsWithinLimitAndFilter()
    {
        QFETCH(QString, previous);
        QFETCH(QString, proposed);
        QFETCH(int, limit);
        QFETCH(bool, digitsOnly);
        QFETCH(QString, kept);
        QCOMPARE(ControlRules::limitText(previous, proposed, limit, digitsOnly), kept);
    }

    void dropDownFindsTheChosenOption()
    {
        const QVariantList options {
            QVariantMap {{"value", "INR"}, {"label", QStringLiteral("\u20B9  INR")}},
            QVariantMap {{"value", "USD"}, {"label", QStringLiteral("$  USD")}},
        };
        // The last argument names the key to compare, and the result is the whole option, from
        // which the label is read.
        QCOMPARE(ControlRules::optionOf(options, "USD", "value").value("label").toString(), QStringLiteral("$  USD"));
        QVERIFY(ControlRules::optionOf(options, "JPY", "value").isEmpty());
        // A key that none of the options has finds nothing, even though "USD" stands under another
        // key.
        QVERIFY(ControlRules::optionOf(options, "USD", "code").isEmpty());

        CategoriesModel categories;
        // The options may also be a model, handed over as a QObject pointer in a QVariant. The key
        // is then one of its role names, and the result holds the row's roles by name, as a map
        // from a plain list would.
        const QVariantMap food
            = ControlRules::optionOf(QVariant::fromValue<QObject *>(&categories), "food", "categoryId");
        QCOMPARE(food.value("name").toString(), QStringLiteral("Food & dining"));
        QCOMPARE(food.value("icon").toString(), QStringLiteral("restaurant"));
        QCOMPARE(food.value("color").value<QColor>(), QColor(0xF59E0B));
        // An id the model has no row for gives an empty map, as with a list.
        QVERIFY(ControlRules::optionOf(QVariant::fromValue<QObject *>(&categories), "total", "categoryId").isEmpty());
    }

    void counterCountsCodeUnits()
    {
        QCOMPARE(ControlRules::counterText(QString(), 240), QStringLiteral("0/240"));
        // One unit for the letter and two for the emoji make 3. This is the same measure that the
        // text limit uses, so the counter reaches its maximum exactly when the field is full.
        QCOMPARE(ControlRules::counterText(QStringLiteral("a\U0001F600"), 80), QStringLiteral("3/80"));
    }

    void fontHeightIsTheFontsOwnAndKept_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("weight");
        QTest::newRow("text") << QString::fromLatin1(textFamily) << 14 << 400;
        QTest::newRow("text bold") << QString::fromLatin1(textFamily) << 16 << 700;
        QTest::newRow("display") << QString::fromLatin1(displayFamily) << 32 << 600;
        QTest::newRow("tabular") << QString::fromLatin1(tabularTextFamily) << 11 << 500;
    }

    void fontHeightIsTheFontsOwnAndKept()
    {
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        QFETCH(int, weight);
        // The fonts have to be registered before they are measured, or the family name could
        // resolve to a substitute. This runs once per row, so registering again must do no harm.
        registerFonts();
        QFont font(family);
        font.setPixelSize(pixelSize);
        font.setWeight(QFont::Weight(weight));
        const double expected = QFontMetricsF(font).height();
        QCOMPARE(ControlRules::fontHeight(font), expected);
        // Asked again, from the cache.
        QCOMPARE(ControlRules::fontHeight(font), expected);
        // Another size of the same family is another font.
        QFont larger = font;
        larger.setPixelSize(pixelSize * 2);
        // A cache that looked only at the family would hand back the smaller font's height here.
        // The check below also rules out two sizes that happen to measure alike.
        QCOMPARE(ControlRules::fontHeight(larger), QFontMetricsF(larger).height());
        QVERIFY(ControlRules::fontHeight(larger) > expected);
    }

    // A label's natural width, as a TextMetrics with the same font measures
    // it: the segmented buttons shrink a label by the ratio of the two.
    void textAdvanceIsWhatTextMetricsMeasures_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("weight");
        QTest::addColumn<double>("letterSpacing");
        QTest::addColumn<QString>("text");
        QTest::newRow("segment label") << 13 << 600 << 0.1 << QStringLiteral("Quarter");
        // Same label, size and weight as the row before, so only the spacing differs between the
        // two.
        QTest::newRow("wide spacing") << 13 << 600 << 1.5 << QStringLiteral("Quarter");
        QTest::newRow("large regular") << 20 << 400 << 0.0 << QStringLiteral("Refund");
    }

    void textAdvanceIsWhatTextMetricsMeasures()
    {
        QFETCH(int, pixelSize);
        QFETCH(int, weight);
        QFETCH(double, letterSpacing);
        QFETCH(QString, text);
        registerFonts();
        // Declared before the component and the object made from it, so it is destroyed after
        // both.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The placeholders are filled in order, family first and text last. QString::arg writes
        // numbers with a decimal point whatever the locale, so 0.1 stays valid QML.
        component.setData(QStringLiteral("import QtQuick\nTextMetrics { font.family: '%1'; font.pixelSize: %2; "
                                         "font.weight: %3; font.letterSpacing: %4; text: '%5' }")
                              .arg(QString::fromLatin1(textFamily))
                              .arg(pixelSize)
                              .arg(weight)
                              .arg(letterSpacing)
                              .arg(text)
                              .toUtf8(),
            QUrl());
        const std::unique_ptr<QObject> metrics(component.create());
        // create() gives null when the QML does not load, and the error text then tells why.
        QVERIFY2(metrics, qPrintable(component.errorString()));
        TextStyle style;
        style.family = QString::fromLatin1(textFamily);
        style.letterSpacing = letterSpacing;
        const double advance = ControlRules::textAdvance(style, pixelSize, weight, text);
        // QCOMPARE on doubles allows a tiny relative difference, so rounding in the last digits
        // does not fail the test.
        QCOMPARE(advance, metrics->property("advanceWidth").toReal());
        // The spacing counts once per character.
        style.letterSpacing = letterSpacing + 1;
        // One more pixel of spacing widens "Quarter" by exactly 7, its number of characters, the
        // last one included. size() counts UTF-16 units, which equals characters for these plain
        // labels.
        QCOMPARE(ControlRules::textAdvance(style, pixelSize, weight, text), advance + text.size());
    }

    void sheetDismissesWhenDraggedFarOrFast_data()
    {
        // The sheet is 400 high in these rows, so half is 200. A positive velocity points the way
        // the sheet is dragged to dismiss it, a negative one back up.
        QTest::addColumn<double>("dragged");
        QTest::addColumn<double>("velocity");
        QTest::addColumn<bool>("dismisses");
        QTest::newRow("short slow drag") << 100.0 << 0.0 << false;
        // The comparison is strict: a sheet let go at exactly half stays open.
        QTest::newRow("exactly half") << 200.0 << 0.0 << false;
        QTest::newRow("past half") << 201.0 << 0.0 << true;
        // A fast fling decides by itself, although 30 is far short of half.
        QTest::newRow("short fling") << 30.0 << 900.0 << true;
        // The direction of a fast fling outweighs the distance: 300 is past half, yet the sheet
        // stays.
        QTest::newRow("far but flung back up") << 300.0 << -900.0 << false;
    }

    void sheetDismissesWhenDraggedFarOrFast()
    {
        QFETCH(double, dragged);
        QFETCH(double, velocity);
        QFETCH(bool, dismisses);
        QCOMPARE(ControlRules::sheetDismisses(dragged, 400, velocity), dismisses);
    }

    void mixColorsGoesPartOfTheWay_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("mixed");
        QTest::newRow("at rest") << 0.0 << QStringLiteral("#d9ffffff");
        // Alpha goes from 217 to 255, so half way is 236, or ec. The colour channels go from 255
        // to 0 and round to 80. They are mixed as they stand, not weighted by alpha, which would
        // give a darker grey.
        QTest::newRow("half way") << 0.5 << QStringLiteral("#ec808080");
        QTest::newRow("hovered") << 1.0 << QStringLiteral("#ff000000");
        // Amounts outside 0 to 1 are held at the ends, so an animation that overshoots cannot
        // produce a colour beyond either one.
        QTest::newRow("below 0 rests") << -0.5 << QStringLiteral("#d9ffffff");
        QTest::newRow("past 1 stops") << 1.5 << QStringLiteral("#ff000000");
    }

    void mixColorsGoesPartOfTheWay()
    {
        QFETCH(double, amount);
        QFETCH(QString, mixed);
        const QColor from = QColor::fromRgb(255, 255, 255, 217);
        const QColor to = QColor::fromRgb(0, 0, 0, 255);
        // The name with alpha is compared, since the two ends differ in opacity as well as in
        // colour.
        QCOMPARE(ControlRules::mixColors(from, to, amount).name(QColor::HexArgb), mixed);
    }

    void dangerButtonTakesItsTint()
    {
        const AppTheme theme = AppTheme::light();
        const QColor expense = theme.finance.expense;
        const QVariantMap outlined = ControlRules::buttonColors("outlined", true, theme.scheme, expense, Qt::white);
        QCOMPARE(outlined.value("content").value<QColor>(), expense);
        // 153 of 255 is 60 percent: the outline takes the tint's hue but is fainter than the
        // label.
        QCOMPARE(outlined.value("outline").value<QColor>().alpha(), 153);
        // rgb() leaves the alpha out, so this compares only the hue with the opaque tint.
        QCOMPARE(outlined.value("outline").value<QColor>().rgb(), expense.rgb());
        // With the primary colour as its tint, an outlined button keeps the scheme's neutral
        // outline. Only another tint colours it.
        const QVariantMap plain
            = ControlRules::buttonColors("outlined", true, theme.scheme, theme.scheme.primary, Qt::white);
        QCOMPARE(plain.value("outline").value<QColor>(), theme.scheme.outline);
        const QVariantMap filled
            = ControlRules::buttonColors("filled", true, theme.scheme, theme.scheme.primary, theme.scheme.onPrimary);
        QCOMPARE(filled.value("container").value<QColor>(), theme.scheme.primary);
        QCOMPARE(filled.value("content").value<QColor>(), theme.scheme.onPrimary);
        const QVariantMap disabled
            = ControlRules::buttonColors("filled", false, theme.scheme, theme.scheme.primary, theme.scheme.onPrimary);
        // A disabled container is nearly transparent, whatever tint was asked for in the call.
        QVERIFY(disabled.value("container").value<QColor>().alphaF() < 0.2);
    }

    // The buttons the screens use, of every style, on what stands behind
    // them: the page, a card, sheet or dialog (the surface), and for the lock
    // screen's gold button the ends of the hero gradient.
    void focusMarkOfAButtonStandsOut_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("behind");
        // Four styles, two tints and two backgrounds make 16 rows for each theme. With the two
        // gold rows that is 18, or 36 in all.
        for (const bool dark : {false, true}) {
            const QString theme = dark ? QStringLiteral("dark ") : QStringLiteral("light ");
            for (const char *style : {"filled", "tonal", "outlined", "text"}) {
                for (const char *button : {"primary", "danger"}) {
                    for (const char *behind : {"page", "surface"}) {
                        QTest::addRow("%s%s %s on %s", qPrintable(theme), style, button, behind)
                            << dark << QString::fromLatin1(style) << QString::fromLatin1(button)
                            << QString::fromLatin1(behind);
                    }
                }
            }
            // Gold is tried only as a filled button and only at the two ends of the gradient.
            // Colours between them are not measured.
            QTest::addRow("%sgold on hero start", qPrintable(theme)) << dark << "filled"
                                                                     << "gold"
                                                                     << "heroStart";
            QTest::addRow("%sgold on hero end", qPrintable(theme)) << dark << "filled"
                                                                   << "gold"
                                                                   << "heroEnd";
        }
    }

    // Seen at a glance: the ring differs by at least 3:1 from what lies
    // behind the button; a filled button's band inside it differs as much
    // from the button and from the ring.
    void focusMarkOfAButtonStandsOut()
    {
        QFETCH(bool, dark);
        QFETCH(QString, style);
        QFETCH(QString, button);
        QFETCH(QString, behind);
        const AppTheme theme = dark ? AppTheme::dark() : AppTheme::light();
        QColor tint = theme.scheme.primary;
        QColor onTint = theme.scheme.onPrimary;
        // Only the tint changes for a danger button. The colour on top of it stays the scheme's
        // onPrimary.
        if (button == u"danger")
            tint = theme.finance.expense;
        // The gold button brings its own dark label colour, because onPrimary is meant for the
        // primary tint.
        if (button == u"gold") {
            tint = theme.finance.gold;
            onTint = QColor(0x0B, 0x1B, 0x3F);
        }
        // The keys have to match the names used in the rows. An unknown name would give an invalid
        // colour rather than an error.
        const QHash<QString, QColor> backgrounds {{QStringLiteral("page"), theme.pageBackground},
            {QStringLiteral("surface"), theme.scheme.surface}, {QStringLiteral("heroStart"), theme.finance.heroStart},
            {QStringLiteral("heroEnd"), theme.finance.heroEnd}};
        const QColor background = backgrounds.value(behind);

        const QVariantMap colors = ControlRules::buttonColors(style, true, theme.scheme, tint, onTint);
        QVERIFY(colors.value("focusRing").toBool());
        // The ring's colour may be translucent, so it is first laid over the background. Contrast
        // is then measured on the colour that is really seen.
        const QColor outer = over(colors.value("focusOuter").value<QColor>(), background);
        QVERIFY2(contrastRatio(outer, background) >= 3, qPrintable(QString::number(contrastRatio(outer, background))));
        // The other styles have no band inside the ring: its colour is fully transparent, so there
        // is nothing more to measure.
        if (style != u"filled") {
            QCOMPARE(colors.value("focusInner").value<QColor>().alpha(), 0);
            return;
        }
        const QColor container = colors.value("container").value<QColor>();
        // The band lies on the button itself, so it is laid over the container and not over the
        // page.
        const QColor inner = over(colors.value("focusInner").value<QColor>(), container);
        QVERIFY2(contrastRatio(inner, container) >= 3, qPrintable(QString::number(contrastRatio(inner, container))));
        QVERIFY2(contrastRatio(inner, outer) >= 3, qPrintable(QString::number(contrastRatio(inner, outer))));
    }

    // Around a button with a container of its own the ring lies outside it;
    // a text button's lies just inside its edge. A disabled button takes no
    // focus and wears none.
    void whereTheRingLies()
    {
        const AppTheme theme = AppTheme::light();
        for (const char *style : {"filled", "tonal", "outlined", "text"}) {
            const QVariantMap colors
                = ControlRules::buttonColors(style, true, theme.scheme, theme.scheme.primary, theme.scheme.onPrimary);
            // An offset of 4 stands for a ring outside the button and 0 for one within its edge.
            // qstrcmp gives 0 when the strings are equal.
            QCOMPARE(colors.value("focusOffset").toInt(), qstrcmp(style, "text") == 0 ? 0 : 4);
            // The style is passed as the failure message, because a loop does not otherwise tell
            // which pass failed.
            QVERIFY2(
                !ControlRules::buttonColors(style, false, theme.scheme, theme.scheme.primary, theme.scheme.onPrimary)
                     .value("focusRing")
                     .toBool(),
                style);
        }
    }

    // The measure of a mark that the view tests take: a ring read against
    // the page around it, whatever it encloses; a faint tint of the whole
    // button hardly differs from the page, nor gains from an outline around
    // it that was there all along.
    void markContrastReadsAMarkAgainstWhatSurroundsIt()
    {
        const QColor page(0xF5, 0xF7, 0xFB);
        const QColor primary(0x1E, 0x3A, 0x8A);
        const QColor outline(0x8A, 0x97, 0xAE);
        // 8 percent of the way from the page to the primary colour: a visible but weak change,
        // used below as the example of a poor mark.
        const QColor tint = ControlRules::mixColors(page, primary, 0.08);
        // Paints the rectangle's pixels of colour `over` (any with an
        // invalid one); with `frame` only its border, `frame` pixels wide.
        const auto paint
            = [](QImage image, const QRect &box, const QColor &color, const QColor &over = {}, int frame = 0) {
                  for (int y = box.top(); y <= box.bottom(); ++y) {
                      for (int x = box.left(); x <= box.right(); ++x) {
                          // A pixel belongs to the frame when it is in the box but not in the box
                          // shrunk by `frame` on each side. A frame of 0 fills the whole box.
                          const bool inFrame = frame == 0 || !box.adjusted(frame, frame, -frame, -frame).contains(x, y);
                          if (inFrame && (!over.isValid() || image.pixelColor(x, y) == over))
                              image.setPixelColor(x, y, color);
                      }
                  }
                  return image;
              };
        // RGB32 has no transparency, so pixels read back are opaque and compare equal to the
        // opaque page colour.
        QImage blank(60, 40, QImage::Format_RGB32);
        blank.fill(page);
        // The button sits well inside the image, which leaves room around it for the rings and
        // outlines painted next.
        const QImage button = paint(blank, QRect(20, 16, 20, 8), primary);

        const test::MarkContrast ring = test::markContrast(button, paint(button, QRect(4, 4, 52, 32), primary, {}, 2));
        // The outer box has 1664 pixels and the hole left by a border two wide has 48 by 28, or
        // 1344. So 320 pixels changed.
        QCOMPARE(ring.markPixels, 52 * 32 - 48 * 28);
        QCOMPARE(ring.bounds, QRect(4, 4, 52, 32));
        QCOMPARE(ring.ratio, contrastRatio(primary, page));

        // Only page pixels are tinted, so the button in the middle is the same in both images and
        // is not part of the mark.
        const test::MarkContrast faint = test::markContrast(button, paint(button, QRect(4, 4, 52, 32), tint, page));
        QVERIFY2(faint.ratio < 1.2, qPrintable(QString::number(faint.ratio)));

        // This outline runs one pixel outside the tinted box and is in both images. It touches the
        // mark, so a measure that took it for the surroundings would report a contrast the tint
        // does not have.
        const QImage outlined = paint(button, QRect(3, 3, 54, 34), outline, {}, 1);
        const test::MarkContrast inside
            = test::markContrast(outlined, paint(outlined, QRect(4, 4, 52, 32), tint, page));
        QVERIFY2(inside.ratio < 1.2, qPrintable(QString::number(inside.ratio)));
        // With no difference between the two images there is no mark at all.
        QCOMPARE(test::markContrast(button, button).markPixels, 0);
    }

    // A control the focus moves to scrolls into view, no further than it
    // must, and never past the content's ends.
    void revealedStart_data()
    {
        QTest::addColumn<double>("viewStart");
        QTest::addColumn<double>("itemStart");
        QTest::addColumn<double>("itemEnd");
        QTest::addColumn<double>("expected");
        // A view 400 long over content from 0 to 1000.
        QTest::newRow("in view") << 100.0 << 200.0 << 300.0 << 100.0;
        // The view shows 100 to 500. Bringing the end at 700 to the lower edge needs 700 - 400 =
        // 300; going on until the item is at the top would be further than it must.
        QTest::newRow("below") << 100.0 << 600.0 << 700.0 << 300.0;
        QTest::newRow("above") << 500.0 << 200.0 << 300.0 << 200.0;
        // An item of 600 cannot fit into 400, so its start is shown and its end stays outside.
        QTest::newRow("longer than the view") << 0.0 << 300.0 << 900.0 << 300.0;
        // Aligning with the item would give -8, before the content begins, so the result is held
        // at 0.
        QTest::newRow("near the start") << 300.0 << -8.0 << 60.0 << 0.0;
        // 1008 - 400 is 608, but the last valid start is 1000 - 400 = 600.
        QTest::newRow("near the end") << 100.0 << 900.0 << 1008.0 << 600.0;
        // The item is already visible, so the view is left alone even while it is past its start.
        // Limiting the position here would cut off an overscroll in progress.
        QTest::newRow("out of bounds but in view") << -20.0 << 0.0 << 100.0 << -20.0;
    }

    void revealedStart()
    {
        QFETCH(double, viewStart);
        QFETCH(double, itemStart);
        QFETCH(double, itemEnd);
        QFETCH(double, expected);
        QCOMPARE(FocusReveal::revealedStart(viewStart, 400, itemStart, itemEnd, 0, 1000), expected);
    }

    void keysScrollAViewWithinItsContent_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("contentY");
        QTest::addColumn<double>("originY");
        QTest::addColumn<double>("contentHeight");
        QTest::addColumn<double>("target");
        // A view 500 high: a page is 450.
        QTest::newRow("home") << int(Qt::Key_Home) << 700.0 << 0.0 << 3000.0 << 0.0;
        // The last position is the content height less the view: 3000 - 500 = 2500.
        QTest::newRow("end") << int(Qt::Key_End) << 700.0 << 0.0 << 3000.0 << 2500.0;
        // A page is 50 less than the view, so a strip of what was read before stays in sight: 700
        // + 450 = 1150.
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 700.0 << 0.0 << 3000.0 << 1150.0;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << 700.0 << 0.0 << 3000.0 << 250.0;
        // 2300 + 450 would be 2750, beyond the last position of 2500.
        QTest::newRow("page down stops at the end") << int(Qt::Key_PageDown) << 2300.0 << 0.0 << 3000.0 << 2500.0;
        QTest::newRow("page up stops at the start") << int(Qt::Key_PageUp) << 200.0 << 0.0 << 3000.0 << 0.0;
        // A list that starts above zero (its rows measured as they came).
        QTest::newRow("home of a moved origin") << int(Qt::Key_Home) << 100.0 << -80.0 << 3000.0 << -80.0;
        // The end moves with the origin: -80 + 3000 - 500 = 2420.
        QTest::newRow("end of a moved origin") << int(Qt::Key_End) << 100.0 << -80.0 << 3000.0 << 2420.0;
        // 300 - 500 is negative. Content shorter than the view has the origin as its only
        // position, so the lower bound has to win over the upper.
        QTest::newRow("content that fits") << int(Qt::Key_End) << 0.0 << 0.0 << 300.0 << 0.0;
        QTest::newRow("page down where it fits") << int(Qt::Key_PageDown) << 0.0 << 0.0 << 300.0 << 0.0;
    }

    void keysScrollAViewWithinItsContent()
    {
        QFETCH(int, key);
        QFETCH(double, contentY);
        QFETCH(double, originY);
        QFETCH(double, contentHeight);
        QFETCH(double, target);
        QCOMPARE(ControlRules::keyScrollTarget(key, contentY, originY, contentHeight, 500), target);
    }

    void otherKeysDoNotScroll()
    {
        // NaN says that the key does not scroll. A number could not say so, since 0 is a real
        // target, and NaN needs isnan() because it equals nothing, itself included.
        for (const int key : {int(Qt::Key_Up), int(Qt::Key_Down), int(Qt::Key_Escape), int(Qt::Key_Space)})
            QVERIFY(std::isnan(ControlRules::keyScrollTarget(key, 100, 0, 3000, 500)));
    }

    void datePickerOpensOnAnInitialDayBeforeTheFirst()
    {
        CalendarModel model;
        // The arguments are the initial day, the first and last day allowed, and today. The
        // initial day lies before the first, so the calendar opens on the first day's month with
        // nothing selected.
        model.openDay(day(2012, 5, 20), day(2015, 1, 1), day(2025, 3, 7), day(2025, 3, 7));
        QCOMPARE(model.shownYear(), 2015);
        QCOMPARE(model.shownMonth(), 1);
        QVERIFY(!model.selected().isValid());
        QVERIFY(!model.canConfirm());
        QVERIFY(!model.canShowPrevious());
        QVERIFY(model.canShowNext());
        QCOMPARE(model.monthTitle(), QStringLiteral("January 2015"));
        QCOMPARE(model.selectionText(), QStringLiteral("Select a date"));

        // A tap on an allowed day is enough to leave the empty state and enable confirming.
        model.pickCell(cellOf(model, 2));
        QCOMPARE(model.selected().date, QDate(2015, 1, 2));
        QVERIFY(model.canConfirm());
        QCOMPARE(model.selectionText(), QStringLiteral("Fri, Jan 2"));
    }

    void datePickerAllowsOnlyDaysWithinItsBounds()
    {
        CalendarModel model;
        model.openDay(day(2025, 3, 5), day(2015, 1, 1), day(2025, 3, 7), day(2025, 3, 7));
        QCOMPARE(model.selected().date, QDate(2025, 3, 5));
        QVERIFY(!model.canShowNext());
        // The call is made although the next month is not available: the model itself has to
        // refuse, not only the button.
        model.showNext();
        QCOMPARE(model.shownMonth(), 3);
        // The last day allowed is itself allowed; the day after it is the first one disabled.
        QVERIFY(cell(model, 7).value("enabled").toBool());
        QVERIFY(cell(model, 7).value("isToday").toBool());
        QVERIFY(!cell(model, 8).value("enabled").toBool());
        // A tap on a disabled day is ignored and leaves the earlier selection in place.
        model.pickCell(cellOf(model, 8));
        QCOMPARE(model.selected().date, QDate(2025, 3, 5));

        // 1 March 2025 is a Saturday: the last column of the first week.
        QCOMPARE(cellOf(model, 1), 6);
        // The cell just before the 1st is blank, and tapping it changes nothing either.
        QVERIFY(!model.cells().at(5).toMap().value("inMonth").toBool());
        model.pickCell(5);
        QCOMPARE(model.selected().date, QDate(2025, 3, 5));

        model.showPrevious();
        QCOMPARE(model.monthTitle(), QStringLiteral("February 2025"));
        // February 2025 has 28 days and also begins on a Saturday, so six cells precede it. If
        // they carried January's dates, the 29th would be found among them.
        QCOMPARE(cellOf(model, 29), -1);
    }

    void rangePickerPicksStartThenEnd()
    {
        CalendarModel model;
        model.openRange({day(2025, 3, 1), day(2025, 3, 7)}, day(2015, 1, 1), day(2025, 3, 7), day(2025, 3, 7));
        QCOMPARE(model.range().start.date, QDate(2025, 3, 1));
        QCOMPARE(model.range().end.date, QDate(2025, 3, 7));
        QVERIFY(cell(model, 1).value("inRange").toBool());
        QCOMPARE(cell(model, 4).value("band").toString(), QStringLiteral("full"));
        QCOMPARE(cell(model, 7).value("band").toString(), QStringLiteral("end"));
        // Month and year are written once, as both ends share them.
        QCOMPARE(model.selectionText(), QStringLiteral("1 – 7 Mar 2025"));

        // A new tap restarts the span; a tap before its start moves the start.
        model.pickCell(cellOf(model, 5));
        QCOMPARE(model.range().start.date, QDate(2025, 3, 5));
        // The old end must go along with the old start, or the 5th would at once form a span up to
        // the 7th.
        QVERIFY(!model.range().end.isValid());
        QCOMPARE(model.selectionText(), QStringLiteral("5 Mar 2025 – End date"));
        model.pickCell(cellOf(model, 3));
        QCOMPARE(model.range().start.date, QDate(2025, 3, 3));
        // A range with only a start is confirmed as a single day, its end equal to its start.
        QCOMPARE(model.confirmedRange().end.date, QDate(2025, 3, 3));
        model.pickCell(cellOf(model, 6));
        QCOMPARE(model.confirmedRange().start.date, QDate(2025, 3, 3));
        QCOMPARE(model.confirmedRange().end.date, QDate(2025, 3, 6));
        // The 7th ended the range the picker opened with; nothing of that may remain once the new
        // one ends on the 6th.
        QVERIFY(!cell(model, 7).value("inRange").toBool());
    }

    // March 2025 begins on a Saturday, the last column: the band runs from
    // a start's centre to the row's right edge and from the row's left edge
    // to an end's centre, so a start in the last column or an end in the
    // first has none.
    void rangeBandStopsAtTheWeekEdges_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QStringList>("bands");
        QTest::newRow("start on a Saturday") << 1 << 3 << QStringList({"", "full", "end"});
        // The 7th is a Friday, so the span crosses into the next week: Friday starts the band,
        // Saturday is full, and Sunday as an end in the first column shows none.
        QTest::newRow("end on a Sunday") << 7 << 9 << QStringList({"start", "full", ""});
        // Both ends lie at the outer edge of their row, so a span of two days draws no band at
        // all.
        QTest::newRow("Saturday to Sunday") << 8 << 9 << QStringList({"", ""});
        QTest::newRow("within a week") << 5 << 6 << QStringList({"start", "end"});
        QTest::newRow("one day") << 5 << 5 << QStringList({""});
    }

    void rangeBandStopsAtTheWeekEdges()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QStringList, bands);
        CalendarModel model;
        // The bounds reach to the end of the month so that none of the days in the rows is dropped
        // as out of range.
        model.openRange({day(2025, 3, first), day(2025, 3, last)}, day(2015, 1, 1), day(2025, 3, 31), day(2025, 3, 31));
        QStringList shown;
        for (int d = first; d <= last; ++d)
            shown << cell(model, d).value("band").toString();
        QCOMPARE(shown, bands);
    }

    void rangePickerDropsInitialDaysOutsideItsBounds()
    {
        CalendarModel model;
        model.openRange({day(2014, 12, 20), day(2015, 1, 10)}, day(2015, 1, 1), day(2025, 3, 7), day(2025, 3, 7));
        // An initial start outside the bounds drops the whole range, although 10 January would be
        // allowed: an end cannot stand without a start.
        QVERIFY(!model.range().start.isValid());
        QVERIFY(!model.canConfirm());
        QCOMPARE(model.shownYear(), 2015);
        QCOMPARE(model.shownMonth(), 1);
        QCOMPARE(model.selectionText(), QStringLiteral("Start date – End date"));

        // Opening the same model again replaces its state. This time only the end is out of
        // bounds, so the start is kept and the user has just the end left to pick.
        model.openRange({day(2025, 3, 1), day(2025, 3, 20)}, day(2015, 1, 1), day(2025, 3, 7), day(2025, 3, 7));
        QCOMPARE(model.range().start.date, QDate(2025, 3, 1));
        QVERIFY(!model.range().end.isValid());
    }

    void timePickerWrapsAndShowsTwelveHourClock()
    {
        TimeOfDayModel model;
        model.open(21, 0);
        QCOMPARE(model.hourText(), QStringLiteral("9"));
        QCOMPARE(model.minuteText(), QStringLiteral("00"));
        QVERIFY(model.isPm());
        // Switching to AM keeps the hour on the clock face: 21 becomes 9.
        model.setPm(false);
        QCOMPARE(model.hour(), 9);
        model.stepMinute(-1);
        QCOMPARE(model.minute(), 59);
        // 9 - 10 wraps to 23. It also shows that the minute wrapping from 0 to 59 took nothing
        // from the hour, which would have led to 22.
        model.stepHour(-10);
        QCOMPARE(model.hour(), 23);
        model.open(0, 5);
        // Midnight reads as 12 on a twelve-hour clock.
        QCOMPARE(model.hourText(), QStringLiteral("12"));
        QVERIFY(!model.isPm());
        model.setUse24Hour(true);
        // The twenty-four-hour text is padded to two digits, unlike the "9" above.
        QCOMPARE(model.hourText(), QStringLiteral("00"));
    }

    void messageBarHidesAfterItsTimeUnlessPersistent()
    {
        // Set up before the bar, so that the bar's timing follows this clock. The test moves it by
        // hand.
        test::ManualAnimationDriver clock;
        MessageBarHost bar;
        bar.show(QStringLiteral("Saved"), MessageBarHost::Options {});
        QVERIFY(bar.isShown());
        // Together the two steps place the default time between 3900 and 4100 ms: still shown at
        // the first, gone at the second.
        clock.advanceMs(3900);
        QVERIFY(bar.isShown());
        clock.advanceMs(200);
        QVERIFY(!bar.isShown());

        // A function called on the spot changes one option and leaves the others at their
        // defaults.
        bar.show(QStringLiteral("Offline"), [] {
            MessageBarHost::Options options;
            options.persistent = true;
            return options;
        }());
        clock.advanceMs(20000);
        QVERIFY(bar.isShown());
        QVERIFY(bar.isPersistent());
        // A persistent message has no timeout, but it can still be dismissed.
        bar.dismiss();
        QVERIFY(!bar.isShown());

        bar.show(QStringLiteral("Quick"), [] {
            MessageBarHost::Options options;
            options.displayMs = 1000;
            return options;
        }());
        clock.advanceMs(1100);
        QVERIFY(!bar.isShown());
    }

    void messageBarActionRunsAfterHiding()
    {
        MessageBarHost bar;
        // Starts as false, so the test also fails when the action never runs.
        bool hiddenWhenRun = false;
        bar.show(QStringLiteral("Reminder off"),
            MessageBarHost::Options {
                QStringLiteral("Retry"), [&bar, &hiddenWhenRun] { hiddenWhenRun = !bar.isShown(); }});
        QVERIFY(bar.hasAction());
        // The bar hides before it calls the action. In the other order, a message shown by the
        // action would be hidden again straight away.
        bar.triggerAction();
        QVERIFY(hiddenWhenRun);
        // No label, no action button.
        bar.show(QStringLiteral("Plain"), MessageBarHost::Options {QString(), [] {}});
        // The action given here is callable, so it is the empty label alone that leaves the button
        // out.
        QVERIFY(!bar.hasAction());
    }

    void messageBarOptionsFromQml_data()
    {
        // Each row holds JavaScript source. The parentheses make the braces an object literal;
        // without them they would be read as a block.
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("hasAction");
        QTest::newRow("label and action") << "({actionLabel: 'Retry', onAction: function() {}})"
                                          << "Retry" << true;
        QTest::newRow("no options") << "undefined"
                                    << "" << false;
        // A null label has to count as no label. Turned into text as it is, it would read "null".
        QTest::newRow("null label") << "({actionLabel: null, onAction: function() {}})"
                                    << "" << false;
        // The label is still reported, but a button that could do nothing is not offered.
        QTest::newRow("label without action") << "({actionLabel: 'Retry'})"
                                              << "Retry" << false;
    }

    void messageBarOptionsFromQml()
    {
        QFETCH(QString, options);
        QFETCH(QString, label);
        QFETCH(bool, hasAction);
        // Declared before the bar, so the engine outlives a script function the bar may hold.
        QJSEngine engine;
        MessageBarHost bar;
        bar.show(QStringLiteral("Offline"), engine.evaluate(options));
        QVERIFY(bar.isShown());
        QCOMPARE(bar.actionLabel(), label);
        QCOMPARE(bar.hasAction(), hasAction);
    }

    // Every icon the controls draw has a glyph with an outline in its font.
    void controlIconsHaveVisibleGlyphs_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"crop_square", "filter_none", "check_rounded", "close_rounded",
                 "arrow_drop_down_rounded", "chevron_left_rounded", "chevron_right_rounded", "lock_outline_rounded",
                 "visibility_outlined", "visibility_off_outlined", "keyboard_arrow_up_rounded",
                 "keyboard_arrow_down_rounded", "date_range_rounded", "calendar_month_rounded", "expand_more_rounded"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void controlIconsHaveVisibleGlyphs()
    {
        QFETCH(QString, name);
        const std::optional<IconGlyph> glyph = MaterialIcons::find(name);
        QVERIFY(glyph);
        // The family of the glyph decides which font file has to contain it.
        const QString file = glyph->family == QLatin1String(MaterialIcons::roundedFamily)
            ? QStringLiteral(":/assets/fonts/MaterialIconsRound.ttf")
            : QStringLiteral(":/assets/fonts/MaterialIconsOutlined.ttf");
        // Loaded straight from the file, so another font cannot stand in for a missing glyph as it
        // could in ordinary text drawing.
        const QRawFont font(file, 24);
        QVERIFY(font.isValid());
        const QList<quint32> indexes = font.glyphIndexesForString(glyph->text);
        // The icon's text has to map to a single glyph; more than one would draw as several marks
        // side by side.
        QCOMPARE(indexes.size(), 1);
        // Index 0 is the font's placeholder for characters it does not have.
        QVERIFY(indexes.front() != 0);
        // A glyph can exist and still be blank, so its outline is checked as well.
        QVERIFY2(!font.pathForGlyph(indexes.front()).isEmpty(), "the glyph draws nothing");
    }
};

// Supplies main() and creates the Qt application object, which has to exist before fonts are
// registered and measured.
QTEST_MAIN(TestControls)
#include "test_controls.moc"
