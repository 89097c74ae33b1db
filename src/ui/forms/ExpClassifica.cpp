#include "ui/forms/ExpClassifica.h"

#include "core/Text.h"
#include "ui/kit/ProgressNotice.h"
#include "ui/seams/Printing.h"

#include <QHeaderView>
#include <QShowEvent>

int WorkTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table.rowCount();
}

int WorkTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : WorkTable::ColumnCount;
}

QVariant WorkTableModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return m_table.cell(index.row(), index.column());
}

QVariant WorkTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0 && section < WorkTable::ColumnCount)
        return WorkTable::headers().at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

TfrmExpClassifica::TfrmExpClassifica(const QString &archivePath, const QString &tournamentName, QString &rememberedFind,
                                     QWidget *owner)
    : RankingWindow(rememberedFind, owner), m_archivePath(archivePath)
{
    setupUi(this);
    titClassifica->setText(QStringLiteral("Classifica di merito ") + tournamentName);
    wireRanking(lstRecords, txtTrova, btnTrova, btnEsci, imgGuida);
    workTable = new WorkTableModel(this);
    grdRecords->setModel(workTable);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmExpClassifica::btnStampaClick);
}

void TfrmExpClassifica::SortGridByColumn(int column, const ReadProgress &progress)
{
    struct Suspend { // resumed also when the sort fails
        WorkTableModel *m;
        explicit Suspend(WorkTableModel *model) : m(model) { m->beginUpdate(); }
        ~Suspend() { m->endUpdate(); }
    } suspend(workTable);
    workTable->table().sortByColumn(column, progress);
}

void TfrmExpClassifica::showEvent(QShowEvent *e)
{
    RankingWindow::showEvent(e);
    if (e->spontaneous())
        return;
    // The remembered find text is kept from the previous opening.
    const QString &path = m_archivePath;
    bool ok = true;
    {
        // One notice for the read and the sort that follows it: the windows
        // keep painting through both.
        ProgressNotice notice(this, QStringLiteral("Lettura delle schede in corso. Attendere..."));
        workTable->beginUpdate();
        try {
            workTable->table().fill(path, notice.progress());
        } catch (const CoreError &) {
            ok = false;
        }
        workTable->endUpdate();
        if (ok && workTable->table().rowCount() > 0)
            SortGridByColumn(WorkTable::Ordine, notice.progress());
    }
    if (!ok || workTable->table().rowCount() == 0)
        return; // the list stays empty and the total "0"
    // The list makes its lines from the ranking as they are shown.
    lstRecords->setLinesOf(workTable->table().ranking());
    lblTotConcorrenti->setText(QString::number(lstRecords->count()));
}

void TfrmExpClassifica::btnStampaClick()
{
    printRankingSummary(this, QStringLiteral("Classifica di merito"), titClassifica->text(), lstRecords->lines(),
                        lblTotConcorrenti->text());
}
