#include "ui/seams/OpenURL.h"

#include <QDesktopServices>

QStringList *TMisc::recorder = nullptr;

QUrl TMisc::toUrl(const QString &sCommand)
{
    QString target = sCommand.trimmed();
    if (target.size() >= 2 && target.startsWith(QLatin1Char('"')) && target.endsWith(QLatin1Char('"')))
        target = target.mid(1, target.size() - 2);
    if (target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) || target.contains(QLatin1String("://")))
        return QUrl(target, QUrl::TolerantMode);
    return QUrl::fromLocalFile(target);
}

void TMisc::Open(const QString &sCommand)
{
    if (recorder) {
        recorder->append(sCommand);
        return;
    }
    QDesktopServices::openUrl(toUrl(sCommand)); // the result is not examined
}
