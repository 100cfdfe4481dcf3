/*
 * Keeps the list of hidden tiles in memory and mirrors it to the device's preferences. init()
 * loads it, the shown lists are derived from it on demand, and both setters end in one path that
 * saves and notifies. A null m_preferences means that changes last only as long as the object.
 */
#include "features/home/glance_prefs.h"

#include "base/preference_lists.h"
#include "platform/preferences.h"

namespace tallyn {

const QString GlancePrefs::preferenceKey = QStringLiteral("tallyn.glance.hidden");

GlancePrefs::GlancePrefs(QObject *parent) : QObject(parent)
{
}

QCoro::Task<> GlancePrefs::init(Preferences *preferences)
{
    try {
        if (!preferences)
            co_return;
        m_preferences = preferences;
        const std::optional<QStringList> stored = storedStringList(*preferences, preferenceKey);
        // Nothing stored yet: the default stays, but m_preferences is already set, so the first
        // change is saved.
        if (!stored)
            co_return;
        // A stored list replaces the default, also an empty one.
        m_hidden.clear();
        // Going through the known tiles instead of the stored names drops unknown and repeated
        // ones and puts the result in index order: a stored week, today, week becomes today, week.
        for (const GlanceTile tile : allGlanceTiles) {
            if (stored->contains(glanceTileName(tile)))
                m_hidden.append(tile);
        }
        emit changed();
    } catch (...) {
        // With the pointer cleared, setShown() no longer writes, so a value that could not be read
        // is not overwritten.
        m_preferences = nullptr;
    }
}

QList<GlanceTile> GlancePrefs::shown() const
{
    QList<GlanceTile> tiles;
    for (const GlanceTile tile : allGlanceTiles) {
        if (!m_hidden.contains(tile))
            tiles.append(tile);
    }
    return tiles;
}

QStringList GlancePrefs::shownNames() const
{
    QStringList names;
    for (const GlanceTile tile : shown())
        names.append(glanceTileName(tile));
    return names;
}

void GlancePrefs::setShown(GlanceTile tile, bool shown)
{
    if (shown == isShown(tile))
        return;
    if (shown)
        m_hidden.removeAll(tile);
    else
        m_hidden.append(tile);
    if (m_preferences) {
        QStringList names;
        for (const GlanceTile hidden : m_hidden)
            names.append(glanceTileName(hidden));
        m_preferences->setStringList(preferenceKey, names);
    }
    emit changed();
}

void GlancePrefs::setShown(const QString &name, bool shown)
{
    if (const std::optional<GlanceTile> tile = glanceTileNamed(name))
        setShown(*tile, shown);
}

} // namespace tallyn
