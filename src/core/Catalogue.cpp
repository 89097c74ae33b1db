/*
 * Treats one folder as a set of tournaments, each an archive file whose name ends in the suffix.
 * list gives file names as entries, and archivePath and remove take such an entry back, while
 * pathForName, exists and create start from a bare name and add the suffix themselves. The two
 * forms must not be mixed: an entry passed to pathForName would end in the suffix twice. create
 * and remove throw CoreError on failure. unsafeName is a separate check that create does not make.
 */
#include "Catalogue.h"

#include "CoreError.h"
#include "Text.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace {
const QString kArchiveSuffix = QStringLiteral(".vai");
} // namespace

Catalogue::Catalogue(const QString &folder) : m_folder(folder)
{
    // Paths are made by plain joining, so the folder has to end in a slash.
    if (!m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
}

QStringList Catalogue::list() const
{
    QDir dir(m_folder);
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    QStringList entries;
    for (const QString &name : dir.entryList()) {
        if (name.endsWith(kArchiveSuffix, Qt::CaseInsensitive))
            entries.append(name);
    }
    std::stable_sort(entries.begin(), entries.end(), text::listLess);
    return entries;
}

QString Catalogue::archivePath(const QString &entry) const
{
    return m_folder + text::trimmed(entry);
}

// "Coppa.VAI" gives "Coppa"; an entry shorter than the suffix gives an empty name.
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
    return QFile::exists(pathForName(name));
}

void Catalogue::create(const QString &name) const
{
    QFile f(pathForName(name));
    // NewOnly: an archive that appeared in the meantime is never emptied.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw CoreError(CoreError::Reason::Io, "create " + f.fileName().toStdString(), f.errorString());
    f.close();
}

void Catalogue::remove(const QString &entry) const
{
    QFile f(archivePath(entry));
    if (!f.remove())
        throw CoreError(CoreError::Reason::Io, "remove " + f.fileName().toStdString(), f.errorString());
}

QString Catalogue::exportPath() const
{
    return m_folder + QStringLiteral("Torneo.xls");
}

QString Catalogue::helpDocumentPath() const
{
    return m_folder + QStringLiteral("Guida.pdf");
}

bool Catalogue::refusedInNames(char16_t c)
{
    switch (c) {
    case 34: case 42: case 47: case 58: case 60: case 62: case 63: case 92:
    case 176: case 199: case 209: case 231: case 241:
        return true;
    default:
        return false;
    }
}

// Returns the message for the first problem met, or an empty string when there is none: for "a?b|"
// only the question mark is named. An empty name also gives an empty string, as the loop has
// nothing to test.
QString Catalogue::unsafeName(const QString &name)
{
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("Attenzione: il nome del torneo non pu\u00f2 essere \"%1\".\r\n\r\n"
                              "Inserire un nome diverso.")
            .arg(name);
    for (QChar ch : name) {
        const char16_t c = ch.unicode();
        if (c < 32 || c == 127)
            return QStringLiteral("Attenzione: il nome del torneo contiene un carattere di controllo, che non pu\u00f2 "
                                  "far parte del nome di un file.\r\n\r\nInserire un nome diverso.");
        if (refusedInNames(c) || c == u'|')
            return QStringLiteral("Attenzione: il nome del torneo contiene il carattere %1, che non pu\u00f2 far parte "
                                  "del nome di un file.\r\n\r\nNon sono ammessi i caratteri \\ / : * ? \" < > | "
                                  "\u00b0 \u00c7 \u00d1 \u00e7 \u00f1. Inserire un nome diverso.")
                .arg(QString(ch));
    }
    return QString();
}

