/*
 * Follows the desktop's dark and reduced-motion preferences through the settings portal on the
 * session bus. watchPortal() subscribes to changes and sends the first reads; replies and later
 * change signals both end in applyPortalValue(), whose setters signal real changes only.
 * answered() fires once, when the colour scheme's reply is in or no bus exists. Without a bus it
 * fires inside watchPortal(), so listeners must connect before that call. An override in the
 * environment pins reduced motion for the object's life.
 */
#include "ui/theme/desktop_settings.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace tallyn {

namespace {

const char *const portalService = "org.freedesktop.portal.Desktop";
const char *const portalPath = "/org/freedesktop/portal/desktop";
const char *const portalInterface = "org.freedesktop.portal.Settings";

const char *const appearanceGroup = "org.freedesktop.appearance";
const char *const colorSchemeKey = "color-scheme";
const char *const gnomeInterfaceGroup = "org.gnome.desktop.interface";
const char *const gnomeAnimationsKey = "enable-animations";
const char *const kdeGlobalsGroup = "org.kde.kdeglobals.KDE";
const char *const kdeAnimationFactorKey = "AnimationDurationFactor";

// The portal's first version answers Read with a variant inside a variant.
QVariant unwrap(QVariant value)
{
    // Peels off however many layers there are: a variant holding a variant holding 1 comes out as
    // 1, and a plain value passes through unchanged.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

bool is(const QString &text, const char *expected)
{
    return text == QLatin1String(expected);
}

} // namespace

DesktopSettings::DesktopSettings(QObject *parent) : QObject(parent)
{
    // Sets the members directly: nobody can be connected yet, so there is no one to signal.
    if (const std::optional<bool> fixed = reduceMotionOverride()) {
        m_reduceMotion = *fixed;
        m_reduceMotionFixed = true;
    }
}

// Case and surrounding blanks do not matter, so " True " counts as true. Unset, empty or other
// text means no override, and the desktop decides.
std::optional<bool> DesktopSettings::reduceMotionOverride()
{
    const QByteArray value = qgetenv("TALLYN_REDUCE_MOTION").trimmed().toLower();
    if (value == "1" || value == "true")
        return true;
    if (value == "0" || value == "false")
        return false;
    return std::nullopt;
}

void DesktopSettings::watchPortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a bus no reply will ever come, so the wait is ended here and the defaults stand.
    if (!bus.isConnected()) {
        setAnswered();
        return;
    }
    // Subscribing comes before the reads, so a change made between the two is not missed. The slot
    // is named as text, so its parameter types must keep matching the signal's arguments; a
    // mismatch shows only at run time.
    bus.connect(QString::fromLatin1(portalService), QString::fromLatin1(portalPath),
        QString::fromLatin1(portalInterface), QStringLiteral("SettingChanged"), this,
        SLOT(onPortalSettingChanged(QString, QString, QDBusVariant)));
    readPortal(QString::fromLatin1(appearanceGroup), QString::fromLatin1(colorSchemeKey));
    // The animation settings of both desktops feed one flag, so whichever value arrives last
    // stands.
    if (!m_reduceMotionFixed) {
        readPortal(QString::fromLatin1(gnomeInterfaceGroup), QString::fromLatin1(gnomeAnimationsKey));
        readPortal(QString::fromLatin1(kdeGlobalsGroup), QString::fromLatin1(kdeAnimationFactorKey));
    }
}

void DesktopSettings::readPortal(const QString &group, const QString &key)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(portalService),
        QString::fromLatin1(portalPath), QString::fromLatin1(portalInterface), QStringLiteral("Read"));
    call << group << key;
    // The call does not block. The watcher is a child of this object, so it goes away with it if
    // the reply is still pending.
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, group, key] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        // A failed call, or a reply of another type, leaves the current value as it was.
        if (!reply.isError())
            applyPortalValue(group, key, unwrap(reply.value().variant()));
        // Comes after the value is applied, so a listener of answered() already sees the right
        // preference. An error counts as an answer too; otherwise the listener would wait for
        // good.
        if (is(group, appearanceGroup) && is(key, colorSchemeKey))
            setAnswered();
    });
}

void DesktopSettings::onPortalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    applyPortalValue(group, key, unwrap(value.variant()));
}

void DesktopSettings::applyPortalValue(const QString &group, const QString &key, const QVariant &value)
{
    if (is(group, appearanceGroup) && is(key, colorSchemeKey)) {
        // 0: no preference, 1: prefer dark, 2: prefer light.
        setPrefersDark(value.toUInt() == 1);
    } else if (m_reduceMotionFixed) {
        // The override wins over change signals as well, which arrive whether or not the value was
        // read at the start.
        return;
    } else if (is(group, gnomeInterfaceGroup) && is(key, gnomeAnimationsKey)) {
        // The setting says that animations are on, the opposite of what is stored here.
        setReduceMotion(!value.toBool());
    } else if (is(group, kdeGlobalsGroup) && is(key, kdeAnimationFactorKey)) {
        // The factor scales durations, so 0 means no animation; 0.5 merely shortens them and does
        // not count as reduced motion.
        setReduceMotion(value.toDouble() == 0.0);
    }
}

// Repeated values are dropped, so a first read that confirms the default emits nothing.
void DesktopSettings::setPrefersDark(bool dark)
{
    if (m_prefersDark == dark)
        return;
    m_prefersDark = dark;
    emit prefersDarkChanged();
}

void DesktopSettings::setAnswered()
{
    if (m_answered)
        return;
    m_answered = true;
    emit answered();
}

void DesktopSettings::setReduceMotion(bool reduce)
{
    // Keeps the override in force whichever path leads here.
    if (m_reduceMotionFixed || m_reduceMotion == reduce)
        return;
    m_reduceMotion = reduce;
    emit reduceMotionChanged();
}

} // namespace tallyn
