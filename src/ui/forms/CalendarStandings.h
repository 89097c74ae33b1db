#pragma once
// The standings of one group as the calendar window's grid shows them:
// position, name, points, played, won, drawn, lost, scored, conceded,
// difference, and the note that says which rule placed it.
#include "core/calendar/Calendar.h"

#include <QAbstractTableModel>
#include <QList>

class CalendarStandingsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Pos, Squadra, Punti, Giocate, Vinte, Pari, Perse, Fatti, Subiti, Differenza, Nota, ColumnCount };
    explicit CalendarStandingsModel(QObject *parent = nullptr);

    // The standings of `group` of `c` (0 for a round robin); in place when
    // the rows keep their number. Throws CoreError as groupStandings does.
    void show(const calendar::Calendar &c, int group);
    const QList<calendar::StandingRow> &rows() const { return m_rows; }
    // The entrant of a row; -1 when none.
    int entrantAt(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    calendar::Calendar m_calendar;
    QList<calendar::StandingRow> m_rows;
};

// What a row's note says, with the points its entrant's forfeits docked, its
// penalties and bonuses and its withdrawal: what the window shows under the
// standings.
QString standingExplained(const calendar::Calendar &c, const calendar::StandingRow &row);
