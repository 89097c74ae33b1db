#include "core/base/Sqlite.h"

#include <QElapsedTimer>
#include <QFile>
#include <cerrno>
#include <sqlite3.h>

namespace sqlite {

namespace {
qint64 nowMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

// The cause of a failure with SQLite's result code `rc` and the system's error
// `err` (0 when SQLite kept none).
CoreError failure(const char *what, int rc, int err, const QString &message)
{
    const std::string op = std::string("sqlite: ") + what;
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return CoreError(CoreError::Reason::Locked, op, message);
    case SQLITE_NOTADB:
        return CoreError::found(CoreError::Reason::Damaged, op, QStringLiteral("il file non \u00e8 un database"),
                                message);
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:
    case SQLITE_SCHEMA:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
        return CoreError::found(CoreError::Reason::Damaged, op, QStringLiteral("il file \u00e8 danneggiato"), message);
    case SQLITE_FULL: return CoreError::fromErrno(CoreError::Reason::Io, op, err != 0 ? err : ENOSPC);
    case SQLITE_NOMEM: return CoreError::fromErrno(CoreError::Reason::Io, op, ENOMEM);
    case SQLITE_TOOBIG: return CoreError::fromErrno(CoreError::Reason::Io, op, EFBIG);
    case SQLITE_READONLY: return CoreError::fromErrno(CoreError::Reason::Io, op, err != 0 ? err : EROFS);
    case SQLITE_CANTOPEN:
        if (err == ENOENT)
            return CoreError::fromErrno(CoreError::Reason::Missing, op, ENOENT);
        return CoreError::fromErrno(CoreError::Reason::Io, op, err != 0 ? err : EACCES);
    default: return CoreError::fromErrno(CoreError::Reason::Io, op, err != 0 ? err : EIO);
    }
}
} // namespace

Database::Database(const QString &path, Open open) : m_path(path)
{
    const int flags = (open == Open::Create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READWRITE)
                    | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const int err = m_db ? sqlite3_system_errno(m_db) : 0;
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw failure("open", rc, err, message);
    }
    // What a damaged or hostile file may not make the connection do.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, 1000000);
    sqlite3_limit(m_db, SQLITE_LIMIT_SQL_LENGTH, 100000);
    try {
        exec("PRAGMA cell_size_check = ON; PRAGMA mmap_size = 0;");
    } catch (...) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw;
    }
}

Database::~Database()
{
    sqlite3_close_v2(m_db);
}

void Database::setBusyWait(int timeoutMs, std::function<void()> pause)
{
    m_timeoutMs = timeoutMs;
    m_pause = std::move(pause);
    sqlite3_busy_handler(m_db, &Database::busy, this);
}

int Database::busy(void *self, int tries)
{
    auto *db = static_cast<Database *>(self);
    if (tries == 0)
        db->m_waitStarted = nowMs();
    if (nowMs() - db->m_waitStarted >= db->m_timeoutMs)
        return 0;
    if (db->m_pause)
        db->m_pause();
    return 1;
}

void Database::exec(const char *sql)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        fail("exec", rc);
}

Statement Database::prepare(const char *sql)
{
    return Statement(*this, sql);
}

qint64 Database::integer(const char *sql)
{
    Statement s(*this, sql);
    if (!s.step() || s.type(0) != SQLITE_INTEGER)
        throw CoreError::found(CoreError::Reason::Damaged, "sqlite: value",
                               QStringLiteral("il file \u00e8 danneggiato"));
    return s.int64(0);
}

void Database::fail(const char *what, int rc) const
{
    // SQLite keeps the system's error of a failed read or write with the
    // file (the database's, or its journal's); sqlite3_system_errno() gives
    // whatever errno held afterwards.
    int err = 0;
    if ((rc & 0xff) == SQLITE_IOERR || (rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_READONLY) {
        sqlite3_file_control(m_db, "main", SQLITE_FCNTL_LAST_ERRNO, &err);
        sqlite3_file *journal = nullptr;
        if (err == 0 && sqlite3_file_control(m_db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) == SQLITE_OK
            && journal && journal->pMethods)
            journal->pMethods->xFileControl(journal, SQLITE_FCNTL_LAST_ERRNO, &err);
    }
    if (err == 0)
        err = sqlite3_system_errno(m_db);
    throw failure(what, rc, err, QString::fromUtf8(sqlite3_errmsg(m_db)));
}

Statement::Statement(Database &db, const char *sql) : m_db(&db)
{
    const int rc = sqlite3_prepare_v2(db.handle(), sql, -1, &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        db.fail("prepare", rc);
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement &&other) noexcept : m_db(other.m_db), m_stmt(other.m_stmt)
{
    other.m_stmt = nullptr;
}

Statement &Statement::bind(int i, qint64 value)
{
    const int rc = sqlite3_bind_int64(m_stmt, i, value);
    if (rc != SQLITE_OK)
        m_db->fail("bind", rc);
    return *this;
}

Statement &Statement::bind(int i, double value)
{
    const int rc = sqlite3_bind_double(m_stmt, i, value);
    if (rc != SQLITE_OK)
        m_db->fail("bind", rc);
    return *this;
}

Statement &Statement::bind(int i, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    const int rc = sqlite3_bind_text64(m_stmt, i, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                                       SQLITE_UTF8);
    if (rc != SQLITE_OK)
        m_db->fail("bind", rc);
    return *this;
}

Statement &Statement::bindNull(int i)
{
    const int rc = sqlite3_bind_null(m_stmt, i);
    if (rc != SQLITE_OK)
        m_db->fail("bind", rc);
    return *this;
}

Statement &Statement::bind(int i, std::optional<qint64> value)
{
    return value ? bind(i, *value) : bindNull(i);
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The error stays with the statement until it is reset.
    sqlite3_reset(m_stmt);
    m_db->fail("step", rc);
}

void Statement::run()
{
    while (step()) {}
    reset();
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

bool Statement::isNull(int col) const
{
    return sqlite3_column_type(m_stmt, col) == SQLITE_NULL;
}

qint64 Statement::int64(int col) const
{
    return sqlite3_column_int64(m_stmt, col);
}

double Statement::real(int col) const
{
    return sqlite3_column_double(m_stmt, col);
}

QString Statement::text(int col) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, col));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, col)) : QString();
}

QByteArrayView Statement::utf8(int col) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, col));
    return p ? QByteArrayView(p, sqlite3_column_bytes(m_stmt, col)) : QByteArrayView();
}

int Statement::type(int col) const
{
    return sqlite3_column_type(m_stmt, col);
}

Transaction::Transaction(Database &db) : m_db(db)
{
    m_db.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    if (m_open)
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    const int rc = sqlite3_exec(m_db.handle(), "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        m_db.fail("commit", rc);
    m_open = false;
}

} // namespace sqlite
