#include "TournamentList.h"

#include "Catalogue.h"
#include "ProgramFolder.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

namespace {
// A list with no selected row takes the first arrow key to select the row the
// view holds as current (the first one when it gets the focus) rather than to
// move past it.
class FirstArrowSelects : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *list = static_cast<QListWidget *>(watched);
        switch (static_cast<QKeyEvent *>(e)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: break;
        default: return false;
        }
        if (list->count() == 0 || !list->selectedItems().isEmpty())
            return false;
        list->setCurrentRow(qMax(0, list->currentRow()), QItemSelectionModel::ClearAndSelect);
        return true;
    }
};
} // namespace

void ListTournaments(QListWidget *list, QLabel *count)
{
    static const QString filterName = QStringLiteral("firstArrowSelects");
    if (!list->findChild<QObject *>(filterName, Qt::FindDirectChildrenOnly)) {
        auto *filter = new FirstArrowSelects(list);
        filter->setObjectName(filterName);
        list->installEventFilter(filter);
    }
    list->clear();
    const QStringList entries = Catalogue().list();
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(14);
    for (const QString &e : entries) {
        auto *item = new QListWidgetItem(e, list);
        item->setFont(font);
        item->setForeground(Qt::black);
    }
    count->setText(QStringLiteral("Sono stati creati %1 tornei.").arg(entries.size()));
}
