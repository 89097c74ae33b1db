#pragma once
// Every result of a group at a glance ("quadro dei risultati"): a row and a
// column for each entrant, the match of the row's entrant at home against
// the column's in their cell (its result, or its date while it is to be
// played), the diagonal left blank. A group of more than kMostWithDates
// shows the results alone (the dates in the cells' tool tips), so that
// every column fits a 1366-pixel screen.
#include "core/calendar/Calendar.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

class CalendarCrossTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CalendarCrossTableModel(QObject *parent = nullptr);
    static constexpr int kMostWithDates = 20;

    // The group `group` of `c` (0 for a round robin); in place when its
    // entrants are those shown.
    void show(const calendar::Calendar &c, int group);
    // The entrant of a row (or column); -1 when none.
    int entrantAt(int row) const;
    // Whether the cells show the dates of the matches to play.
    bool datesShown() const { return m_entrants.size() <= kMostWithDates; }
    // The match of a cell; 0 when none.
    qint64 matchAt(const QModelIndex &index) const;
    // What the short marks of the cells shown stand for ("t = a tavolino"...),
    // as the printout's key says it.
    QStringList marks() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    calendar::Calendar m_calendar;
    QList<int> m_entrants;
    // (home, away) -> the matches of home at home against away, in order.
    QHash<quint64, QList<int>> m_cells;
};
