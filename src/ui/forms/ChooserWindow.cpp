#include "ui/forms/ChooserWindow.h"

#include "core/tournament/Catalogue.h"
#include "ui/kit/Keys.h"
#include "ui/kit/TournamentList.h"
#include "ui/seams/Messages.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QShowEvent>

ChooserWindow::ChooserWindow(HelpTopic topic, QWidget *owner) : WorkingWindow(owner), m_topic(topic) {}

void ChooserWindow::wireChooser(const ChooserControls &controls)
{
    m_controls = controls;
    controls.list->installEventFilter(this);
    connect(controls.annulla, &QAbstractButton::clicked, this, &ChooserWindow::btnAnnullaClick);
    connect(controls.guida, &QAbstractButton::clicked, this, &ChooserWindow::imgGuidaClick);
    if (QLabel *status = controls.status)
        connect(controls.list, &QListWidget::itemSelectionChanged, status, [list = controls.list, status] {
            // No name left behind once nothing is selected (after a delete).
            const QList<QListWidgetItem *> chosen = list->selectedItems();
            if (chosen.isEmpty())
                status->clear();
            else
                status->setText(
                    QStringLiteral("Torneo selezionato: %1").arg(Catalogue::tournamentName(chosen.first()->text())));
        });
}

void ChooserWindow::showEvent(QShowEvent *e)
{
    WorkingWindow::showEvent(e);
    if (e->spontaneous())
        return;
    ListTournaments(m_controls.list, m_controls.count);
    m_controls.list->setFocus(); // the keyboard starts in the list
}

QListWidgetItem *ChooserWindow::chosenEntry(const QString &noSelection)
{
    if (m_controls.list->count() == 0) {
        Msg::warning(QStringLiteral("Attenzione: l'elenco non contiene nessun torneo."));
        return nullptr;
    }
    QListWidgetItem *item = m_controls.list->currentItem();
    if (!item || !item->isSelected()) {
        Msg::warning(noSelection);
        return nullptr;
    }
    return item;
}

bool ChooserWindow::eventFilter(QObject *watched, QEvent *e)
{
    QListWidget *list = m_controls.list;
    if (watched != list || e->type() != QEvent::KeyPress)
        return WorkingWindow::eventFilter(watched, e);
    const auto *key = static_cast<QKeyEvent *>(e);
    if (isEnterPress(key) && m_controls.enter) {
        m_controls.enter->click();
        return true;
    }
    if (key->modifiers() & ~Qt::KeypadModifier || list->count() == 0 || !list->selectedItems().isEmpty())
        return WorkingWindow::eventFilter(watched, e);
    // Nothing selected yet, the current row unmarked: the first key that
    // moves selects a row, Home and End the first and the last, the others
    // the current one, which the list's own move would leave unselected or
    // step over.
    int row = -1;
    switch (key->key()) {
    case Qt::Key_Home: row = 0; break;
    case Qt::Key_End: row = list->count() - 1; break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: row = qMax(list->currentRow(), 0); break;
    default: return WorkingWindow::eventFilter(watched, e);
    }
    list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    list->scrollToItem(list->item(row));
    return true;
}

void ChooserWindow::btnAnnullaClick()
{
    close();
}

void ChooserWindow::imgGuidaClick()
{
    openHelp(this, m_topic);
}

void ChooserWindow::closeEvent(QCloseEvent *e)
{
    e->accept();
    emit closed();
}
