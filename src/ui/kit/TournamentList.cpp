#include "ui/kit/TournamentList.h"

#include "core/base/ProgramFolder.h"
#include "core/tournament/Catalogue.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QStyle>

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
    // A name wider than the list shows whole in the entry's tool tip.
    const QFontMetrics metrics(font);
    const int room = list->viewport()->width() - 2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) - 4;
    for (const QString &e : entries) {
        auto *item = new QListWidgetItem(Catalogue::shownEntry(e), list);
        item->setData(Qt::UserRole, e);
        item->setFont(font);
        item->setForeground(Qt::black);
        if (metrics.horizontalAdvance(item->text()) > room)
            item->setToolTip(item->text());
    }
    count->setText(QStringLiteral("Sono stati creati %1 tornei.").arg(entries.size()));
}

QString tournamentEntry(const QListWidgetItem *item)
{
    return item->data(Qt::UserRole).toString();
}
