#include "ui/forms/CalendarStandings.h"

#include "ui/forms/CalendarMatches.h"

#include <cmath>

using namespace calendar;

CalendarStandingsModel::CalendarStandingsModel(QObject *parent) : QAbstractTableModel(parent) {}

void CalendarStandingsModel::show(const Calendar &c, int group)
{
    QList<StandingRow> rows = groupStandings(c, group);
    const bool sameRows = rows.size() == m_rows.size() && m_calendar.points.bySets == c.points.bySets;
    if (!sameRows)
        beginResetModel();
    m_calendar = c;
    m_rows = std::move(rows);
    if (!sameRows)
        endResetModel();
    else if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1));
}

int CalendarStandingsModel::entrantAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).entrant : -1;
}

int CalendarStandingsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CalendarStandingsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CalendarStandingsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const StandingRow &r = m_rows.at(index.row());
    if (role == Qt::TextAlignmentRole)
        return index.column() == Squadra || index.column() == Nota ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                                   : QVariant(Qt::AlignCenter);
    if (role == Qt::ToolTipRole && index.column() == Nota)
        return standingExplained(m_calendar, r);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case Pos: return r.playoff ? QStringLiteral("%1 (s)").arg(r.position) : QString::number(r.position);
    case Squadra: return entrantName(m_calendar, r.entrant);
    case Punti: return pointsText(r.points);
    case Giocate: return r.played;
    case Vinte: return r.won;
    case Pari: return r.drawn;
    case Perse: return r.lost;
    case Fatti: return r.scored;
    case Subiti: return r.conceded;
    case Differenza:
        return r.difference() > 0 ? QStringLiteral("+%1").arg(r.difference()) : QString::number(r.difference());
    case Nota: return r.note;
    default: return {};
    }
}

QVariant CalendarStandingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    const bool sets = m_calendar.points.bySets;
    switch (section) {
    case Pos: return role == Qt::DisplayRole ? QStringLiteral("Pos.") : QStringLiteral("Posizione");
    case Squadra: return QStringLiteral("Concorrente");
    case Punti: return role == Qt::DisplayRole ? QStringLiteral("Pt") : QStringLiteral("Punti");
    case Giocate: return role == Qt::DisplayRole ? QStringLiteral("G") : QStringLiteral("Gare giocate");
    case Vinte: return role == Qt::DisplayRole ? QStringLiteral("V") : QStringLiteral("Vinte");
    case Pari: return role == Qt::DisplayRole ? QStringLiteral("N") : QStringLiteral("Pareggiate");
    case Perse: return role == Qt::DisplayRole ? QStringLiteral("P") : QStringLiteral("Perse");
    case Fatti:
        return role == Qt::DisplayRole ? (sets ? QStringLiteral("SV") : QStringLiteral("GF"))
                                       : (sets ? QStringLiteral("Set vinti") : QStringLiteral("Gol (o punti) fatti"));
    case Subiti:
        return role == Qt::DisplayRole ? (sets ? QStringLiteral("SP") : QStringLiteral("GS"))
                                       : (sets ? QStringLiteral("Set persi") : QStringLiteral("Gol (o punti) subiti"));
    case Differenza: return role == Qt::DisplayRole ? QStringLiteral("DR") : QStringLiteral("Differenza");
    case Nota: return QStringLiteral("Perch\u00e9 \u00e8 in questa posizione");
    default: return {};
    }
}

QString standingExplained(const Calendar &c, const StandingRow &row)
{
    QStringList said;
    const QString name = entrantName(c, row.entrant);
    said << QStringLiteral("%1: %2\u00b0 posto, %3.").arg(name).arg(row.position).arg(pointsPhrase(row.points));
    if (!row.note.isEmpty())
        said << row.note.at(0).toUpper() + row.note.mid(1)
                    + (row.note.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
    if (row.playoff)
        said << QStringLiteral("La posizione si decide con uno spareggio.");
    else if (row.undecided)
        said << (c.tieRules.contains(TieRule::Lots)
                     ? QStringLiteral("In parit\u00e0 su ogni criterio: decide il sorteggio, da inserire.")
                     : QStringLiteral("In parit\u00e0 su ogni criterio."));
    if (const int forfeits = row.entrant >= 0 ? forfeitsLost(c, row.entrant) : 0;
        forfeits > 0 && c.points.forfeitPenalty > 0)
        said << QStringLiteral("Penalizzazione di %1: %2.")
                    .arg(pointsPhrase(forfeits * c.points.forfeitPenalty), forfeitsPhrase(forfeits));
    for (const PointsAdjustment &a : c.adjustments)
        if (a.entrant == row.entrant)
            said << (a.points < 0 ? QStringLiteral("Penalizzazione di %1: %2.") : QStringLiteral("Bonus di %1: %2."))
                        .arg(pointsPhrase(std::abs(a.points)), a.reason);
    if (row.entrant >= 0 && c.entrants.at(row.entrant).withdrawal != Withdrawal::None)
        said << QStringLiteral("Si \u00e8 ritirato.");
    return said.join(QLatin1Char(' '));
}
