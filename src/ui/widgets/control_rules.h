#pragma once

#include "app_export.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/color_scheme.h"
#include "ui/widgets/calendar_model.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlComponent;
class QQuickItem;

namespace tallyn {

class Clock;
class Navigator;
class NavigationHandle;

// What a text field may hold: digits only or any text.
enum class TextFilter { any, digits };

// The rules behind the standard controls, as `Controls` in QML.
class TALLYN_APP_EXPORT ControlRules : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Controls)
    QML_SINGLETON
    Q_PROPERTY(int focusRingOffset READ focusRingOffset CONSTANT)

public:
    // A sheet dragged down this far (a share of its height), or flung down
    // this fast (pixels per second), closes when let go.
    static constexpr double dismissShare = 0.5;
    static constexpr double dismissVelocity = 700;

    // The text a field keeps after the user's edit turned `previous` into
    // `proposed`: with the digits filter only the digits of it; then, when
    // it is longer than `limit` UTF-16 code units (a limit of 0 or less is
    // none) and longer than `previous`, the previous text when that was
    // already full, else the text cut at the limit (never inside a surrogate
    // pair). An edit that does not lengthen the text is kept, so a text put
    // in over the limit can be shortened a character at a time.
    static QString limitText(const QString &previous, const QString &proposed, int limit, TextFilter filter);
    Q_INVOKABLE static QString limitText(const QString &previous, const QString &proposed, int limit, bool digitsOnly);

    // The point size that sets text `pixels` logical pixels high, for sizes
    // a font's whole-pixel size cannot give (9.5).
    Q_INVOKABLE static double pointSizeOf(double pixels);

    // The height of a line of the font without extra leading, as
    // FontMetrics.height gives it, kept per font for the life of the
    // program: every AppText asks, and most ask for one of a few fonts.
    // Fonts must be registered before the first question.
    Q_INVOKABLE static double fontHeight(const QFont &font);

    // The width of `text` set in the style's family and letter spacing at
    // `pixelSize` and `weight`, as TextMetrics.advanceWidth gives it: what a
    // label needs at full size before it shrinks to fit, without a
    // TextMetrics object in every label. Kept per text and font for the life
    // of the program, as font heights are.
    Q_INVOKABLE static double textAdvance(
        const tallyn::TextStyle &style, int pixelSize, int weight, const QString &text);

    // The character counter under a field with a limit: "12/240".
    Q_INVOKABLE static QString counterText(const QString &text, int limit);

    // The option of a drop-down whose `valueRole` equals `value`, as a map
    // of role names to values; empty when none does. `options` is a list of
    // maps (a JS array of objects) or a list model. `revision` only makes a
    // binding read it again when the model changes.
    Q_INVOKABLE static QVariantMap optionOf(
        const QVariant &options, const QVariant &value, const QString &valueRole, int revision = 0);

    // How far out from a control with a container of its own the outer edge
    // of its focus ring lies: a ring 2 pixels wide and a gap of 2.
    static constexpr int focusRingOutside = 4;
    int focusRingOffset() const { return focusRingOutside; }

    // The colours of a button of a style ("filled", "tonal", "outlined",
    // "text"): container, content and outline. `tint` replaces the primary
    // colour (a danger button passes the expense colour) and `onTint` the
    // colour on it. With them the focus mark that an enabled button wears
    // while focused (`focusRing`): a ring in `focusOuter`, set off from the
    // page, whose band inside is filled with `focusInner`, set off from the
    // button (a filled button's content colour; transparent for the other
    // styles, which the page surrounds), its outer edge `focusOffset` pixels
    // out from the button's edge (0 for a text button: just inside it).
    Q_INVOKABLE static QVariantMap buttonColors(const QString &style, bool enabled, const tallyn::ColorScheme &scheme,
        const QColor &tint, const QColor &onTint);

    // The colour `amount` of the way from `from` to `to` (0 to 1, each
    // channel and the alpha linearly), for a hover that fades in over
    // colours that follow the theme at once.
    Q_INVOKABLE static QColor mixColors(const QColor &from, const QColor &to, double amount);

    // Moves the keyboard's focus on from `from` as Tab moves it from a
    // one-line field: to the next control of the focus chain on Tab or
    // Ctrl+Tab, to the previous one on Shift+Tab, with or without Ctrl.
    // False, leaving the focus where it is, for any other key, for a Tab with
    // Alt or Meta, or without `from`. A multi-line text calls it first, so
    // that it never takes the key as a tab character.
    Q_INVOKABLE static bool tabAway(QQuickItem *from, int key, int modifiers);

    // Whether a sheet let go after a drag closes.
    Q_INVOKABLE static bool sheetDismisses(double draggedDown, double sheetHeight, double velocityDown);

    // A page of scrolling is this share of the view's height: the strip left
    // over stays in view, so the reader keeps their place.
    static constexpr double pageShare = 0.9;

    // Where the top of a scrolling view goes on a key, as a desktop list
    // scrolls: Home to the start of the content, End to its end, Page Up and
    // Page Down a page back or on, never past either end (content that fits
    // stays at its start). NaN for any other key. `originY` is where the
    // content starts, `contentHeight` how tall it is.
    static double keyScrollTarget(int key, double contentY, double originY, double contentHeight, double viewHeight);
    // Scrolls a Flickable or a ListView there. A list reaches its ends
    // through its own positioning, which measures the rows it makes on the
    // way: until then its content height is an estimate, and what stands
    // below the last row could stay cut. False, leaving the view alone, for a
    // key that does not scroll.
    Q_INVOKABLE static bool scrollByKey(QQuickItem *view, int key);

    // Push a page, or open a sheet or a dialog, in the navigator the item is
    // shown in (Navigator::of); null without one.
    Q_INVOKABLE static tallyn::NavigationHandle *push(
        QQuickItem *context, QQmlComponent *component, const QVariantMap &properties = {});
    Q_INVOKABLE static tallyn::NavigationHandle *openSheet(
        QQuickItem *context, QQmlComponent *component, const QVariantMap &properties = {});
    Q_INVOKABLE static tallyn::NavigationHandle *openDialog(
        QQuickItem *context, QQmlComponent *component, const QVariantMap &properties = {});

    // Calendar days for QML; not valid for numbers that name no day.
    Q_INVOKABLE static tallyn::CalendarDay day(int year, int month, int day);
    // Today by the clock, or by the clock of the run context that holds the
    // item (RunContext::clockOf).
    static CalendarDay today(const Clock &clock);
    Q_INVOKABLE static tallyn::CalendarDay today(QQuickItem *context);
    Q_INVOKABLE static tallyn::DayRange dayRange(tallyn::CalendarDay start, tallyn::CalendarDay end);
};

} // namespace tallyn
