#pragma once
// The calendar's rounds as the calendar window lists them, and the matches
// of one round as its grid shows them: date, home, away, place, result and
// where the match stands. The texts of a result and of a match's state are
// the window's, shared by its grids.
#include "core/calendar/Calendar.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QString>

// One entry of the list of rounds: the matches of a round robin's day (of
// every group on that day), or of a knockout round (each leg on its own).
struct CalendarRound {
    QString name;       // "Giornata 3", "Quarti di finale - andata", "Finale 3° posto"
    QDate date;         // the date the round had when the calendar was made
    QList<int> matches; // indices into Calendar::matches, in the calendar's order
    QList<int> resting; // entrants of the groups that rest on this day ("riposa")
};
QList<CalendarRound> calendarRounds(const calendar::Calendar &c);

// "2-1"; "3-1 (25-20, 23-25, 25-18, 25-22)"; "1-1, passa Virtus"; "0-3 a
// tavolino"; empty when the match has no result.
QString resultShown(const calendar::Calendar &c, const calendar::Match &m);
// "da giocare", "giocata", "a tavolino", "rinviata", "rinviata, senza
// data", "annullata", "annullata (ritiro)".
QString statusShown(const calendar::Match &m);
// An entrant's name as the grids show it; "-" for a side not known yet.
QString entrantShown(const calendar::Calendar &c, int entrant);
// Points as the standings show them: "3", "2,5", "-1".
QString pointsShown(double points);
// "1 punto", "2 punti", "0,5 punti".
QString pointsPhrase(double points);

class CalendarMatchesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Girone, Data, Casa, Trasferta, Luogo, Risultato, Stato, ColumnCount };
    explicit CalendarMatchesModel(QObject *parent = nullptr);

    // The matches of `c` at `matches` (indices into c.matches). When they
    // are the rows already shown, the rows are updated in place, so that the
    // grid keeps its current row and what is being typed.
    void show(const calendar::Calendar &c, const QList<int> &matches);
    qint64 matchId(int row) const;
    // The row of the match `id`; -1 when it is not shown.
    int rowOf(qint64 id) const;
    const calendar::Match *matchAt(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    calendar::Calendar m_calendar;
    QList<int> m_matches;
};
