/*
 * Checks the theme from its fixed values to its behaviour in time: the colours and text styles of
 * the light and dark AppTheme, the blending between them, the controller that fades from one to
 * the other, and the icons and fonts they draw with. Colours are compared with written values or
 * with the generated scheme and base styles they start from. The fades run on a hand-moved
 * animation clock, so a test can stop at an exact moment without waiting. Tests that look at fonts
 * call registerFonts() first, so each can run alone.
 */
#include "support/manual_animation_driver.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/desktop_settings.h"
#include "ui/theme/fonts.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/theme_controller.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>
#include <QSet>
#include <QSignalSpy>
#include <QTextLayout>
#include <QtTest>

using namespace tallyn;

namespace {

// fromRgb() ignores the alpha byte and gives an opaque colour, so six digits are enough.
QColor hex(QRgb value)
{
    return QColor::fromRgb(value);
}

// The order is part of the contract: the text style table addresses these by index, three sizes to
// a group. Index 7, for one, is titleMedium. A style put in between would shift the rows after it.
QList<TextStyle> styles(const TextTheme &t)
{
    return {t.displayLarge, t.displayMedium, t.displaySmall, t.headlineLarge, t.headlineMedium, t.headlineSmall,
        t.titleLarge, t.titleMedium, t.titleSmall, t.bodyLarge, t.bodyMedium, t.bodySmall, t.labelLarge, t.labelMedium,
        t.labelSmall};
}

} // namespace

class TestTheme : public QObject {
    Q_OBJECT

private slots:
    void themesDifferOnlyInColours()
    {
        const AppTheme light = AppTheme::light();
        const AppTheme dark = AppTheme::dark();
        QVERIFY(!light.isDark());
        QVERIFY(dark.isDark());
        QCOMPARE(light.finance, FinanceColors::light());
        QCOMPARE(dark.finance, FinanceColors::dark());
        QCOMPARE(light.pageBackground, hex(0xF5F7FB));
        QCOMPARE(dark.pageBackground, hex(0x0A1220));

        const QList<TextStyle> a = styles(light.text);
        const QList<TextStyle> b = styles(dark.text);
        for (qsizetype i = 0; i < a.size(); ++i) {
            TextStyle x = a[i];
            TextStyle y = b[i];
            QCOMPARE(x.color, light.scheme.onSurface);
            QCOMPARE(y.color, dark.scheme.onSurface);
            // With the colours checked and then blanked in both copies, the comparison below
            // covers all that is left of the style.
            x.color = y.color = QColor();
            QCOMPARE(x, y);
        }
    }

    void brandRolesReplaceGeneratedOnes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void brandRolesReplaceGeneratedOnes()
    {
        QFETCH(bool, dark);
        const AppTheme theme = dark ? AppTheme::dark() : AppTheme::light();
        // The scheme before the brand colours are laid over it, as the measure for the roles that
        // should stay untouched.
        const ColorScheme generated = ColorScheme::generated(dark ? Brightness::Dark : Brightness::Light);
        const ColorScheme &s = theme.scheme;
        QCOMPARE(s.primary, hex(dark ? 0x9DB7FF : 0x1E3A8A));
        QCOMPARE(s.onPrimary, hex(dark ? 0x0B1B3F : 0xFFFFFF));
        QCOMPARE(s.primaryContainer, hex(dark ? 0x1E3A8A : 0xDBE6FF));
        QCOMPARE(s.secondaryContainer, hex(dark ? 0x24365F : 0xDBE6FF));
        QCOMPARE(s.surface, hex(dark ? 0x111B2E : 0xFFFFFF));
        QCOMPARE(s.onSurface, hex(dark ? 0xE8EEF8 : 0x0F1A2E));
        QCOMPARE(s.onSurfaceVariant, hex(dark ? 0x9FB0CB : 0x55627A));
        QCOMPARE(s.outline, hex(dark ? 0x56688A : 0x8A97AE));
        // Compared with the finance colours and not a number, so the two borders cannot drift
        // apart.
        QCOMPARE(s.outlineVariant, theme.finance.border);
        // Gold is one colour in both themes, and it is the tertiary role.
        QCOMPARE(theme.finance.gold, hex(0xF5B93B));
        QCOMPARE(s.tertiary, theme.finance.gold);
        QCOMPARE(s.onTertiary, hex(0x3B2A00));
        // The rest keep what the seed generated.
        QCOMPARE(s.secondary, generated.secondary);
        QCOMPARE(s.error, generated.error);
        QCOMPARE(s.inverseSurface, generated.inverseSurface);
        QCOMPARE(s.inversePrimary, generated.inversePrimary);
        QCOMPARE(s.tertiaryContainer, generated.tertiaryContainer);
        // A dark scheme is dark in its surfaces, a light one light.
        QCOMPARE(generated.surface.lightness() < 128, dark);
        // The inverse surface is the opposite: light in a dark scheme. Lightness runs from 0 to
        // 255, so 128 is the middle.
        QCOMPARE(generated.inverseSurface.lightness() < 128, !dark);
    }

    void textStylesSetTheBrandFamiliesAndWeights_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("weight");
        QTest::addColumn<double>("letterSpacing");
        // Index into styles(): display L/M/S, headline L/M/S, title L/M/S,
        // body L/M/S, label L/M/S. NaN: the base spacing stays.
        const double base = qQNaN();
        QTest::newRow("display large") << 0 << "Sora" << 700 << -1.0;
        QTest::newRow("display small") << 2 << "Sora" << 700 << -0.6;
        QTest::newRow("headline medium") << 4 << "Sora" << 700 << -0.5;
        QTest::newRow("headline small") << 5 << "Sora" << 700 << -0.4;
        QTest::newRow("title large") << 6 << "Sora" << 700 << -0.2;
        QTest::newRow("title medium") << 7 << "PlusJakartaSans" << 700 << base;
        QTest::newRow("title small") << 8 << "PlusJakartaSans" << 600 << base;
        QTest::newRow("body medium") << 10 << "PlusJakartaSans" << 400 << base;
        QTest::newRow("label large") << 12 << "PlusJakartaSans" << 700 << base;
        QTest::newRow("label small") << 14 << "PlusJakartaSans" << 500 << base;
    }

    void textStylesSetTheBrandFamiliesAndWeights()
    {
        QFETCH(int, index);
        QFETCH(QString, family);
        QFETCH(int, weight);
        QFETCH(double, letterSpacing);
        const TextStyle style = styles(AppTheme::light().text)[index];
        // The same index in the untouched base theme, for the values the brand leaves alone.
        const TextStyle base = styles(TextTheme::base())[index];
        QCOMPARE(style.family, family);
        // Amounts use a separate family whose digits share one width, and it has to follow the
        // style's own family.
        QCOMPARE(style.figuresFamily, family == u"Sora" ? "Sora Tabular" : "Plus Jakarta Sans Tabular");
        QCOMPARE(style.weight, weight);
        // NaN is not equal even to itself, so it has to be recognised with qIsNaN() and replaced
        // by the base spacing.
        QCOMPARE(style.letterSpacing, qIsNaN(letterSpacing) ? base.letterSpacing : letterSpacing);
        QCOMPARE(style.pixelSize, base.pixelSize);
        QCOMPARE(style.lineHeight, base.lineHeight);
    }

    void financeColorsInterpolateEveryField()
    {
        const FinanceColors light = FinanceColors::light();
        const FinanceColors dark = FinanceColors::dark();
        // Both ends must be exact, without rounding, since a finished fade is compared with the
        // plain theme.
        QCOMPARE(light.lerp(dark, 0), light);
        QCOMPARE(light.lerp(dark, 1), dark);
        // For income, red goes from 15 to 52: 33.5, rounded to 34 or 0x22. Green goes from 159 to
        // 211: 185 or 0xB9. Blue goes from 110 to 153: 131.5, rounded to 132 or 0x84.
        const FinanceColors half = light.lerp(dark, 0.5);
        // #0F9F6E to #34D399: each channel halfway, halves rounded up.
        QCOMPARE(half.income, QColor::fromRgb(0x22, 0xB9, 0x84));
        // Equal ends give the same colour at any point between.
        QCOMPARE(half.gold, light.gold);
        QCOMPARE(half.mutedFill, QColor::fromRgb(0x83, 0x8C, 0x9A));
        QColor translucent = light.income;
        translucent.setAlpha(0);
        FinanceColors faded = light;
        faded.income = translucent;
        // Alpha is blended like the other channels: halfway from 255 to 0 is 127.5, rounded to
        // 128.
        QCOMPARE(light.lerp(faded, 0.5).income.alpha(), 128);
    }

    void modeChangeCrossesOverIn200Ms()
    {
        // Time for the animations moves only with advanceMs(), so the test stops exactly halfway
        // however slow the machine is.
        test::ManualAnimationDriver clock;
        DesktopSettings desktop;
        ThemeController theme(&desktop);
        // Starts from a fixed mode, so that the change to dark below is the only fade.
        theme.setMode(ThemeController::Mode::Light);
        QCOMPARE(theme.current(), AppTheme::light());

        QSignalSpy dark(&theme, &ThemeController::darkChanged);
        theme.setMode(ThemeController::Mode::Dark);
        // Being dark switches at once and is announced once; only the colours take time.
        QCOMPARE(dark.size(), 1);
        QVERIFY(theme.isDark());
        clock.advanceMs(100);
        const QColor income = theme.finance().income;
        // 100 of 200 ms is half the way, and the fade's curve must give half the blend there.
        QCOMPARE(income, FinanceColors::light().lerp(FinanceColors::dark(), 0.5).income);
        // From #F5F7FB to #0A1220 the channels meet at 127.5, 132.5 and 141.5, rounded to 128, 133
        // and 142.
        QCOMPARE(theme.pageBackground(), QColor::fromRgb(0x80, 0x85, 0x8E));
        QCOMPARE(theme.scheme().primary, lerpColor(QColor::fromRgb(0x1E3A8A), QColor::fromRgb(0x9DB7FF), 0.5));
        clock.advanceMs(100);
        QCOMPARE(theme.current(), AppTheme::dark());
    }

    void aChangeMidwayStartsFromTheColoursShown()
    {
        test::ManualAnimationDriver clock;
        DesktopSettings desktop;
        ThemeController theme(&desktop);
        theme.setMode(ThemeController::Mode::Light);
        theme.setMode(ThemeController::Mode::Dark);
        // Leaves the fade 48 ms into its 200, with colours that belong to neither theme.
        clock.advanceMs(48);
        const QColor shown = theme.finance().income;
        theme.setMode(ThemeController::Mode::Light);
        // A step of no length lets the new fade set its first colours. If it began from the dark
        // theme instead of the colours shown, they would jump here.
        clock.advanceMs(0);
        QCOMPARE(theme.finance().income, shown);
        // The way back has settled after one full duration, although the first fade had only
        // begun.
        clock.advanceMs(200);
        QCOMPARE(theme.current(), AppTheme::light());
    }

    void systemModeFollowsTheDesktop()
    {
        test::ManualAnimationDriver clock;
        DesktopSettings desktop;
        ThemeController theme(&desktop);
        QCOMPARE(theme.mode(), ThemeController::Mode::System);
        QVERIFY(!theme.isDark());

        // In system mode the desktop's wish changes the theme without a call to the controller.
        desktop.setPrefersDark(true);
        QVERIFY(theme.isDark());
        clock.advanceMs(200);
        QCOMPARE(theme.current(), AppTheme::dark());

        theme.setMode(ThemeController::Mode::Light);
        clock.advanceMs(200);
        QCOMPARE(theme.current(), AppTheme::light());
        // The desktop prefers dark already, so it goes through light to make two real changes.
        // With a mode chosen by the user neither may have an effect.
        desktop.setPrefersDark(false);
        desktop.setPrefersDark(true);
        QVERIFY(!theme.isDark());
    }

    void reduceMotionFollowsTheEnvironmentOverride()
    {
        // Set only while `fixed` is built. That it still reduces motion afterwards shows that the
        // variable is read at construction.
        qputenv("TALLYN_REDUCE_MOTION", "1");
        DesktopSettings fixed;
        qunsetenv("TALLYN_REDUCE_MOTION");
        QVERIFY(fixed.reduceMotion());
        // The override outranks what the desktop says later.
        fixed.setReduceMotion(false);
        QVERIFY(fixed.reduceMotion());

        // Built after the variable was removed, so this one follows the desktop.
        DesktopSettings free;
        QVERIFY(!free.reduceMotion());
        QSignalSpy changed(&free, &DesktopSettings::reduceMotionChanged);
        free.setReduceMotion(true);
        QVERIFY(free.reduceMotion());
        QCOMPARE(changed.size(), 1);
    }

    void iconNamesResolveToTheirFont_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<uint>("codePoint");
        QTest::newRow("rounded") << "check_rounded"
                                 << "Material Icons Round" << 0xE5CAu;
        QTest::newRow("outlined") << "bar_chart_outlined"
                                  << "Material Icons Outlined" << 0xE26Bu;
        // The ending decides the font: "outline" inside the name does not make this an outlined
        // icon.
        QTest::newRow("outline in the name") << "pie_chart_outline_rounded"
                                             << "Material Icons Round" << 0xF044u;
        // A name without an ending falls to the round font.
        QTest::newRow("no suffix") << "receipt_long"
                                   << "Material Icons Round" << 0xEF6Eu;
        // A code point of 0 marks a name for which no glyph may be found.
        QTest::newRow("unknown") << "no_such_icon_rounded"
                                 << "" << 0u;
    }

    void iconNamesResolveToTheirFont()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(uint, codePoint);
        const std::optional<IconGlyph> glyph = MaterialIcons::find(name);
        QCOMPARE(glyph.has_value(), codePoint != 0);
        // The unknown row ends here, as there is no glyph to read.
        if (!glyph)
            return;
        QCOMPARE(glyph->family, family);
        // Compares whole code points, and so also checks that the text holds one character and
        // nothing more.
        QCOMPARE(glyph->text.toUcs4(), QList<uint> {codePoint});
    }

    void fontsRegisterUnderTheirFamilies()
    {
        QVERIFY(registerFonts());
        const QStringList families = QFontDatabase::families();
        for (const char *family : {"Sora", "Plus Jakarta Sans", "Material Icons Round", "Material Icons Outlined"})
            QVERIFY2(families.contains(QLatin1String(family)), family);
        // The styles ask for the family without spaces, while the font calls itself "Plus Jakarta
        // Sans". QFontInfo tells which font was really matched.
        QCOMPARE(QFontInfo(QFont(QStringLiteral("PlusJakartaSans"))).family(), QStringLiteral("Plus Jakarta Sans"));
        QFont bold(QStringLiteral("PlusJakartaSans"));
        bold.setWeight(QFont::ExtraBold);
        QCOMPARE(QFontInfo(bold).weight(), int(QFont::ExtraBold));
        // The icon glyphs are in the icon fonts.
        const IconGlyph check = *MaterialIcons::find(u"check_rounded");
        // These icons lie below U+10000, so the first UTF-16 unit is the whole character.
        QVERIFY(QFontMetrics(QFont(check.family)).inFont(check.text.at(0)));
    }

    // An emoji in a name or a note is drawn from the colour emoji font in
    // every family the styles use, not as an empty box.
    void emojiFallBackToTheColourFont_data()
    {
        QTest::addColumn<QString>("family");
        // The four families are the text and display fonts and their copies for amounts, each of
        // which needs the fallback by itself.
        QTest::newRow("text") << textFamily;
        QTest::newRow("display") << displayFamily;
        QTest::newRow("tabular text") << tabularTextFamily;
        QTest::newRow("tabular display") << tabularDisplayFamily;
    }

    void emojiFallBackToTheColourFont()
    {
        QFETCH(QString, family);
        QVERIFY(registerFonts());
        for (const QString &emoji : {QStringLiteral("🍕"), QStringLiteral("🏖"), QStringLiteral("💰")}) {
            // A text layout picks fallback fonts as drawing does and can name the font behind each
            // glyph. It has no glyph runs until a line has been created between beginLayout() and
            // endLayout().
            QTextLayout layout(emoji, QFont(family));
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            // A single run means that one font draws the whole emoji.
            QCOMPARE(runs.size(), 1);
            QCOMPARE(runs.first().rawFont().familyName(), QStringLiteral("Noto Color Emoji"));
            // Glyph 0 is the font's sign for a missing character, the empty box.
            QVERIFY(runs.first().glyphIndexes().first() != 0);
        }
    }

    // The copies for amounts set every digit in one width, where the
    // originals' digits differ; they keep the signs amounts carry, and Sora's
    // copy takes the rupee sign from the text family's copy.
    void tabularCopiesHaveDigitsOfOneWidth_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("original");
        QTest::addColumn<int>("weight");
        QTest::newRow("display") << tabularDisplayFamily << "Sora" << 700;
        QTest::newRow("text") << tabularTextFamily << "PlusJakartaSans" << 400;
        QTest::newRow("text bold") << tabularTextFamily << "PlusJakartaSans" << 700;
        QTest::newRow("text extra bold") << tabularTextFamily << "PlusJakartaSans" << 800;
    }

    void tabularCopiesHaveDigitsOfOneWidth()
    {
        QFETCH(QString, family);
        QFETCH(QString, original);
        QFETCH(int, weight);
        QVERIFY(registerFonts());
        // Collects the distinct widths of the ten digits: a set of one means that all are equally
        // wide.
        const auto advances = [weight](const QString &name) {
            QFont font(name);
            font.setPixelSize(40);
            font.setWeight(QFont::Weight(weight));
            const QFontMetricsF metrics(font);
            QSet<qreal> widths;
            for (char digit = '0'; digit <= '9'; ++digit)
                widths.insert(metrics.horizontalAdvance(QLatin1Char(digit)));
            return widths;
        };
        QCOMPARE(advances(family).size(), 1);
        // Shows that the copy is needed and that the measurement can tell widths apart; otherwise
        // the check above would prove little.
        QVERIFY(advances(original).size() > 1);

        QFont font(family);
        font.setWeight(QFont::Weight(weight));
        // A family or weight that is missing would be replaced by another in silence, and
        // QFontInfo would show the replacement.
        QCOMPARE(QFontInfo(font).family(), family);
        QCOMPARE(QFontInfo(font).weight(), weight);
        // The font that draws each sign of "−₹1,234.50".
        QTextLayout layout(QStringLiteral("\u2212\u20B91,234.50"), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QStringList drawnBy;
        // A layout splits its glyphs into runs by font, so this lists each font that took part.
        for (const QGlyphRun &run : layout.glyphRuns())
            drawnBy << run.rawFont().familyName();
        const QString rupeeFamily = QString::fromLatin1(tabularTextFamily);
        // In the display row the rupee sign comes from the text copy and the rest from Sora's, so
        // both names must appear. In the text rows the two are the same family.
        QVERIFY2(drawnBy.contains(rupeeFamily), qPrintable(drawnBy.join(u',')));
        QVERIFY2(drawnBy.contains(family), qPrintable(drawnBy.join(u',')));
        // Asks the font itself, without fallback. U+2212 is the true minus sign, not the hyphen on
        // the keyboard.
        QVERIFY(QFontMetrics(font).inFont(QChar(0x2212)));
        QVERIFY(QFontMetrics(QFont(rupeeFamily)).inFont(QChar(0x20B9)));
    }
};

// Fonts and their metrics need a GUI application, which the guiless variant would not create.
QTEST_MAIN(TestTheme)
#include "test_theme.moc"
