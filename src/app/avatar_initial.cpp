/*
 * Derives the text of a profile circle from a display name and republishes it to QML as the
 * session changes. AvatarInitial stores no text: each read computes it from the current user, so
 * changed() is all that bindings need.
 */
#include "app/avatar_initial.h"

#include "core/white_space.h"

#include <QTextBoundaryFinder>

namespace tallyn {

QString avatarInitial(const QString &displayName)
{
    const QString name = trimWhiteSpace(displayName);
    if (name.isEmpty())
        return QStringLiteral("?");
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = graphemes.toNextBoundary();
    // Upper-casing can lengthen the result: "ß" becomes "SS".
    return name.first(end > 0 ? end : name.size()).toUpper();
}

AvatarInitial::AvatarInitial(QObject *parent) : QObject(parent)
{
}

void AvatarInitial::setSession(AuthStore *session)
{
    if (m_session == session)
        return;
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_session = session;
    if (m_session)
        connect(m_session, &AuthStore::changed, this, &AvatarInitial::changed);
    emit changed();
}

QString AvatarInitial::text() const
{
    const bool signedIn = m_session && m_session->user();
    return avatarInitial(signedIn ? m_session->user()->displayName : QString());
}

} // namespace tallyn
