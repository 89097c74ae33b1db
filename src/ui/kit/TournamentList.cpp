#include "ui/kit/TournamentList.h"

#include "core/base/ProgramFolder.h"
#include "core/tournament/Catalogue.h"

#include <QLabel>
#include <QListWidget>

void ListTournaments(QListWidget *list, QLabel *count)
{
    list->clear();
    QStringList entries;
    try {
        entries = Catalogue().list();
    } catch (const CoreError &) {
        // a folder that cannot be read lists nothing, silently
    }
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(14);
    for (const QString &e : entries) {
        auto *item = new QListWidgetItem(Catalogue::shownEntry(e), list);
        item->setData(Qt::UserRole, e);
        item->setFont(font);
        item->setForeground(Qt::black);
    }
    count->setText(QStringLiteral("Sono stati creati %1 tornei.").arg(entries.size()));
}

QString tournamentEntry(const QListWidgetItem *item)
{
    return item->data(Qt::UserRole).toString();
}
