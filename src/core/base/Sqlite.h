#pragma once
// A thin hold on SQLite through its C API: a connection, its prepared
// statements and its transactions, every failure a CoreError with the
// system's cause where SQLite kept one. The C API and not Qt SQL's driver:
// the program copies a live database with SQLite's online backup API, reads
// a file's application_id and user_version before anything may write it,
// waits for another connection's lock as a writer of the archive waits (a
// busy handler calling LockWait's pause), and the fuzz build has Qt Core
// only.
//
// Statements are fixed texts with their values bound as parameters: no SQL
// is ever made from a text the program did not write itself.
#include "core/base/CoreError.h"
#include "core/base/SizeLimitGuard.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace sqlite {

class Statement;

class Database {
public:
    enum class Open {
        ReadWrite, // an existing file (read only where the system refuses writing)
        Create,    // a new file, made here
    };
    // Opens the database file at `path`. The connection is set to refuse
    // what a damaged or hostile file could make it do (defensive mode, no
    // trusted schema, cell sizes checked, no memory mapping). Throws
    // CoreError: Missing when ReadWrite finds no file, Io otherwise.
    Database(const QString &path, Open open);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    sqlite3 *handle() const { return m_db; }
    const QString &path() const { return m_path; }

    // How long a statement waits for another connection's lock (`timeoutMs`),
    // calling `pause` between two tries; then it fails with reason Locked.
    void setBusyWait(int timeoutMs, std::function<void()> pause);

    // Runs statements that take no parameters (fixed texts).
    void exec(const char *sql);
    Statement prepare(const char *sql);
    // The single value of a query that gives one row of one column.
    qint64 integer(const char *sql);

    // Throws the failure of `what`, described by SQLite's result code `rc`
    // and the system's error behind it: Locked for a lock held elsewhere
    // past the wait; Damaged for a file that is no database or a damaged
    // one; Io with the system's cause otherwise (a full disk without a
    // system cause is "il disco è pieno").
    [[noreturn]] void fail(const char *what, int rc) const;

private:
    static int busy(void *self, int tries);

    sqlite3 *m_db = nullptr;
    QString m_path;
    int m_timeoutMs = 0;
    std::function<void()> m_pause;
    qint64 m_waitStarted = 0; // ms of the monotonic clock at the first try
};

// A prepared statement; its parameters are numbered from 1, its columns from 0.
class Statement {
public:
    Statement(Database &db, const char *sql);
    ~Statement();
    Statement(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    Statement &operator=(Statement &&) = delete;

    Statement &bind(int i, qint64 value);
    Statement &bind(int i, int value) { return bind(i, qint64(value)); }
    Statement &bind(int i, double value);
    Statement &bind(int i, const QString &value);
    Statement &bindNull(int i);
    // An integer, or NULL when there is none.
    Statement &bind(int i, std::optional<qint64> value);

    // Steps once: true when a row came, false when the statement is done.
    bool step();
    // Steps a statement that gives no row (an insert, an update).
    void run();
    // Ready to run again with new values.
    void reset();

    bool isNull(int col) const;
    qint64 int64(int col) const;
    double real(int col) const;
    QString text(int col) const;
    // The column's UTF-8 bytes, valid until the next step (no text made).
    QByteArrayView utf8(int col) const;
    // The column's kind: SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int type(int col) const;

private:
    Database *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// A write transaction: BEGIN IMMEDIATE when made (the write lock taken at
// once, waiting as the busy wait says), ROLLBACK when gone uncommitted.
// While it is alive a write past the file-size limit fails rather than ends
// the program.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    SizeLimitGuard m_sizeLimit; // first made, last gone: over every write
    Database &m_db;
    bool m_open = true;
};

} // namespace sqlite
