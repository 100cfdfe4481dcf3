#pragma once

#include "features/home/glance_tile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace tallyn {

class Preferences;

// Which spending tiles the home page hides, on this device only (never
// synced, the same for every wallet and user). A new holder hides yesterday.
// The stored list is the names of the hidden tiles in the order they were
// hidden; names that are no tile's are ignored.
class GlancePrefs : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList shownNames READ shownNames NOTIFY changed)

public:
    static const QString preferenceKey; // "tallyn.glance.hidden"

    explicit GlancePrefs(QObject *parent = nullptr);

    // Replaces the choice with the stored one, when one is stored. Without
    // preferences (null), or when the stored value is no string list, the
    // choice stays and is never saved from then on. Never fails.
    QCoro::Task<> init(Preferences *preferences);

    // The tiles not hidden, in index order.
    QList<GlanceTile> shown() const;
    QStringList shownNames() const;
    bool isShown(GlanceTile tile) const { return !m_hidden.contains(tile); }
    const QList<GlanceTile> &hidden() const { return m_hidden; }

    // Shows or hides a tile; when that changes the choice, writes the whole
    // list (while saving is on) and notifies.
    void setShown(GlanceTile tile, bool shown);
    // The same by the tile's name; unknown names change nothing.
    Q_INVOKABLE void setShown(const QString &name, bool shown);

signals:
    void changed();

private:
    QList<GlanceTile> m_hidden {GlanceTile::yesterday};
    Preferences *m_preferences = nullptr;
};

} // namespace tallyn
