#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace tallyn {

// Receipt photos, kept only on this device: one file per transaction, named by
// the transaction's identifier and ".receipt", directly in a private folder.
// Identifiers come from the server by sync, so a path is only ever built from
// an identifier of 1 to 64 letters, digits, "_" and "-" (fileOf); any other
// identifier has no file and can neither be saved, read nor removed.
//
// Until init() has found or created the folder, receipts are unavailable:
// has() is false, save() fails, read() gives nothing and nothing is removed
// from the disk. Every operation but has() runs init() first, so the folder is
// tried again at the next use.
class Receipts : public QObject {
    Q_OBJECT

public:
    // Whether the identifiers handed to prune() are all the transactions the
    // ledger holds.
    enum class KnownIds { complete, incomplete };

    // The folder "receipts" in the application-data folder.
    static QString defaultFolder();

    // folder gives the path of the receipts folder when init() runs.
    explicit Receipts(std::function<QString()> folder = &Receipts::defaultFolder, QObject *parent = nullptr);

    // Creates the folder 0700 (with missing parents) and learns the receipts
    // in it. Never fails: a folder that cannot be made is reported once to
    // the debug log. Does nothing once it has succeeded.
    QCoro::Task<> init();

    // From memory; false before init() has succeeded.
    Q_INVOKABLE bool has(const QString &id) const { return m_ids.contains(id); }

    // Stores the photo as given, replacing an earlier one, and waits until it
    // is on the disk. False when the identifier has no file or the write
    // failed (the receipt known before stays).
    QCoro::Task<bool> save(QString id, QByteArray bytes);
    // Only for identifiers known to have a receipt; nothing when the read fails.
    QCoro::Task<std::optional<QByteArray>> read(QString id);
    // Forgets the receipt and deletes its file; a failed deletion is ignored.
    QCoro::Task<> remove(QString id);
    // Removes every receipt whose identifier is not in keep. Nothing is
    // removed when keep is incomplete: the store could not decode a stored
    // record list, and the transactions that the receipts belong to may be
    // among what it could not read.
    QCoro::Task<> prune(QSet<QString> keep, KnownIds known);

    // The folder, empty until init() has succeeded.
    QString folder() const { return m_folder; }
    // The file that holds the receipt of id, or nothing when the folder is
    // not set or id is not a valid identifier.
    std::optional<QString> fileOf(const QString &id) const;

signals:
    void changed();

private:
    std::function<QString()> m_folderProvider;
    QString m_folder;
    QSet<QString> m_ids;
};

} // namespace tallyn
