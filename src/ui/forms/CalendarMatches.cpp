#include "ui/forms/CalendarMatches.h"

#include <QMap>
#include <QSet>
#include <tuple>

using namespace calendar;

namespace {
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
} // namespace

QList<CalendarRound> calendarRounds(const Calendar &c)
{
    // The group stage by its days, the knockout by its rounds and legs (the
    // third-place match just before the final).
    using Key = std::tuple<int, int, int, int>; // stage order, round, leg, third place last
    QMap<Key, CalendarRound> rounds;
    for (int i = 0; i < c.matches.size(); ++i) {
        const Match &m = c.matches.at(i);
        const bool group = m.stage == Stage::Group;
        const Key key = group ? Key{0, m.round, 0, 0} : Key{1, m.round, m.leg, m.stage == Stage::ThirdPlace ? 0 : 1};
        CalendarRound &r = rounds[key];
        if (r.matches.isEmpty()) {
            r.name = group ? QStringLiteral("Giornata %1").arg(m.round) : roundName(c, m);
            r.date = m.roundDate;
        }
        r.matches << i;
    }
    // Those of a group who play no match on a day rest.
    QList<CalendarRound> list = rounds.values();
    if (c.hasGroups()) {
        for (CalendarRound &r : list) {
            if (c.matches.at(r.matches.first()).stage != Stage::Group)
                continue;
            QSet<int> playing, groups;
            for (int i : r.matches) {
                const Match &m = c.matches.at(i);
                playing << m.home << m.away;
                groups << m.group;
            }
            for (const Entrant &e : c.entrants)
                if ((c.format == Format::RoundRobin || groups.contains(e.group)) && !playing.contains(e.number))
                    r.resting << e.number;
        }
    }
    return list;
}

QString entrantShown(const Calendar &c, int entrant)
{
    if (entrant < 0 || entrant >= c.entrants.size())
        return QStringLiteral("-");
    return c.entrants.at(entrant).name.trimmed();
}

QString pointsShown(double points)
{
    QString t = QString::number(points, 'f', 2);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString pointsPhrase(double points)
{
    return pointsShown(points) + (points == 1 ? QStringLiteral(" punto") : QStringLiteral(" punti"));
}

QString resultShown(const Calendar &c, const Match &m)
{
    if (!m.hasResult() && m.status != MatchStatus::Annulled)
        return QString();
    QString t = QStringLiteral("%1-%2").arg(m.homeScore).arg(m.awayScore);
    if (m.status == MatchStatus::Forfeit)
        return t + QStringLiteral(" a tavolino");
    if (!m.sets.isEmpty()) {
        QStringList sets;
        for (const SetPoints &s : m.sets)
            sets << QStringLiteral("%1-%2").arg(s.home).arg(s.away);
        t += QStringLiteral(" (%1)").arg(sets.join(QStringLiteral(", ")));
    }
    if (m.winner >= 0)
        t += QStringLiteral(", passa %1").arg(entrantShown(c, m.winner));
    return t;
}

QString statusShown(const Match &m)
{
    switch (m.status) {
    case MatchStatus::ToPlay: return QStringLiteral("da giocare");
    case MatchStatus::Played: return QStringLiteral("giocata");
    case MatchStatus::Forfeit: return QStringLiteral("a tavolino");
    case MatchStatus::Postponed:
        return m.date.isValid() ? QStringLiteral("rinviata") : QStringLiteral("rinviata, senza data");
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
    case Data: return m->date.isValid() ? m->date.toString(kDateFormat) : QStringLiteral("-");
    case Casa: return entrantShown(m_calendar, m->home);
    case Trasferta: return entrantShown(m_calendar, m->away);
    case Luogo: return m->place;
    case Risultato: return resultShown(m_calendar, *m);
    case Stato: return statusShown(*m);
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
