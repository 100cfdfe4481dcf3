#include "ui/widgets/text_limiter.h"

#include "ui/widgets/control_rules.h"

#include <QEvent>
#include <QMetaProperty>

#include <algorithm>

namespace tallyn {

namespace {

// The events that carry the user's edits: keys (typing, deleting, the paste
// and cut shortcuts), input methods, drops and the middle-button paste.
bool editsText(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::MouseButtonRelease:
        return true;
    default:
        return false;
    }
}

} // namespace

TextLimiter::TextLimiter(QObject *parent) : QObject(parent)
{
}

void TextLimiter::setTarget(QObject *target)
{
    if (m_target == target)
        return;
    disconnect(m_connection);
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = target;
    m_last.clear();
    if (m_target) {
        const QMetaObject *meta = m_target->metaObject();
        const QMetaProperty text = meta->property(meta->indexOfProperty("text"));
        if (text.hasNotifySignal()) {
            const QMetaMethod slot = staticMetaObject.method(staticMetaObject.indexOfMethod("textChanged()"));
            m_connection = connect(m_target, text.notifySignal(), this, slot);
        }
        m_target->installEventFilter(this);
        m_last = m_target->property("text").toString();
    }
    emit targetChanged();
}

void TextLimiter::setLimit(int limit)
{
    if (m_limit == limit)
        return;
    m_limit = limit;
    emit limitChanged();
}

void TextLimiter::setDigitsOnly(bool digitsOnly)
{
    if (m_digitsOnly == digitsOnly)
        return;
    m_digitsOnly = digitsOnly;
    emit digitsOnlyChanged();
}

bool TextLimiter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target && editsText(event) && !m_userEditing) {
        // The change, if any, happens while the target handles the event,
        // before anything else the event loop holds runs.
        m_userEditing = true;
        QMetaObject::invokeMethod(
            this, [this] { m_userEditing = false; }, Qt::QueuedConnection);
    }
    return false;
}

void TextLimiter::textChanged()
{
    if (!m_target)
        return;
    const QString text = m_target->property("text").toString();
    const QString previous = m_last;
    m_last = text;
    if (!m_userEditing)
        return;
    const QString kept
        = ControlRules::limitText(previous, text, m_limit, m_digitsOnly ? TextFilter::digits : TextFilter::any);
    if (kept == text)
        return;
    // Setting the text moves the cursor to an end: put it back where the
    // refused or shortened edit leaves it.
    const int cursor = m_target->property("cursorPosition").toInt() - int(text.size() - kept.size());
    m_target->setProperty("text", kept);
    m_target->setProperty("cursorPosition", std::clamp(cursor, 0, int(kept.size())));
}

} // namespace tallyn
