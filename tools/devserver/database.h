#pragma once

#include <QByteArray>
#include <QString>

#include <mutex>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace tallyn::devserver {

// A failure of the database; the server answers it with a plain 500.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString &message);
};

class Statement;

// One SQLite connection to the server's database file, shared by the
// server's threads: whoever reads or writes holds lock() for the whole
// exchange, so that transactions of two requests never interleave. Every
// query goes through a prepared statement with bound values.
class Database {
public:
    // Opens (and creates, readable by the owner only) the file and lays out
    // the schema.
    explicit Database(const QString &path);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    Statement prepare(const char *sql);
    // Runs statements without parameters or results (the schema, pragmas,
    // transaction control).
    void execute(const char *sql);
    qint64 lastInsertId() const;

    [[nodiscard]] std::unique_lock<std::mutex> lock();

private:
    sqlite3 *m_db = nullptr;
    std::mutex m_mutex;
};

// A prepared statement. Parameters are numbered from 1, columns from 0.
class Statement {
public:
    Statement(sqlite3 *db, sqlite3_stmt *statement);
    ~Statement();
    Statement(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    Statement &operator=(Statement &&) = delete;

    Statement &bind(int index, qint64 value);
    Statement &bind(int index, const QString &value);
    Statement &bind(int index, const QByteArray &value);

    // Advances to the next row; false when there is none.
    bool step();
    // Runs a statement that yields no rows.
    void run();

    qint64 integer(int column) const;
    QString text(int column) const;
    QByteArray blob(int column) const;
    bool isNull(int column) const;

private:
    void check(int result) const;

    sqlite3 *m_db;
    sqlite3_stmt *m_statement;
};

// Keeps the enclosed statements in one transaction: committed by commit(),
// rolled back when left by an exception.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Database &m_db;
    bool m_done = false;
};

} // namespace tallyn::devserver
