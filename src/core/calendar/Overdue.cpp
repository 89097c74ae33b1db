#include "core/calendar/Overdue.h"

#include "core/archive/ArchiveFile.h"
#include "core/base/Text.h"
#include "core/calendar/CalendarRounds.h"

#include <QUrl>
#include <algorithm>

namespace calendar {

QList<OverdueMatch> overdueMatches(const Calendar &c, const QDate &today)
{
    QList<OverdueMatch> out;
    for (int i = 0; i < c.matches.size(); ++i) {
        const Match &m = c.matches.at(i);
        const QDate due = dueDate(m);
        if (!m.open() || m.home < 0 || m.away < 0 || !due.isValid() || due >= today)
            continue;
        OverdueMatch o;
        o.index = i;
        o.id = m.id;
        o.round = roundName(c, m);
        o.group = m.group;
        o.due = due;
        o.roundDate = m.roundDate;
        o.daysOverdue = int(due.daysTo(today));
        o.place = m.place.trimmed();
        o.status = m.status;
        o.home.card = c.entrants.at(m.home).card;
        o.home.name = entrantName(c, m.home);
        o.away.card = c.entrants.at(m.away).card;
        o.away.name = entrantName(c, m.away);
        out << o;
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const OverdueMatch &a, const OverdueMatch &b) { return a.due < b.due; });
    return out;
}

QHash<int, Contact> cardContacts(const QString &archivePath, const QList<int> &cards)
{
    QHash<int, Contact> out;
    if (cards.isEmpty())
        return out;
    TArchivio a;
    a.OpenArchive(archivePath, TArchivio::IfMissing::Fail);
    const int count = a.RecordCount();
    for (int number : cards) {
        if (number < 1 || number > count || out.contains(number))
            continue;
        a.SeekRecord(number - 1);
        const TScheda &card = a.ReadCardRef();
        Contact who;
        who.card = number;
        who.name = text::trimmed(SlotToText(card.Concorrente));
        who.responsabile = text::trimmed(SlotToText(card.Responsabile));
        who.telefono = text::trimmed(SlotToText(card.Telefono));
        who.email = text::trimmed(SlotToText(card.Email));
        out.insert(number, who);
    }
    a.CloseArchive();
    return out;
}

void readContacts(QList<OverdueMatch> &matches, const QString &archivePath)
{
    QList<int> cards;
    for (const OverdueMatch &m : matches)
        cards << m.home.card << m.away.card;
    const QHash<int, Contact> found = cardContacts(archivePath, cards);
    for (OverdueMatch &m : matches)
        for (Contact *who : {&m.home, &m.away}) {
            const auto it = found.constFind(who->card);
            if (it == found.constEnd())
                continue;
            who->responsabile = it->responsabile;
            who->telefono = it->telefono;
            who->email = it->email;
        }
}

QString mailSubject(const OverdueMatch &m, const QString &tournamentName)
{
    return QStringLiteral("%1 - %2: %3 - %4 da recuperare")
        .arg(text::trimmed(tournamentName), m.round, m.home.name, m.away.name);
}

QString mailBody(const OverdueMatch &m, const QString &tournamentName)
{
    const QString crlf = QStringLiteral("\r\n");
    QString due = QStringLiteral("in programma ") + articledDate(QStringLiteral("il"), m.due);
    if (m.status == MatchStatus::Postponed)
        due = m.due == m.roundDate || !m.roundDate.isValid()
                ? QStringLiteral("rinviata ") + articledDate(QStringLiteral("dal"), m.due)
                : QStringLiteral("rinviata %1 (giornata %2)")
                      .arg(articledDate(QStringLiteral("al"), m.due), articledDate(QStringLiteral("del"), m.roundDate));
    QString body = QStringLiteral("Gentili responsabili,") + crlf + crlf;
    body += QStringLiteral("la gara %1 - %2 del torneo %3 (%4), %5, non risulta ancora disputata")
                .arg(m.home.name, m.away.name, text::trimmed(tournamentName), m.round, due);
    body += m.daysOverdue == 1 ? QStringLiteral(" da 1 giorno.") : QStringLiteral(" da %1 giorni.").arg(m.daysOverdue);
    body += crlf + crlf;
    body += QStringLiteral("Vi preghiamo di accordarvi per la data del recupero e di comunicarcela.") + crlf + crlf;
    body += QStringLiteral("Grazie e cordiali saluti");
    return body;
}

QString mailtoLink(const OverdueMatch &m, const QString &tournamentName)
{
    QStringList to;
    for (const Contact *who : {&m.home, &m.away})
        if (!who->email.isEmpty() && !to.contains(who->email))
            to << QString::fromLatin1(QUrl::toPercentEncoding(who->email, "@"));
    if (to.isEmpty())
        return QString();
    // Every character but the unreserved ones percent-encoded, so that a
    // '&', '=', '#', '+' or line break in a name stays in its field.
    const auto field = [](const QString &t) { return QString::fromLatin1(QUrl::toPercentEncoding(t)); };
    return QStringLiteral("mailto:") + to.join(QLatin1Char(',')) + QStringLiteral("?subject=")
         + field(mailSubject(m, tournamentName)) + QStringLiteral("&body=") + field(mailBody(m, tournamentName));
}

} // namespace calendar
