#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

class QObject;

namespace tallyn {

// What a key holds: nothing (std::monostate), a text, a string list, an
// integer or a boolean. Readers tell the cases apart with std::get_if: an
// absent key, an empty text and a value of another kind are three answers.
using PreferenceValue = std::variant<std::monostate, QString, QStringList, qint64, bool>;

// Produces a text as UTF-8 when it is needed. It may run on another thread
// than the one that handed it over, and at most once, so it must own what it
// reads (an implicitly shared snapshot, for instance).
using Utf8Producer = std::function<QByteArray()>;

// The device's key-value preferences. Every call comes from the UI thread.
// A write is visible to value() at once and reaches storage later; writes
// reach storage in the order they were made, and no failure is reported.
class Preferences {
public:
    static constexpr const char *serviceKey = "preferences";

    virtual ~Preferences() = default;

    virtual PreferenceValue value(const QString &key) const = 0;
    // The text under the key as UTF-8, for large texts that are parsed, not
    // shown. None when the key holds no text. Implementations that keep texts
    // as UTF-8 hand them over without the detour through UTF-16.
    virtual std::optional<QByteArray> textAsUtf8(const QString &key) const
    {
        const PreferenceValue stored = value(key);
        if (const auto *text = std::get_if<QString>(&stored))
            return text->toUtf8();
        return std::nullopt;
    }

    virtual void setText(const QString &key, const QString &text) = 0;
    // A text that is produced when it is first read or stored, not now: large
    // texts (the ledger) are encoded away from the UI thread, and a value that
    // a later write replaces before it is stored is never encoded at all.
    // The produced bytes are kept exactly, even when they are no valid UTF-8:
    // textAsUtf8 gives them back as they were (value shows them decoded).
    virtual void setTextLater(const QString &key, Utf8Producer produce) = 0;
    virtual void setStringList(const QString &key, const QStringList &list) = 0;
    virtual void setInteger(const QString &key, qint64 value) = 0;
    virtual void setBool(const QString &key, bool value) = 0;
    virtual void remove(const QString &key) = 0;

    // Why storing fails at the moment (what failed and the system's reason,
    // on one line); none while stores succeed, and before the first one.
    virtual std::optional<QString> saveFailure() const { return std::nullopt; }
    // Calls `changed` on the UI thread whenever saveFailure() changes, for as
    // long as the receiver lives. One listener at a time: a new one replaces
    // the previous one.
    virtual void setSaveFailureListener(QObject *receiver, std::function<void()> changed)
    {
        Q_UNUSED(receiver);
        Q_UNUSED(changed);
    }
};

} // namespace tallyn
