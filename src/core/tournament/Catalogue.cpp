#include "core/tournament/Catalogue.h"

#include "core/archive/TournamentFiles.h"
#include "core/base/CoreError.h"
#include "core/base/SqliteFile.h"
#include "core/base/Text.h"
#include "core/copies/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
const QString kArchiveSuffix = QStringLiteral(".vai");
} // namespace

Catalogue::Catalogue(const QString &folder) : m_folder(folder)
{
    if (!m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
}

QStringList Catalogue::list() const
{
    const QByteArray folder = QFile::encodeName(m_folder);
    DIR *dir = ::opendir(folder.constData());
    if (!dir) {
        if (errno == ENOENT)
            return {};
        throw CoreError::fromErrno(CoreError::Reason::Io, "list " + folder.toStdString(), errno);
    }
    QStringList entries;
    int err = 0;
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (!entry) {
            err = errno;
            break;
        }
        // Files of every kind but folders, hidden ones too; a link counts as
        // what it leads to.
        const QString name = QFile::decodeName(entry->d_name);
        if (name.endsWith(kArchiveSuffix, Qt::CaseInsensitive) && !QFileInfo(m_folder + name).isDir())
            entries.append(name);
    }
    ::closedir(dir);
    if (err != 0)
        throw CoreError::fromErrno(CoreError::Reason::Io, "list " + folder.toStdString(), err);
    // The folder's order is none: names that the list order finds equal
    // (letter case apart) come in the order of their codes.
    std::sort(entries.begin(), entries.end());
    std::stable_sort(entries.begin(), entries.end(), text::listLess);
    return entries;
}

QString Catalogue::archivePath(const QString &entry) const
{
    return m_folder + entry;
}

QString Catalogue::shownEntry(const QString &entry)
{
    // The blanks at either end of the name, the ".vai" left aside.
    qsizetype first = 0, last = qMax<qsizetype>(0, entry.size() - kArchiveSuffix.size());
    while (first < last && entry.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && entry.at(last - 1) == QLatin1Char(' '))
        --last;
    QString shown = entry;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t c = shown.at(i).unicode();
        if (c == u' ' && (i < first || i >= last))
            shown[i] = QChar(0x2423);
        else if (c < 32)
            shown[i] = QChar(char16_t(0x2400 + c));
        else if (c == 127)
            shown[i] = QChar(0x2421);
    }
    return shown;
}

QString Catalogue::tournamentName(const QString &entry)
{
    // Every entry ends in the four characters of ".vai": the name is what
    // comes before them, blanks and all, as the list shows it.
    return entry.left(qMax<qsizetype>(0, entry.size() - kArchiveSuffix.size()));
}

QString Catalogue::pathForName(const QString &name) const
{
    return m_folder + name + kArchiveSuffix;
}

bool Catalogue::exists(const QString &name) const
{
    // A calendar left with the name (its tournament gone) is that name's too.
    return QFile::exists(pathForName(name)) || QFile::exists(tournamentfiles::calendarStorePath(pathForName(name)));
}

void Catalogue::create(const QString &name) const
{
    const QByteArray path = QFile::encodeName(pathForName(name));
    // A new tournament never takes a calendar left with its name.
    if (QFile::exists(tournamentfiles::calendarStorePath(pathForName(name))))
        throw CoreError::fromErrno(CoreError::Reason::Io, "create " + path.toStdString(), EEXIST);
    // O_EXCL: an archive that appeared in the meantime is never emptied.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 || ::close(fd) != 0) {
        const int err = errno;
        throw CoreError::fromErrno(err == ENAMETOOLONG ? CoreError::Reason::NameTooLong : CoreError::Reason::Io,
                                   "create " + path.toStdString(), err);
    }
}

bool Catalogue::hasTrash() const
{
    return trash::placeFor(m_folder).usable;
}

void Catalogue::remove(const QString &entry, Removal how) const
{
    const QString path = archivePath(entry);
    // The calendar's store goes with the archive, first: a delete that fails
    // leaves the tournament with its calendar.
    const QString store = tournamentfiles::calendarStorePath(path);
    const bool hasStore = QFileInfo::exists(store) && QFileInfo(path).isFile();
    if (how == Removal::ToTrash) {
        QString storeInTrash;
        if (hasStore) {
            // Whole, with no journal left behind (SqliteFile.h); one that
            // SQLite cannot read goes as it is.
            try {
                sqlitefile::settle(store);
            } catch (const CoreError &) {
            }
            storeInTrash = trash::moveToTrash(store);
        }
        try {
            trash::moveToTrash(path);
        } catch (const CoreError &) {
            if (!storeInTrash.isEmpty())
                trash::takeBack(storeInTrash, store);
            throw;
        }
        return;
    }
    if (hasStore)
        sqlitefile::remove(store);
    const QByteArray file = QFile::encodeName(path);
    if (::unlink(file.constData()) != 0)
        throw CoreError::fromErrno(CoreError::Reason::Io, "remove " + file.toStdString(), errno);
}

QString Catalogue::exportPath() const
{
    return m_folder + QStringLiteral("Torneo.xls");
}

QString Catalogue::helpDocumentPath() const
{
    // The folder's own copy first; an installed program keeps the document
    // in its read-only data folder.
    const QString own = m_folder + QStringLiteral("Guida.pdf");
    const QString installed = installedDataFolder();
    if (QFile::exists(own) || installed.isEmpty() || !QFile::exists(installed + QStringLiteral("Guida.pdf")))
        return own;
    return installed + QStringLiteral("Guida.pdf");
}

bool Catalogue::refusedInNames(char16_t c)
{
    switch (c) {
    case 34:
    case 42:
    case 47:
    case 58:
    case 60:
    case 62:
    case 63:
    case 92:
    case 176:
    case 199:
    case 209:
    case 231:
    case 241: return true;
    default: return false;
    }
}

namespace {
// The names Windows gives to devices: a file so named, with any extension,
// cannot be made or copied there.
bool isDeviceName(const QString &name)
{
    // What comes before the first full stop, without the blanks Windows drops.
    QString base = name.left(name.indexOf(QLatin1Char('.')));
    while (base.endsWith(QLatin1Char(' ')))
        base.chop(1);
    base = text::upperAZ(base);
    static const QStringList plain = {QStringLiteral("CON"), QStringLiteral("PRN"),    QStringLiteral("AUX"),
                                      QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    if (plain.contains(base))
        return true;
    if (base.size() == 4 && (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT")))) {
        const char16_t d = base.at(3).unicode();
        return (d >= u'0' && d <= u'9') || d == u'\u00b9' || d == u'\u00b2' || d == u'\u00b3';
    }
    return false;
}

// The invisible marks that embed or override the direction of the text
// after them: "Coppa \u202Eiav.exe" shows as "Coppa exe.vai".
bool turnsDirection(char16_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The longest file name that the usual file systems take, in bytes.
constexpr qsizetype kMaxFileNameBytes = 255;
} // namespace

Catalogue::NameProblem Catalogue::unsafeName(const QString &name)
{
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return {NameProblem::DotName, name};
    for (QChar ch : name) {
        const char16_t c = ch.unicode();
        if (c < 32 || c == 127)
            return {NameProblem::ControlCharacter, QString(ch)};
        if (refusedInNames(c) || c == u'|')
            return {NameProblem::ForbiddenCharacter, QString(ch)};
        if (turnsDirection(c))
            return {NameProblem::DirectionCharacter, QString(ch)};
    }
    if (isDeviceName(name))
        return {NameProblem::DeviceName, name.left(name.indexOf(QLatin1Char('.'))).trimmed()};
    if (QFile::encodeName(name + kArchiveSuffix).size() > kMaxFileNameBytes)
        return {NameProblem::TooLong, QString()};
    return {};
}

Catalogue::NameProblem Catalogue::caseVariant(const QString &name) const
{
    const QString file = name + kArchiveSuffix;
    QDir dir(m_folder);
    dir.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : dir.entryList()) {
        if (entry != file && entry.compare(file, Qt::CaseInsensitive) == 0)
            return {NameProblem::CaseVariant, entry};
    }
    return {};
}
