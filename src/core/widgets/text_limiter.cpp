/*
 * Reaches the target's text by property name, so it needs no particular item class. A change of
 * text, target, limit or digit rule leads to apply, which passes the last accepted text and the
 * current one to ControlRules and writes back the result if it differs.
 */
#include "core/widgets/text_limiter.h"

#include "core/widgets/control_rules.h"

#include <QMetaProperty>

namespace tallyn {

TextLimiter::TextLimiter(QObject *parent) : QObject(parent)
{
}

void TextLimiter::setTarget(QObject *target)
{
    if (m_target == target)
        return;
    // Without this, the previous target's changes would still trigger apply.
    disconnect(m_connection);
    m_target = target;
    m_last.clear();
    if (m_target) {
        const QMetaObject *meta = m_target->metaObject();
        const QMetaProperty text = meta->property(meta->indexOfProperty("text"));
        if (text.hasNotifySignal()) {
            // The signal is known only at run time, so the slot is looked up by its exact
            // signature too.
            const QMetaMethod slot = staticMetaObject.method(staticMetaObject.indexOfMethod("apply()"));
            m_connection = connect(m_target, text.notifySignal(), this, slot);
        }
        apply();
    }
    emit targetChanged();
}

void TextLimiter::setLimit(int limit)
{
    if (m_limit == limit)
        return;
    m_limit = limit;
    apply();
    emit limitChanged();
}

void TextLimiter::setDigitsOnly(bool digitsOnly)
{
    if (m_digitsOnly == digitsOnly)
        return;
    m_digitsOnly = digitsOnly;
    apply();
    emit digitsOnlyChanged();
}

void TextLimiter::apply()
{
    if (!m_target)
        return;
    const QString text = m_target->property("text").toString();
    const QString kept = ControlRules::limitText(m_last, text, m_limit, m_digitsOnly);
    // Stored before the write below, whose change signal can re-enter apply and must find the new
    // text here.
    m_last = kept;
    if (kept != text)
        m_target->setProperty("text", kept);
}

} // namespace tallyn
