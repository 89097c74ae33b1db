#pragma once
// The matches of one round as the calendar window's grid shows them: date,
// home, away, place, result and where the match stands, in the words the
// printouts and the page use (CalendarRounds.h); the texts of a result and
// of a match's state the window's grids share.
#include "core/calendar/CalendarRounds.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// A match's result as the grids show it: the core's words (resultText) with
// the sets' points or the winner of a level tie after them; empty when the
// match has no result.
QString resultShown(const calendar::Calendar &c, const calendar::Match &m);
// Where a match stands: "da giocare", "giocata", "a tavolino", "rinviata al
// 20/10/2024", "rinviata a data da destinarsi", "annullata", "annullata
// (ritiro)".
QString statusShown(const calendar::Calendar &c, const calendar::Match &m);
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
