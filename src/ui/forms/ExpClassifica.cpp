#include "ui/forms/ExpClassifica.h"

#include "core/base/Text.h"
#include "core/lists/Ranking.h"
#include "ui/kit/ProgressNotice.h"
#include "ui/seams/Failures.h"
#include "ui/seams/Messages.h"
#include "ui/seams/Printing.h"
#include "ui_ExpClassifica.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QShowEvent>
#include <optional>

// The work table of the merit ranking as a (never shown) grid: the core's
// ranking from the last row up, its cells decoded only when asked.
class WorkTableModel : public QAbstractTableModel {
public:
    explicit WorkTableModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    MeritTable &table() { return m_table; }
    const MeritTable &table() const { return m_table; }
    void beginUpdate() { beginResetModel(); }
    void endUpdate() { endResetModel(); }

private:
    MeritTable m_table;
};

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
    : RankingWindow(rememberedFind, owner), ui(std::make_unique<Ui::TfrmExpClassifica>()), m_archivePath(archivePath)
{
    ui->setupUi(this);
    ui->titClassifica->setText(QStringLiteral("Classifica di merito ") + tournamentName);
    wireRanking(ui->lstRecords, ui->txtTrova, ui->btnTrova, ui->btnEsci, ui->imgGuida);
    m_workTable = new WorkTableModel(this);
    ui->grdRecords->setModel(m_workTable);
    connect(ui->btnStampa, &QPushButton::clicked, this, &TfrmExpClassifica::btnStampaClick);
}

TfrmExpClassifica::~TfrmExpClassifica() = default;

void TfrmExpClassifica::showEvent(QShowEvent *e)
{
    RankingWindow::showEvent(e);
    if (e->spontaneous())
        return;
    // The remembered find text is kept from the previous opening.
    const QString &path = m_archivePath;
    std::optional<CoreError::Reason> failed;
    {
        // One notice for the read and the sort that follows it: the windows
        // keep painting through both.
        ProgressNotice notice(this, QStringLiteral("Lettura delle schede in corso. Attendere..."));
        m_workTable->beginUpdate();
        try {
            buildMeritRanking(path, m_workTable->table(), notice.progress());
        } catch (const CoreError &error) {
            failed = error.reason();
        }
        m_workTable->endUpdate();
    }
    if (failed)
        Msg::tellListFailure(path, *failed);
    if (failed || m_workTable->table().rowCount() == 0)
        return; // the list stays empty and the total "0"
    // The list makes its lines from the ranking as they are shown.
    ui->lstRecords->setLinesOf(m_workTable->table().ranking());
    ui->lblTotConcorrenti->setText(QString::number(ui->lstRecords->count()));
}

void TfrmExpClassifica::btnStampaClick()
{
    printRankingSummary(this, QStringLiteral("Classifica di merito"), ui->titClassifica->text(),
                        ui->lstRecords->lines(), ui->lblTotConcorrenti->text());
}
