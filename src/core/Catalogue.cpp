#include "Catalogue.h"
#include "Text.h"

#include <QDir>
#include <algorithm>

QStringList listTournamentEntries(const QString &folder)
{
    QDir dir(folder);
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    QStringList entries;
    for (const QString &name : dir.entryList()) {
        if (name.endsWith(QLatin1String(".vai"), Qt::CaseInsensitive))
            entries.append(name);
    }
    std::stable_sort(entries.begin(), entries.end(), text::listLess);
    return entries;
}
