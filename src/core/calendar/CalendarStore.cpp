/*
 * Keeps one calendar in an SQLite file. A new file is written whole by create; an existing one
 * goes through a header check, connection settings and, if older, a migration before the
 * constructor returns. After that read loads the rows into a Calendar and write stores the
 * differences between two Calendars, so its first argument must match what the file holds. Small
 * helpers carry values across: on writing, a missing entrant or date becomes NULL; on reading, a
 * wrong type or a value out of range throws Damaged. Rules that span several tables are left to
 * calendarFault, which read calls last.
 */
#include "core/calendar/CalendarStore.h"

#include "core/base/SizeLimitGuard.h"
#include "core/base/SystemIo.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calendar {

namespace {

// The schema of version 1. Entrants are numbered from 0 in seed order and
// name their card by its record number; a match's home and away are NULL
// where the knockout does not know them yet; dates are ISO texts.
const char *const kSchemaV1 = R"sql(
CREATE TABLE calendar (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  format INTEGER NOT NULL,
  legs INTEGER NOT NULL,
  knockout_legs INTEGER NOT NULL,
  third_place INTEGER NOT NULL,
  groups INTEGER NOT NULL,
  qualifiers_per_group INTEGER NOT NULL,
  seeded INTEGER NOT NULL,
  draw_seed INTEGER NOT NULL,
  start_date TEXT,
  every_days INTEGER NOT NULL,
  three_in_a_row INTEGER NOT NULL,
  discipline INTEGER NOT NULL,
  points_win REAL NOT NULL,
  points_draw REAL NOT NULL,
  points_loss REAL NOT NULL,
  by_sets INTEGER NOT NULL,
  points_win_tiebreak REAL NOT NULL,
  points_loss_tiebreak REAL NOT NULL,
  forfeit_winner_score INTEGER NOT NULL,
  forfeit_loser_score INTEGER NOT NULL,
  forfeit_penalty REAL NOT NULL,
  reapply_head_to_head INTEGER NOT NULL,
  deleting INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE TABLE skipped_dates (day TEXT PRIMARY KEY) STRICT;
CREATE TABLE tie_rules (position INTEGER PRIMARY KEY, rule INTEGER NOT NULL) STRICT;
CREATE TABLE playoff_positions (position INTEGER PRIMARY KEY) STRICT;
CREATE TABLE entrants (
  entrant INTEGER PRIMARY KEY,
  card INTEGER NOT NULL UNIQUE,
  name TEXT NOT NULL,
  grp INTEGER NOT NULL,
  withdrawal INTEGER NOT NULL,
  gare_before TEXT NOT NULL,
  score_before TEXT NOT NULL,
  completed_before TEXT NOT NULL,
  gare TEXT NOT NULL,
  score TEXT NOT NULL,
  completed TEXT NOT NULL
) STRICT;
CREATE TABLE lots (
  grp INTEGER NOT NULL,
  position INTEGER NOT NULL,
  entrant INTEGER NOT NULL REFERENCES entrants (entrant),
  PRIMARY KEY (grp, position)
) STRICT;
CREATE TABLE adjustments (
  id INTEGER PRIMARY KEY,
  entrant INTEGER NOT NULL REFERENCES entrants (entrant),
  points REAL NOT NULL,
  reason TEXT NOT NULL
) STRICT;
CREATE TABLE draw (
  slot INTEGER PRIMARY KEY,
  entrant INTEGER REFERENCES entrants (entrant),
  qualifier_group INTEGER,
  qualifier_place INTEGER
) STRICT;
CREATE TABLE matches (
  id INTEGER PRIMARY KEY,
  stage INTEGER NOT NULL,
  grp INTEGER NOT NULL,
  round INTEGER NOT NULL,
  leg INTEGER NOT NULL,
  tie INTEGER NOT NULL,
  home INTEGER REFERENCES entrants (entrant),
  away INTEGER REFERENCES entrants (entrant),
  day TEXT,
  round_day TEXT,
  place TEXT NOT NULL,
  status INTEGER NOT NULL,
  home_score INTEGER NOT NULL,
  away_score INTEGER NOT NULL,
  forfeit_loser INTEGER REFERENCES entrants (entrant),
  winner INTEGER REFERENCES entrants (entrant)
) STRICT;
CREATE TABLE set_points (
  match INTEGER NOT NULL REFERENCES matches (id) ON DELETE CASCADE,
  number INTEGER NOT NULL,
  home INTEGER NOT NULL,
  away INTEGER NOT NULL,
  PRIMARY KEY (match, number)
) STRICT;
)sql";

// Version 2: a level knockout tie keeps the decider that sent its winner on
// (the penalties), home's figure first; NULL where none was entered.
const char *const kDecidersV2[] = {
    "ALTER TABLE matches ADD COLUMN decider_home INTEGER",
    "ALTER TABLE matches ADD COLUMN decider_away INTEGER",
};

// The largest score, number of days, entrants... a calendar holds; beyond
// is damage.
constexpr qint64 kMaxScore = 1000000;
// Bounds entrant numbers, and also groups, rounds, ties and qualifying places as they are read. It
// is 2^17; a bracket may have up to twice as many slots, 262144, which is again a power of two as
// calendarFault demands.
constexpr qint64 kMaxEntrants = 131072;

// Takes the reason in Italian. Since it never returns, callers go on after the test as if the
// value were good, with no else branch.
[[noreturn]] void damaged(const QString &what)
{
    throw CoreError::found(CoreError::Reason::Damaged, "calendar: read", what);
}

// Gives the "yyyy-MM-dd" text that dateOrNone reads back; a change of form here must be matched
// there, or the program would refuse its own files.
QString isoDate(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

// Each byte is widened to quint32 before the shift: as an int, a first byte of 128 or more shifted
// by 24 would reach the sign bit. The bytes 0, 1, 0, 0 give 65536.
quint32 bigEndian32(const unsigned char *p)
{
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

// Connection settings of every opening: the rollback journal, full sync,
// foreign keys checked.
void configure(sqlite::Database &db)
{
    // Both settings belong to the connection and not to the file, so they are made at each
    // opening. SQLite ignores a change of foreign_keys inside a transaction, hence this must run
    // before one begins.
    db.exec("PRAGMA foreign_keys = ON; PRAGMA synchronous = FULL;");
    sqlite::Statement mode = db.prepare("PRAGMA journal_mode = DELETE");
    if (!mode.step() || mode.text(0).toLower() != QLatin1String("delete"))
        damaged(QStringLiteral("il calendario non usa il giornale delle modifiche del programma"));
}

// Sets the number that checkStoreFile finds at byte 60 of the header and version() reads through
// SQLite. Inside a transaction it is committed or undone with the rest, so a migrated table and
// its version can't part.
void setVersion(sqlite::Database &db, int version)
{
    // PRAGMA takes no parameter: the number is the program's own.
    const QByteArray sql = "PRAGMA user_version = " + QByteArray::number(version);
    db.exec(sql.constData());
}

// Marks the file as a calendar: checkStoreFile looks for this number at byte 68 of the header, and
// the constructor asks for it once more through the connection.
void setApplicationId(sqlite::Database &db)
{
    const QByteArray sql = "PRAGMA application_id = " + QByteArray::number(kApplicationId);
    db.exec(sql.constData());
}

// A column that must hold an integer within [lo, hi].
qint64 intIn(const sqlite::Statement &s, int col, qint64 lo, qint64 hi, const char *what)
{
    // The type is tested before the value is fetched because SQLite would convert silently: a NULL
    // or a text that is no number would come out as 0, which is within range for many columns.
    if (s.type(col) != SQLITE_INTEGER)
        damaged(QStringLiteral("il calendario ha un valore mancante (%1)").arg(QLatin1String(what)));
    const qint64 v = s.int64(col);
    if (v < lo || v > hi)
        damaged(QStringLiteral("il calendario ha un valore fuori misura (%1)").arg(QLatin1String(what)));
    return v;
}

// An entrant's number, or -1 for NULL.
int entrantOrNone(const sqlite::Statement &s, int col, int entrants, const char *what)
{
    if (s.isNull(col))
        return -1;
    // The upper bound is the last entrant's number, so the result can index the entrants: with 8
    // entrants, 0 to 7 pass and 8 is damage. The caller must know the number of entrants first.
    return int(intIn(s, col, 0, entrants - 1, what));
}

// Reads points, which may be negative or fractional. Integers are taken as well as reals. The
// isfinite test is needed beside the limit of 1e9 because a NaN compares false with everything and
// would slip past the limit alone.
double finite(const sqlite::Statement &s, int col, const char *what)
{
    const int t = s.type(col);
    if (t != SQLITE_FLOAT && t != SQLITE_INTEGER)
        damaged(QStringLiteral("il calendario ha un valore mancante (%1)").arg(QLatin1String(what)));
    const double v = s.real(col);
    if (!std::isfinite(v) || std::fabs(v) > 1e9)
        damaged(QStringLiteral("il calendario ha un valore fuori misura (%1)").arg(QLatin1String(what)));
    return v;
}

// A date as the store writes it, "yyyy-MM-dd" (read by hand from its bytes:
// Qt's parser of every ISO form was a sixth of a league's read).
QDate dateOrNone(const sqlite::Statement &s, int col, const char *what)
{
    if (s.isNull(col))
        return QDate();
    // Anything but a text becomes an empty view, which fails the length test below and ends as an
    // unreadable date, without a branch of its own.
    const QByteArrayView t = s.type(col) == SQLITE_TEXT ? s.utf8(col) : QByteArrayView();
    // Reads `count` digits from position `from`, or gives -1 at the first character that is no
    // digit. It doesn't check the length: the year is read only from a text of 10 bytes, and month
    // and day only after a good year.
    const auto digits = [&t](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return -1;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    const int year = t.size() == 10 && t[4] == '-' && t[7] == '-' ? digits(0, 4) : -1;
    // QDate itself judges month and day: "2024-02-30" yields 2024, 2 and 30, an invalid date, and
    // so does a -1 from digits. Years before 1900 are refused here, even when well formed.
    const QDate d = year >= 1900 ? QDate(year, digits(5, 2), digits(8, 2)) : QDate();
    if (!d.isValid())
        damaged(QStringLiteral("il calendario ha una data che non si legge (%1)").arg(QLatin1String(what)));
    return d;
}

// An empty text passes; only NULL or another type is damage. The columns read with it are declared
// NOT NULL, so a NULL can't come from the program's own schema.
QString text(const sqlite::Statement &s, int col, const char *what)
{
    if (s.type(col) != SQLITE_TEXT)
        damaged(QStringLiteral("il calendario ha un testo mancante (%1)").arg(QLatin1String(what)));
    return s.text(col);
}

// A null or invalid date is stored as NULL, which dateOrNone turns back into a null QDate.
void bindDate(sqlite::Statement &s, int i, const QDate &d)
{
    if (d.isValid())
        s.bind(i, isoDate(d));
    else
        s.bindNull(i);
}

// Any negative number is stored as NULL and comes back as -1 from entrantOrNone. The test is >= 0
// because 0 is a real entrant, the first in seed order. Writing -1 itself would break the foreign
// key to entrants.
void bindEntrant(sqlite::Statement &s, int i, int entrant)
{
    s.bind(i, entrant >= 0 ? std::optional<qint64>(entrant) : std::nullopt);
}

// The calendar's own row, as one statement writes it (create and change).
const char *const kInsertCalendar
    = "INSERT OR REPLACE INTO calendar (id, format, legs, knockout_legs, third_place, groups, qualifiers_per_group, "
      "seeded, draw_seed, start_date, every_days, three_in_a_row, discipline, points_win, points_draw, points_loss, "
      "by_sets, points_win_tiebreak, points_loss_tiebreak, forfeit_winner_score, forfeit_loser_score, "
      "forfeit_penalty, reapply_head_to_head, deleting) "
      "VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, "
      "?22, ?23)";

// The statement fixes the id at 1, so the same call makes the row in create and replaces it in
// write. Parameters are numbered from the format on, the id having none: a new column moves
// nothing only if it is added at the end, here and in kInsertCalendar.
void writeCalendarRow(sqlite::Database &db, const Calendar &c)
{
    sqlite::Statement s = db.prepare(kInsertCalendar);
    s.bind(1, int(c.format)).bind(2, c.legs == Legs::Two ? 2 : 1).bind(3, c.knockoutLegs == Legs::Two ? 2 : 1);
    s.bind(4, c.thirdPlace ? 1 : 0).bind(5, c.groups).bind(6, c.qualifiersPerGroup).bind(7, c.seeded);
    // SQLite integers are signed, so the seed's 64 bits are stored as they are: a seed of 2^64 - 1
    // goes in as -1, and read casts it back to the same seed.
    s.bind(8, qint64(c.drawSeed));
    bindDate(s, 9, c.start);
    s.bind(10, c.everyDays).bind(11, c.threeInARowUnavoidable ? 1 : 0).bind(12, int(c.points.discipline));
    s.bind(13, c.points.win).bind(14, c.points.draw).bind(15, c.points.loss).bind(16, c.points.bySets ? 1 : 0);
    s.bind(17, c.points.winTieBreak).bind(18, c.points.lossTieBreak);
    s.bind(19, c.points.forfeitWinnerScore).bind(20, c.points.forfeitLoserScore).bind(21, c.points.forfeitPenalty);
    s.bind(22, c.reapplyHeadToHead ? 1 : 0).bind(23, c.deleting ? 1 : 0);
    s.run();
}

// Decides whether write touches the calendar's row at all. It must compare each field that
// writeCalendarRow stores: one left out here would, when changed alone, stay in memory and never
// reach the file.
bool sameCalendarRow(const Calendar &a, const Calendar &b)
{
    return a.format == b.format && a.legs == b.legs && a.knockoutLegs == b.knockoutLegs && a.thirdPlace == b.thirdPlace
        && a.groups == b.groups && a.qualifiersPerGroup == b.qualifiersPerGroup && a.seeded == b.seeded
        && a.drawSeed == b.drawSeed && a.start == b.start && a.everyDays == b.everyDays
        && a.threeInARowUnavoidable == b.threeInARowUnavoidable && a.points == b.points
        && a.reapplyHeadToHead == b.reapplyHeadToHead && a.deleting == b.deleting;
}

// The four lists are short, so they are emptied and written again instead of compared row by row.
// The entrants must already be in the file, because each lot refers to one. Deletion and insertion
// are separate statements, so a transaction has to hold them together.
void writeLists(sqlite::Database &db, const Calendar &c)
{
    db.exec("DELETE FROM skipped_dates; DELETE FROM tie_rules; DELETE FROM playoff_positions; DELETE FROM lots;");
    // OR IGNORE lets a date listed twice be stored once, the day being the key. The play-off
    // positions below are treated alike, whereas tie rules are keyed by their place in the list,
    // which is what gives them their order.
    sqlite::Statement day = db.prepare("INSERT OR IGNORE INTO skipped_dates (day) VALUES (?1)");
    for (const QDate &d : c.skipped) {
        day.bind(1, isoDate(d));
        day.run();
    }
    sqlite::Statement rule = db.prepare("INSERT INTO tie_rules (position, rule) VALUES (?1, ?2)");
    for (int i = 0; i < c.tieRules.size(); ++i) {
        rule.bind(1, i).bind(2, int(c.tieRules.at(i)));
        rule.run();
    }
    sqlite::Statement playoff = db.prepare("INSERT OR IGNORE INTO playoff_positions (position) VALUES (?1)");
    for (int p : c.playoffPositions) {
        playoff.bind(1, p);
        playoff.run();
    }
    sqlite::Statement lot = db.prepare("INSERT INTO lots (grp, position, entrant) VALUES (?1, ?2, ?3)");
    for (int g = 0; g < c.lots.size(); ++g) {
        for (int i = 0; i < c.lots.at(g).size(); ++i) {
            lot.bind(1, g).bind(2, i).bind(3, c.lots.at(g).at(i));
            lot.run();
        }
    }
}

// Must cover the same four lists that writeLists rewrites. A difference in one of them causes all
// four to be written again, which is harmless since they come from the same calendar.
bool sameLists(const Calendar &a, const Calendar &b)
{
    return a.skipped == b.skipped && a.tieRules == b.tieRules && a.playoffPositions == b.playoffPositions
        && a.lots == b.lots;
}

// The columns gare_before, score_before and completed_before are left out on purpose of this
// statement's reach: they keep what create stored, and a change to those fields in memory is not
// written by it.
const char *const kUpdateEntrant = "UPDATE entrants SET name = ?2, grp = ?3, withdrawal = ?4, gare = ?5, score = ?6, "
                                   "completed = ?7, card = ?8 WHERE entrant = ?1";

// The statement is the caller's, prepared once and run for several entrants. The entrant's number
// finds the row and is not itself changed; the card can change, and must stay unique among the
// entrants.
void updateEntrant(sqlite::Statement &s, const Entrant &e)
{
    s.bind(1, e.number).bind(2, e.name).bind(3, e.group).bind(4, int(e.withdrawal));
    s.bind(5, e.gare).bind(6, e.score).bind(7, e.completed).bind(8, e.card);
    s.run();
}

const char *const kWriteMatch
    = "INSERT OR REPLACE INTO matches (id, stage, grp, round, leg, tie, home, away, day, round_day, place, status, "
      "home_score, away_score, forfeit_loser, winner, decider_home, decider_away) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18)";

void writeMatch(sqlite::Statement &s, const Match &m)
{
    s.bind(1, m.id).bind(2, int(m.stage)).bind(3, m.group).bind(4, m.round).bind(5, m.leg).bind(6, m.tie);
    bindEntrant(s, 7, m.home);
    bindEntrant(s, 8, m.away);
    bindDate(s, 9, m.date);
    bindDate(s, 10, m.roundDate);
    s.bind(11, m.place).bind(12, int(m.status)).bind(13, m.homeScore).bind(14, m.awayScore);
    bindEntrant(s, 15, m.forfeitLoser);
    bindEntrant(s, 16, m.winner);
    // The decider's two columns are both filled or both NULL, which read relies on. They are bound
    // in either case because one prepared statement serves many matches, and a value bound for an
    // earlier match must not pass to the next.
    if (m.decider)
        s.bind(17, m.decider->home).bind(18, m.decider->away);
    else
        s.bindNull(17).bindNull(18);
    s.run();
}

// With `replace` the match's stored sets go first: the key is match and number, so new rows would
// clash with old ones, and going from five sets to three would leave the fourth and fifth behind.
// In a new file there is nothing to delete, and create passes false.
void writeSets(sqlite::Database &db, const Match &m, bool replace)
{
    if (replace) {
        sqlite::Statement del = db.prepare("DELETE FROM set_points WHERE match = ?1");
        del.bind(1, m.id);
        del.run();
    }
    if (m.sets.isEmpty())
        return;
    sqlite::Statement s = db.prepare("INSERT INTO set_points (match, number, home, away) VALUES (?1, ?2, ?3, ?4)");
    // Sets are numbered from 1 in list order. The number serves only to sort them when read; it is
    // not kept in SetPoints.
    for (int i = 0; i < m.sets.size(); ++i) {
        s.bind(1, m.id).bind(2, i + 1).bind(3, m.sets.at(i).home).bind(4, m.sets.at(i).away);
        s.run();
    }
}

// SQLite picks the id, which is put into `a` so that the caller's calendar can name this
// adjustment later. The id is asked for straight after the insert, since the connection remembers
// just the latest one. An id that `a` already had is overwritten.
void insertAdjustment(sqlite::Database &db, PointsAdjustment &a)
{
    sqlite::Statement s = db.prepare("INSERT INTO adjustments (entrant, points, reason) VALUES (?1, ?2, ?3)");
    s.bind(1, a.entrant).bind(2, a.points).bind(3, a.reason);
    s.run();
    a.id = sqlite3_last_insert_rowid(db.handle());
}

} // namespace

// The version must be one more than the `from` of the last migration: here 2, with a single step
// from 1. A new version adds a step and raises the number, leaving kSchemaV1 alone, because create
// builds on it and then runs the same steps.
const StoreSchema &StoreSchema::current()
{
    static const StoreSchema schema{2, {{1, {std::begin(kDecidersV2), std::end(kDecidersV2)}}}};
    return schema;
}

// Judges the file by its first 100 bytes, the SQLite header, before the constructor lets SQLite
// open it. That way an empty, foreign, newer or truncated file each gets its own message. The
// order matters: the version means something only once the application id has shown whose file it
// is.
void checkStoreFile(const QString &path, const StoreSchema &schema)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK keeps the open from hanging when the path is a pipe with no writer; the test for
    // a regular file below then refuses it.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw CoreError::fromErrno(errno == ENOENT ? CoreError::Reason::Missing : CoreError::Reason::Io,
                                   "calendar: open", errno);
    // Closes the descriptor on each way out, as nearly all the tests below leave by throwing.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0)
        throw CoreError::fromErrno(CoreError::Reason::Io, "calendar: stat", errno);
    if (!S_ISREG(st.st_mode))
        throw CoreError::fromErrno(CoreError::Reason::Io, "calendar: open", S_ISDIR(st.st_mode) ? EISDIR : ESPIPE);
    unsigned char h[100];
    const qint64 got = sysio::readUpTo(fd, h, qint64(sizeof h), 0);
    if (got < 0)
        throw CoreError::fromErrno(CoreError::Reason::Io, "calendar: read", errno);
    if (st.st_size == 0)
        damaged(QStringLiteral("il file del calendario \u00e8 vuoto"));
    // The 16 bytes compared are the 15 letters and the zero that ends the literal, which the
    // header has as well. The length is tested first, so a short file never has unread bytes of
    // `h` compared.
    if (got < qint64(sizeof h) || std::memcmp(h, "SQLite format 3", 16) != 0)
        damaged(QStringLiteral("il file del calendario non \u00e8 un database"));
    if (bigEndian32(h + 68) != quint32(kApplicationId))
        damaged(QStringLiteral("il file del calendario \u00e8 di un altro programma"));
    // Read as signed, so a number with the top bit set becomes negative and falls under the test
    // for less than 1. Zero is what SQLite gives a file whose version was never set.
    const qint32 version = qint32(bigEndian32(h + 60));
    if (version > schema.version)
        throw CoreError::found(CoreError::Reason::NewerVersion, "calendar: open",
                               QStringLiteral("il calendario \u00e8 stato scritto da una versione pi\u00f9 recente "
                                              "del programma (versione %1 dell'archivio del calendario, questa "
                                              "versione legge fino alla %2)")
                                   .arg(version)
                                   .arg(schema.version));
    if (version < 1)
        damaged(QStringLiteral("il file del calendario \u00e8 incompleto"));
    // Bytes 18 and 19 are the format versions for writing and reading: 1 means the rollback
    // journal, 2 means WAL. Both must be 1, in agreement with the DELETE mode that configure
    // insists on.
    if (h[18] != 1 || h[19] != 1)
        damaged(QStringLiteral("il file del calendario usa un giornale delle modifiche (WAL) che il programma non "
                               "adopera"));
    // The page size is kept in two bytes, where 65536 does not fit and is written as 1. A good
    // size is a power of two: 4096 & 4095 is 0, while 5000 & 4999 is not.
    const quint32 rawPage = quint32(h[16]) << 8 | h[17];
    const qint64 page = rawPage == 1 ? 65536 : rawPage;
    if (page < 512 || (page & (page - 1)) != 0)
        damaged(QStringLiteral("il file del calendario \u00e8 danneggiato"));
    const qint64 pages = bigEndian32(h + 28);
    // The header's page count holds only if the change counter at byte 24 equals the one noted
    // with the count at byte 92; otherwise it may be stale and is left aside.
    const bool pagesValid = bigEndian32(h + 92) == bigEndian32(h + 24) && pages > 0;
    // Two signs of a cut file. With pages of 4096 bytes, a size of 40000 is no whole number of
    // pages. A size of 36864 is nine whole pages, but is still too short if the header counts ten.
    // A file longer than the count is accepted.
    if (st.st_size % page != 0 || (pagesValid && st.st_size < pages * page))
        damaged(QStringLiteral("il file del calendario \u00e8 incompleto: \u00e8 stato troncato"));
}

// Leaves a store that is ready for use at the schema's version, or throws. A file older than
// `schema` is changed on disk by the mere opening.
CalendarStore::CalendarStore(const QString &path, const LockWait &wait, const StoreSchema &schema)
{
    checkStoreFile(path, schema);
    m_db = std::make_unique<sqlite::Database>(path, sqlite::Database::Open::ReadWrite);
    // Set before the first statement, so that the settings and the migration already wait for
    // another program's lock. `wait` is captured by copy because the callback belongs to the
    // connection, while the parameter is a reference to the caller's object.
    m_db->setBusyWait(wait.timeoutMs, [wait] { wait.pause(); });
    configure(*m_db);
    // A hostile file could hold views or triggers; a calendar has neither.
    if (m_db->integer("SELECT count(*) FROM sqlite_schema WHERE type NOT IN ('table', 'index')") != 0)
        damaged(QStringLiteral("il file del calendario contiene ci\u00f2 che un calendario non ha"));
    // Asked again although the header was checked: the path has been opened a second time since
    // then, and may by now lead to another file. The version is tested twice for the same reason.
    if (m_db->integer("PRAGMA application_id") != kApplicationId)
        damaged(QStringLiteral("il file del calendario \u00e8 di un altro programma"));
    const int found = version();
    if (found > schema.version)
        throw CoreError::found(CoreError::Reason::NewerVersion, "calendar: open",
                               QStringLiteral("il calendario \u00e8 stato scritto da una versione pi\u00f9 recente "
                                              "del programma"));
    if (found < schema.version) {
        sqlite::Transaction t(*m_db);
        // Read again under the write lock: another workstation may have
        // migrated it meanwhile.
        for (int v = version(); v < schema.version; ++v) {
            // One round of the loop goes from v to v + 1. A file at version 1 with a schema at 2
            // runs the two ALTER statements, is marked 2 and ends the loop. If another program has
            // already migrated it, the loop does nothing and the commit is empty.
            bool stepped = false;
            for (const StoreSchema::Migration &m : schema.migrations) {
                if (m.from != v)
                    continue;
                for (const char *sql : m.sql)
                    m_db->exec(sql);
                stepped = true;
                break;
            }
            // A gap in the migrations throws before the commit, so no half-migrated file is
            // committed.
            if (!stepped)
                damaged(QStringLiteral("il calendario ha una versione che il programma non sa aggiornare"));
            setVersion(*m_db, v + 1);
        }
        t.commit();
    }
}

int CalendarStore::version()
{
    return int(m_db->integer("PRAGMA user_version"));
}

// Writes a whole calendar to `path`, which the caller then renames into place. It changes `c` too:
// matches and adjustments receive the ids they have in the file, so that a later write can find
// them. On failure the file is removed and the error passed on, though `c` may by then hold some
// of the new ids.
void CalendarStore::create(const QString &path, Calendar &c, const StoreSchema &schema)
{
    SizeLimitGuard sizeLimit;
    const QByteArray name = QFile::encodeName(path);
    try {
        sqlite::Database db(path, sqlite::Database::Open::Create);
        // A new file that nobody else opens until it is renamed into place:
        // written without a journal, synced once at the end.
        db.exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA foreign_keys = ON;");
        setApplicationId(db);
        setVersion(db, schema.version);
        db.exec("BEGIN");
        db.exec(kSchemaV1);
        // A new file is built as version 1 and then taken through the migrations, so it gets the
        // same tables as a migrated one. The steps run in the order listed, unlike in the
        // constructor, which looks each up by `from`: the list must therefore be in ascending
        // order.
        for (const StoreSchema::Migration &m : schema.migrations) {
            if (m.from >= 1)
                for (const char *sql : m.sql)
                    db.exec(sql);
        }
        writeCalendarRow(db, c);
        sqlite::Statement e = db.prepare(
            "INSERT INTO entrants (entrant, card, name, grp, withdrawal, gare_before, score_before, "
            "completed_before, gare, score, completed) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
        // Entrants go in first: lots, draw, adjustments and matches all refer to them, and with
        // foreign keys on, a row that names an absent entrant is refused at once.
        for (const Entrant &x : c.entrants) {
            e.bind(1, x.number).bind(2, x.card).bind(3, x.name).bind(4, x.group).bind(5, int(x.withdrawal));
            e.bind(6, x.gareBefore).bind(7, x.scoreBefore).bind(8, x.completedBefore);
            e.bind(9, x.gare).bind(10, x.score).bind(11, x.completed);
            e.run();
        }
        writeLists(db, c);
        sqlite::Statement d = db.prepare(
            "INSERT INTO draw (slot, entrant, qualifier_group, qualifier_place) VALUES (?1, ?2, ?3, ?4)");
        for (int i = 0; i < c.draw.size(); ++i) {
            const DrawSlot &slot = c.draw.at(i);
            d.bind(1, i);
            bindEntrant(d, 2, slot.entrant);
            // Group and place are both set or both NULL. A slot with neither an entrant nor a
            // qualifier is stored as NULL in all three columns.
            d.bind(3, slot.qualifier ? std::optional<qint64>(slot.qualifier->group) : std::nullopt);
            d.bind(4, slot.qualifier ? std::optional<qint64>(slot.qualifier->place) : std::nullopt);
            d.run();
        }
        for (PointsAdjustment &a : c.adjustments)
            insertAdjustment(db, a);
        sqlite::Statement m = db.prepare(kWriteMatch);
        for (int i = 0; i < c.matches.size(); ++i) {
            Match &x = c.matches[i];
            // Ids follow the list from 1, replacing any that the matches had. Since read sorts by
            // id, the matches come back in this same order.
            x.id = i + 1;
            writeMatch(m, x);
            writeSets(db, x, false);
        }
        db.exec("COMMIT");
        // Counts the rows that refer to something absent, once all is in. It throws inside the
        // try, so the file is removed like after any other failure. Without a journal there is no
        // rollback to count on.
        if (db.integer("SELECT count(*) FROM pragma_foreign_key_check") != 0)
            damaged(QStringLiteral("il calendario nomina concorrenti che non ha"));
    } catch (...) {
        ::unlink(name.constData());
        throw;
    }
    // The connection was closed at the end of the try, with its own syncs turned off. The file is
    // opened again only to fsync it, so that its content is on disk before the caller gives it its
    // final name.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    const int synced = fd >= 0 ? ::fsync(fd) : -1;
    // Saved at once, because close and unlink may overwrite errno before it is reported. It has a
    // meaning only when open or fsync failed.
    const int err = errno;
    if (fd >= 0)
        ::close(fd);
    if (synced != 0) {
        ::unlink(name.constData());
        throw CoreError::fromErrno(CoreError::Reason::Io, "calendar: sync", err);
    }
}

// Finds the entrant of one card without loading the whole calendar. It answers nothing when no
// entrant has the card, and also while the calendar is marked as being deleted. Only the fields
// selected here are filled: withdrawal and the three "before" texts keep their defaults, so the
// result must not be passed to write.
std::optional<Entrant> CalendarStore::entrantOfCard(int card)
{
    if (m_db->integer("SELECT count(*) FROM calendar WHERE deleting = 0") != 1)
        return std::nullopt;
    sqlite::Statement s = m_db->prepare(
        "SELECT entrant, name, grp, gare, score, completed FROM entrants WHERE card = ?1");
    s.bind(1, card);
    if (!s.step())
        return std::nullopt;
    Entrant e;
    e.number = int(intIn(s, 0, 0, kMaxEntrants - 1, "concorrente"));
    e.card = card;
    e.name = text(s, 1, "nome");
    e.group = int(intIn(s, 2, -1, kMaxEntrants, "girone"));
    e.gare = text(s, 3, "gare");
    e.score = text(s, 4, "punteggio");
    e.completed = text(s, 5, "completato");
    return e;
}

// Loads the tables in an order that later steps need: the calendar's row gives the number of
// groups, the entrants give the bound for each reference to them, and the matches come before
// their sets. Either a full and checked Calendar is returned or an exception leaves.
Calendar CalendarStore::read()
{
    // SQLite is in autocommit mode just when no transaction is open. Without one, each SELECT
    // below could see a different moment, and another program's change in between would mix old
    // and new rows.
    sqlite::Database &db = *m_db;
    // One moment of the store: a read transaction unless the caller has one.
    const bool own = sqlite3_get_autocommit(db.handle()) != 0;
    if (own)
        db.exec("BEGIN");
    struct End {
        sqlite::Database &db;
        bool own;
        ~End()
        {
            // Runs on a throw as well. It calls SQLite directly and ignores the outcome, because a
            // destructor must not throw; read has written nothing, so the COMMIT only releases the
            // read lock.
            if (own)
                sqlite3_exec(db.handle(), "COMMIT", nullptr, nullptr, nullptr);
        }
    } end{db, own};
    Calendar c;
    {
        sqlite::Statement s = db.prepare(
            "SELECT format, legs, knockout_legs, third_place, groups, qualifiers_per_group, seeded, draw_seed, "
            "start_date, every_days, three_in_a_row, discipline, points_win, points_draw, points_loss, by_sets, "
            "points_win_tiebreak, points_loss_tiebreak, forfeit_winner_score, forfeit_loser_score, forfeit_penalty, "
            "reapply_head_to_head, deleting FROM calendar");
        if (!s.step())
            damaged(QStringLiteral("il calendario \u00e8 vuoto"));
        // Each number is checked against the enum's range before the cast, so no enum in the
        // Calendar holds a value without a name. A value added to an enum needs its limit raised
        // here if the limit is a plain number.
        c.format = Format(intIn(s, 0, 0, 2, "formula"));
        c.legs = intIn(s, 1, 1, 2, "gironi") == 2 ? Legs::Two : Legs::One;
        c.knockoutLegs = intIn(s, 2, 1, 2, "gare per turno") == 2 ? Legs::Two : Legs::One;
        c.thirdPlace = intIn(s, 3, 0, 1, "finale 3\u00b0 posto") == 1;
        c.groups = int(intIn(s, 4, 0, kMaxEntrants, "gironi"));
        c.qualifiersPerGroup = int(intIn(s, 5, 0, kMaxEntrants, "qualificati"));
        c.seeded = int(intIn(s, 6, 0, kMaxEntrants, "teste di serie"));
        c.drawSeed = quint64(
            intIn(s, 7, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), "sorteggio"));
        c.start = dateOrNone(s, 8, "inizio");
        c.everyDays = int(intIn(s, 9, 1, 3650, "giorni tra i turni"));
        c.threeInARowUnavoidable = intIn(s, 10, 0, 1, "tre di fila") == 1;
        c.points.discipline = Discipline(intIn(s, 11, 0, int(Discipline::Custom), "disciplina"));
        c.points.win = finite(s, 12, "punti per la vittoria");
        c.points.draw = finite(s, 13, "punti per il pareggio");
        c.points.loss = finite(s, 14, "punti per la sconfitta");
        c.points.bySets = intIn(s, 15, 0, 1, "set") == 1;
        c.points.winTieBreak = finite(s, 16, "punti per la vittoria al quinto set");
        c.points.lossTieBreak = finite(s, 17, "punti per la sconfitta al quinto set");
        c.points.forfeitWinnerScore = int(intIn(s, 18, 0, kMaxScore, "punteggio a tavolino"));
        c.points.forfeitLoserScore = int(intIn(s, 19, 0, kMaxScore, "punteggio a tavolino"));
        c.points.forfeitPenalty = finite(s, 20, "penalizzazione a tavolino");
        c.reapplyHeadToHead = intIn(s, 21, 0, 1, "scontri diretti") == 1;
        c.deleting = intIn(s, 22, 0, 1, "eliminazione") == 1;
        // A second row is damage: the table is meant to hold one, and nothing would say which of
        // two counts.
        if (s.step())
            damaged(QStringLiteral("il calendario \u00e8 danneggiato"));
    }
    {
        sqlite::Statement s = db.prepare("SELECT day FROM skipped_dates ORDER BY day");
        while (s.step())
            c.skipped << dateOrNone(s, 0, "data saltata");
    }
    {
        sqlite::Statement s = db.prepare("SELECT rule FROM tie_rules ORDER BY position");
        while (s.step())
            c.tieRules << TieRule(intIn(s, 0, 0, int(TieRule::Lots), "criterio"));
    }
    {
        sqlite::Statement s = db.prepare("SELECT position FROM playoff_positions ORDER BY position");
        while (s.step())
            c.playoffPositions << int(intIn(s, 0, 1, kMaxEntrants, "spareggio"));
    }
    {
        sqlite::Statement s = db.prepare(
            "SELECT entrant, card, name, grp, withdrawal, gare_before, score_before, completed_before, gare, score, "
            "completed FROM entrants ORDER BY entrant");
        while (s.step()) {
            Entrant e;
            e.number = int(intIn(s, 0, 0, kMaxEntrants - 1, "concorrente"));
            // An entrant's number is also its index in the list, so numbers must run from 0
            // without gaps. With 0, 1, 3 the third row finds a list of size 2 and is refused;
            // otherwise entrant 3 would be looked up in the wrong place.
            if (e.number != c.entrants.size())
                damaged(QStringLiteral("il calendario ha concorrenti mancanti"));
            e.card = int(intIn(s, 1, 1, kMaxCards, "scheda"));
            e.name = text(s, 2, "nome");
            e.group = int(intIn(s, 3, -1, kMaxEntrants, "girone"));
            e.withdrawal = Withdrawal(intIn(s, 4, 0, int(Withdrawal::RestCancelled), "ritiro"));
            e.gareBefore = text(s, 5, "gare");
            e.scoreBefore = text(s, 6, "punteggio");
            e.completedBefore = text(s, 7, "completato");
            e.gare = text(s, 8, "gare");
            e.score = text(s, 9, "punteggio");
            e.completed = text(s, 10, "completato");
            c.entrants << e;
        }
    }
    // Counted before the tables that refer to entrants, as it bounds their references.
    const int n = int(c.entrants.size());
    if (n < 2)
        damaged(QStringLiteral("il calendario ha meno di due concorrenti"));
    {
        sqlite::Statement s = db.prepare("SELECT grp, entrant FROM lots ORDER BY grp, position");
        while (s.step()) {
            const int g = int(intIn(s, 0, 0, qMax(0, c.groups - 1), "sorteggio"));
            // Rows exist only for groups with lots drawn, so empty lists fill the gap: if only
            // group 2 has rows, the list gets three entries, the first two empty. Groups after the
            // last one with lots get no entry, so c.lots can be shorter than c.groups.
            while (c.lots.size() <= g)
                c.lots.append(QList<int>());
            // A NULL becomes -1 here and is refused later by calendarFault, which accepts no
            // negative number in the lots.
            c.lots[g] << entrantOrNone(s, 1, n, "sorteggio");
        }
    }
    {
        sqlite::Statement s = db.prepare("SELECT id, entrant, points, reason FROM adjustments ORDER BY id");
        while (s.step())
            c.adjustments << PointsAdjustment{s.int64(0), int(intIn(s, 1, 0, n - 1, "penalizzazione")),
                                              finite(s, 2, "penalizzazione"), text(s, 3, "motivo")};
    }
    {
        sqlite::Statement s = db.prepare(
            "SELECT slot, entrant, qualifier_group, qualifier_place FROM draw ORDER BY slot");
        while (s.step()) {
            // Slots are positions in the bracket, so a missing one would shift all that follow and
            // pair the wrong sides. As with entrants, each slot must equal the count read so far.
            if (intIn(s, 0, 0, 2 * kMaxEntrants, "tabellone") != c.draw.size())
                damaged(QStringLiteral("il tabellone del calendario \u00e8 incompleto"));
            DrawSlot slot;
            slot.entrant = entrantOrNone(s, 1, n, "tabellone");
            // It is enough that one of the two columns is filled to take the slot as a
            // qualifier's; intIn then refuses the NULL in the other. Half a pair is thus damage
            // and not an empty slot. The decider of a match is read the same way.
            if (!s.isNull(2) || !s.isNull(3))
                slot.qualifier = Qualifier{int(intIn(s, 2, 0, kMaxEntrants, "tabellone")),
                                           int(intIn(s, 3, 0, kMaxEntrants, "tabellone"))};
            c.draw << slot;
        }
    }
    {
        sqlite::Statement s = db.prepare(
            "SELECT id, stage, grp, round, leg, tie, home, away, day, round_day, place, status, home_score, "
            "away_score, forfeit_loser, winner, decider_home, decider_away FROM matches ORDER BY id");
        sqlite::Statement sets = db.prepare("SELECT match, home, away FROM set_points ORDER BY match, number");
        c.matches.reserve(qsizetype(db.integer("SELECT count(*) FROM matches")));
        while (s.step()) {
            Match m;
            m.id = s.int64(0);
            m.stage = Stage(intIn(s, 1, 0, 2, "fase"));
            m.group = int(intIn(s, 2, -1, kMaxEntrants, "girone"));
            m.round = int(intIn(s, 3, 1, kMaxEntrants, "giornata"));
            m.leg = int(intIn(s, 4, 1, 2, "andata o ritorno"));
            m.tie = int(intIn(s, 5, 0, kMaxEntrants, "incontro"));
            m.home = entrantOrNone(s, 6, n, "squadra di casa");
            m.away = entrantOrNone(s, 7, n, "squadra ospite");
            m.date = dateOrNone(s, 8, "data");
            m.roundDate = dateOrNone(s, 9, "data del turno");
            m.place = text(s, 10, "luogo");
            m.status = MatchStatus(intIn(s, 11, 0, int(MatchStatus::Annulled), "stato"));
            m.homeScore = int(intIn(s, 12, 0, kMaxScore, "punteggio"));
            m.awayScore = int(intIn(s, 13, 0, kMaxScore, "punteggio"));
            m.forfeitLoser = entrantOrNone(s, 14, n, "sconfitta a tavolino");
            m.winner = entrantOrNone(s, 15, n, "vincitore");
            if (!s.isNull(16) || !s.isNull(17))
                m.decider = SetPoints{int(intIn(s, 16, 0, kMaxScore, "rigori")),
                                      int(intIn(s, 17, 0, kMaxScore, "rigori"))};
            c.matches << m;
        }
        // The sets' points, matched to their matches by id.
        QHash<qint64, qsizetype> byId;
        for (qsizetype i = 0; i < c.matches.size(); ++i)
            byId.insert(c.matches.at(i).id, i);
        // Rows come sorted by match and set number, so appending puts each match's sets in playing
        // order. The index in byId is used instead of a search, which would be run again for each
        // set.
        while (sets.step()) {
            const auto it = byId.constFind(sets.int64(0));
            if (it == byId.constEnd())
                damaged(QStringLiteral("il calendario ha set di una gara che non ha"));
            c.matches[*it].sets << SetPoints{int(intIn(sets, 1, 0, kMaxScore, "set")),
                                             int(intIn(sets, 2, 0, kMaxScore, "set"))};
        }
    }
    // Done last, when all is loaded: the columns were checked one at a time above, and here they
    // are checked against each other.
    const QString fault = calendarFault(c);
    if (!fault.isEmpty())
        damaged(fault);
    return c;
}

// Stores what differs between `before`, as the file has it, and `after`. It opens no transaction,
// so its statements succeed or fail together only within one that the caller holds. The draw is
// not compared: it stays as create wrote it. New adjustments get their ids in `after`.
void CalendarStore::write(const Calendar &before, Calendar &after)
{
    sqlite::Database &db = *m_db;
    if (!sameCalendarRow(before, after))
        writeCalendarRow(db, after);
    if (!sameLists(before, after))
        writeLists(db, after);
    {
        sqlite::Statement s = db.prepare(kUpdateEntrant);
        for (int i = 0; i < after.entrants.size(); ++i)
            if (i >= before.entrants.size() || after.entrants.at(i) != before.entrants.at(i))
                updateEntrant(s, after.entrants.at(i));
    }
    {
        QSet<qint64> kept;
        // An id of 0 marks an adjustment not yet stored. Inserting comes before deleting, so a new
        // one can't take a removed one's id: with 1 and 2 stored, 2 removed and one added, the new
        // one becomes 3, whereas after the deletion SQLite would give out 2 again.
        for (PointsAdjustment &a : after.adjustments) {
            if (a.id == 0)
                insertAdjustment(db, a);
            kept.insert(a.id);
        }
        sqlite::Statement del = db.prepare("DELETE FROM adjustments WHERE id = ?1");
        sqlite::Statement upd = db.prepare(
            "UPDATE adjustments SET entrant = ?2, points = ?3, reason = ?4 WHERE id = ?1");
        for (const PointsAdjustment &a : before.adjustments) {
            if (!kept.contains(a.id)) {
                del.bind(1, a.id);
                del.run();
            }
        }
        // Looks for adjustments that keep their id but changed in entrant, points or reason. Those
        // inserted just above have an id that `before` lacks, so they are not written twice. The
        // nested loop is quadratic in the number of adjustments.
        for (const PointsAdjustment &a : after.adjustments) {
            for (const PointsAdjustment &b : before.adjustments) {
                if (b.id == a.id && b != a) {
                    upd.bind(1, a.id).bind(2, a.entrant).bind(3, a.points).bind(4, a.reason);
                    upd.run();
                }
            }
        }
    }
    {
        // Holds pointers into before.matches, which stay good because `before` is not changed
        // here. Matches are paired by id and not by position, so a different order in `after`
        // causes no writing.
        QHash<qint64, const Match *> old;
        for (const Match &m : before.matches)
            old.insert(m.id, &m);
        sqlite::Statement s = db.prepare(kWriteMatch);
        for (const Match &m : after.matches) {
            const Match *was = old.value(m.id);
            if (was && *was == m)
                continue;
            writeMatch(s, m);
            if (!was || was->sets != m.sets)
                writeSets(db, m, true);
        }
    }
}

// Returns the first fault found, in Italian, or a null string if there is none. Later tests lean
// on earlier ones, so their order counts. Upper bounds of home and away are not tested here: they
// must already be below the number of entrants, as read ensures.
QString calendarFault(const Calendar &c)
{
    const int n = int(c.entrants.size());
    if (n < 2)
        return QStringLiteral("il calendario ha meno di due concorrenti");
    switch (c.format) {
    case Format::RoundRobin:
        if (c.groups != 1)
            return QStringLiteral("il girone all'italiana ha un numero di gironi sbagliato");
        break;
    case Format::Knockout:
        if (c.groups != 0)
            return QStringLiteral("l'eliminazione diretta ha dei gironi");
        break;
    case Format::GroupsKnockout:
        if (c.groups < 1 || c.groups > n)
            return QStringLiteral("il calendario ha un numero di gironi sbagliato");
        if (c.qualifiersPerGroup < 1)
            return QStringLiteral("il calendario non dice quanti passano dai gironi");
        break;
    }
    if (c.seeded > n)
        return QStringLiteral("il calendario ha pi\u00f9 teste di serie che concorrenti");
    QSet<int> cards;
    for (const Entrant &e : c.entrants) {
        if (cards.contains(e.card))
            return QStringLiteral("il calendario nomina due volte la scheda n. %1").arg(e.card);
        cards.insert(e.card);
        // In a plain knockout nobody has a group and -1 is the only value allowed; in the other
        // formats each entrant must be in a group that exists. The matches are compared with these
        // groups further down.
        const bool groupOk = c.format == Format::Knockout ? e.group == -1 : e.group >= 0 && e.group < c.groups;
        if (!groupOk)
            return QStringLiteral("il concorrente %1 ha un girone sbagliato").arg(e.name);
    }
    for (const QList<int> &lots : c.lots)
        for (int e : lots)
            if (e < 0 || e >= n)
                return QStringLiteral("il sorteggio nomina un concorrente che non c'\u00e8");
    // One list is allowed even with no groups, hence the qMax: read can produce it, as it accepts
    // lots for group 0 whatever the number of groups.
    if (c.lots.size() > qMax(1, c.groups))
        return QStringLiteral("il sorteggio nomina un girone che non c'\u00e8");
    for (const PointsAdjustment &a : c.adjustments)
        if (a.entrant < 0 || a.entrant >= n)
            return QStringLiteral("una penalizzazione nomina un concorrente che non c'\u00e8");

    // The knockout: a bracket whose size is a power of two, at least 2.
    const int size = c.bracketSize();
    const int rounds = c.knockoutRounds();
    if (c.hasKnockout()) {
        // A power of two shares no bit with the number below it: 8 & 7 is 0, but 6 & 5 is 4 and is
        // refused. The test for less than 2 comes first because 0 would pass the bit test.
        if (size < 2 || (size & (size - 1)) != 0 || size > 2 * kMaxEntrants)
            return QStringLiteral("il tabellone del calendario \u00e8 incompleto");
        if (c.thirdPlace && size < 4)
            return QStringLiteral("il tabellone non ha semifinali per la finale del 3\u00b0 posto");
        QSet<int> placed;
        for (const DrawSlot &s : c.draw) {
            if (s.entrant >= 0 && s.qualifier)
                return QStringLiteral("il tabellone ha un posto con due concorrenti");
            if (s.entrant >= 0) {
                // Only a plain knockout names entrants in the draw, each at most once. With
                // groups, the slots name a group and a place instead, since who fills them depends
                // on the standings.
                if (c.format != Format::Knockout || placed.contains(s.entrant))
                    return QStringLiteral("il tabellone ha un concorrente fuori posto");
                placed.insert(s.entrant);
            }
            // Places are counted from 0: with two qualifiers for each group, 0 and 1 are good and
            // 2 is not.
            if (s.qualifier
                && (c.format != Format::GroupsKnockout || s.qualifier->group < 0 || s.qualifier->group >= c.groups
                    || s.qualifier->place < 0 || s.qualifier->place >= c.qualifiersPerGroup))
                return QStringLiteral("il tabellone nomina un qualificato che non c'\u00e8");
        }
        // First-round ties are the neighbours 0-1, 2-3 and so on. One bye sends the other side on,
        // but two together would leave a tie with nobody to send to the next round.
        for (int i = 0; i + 1 < size; i += 2)
            if (c.draw.at(i).bye() && c.draw.at(i + 1).bye())
                return QStringLiteral("il tabellone fa incontrare due turni di riposo");
    } else if (size != 0) {
        return QStringLiteral("il girone all'italiana ha un tabellone");
    }

    QSet<qint64> ids;
    for (const Match &m : c.matches) {
        // The id is how write pairs old and new matches and how sets find their match, so two
        // alike could not be told apart.
        if (ids.contains(m.id))
            return QStringLiteral("il calendario ha due gare con lo stesso numero");
        ids.insert(m.id);
        const QString which = QStringLiteral("la gara n. %1").arg(m.id);
        switch (m.stage) {
        case Stage::Group:
            if (!c.hasGroups())
                return which + QStringLiteral(" \u00e8 di un girone che non c'\u00e8");
            if (c.format == Format::RoundRobin ? m.group != 0 : (m.group < 0 || m.group >= c.groups))
                return which + QStringLiteral(" \u00e8 di un girone che non c'\u00e8");
            // The tests for -1 come first, as at(-1) would be out of range. A group match always
            // knows both sides, unlike one of the knockout.
            if (m.home < 0 || m.away < 0 || c.entrants.at(m.home).group != m.group
                || c.entrants.at(m.away).group != m.group)
                return which + QStringLiteral(" \u00e8 tra concorrenti di altri gironi");
            break;
        case Stage::Knockout:
            // Round r has size >> r ties, numbered from 0. With 8 slots there are 4 in round 1, 2
            // in round 2 and 1 in round 3, so tie 2 of round 2 is refused. Testing the round first
            // also keeps the shift small.
            if (!c.hasKnockout() || m.group != -1 || m.round > rounds || m.tie >= (size >> m.round))
                return which + QStringLiteral(" non ha un posto nel tabellone");
            break;
        case Stage::ThirdPlace:
            // The match for third place is filed under the last round, beside the final, and told
            // apart from it by its stage alone.
            if (!c.thirdPlace || m.group != -1 || m.round != rounds || m.tie != 0)
                return which + QStringLiteral(" non ha un posto nel tabellone");
            break;
        }
        // Groups and knockout have their own number of legs, so a return match is checked against
        // the setting of its own stage.
        if (m.leg == 2 && (m.stage == Stage::Group ? c.legs != Legs::Two : c.knockoutLegs != Legs::Two))
            return which + QStringLiteral(" \u00e8 di un ritorno che non c'\u00e8");
        // Two sides not known yet are both -1 and thus equal, which is normal in later rounds;
        // hence the test for a known home side.
        if (m.home >= 0 && m.home == m.away)
            return which + QStringLiteral(" \u00e8 di un concorrente contro s\u00e9 stesso");
        switch (m.status) {
        case MatchStatus::Played:
        case MatchStatus::Annulled:
            if (m.home < 0 || m.away < 0)
                return which + QStringLiteral(" ha un risultato senza i suoi concorrenti");
            break;
        case MatchStatus::Forfeit:
            // The loser must be one of the two sides. The other may still be unknown, unlike in a
            // played or annulled match, which needs both.
            if (m.forfeitLoser < 0 || (m.forfeitLoser != m.home && m.forfeitLoser != m.away))
                return which + QStringLiteral(" \u00e8 persa a tavolino da chi non la gioca");
            break;
        default: break;
        }
        if (m.status != MatchStatus::Forfeit && m.forfeitLoser >= 0)
            return which + QStringLiteral(" ha uno sconfitto a tavolino senza esserlo");
        // A stored winner belongs to the knockout only, and must be one of the match's sides. A
        // group match with a winner is refused even if that entrant played in it.
        if (m.winner >= 0 && (m.stage == Stage::Group || (m.winner != m.home && m.winner != m.away)))
            return which + QStringLiteral(" ha un vincitore che non la gioca");
        // A decider needs a winner, can't be level and must favour that winner. At 4-2 with the
        // home side as winner both comparisons are true and it passes; at 2-4 with the same winner
        // they differ and it is refused.
        if (m.decider
            && (m.winner < 0 || m.decider->home == m.decider->away
                || (m.decider->home > m.decider->away) != (m.winner == m.home)))
            return which + QStringLiteral(" ha dei rigori che non mandano avanti chi passa il turno");
        for (const SetPoints &s : m.sets)
            if (s.home < 0 || s.away < 0)
                return which + QStringLiteral(" ha un set che non si legge");
    }
    return QString();
}

} // namespace calendar
