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
