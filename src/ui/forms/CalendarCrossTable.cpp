#include "ui/forms/CalendarCrossTable.h"

#include "core/calendar/StandingsTable.h"
#include "ui/forms/CalendarMatches.h"

#include <QBrush>
#include <QColor>

using namespace calendar;

namespace {
quint64 cellKey(int home, int away)
{
    return quint64(quint32(home)) << 32 | quint32(away);
}
} // namespace

CalendarCrossTableModel::CalendarCrossTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void CalendarCrossTableModel::show(const Calendar &c, int group)
{
    const QList<int> entrants = c.groupEntrants(group);
    const bool same = entrants == m_entrants;
    if (!same)
        beginResetModel();
    m_calendar = c;
    m_entrants = entrants;
    m_cells.clear();
    for (int i = 0; i < c.matches.size(); ++i) {
        const Match &m = c.matches.at(i);
        if (m.stage == Stage::Group && (c.format == Format::RoundRobin || m.group == group) && m.home >= 0
            && m.away >= 0)
            m_cells[cellKey(m.home, m.away)] << i;
    }
    if (!same)
        endResetModel();
    else if (!m_entrants.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_entrants.size()) - 1, int(m_entrants.size()) - 1));
}

int CalendarCrossTableModel::entrantAt(int row) const
{
    return row >= 0 && row < m_entrants.size() ? m_entrants.at(row) : -1;
}

qint64 CalendarCrossTableModel::matchAt(const QModelIndex &index) const
{
    const QList<int> cell = m_cells.value(cellKey(entrantAt(index.row()), entrantAt(index.column())));
    return cell.isEmpty() ? 0 : m_calendar.matches.at(cell.first()).id;
}

QStringList CalendarCrossTableModel::marks() const
{
    QList<const Match *> shown;
    for (const QList<int> &cell : m_cells)
        for (int i : cell) {
            const Match &m = m_calendar.matches.at(i);
            if (!m.open() || datesShown())
                shown << &m;
        }
    return crossTableMarks(shown);
}

int CalendarCrossTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entrants.size());
}

int CalendarCrossTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entrants.size());
}

QVariant CalendarCrossTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int home = entrantAt(index.row()), away = entrantAt(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignCenter);
    if (role == Qt::BackgroundRole && home == away)
        return QBrush(QColor(0xd8, 0xdd, 0xe3));
    // The dates of the matches to be played stand back from the results.
    if (role == Qt::ForegroundRole) {
        const QList<int> cell = m_cells.value(cellKey(home, away));
        const bool played = !cell.isEmpty() && m_calendar.matches.at(cell.first()).hasResult();
        return QBrush(played ? QColor(Qt::black) : QColor(0x50, 0x5a, 0x66));
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    if (home == away)
        return QString();
    QStringList shown;
    for (int i : m_cells.value(cellKey(home, away))) {
        const Match &m = m_calendar.matches.at(i);
        if (role == Qt::ToolTipRole) {
            const QString result = resultShown(m_calendar, m);
            shown << QStringLiteral("%1: %2 - %3 %4")
                         .arg(roundName(m_calendar, m), entrantName(m_calendar, home), entrantName(m_calendar, away),
                              result.isEmpty() ? statusShown(m_calendar, m) : result);
        } else if (!m.open() || datesShown()) {
            shown << crossTableCell(m_calendar, m); // as the printout shows it
        }
    }
    return shown.join(role == Qt::ToolTipRole ? QStringLiteral("\n") : QStringLiteral(" "));
}

QVariant CalendarCrossTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const int e = entrantAt(section);
    if (e < 0)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::ToolTipRole)
        return entrantName(m_calendar, e);
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return QString::number(section + 1);
    return QStringLiteral("%1. %2").arg(section + 1).arg(entrantName(m_calendar, e));
}
