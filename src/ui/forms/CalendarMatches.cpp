#include "ui/forms/CalendarMatches.h"

using namespace calendar;

QString resultShown(const Calendar &c, const Match &m)
{
    if (!m.hasResult() && m.status != MatchStatus::Annulled)
        return QString();
    const QString note = m.status == MatchStatus::Postponed ? QString() : resultNote(c, m);
    return note.isEmpty() ? resultText(c, m) : QStringLiteral("%1 (%2)").arg(resultText(c, m), note);
}

QString statusShown(const Calendar &c, const Match &m)
{
    switch (m.status) {
    case MatchStatus::ToPlay: return QStringLiteral("da giocare");
    case MatchStatus::Played: return QStringLiteral("giocata");
    case MatchStatus::Forfeit: return QStringLiteral("a tavolino");
    case MatchStatus::Postponed: return resultNote(c, m);
    case MatchStatus::Cancelled: return QStringLiteral("annullata");
    case MatchStatus::Annulled: return QStringLiteral("annullata (ritiro)");
    }
    return QString();
}

CalendarMatchesModel::CalendarMatchesModel(QObject *parent) : QAbstractTableModel(parent) {}

void CalendarMatchesModel::show(const Calendar &c, const QList<int> &matches)
{
    QList<qint64> before, after;
    for (int i : std::as_const(m_matches))
        before << m_calendar.matches.at(i).id;
    for (int i : matches)
        after << c.matches.at(i).id;
    if (before != after || m_calendar.format != c.format || m_calendar.groups != c.groups) {
        beginResetModel();
        m_calendar = c;
        m_matches = matches;
        endResetModel();
        return;
    }
    m_calendar = c;
    m_matches = matches;
    if (!m_matches.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_matches.size()) - 1, ColumnCount - 1));
}

const Match *CalendarMatchesModel::matchAt(int row) const
{
    return row >= 0 && row < m_matches.size() ? &m_calendar.matches.at(m_matches.at(row)) : nullptr;
}

qint64 CalendarMatchesModel::matchId(int row) const
{
    const Match *m = matchAt(row);
    return m ? m->id : 0;
}

int CalendarMatchesModel::rowOf(qint64 id) const
{
    for (int r = 0; r < m_matches.size(); ++r)
        if (m_calendar.matches.at(m_matches.at(r)).id == id)
            return r;
    return -1;
}

int CalendarMatchesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_matches.size());
}

int CalendarMatchesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CalendarMatchesModel::data(const QModelIndex &index, int role) const
{
    const Match *m = matchAt(index.row());
    if (!m)
        return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == Risultato || index.column() == Girone || index.column() == Data
                 ? QVariant(Qt::AlignCenter)
                 : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case Girone: return m->stage == Stage::Group ? groupName(m->group) : QString();
    case Data: return dateText(m->date);
    case Casa: return sideName(m_calendar, *m, true);
    case Trasferta: return sideName(m_calendar, *m, false);
    case Luogo: return m->place;
    case Risultato: return resultShown(m_calendar, *m);
    case Stato: return statusShown(m_calendar, *m);
    default: return {};
    }
}

QVariant CalendarMatchesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const titles[ColumnCount] = {"Girone", "Data",      "Casa", "Trasferta",
                                                    "Luogo",  "Risultato", "Stato"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(titles[section]) : QVariant();
}
