/*
 * Opens the SQLite file, lays out its tables and wraps statements and transactions so that SQLite
 * errors become DatabaseError. A caller takes lock(), may open a Transaction, then prepares a
 * Statement, binds its values, steps through it and reads columns from the current row. All
 * threads share one connection, and the methods here don't take the mutex themselves, so the
 * caller must hold it throughout. Statements must be gone before the Database closes.
 */
#include "database.h"

#include "base/files/private_files.h"

#include <QFile>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyn::devserver {

namespace {

// Runs at every start, so each statement must be harmless when repeated. IF NOT EXISTS leaves an
// existing table as it is: a column added here doesn't reach older files. Deleting an account
// cascades to its codes, sessions and records, and through the sessions to both token tables. The
// key of codes allows one code per account and purpose, while registrations may hold several
// sign-ups for one address.
const char *const schema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    email TEXT NOT NULL,
    email_key TEXT NOT NULL UNIQUE,
    display_name TEXT NOT NULL,
    password_hash TEXT NOT NULL,
    verified INTEGER NOT NULL DEFAULT 0,
    avatar BLOB,
    avatar_updated_at TEXT,
    last_seq INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS codes (
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    purpose TEXT NOT NULL,
    code_hash BLOB NOT NULL,
    expires_at INTEGER NOT NULL,
    attempts_left INTEGER NOT NULL,
    PRIMARY KEY (account_id, purpose)
);
CREATE TABLE IF NOT EXISTS sessions (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    selector TEXT NOT NULL UNIQUE,
    verifier_hash BLOB NOT NULL,
    expires_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS sessions_by_account ON sessions(account_id);
CREATE TABLE IF NOT EXISTS access_tokens (
    selector TEXT PRIMARY KEY,
    verifier_hash BLOB NOT NULL,
    session_id INTEGER NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
    expires_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS access_tokens_by_session ON access_tokens(session_id);
CREATE TABLE IF NOT EXISTS records (
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    kind TEXT NOT NULL,
    record_key TEXT NOT NULL,
    seq INTEGER NOT NULL,
    updated_at INTEGER NOT NULL,
    body TEXT NOT NULL,
    PRIMARY KEY (account_id, kind, record_key)
);
CREATE INDEX IF NOT EXISTS records_by_seq ON records(account_id, seq);
CREATE TABLE IF NOT EXISTS registrations (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    email TEXT NOT NULL,
    email_key TEXT NOT NULL,
    display_name TEXT NOT NULL,
    password_hash TEXT NOT NULL,
    device TEXT NOT NULL,
    expires_at INTEGER NOT NULL,
    code_hash BLOB NOT NULL,
    code_expires_at INTEGER NOT NULL,
    attempts_left INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS registrations_by_email ON registrations(email_key);
CREATE TABLE IF NOT EXISTS retired_tokens (
    selector TEXT PRIMARY KEY,
    verifier_hash BLOB NOT NULL,
    session_id INTEGER NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
    expires_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS retired_tokens_by_session ON retired_tokens(session_id);
CREATE TABLE IF NOT EXISTS rate_events (
    kind TEXT NOT NULL,
    key TEXT NOT NULL,
    at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS rate_events_by_key ON rate_events(kind, key, at);
-- Sign-ups waiting for their code live in registrations; earlier databases
-- kept them as unconfirmed accounts, which whoever registered again could
-- take over. They are dropped: their owners register again.
DELETE FROM accounts WHERE verified = 0;
)sql";

// The file holds password hashes and personal records: create it for its
// owner only, whatever the umask says, before SQLite opens it.
void createPrivateFile(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // Without O_TRUNC, a file that appeared since the caller's check keeps its content. SQLite
    // takes an empty file as a new database.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, files::privateFileMode);
    if (fd < 0)
        throw DatabaseError(QStringLiteral("cannot create the database file %1").arg(path));
    ::fchmod(fd, files::privateFileMode);
    ::close(fd);
}

} // namespace

DatabaseError::DatabaseError(const QString &message) : std::runtime_error(message.toStdString())
{
}

Database::Database(const QString &path)
{
    if (!QFile::exists(path))
        createPrivateFile(path);
    const QByteArray native = QFile::encodeName(path);
    // SQLITE_OPEN_CREATE is left out so that SQLite can't make the file with permissions of its
    // own.
    const int result
        = sqlite3_open_v2(native.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (result != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. It holds the message, so
        // this is read before closing; the pointer is null only when memory ran out.
        const QString message = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(result));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError(QStringLiteral("cannot open %1: %2").arg(path, message));
    }
    // Waits up to 5 seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(m_db, 5000);
    try {
        // SQLite leaves foreign keys off by default on each connection. This comes before the
        // schema so that the DELETE at its end cascades too.
        execute("PRAGMA foreign_keys = ON");
        execute("PRAGMA journal_mode = WAL");
        // With WAL, a power cut may lose the latest commits but doesn't corrupt the file.
        execute("PRAGMA synchronous = NORMAL");
        execute(schema);
    } catch (...) {
        // The destructor doesn't run when the constructor throws, so the connection is closed
        // here.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

Database::~Database()
{
    sqlite3_close(m_db);
}

Statement Database::prepare(const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    // Compiles only the first statement in the text; execute() handles several.
    if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db)));
    return Statement(m_db, statement);
}

void Database::execute(const char *sql)
{
    // One prepared statement after another, for texts that hold several.
    const char *rest = sql;
    while (rest && *rest) {
        sqlite3_stmt *statement = nullptr;
        // Moves rest past the statement just compiled. Compiling one at a time matters, since an
        // index can only be compiled once its table exists. A failure leaves earlier statements in
        // effect unless a transaction encloses them.
        if (sqlite3_prepare_v2(m_db, rest, -1, &statement, &rest) != SQLITE_OK)
            throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db)));
        // Trailing blanks or comments compile to no statement. Otherwise the temporary finalizes
        // it before the next one is compiled.
        if (statement)
            Statement(m_db, statement).run();
    }
}

qint64 Database::lastInsertId() const
{
    // The value belongs to the connection, so read it under the same lock() as the insert, or
    // another thread's insert may replace it.
    return sqlite3_last_insert_rowid(m_db);
}

std::unique_lock<std::mutex> Database::lock()
{
    // The mutex isn't recursive: a thread that already holds the guard must not call this again.
    return std::unique_lock(m_mutex);
}

Statement::Statement(sqlite3 *db, sqlite3_stmt *statement) : m_db(db), m_statement(statement)
{
}

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

Statement::Statement(Statement &&other) noexcept : m_db(other.m_db), m_statement(other.m_statement)
{
    // Leaves the source with null, which sqlite3_finalize ignores, so the statement is finalized
    // once.
    other.m_statement = nullptr;
}

Statement &Statement::bind(int index, qint64 value)
{
    check(sqlite3_bind_int64(m_statement, index, value));
    return *this;
}

Statement &Statement::bind(int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, as utf8 ends with this call. The length counts
    // bytes, not characters: "é" is 2. A null QString is stored as empty text, not as NULL.
    check(sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    return *this;
}

Statement &Statement::bind(int index, const QByteArray &value)
{
    check(sqlite3_bind_blob(m_statement, index, value.constData(), int(value.size()), SQLITE_TRANSIENT));
    return *this;
}

bool Statement::step()
{
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db)));
}

void Statement::run()
{
    while (step()) { }
}

qint64 Statement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

QString Statement::text(int column) const
{
    // The text is fetched before its length, because fetching may convert the value and change the
    // byte count. NULL gives a null QString.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(m_statement, column));
}

QByteArray Statement::blob(int column) const
{
    // SQLite gives a null pointer for NULL and for an empty blob alike; isNull() tells them apart.
    const auto *data = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
    return QByteArray(data, sqlite3_column_bytes(m_statement, column));
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

void Statement::check(int result) const
{
    if (result != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db)));
}

Transaction::Transaction(Database &db) : m_db(db)
{
    // Takes the write lock at once, so a transaction that reads first can't fail later when it
    // starts to write. Transactions don't nest: a second BEGIN throws.
    m_db.execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    if (!m_done) {
        // An exception leaving a destructor would end the process, so it is caught here.
        try {
            m_db.execute("ROLLBACK");
        } catch (const DatabaseError &) {
            // Nothing is left to undo when the rollback itself fails.
        }
    }
}

void Transaction::commit()
{
    m_db.execute("COMMIT");
    // Set only after COMMIT succeeded; when it throws, the destructor still rolls back.
    m_done = true;
}

} // namespace tallyn::devserver
