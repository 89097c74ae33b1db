#include "core/copies/FolderSettings.h"

#include "core/access/PasswordStore.h"

#include <QtGlobal>

namespace settings {

namespace {
const QString kSection = QStringLiteral("Copie");
const QString kKey = QStringLiteral("Numero");
} // namespace

QString settingsPath(const QString &folder)
{
    return folder + (folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/"))
         + QStringLiteral("Brivela.ini");
}

int keptCopies(const QString &folder)
{
    bool ok = false;
    const int n = pwstore::readIniValue(settingsPath(folder), kSection, kKey).trimmed().toInt(&ok);
    return ok && n >= 1 && n <= kMostKeptCopies ? n : kDefaultKeptCopies;
}

void setKeptCopies(const QString &folder, int count)
{
    pwstore::writeIniValue(settingsPath(folder), kSection, kKey, QString::number(qBound(1, count, kMostKeptCopies)));
}

} // namespace settings
