#pragma once
#include "core/Ranking.h"
#include "ui/forms/RankingWindow.h"
#include "ui/kit/SummaryList.h"
#include "ui_ExpClassifica.h"

#include <QAbstractTableModel>
#include <QTableView>

// The work table of the merit ranking as a (never shown) grid; its cells are
// decoded from the compact table only when asked.
class WorkTableModel : public QAbstractTableModel {
    Q_OBJECT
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

// The merit ranking: every card, highest score first, with its position.
class TfrmExpClassifica : public RankingWindow, public Ui::TfrmExpClassifica {
    Q_OBJECT
public:
    // The ranking of the archive at `archivePath`, titled with the
    // tournament's name; `rememberedFind` is the merit ranking's find text,
    // kept across the window's openings.
    TfrmExpClassifica(const QString &archivePath, const QString &tournamentName, QString &rememberedFind,
                      QWidget *owner = nullptr);
    WorkTableModel *workTable;

    // Reorders the grid's rows by one column (updating suspended meanwhile).
    void SortGridByColumn(int column, const ReadProgress &progress = {});

public slots:
    void btnStampaClick();

protected:
    void showEvent(QShowEvent *) override;

private:
    QString m_archivePath;
};
