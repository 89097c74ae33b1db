// The published iCalendar file: the matches for the captains' phones,
// made through libical, which escapes the texts and folds the lines.
#include "core/calendar/CalendarRounds.h"
#include "core/calendar/Publish.h"

#include <QCryptographicHash>
#include <cstdlib>
#include <libical/ical.h>
#include <memory>

namespace calendar {

namespace {

struct ComponentFree {
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

icaltimetype dateOf(const QDate &d)
{
    icaltimetype t = icaltime_null_date();
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    t.is_date = 1;
    return t;
}

void add(icalcomponent *c, icalproperty *p)
{
    icalcomponent_add_property(c, p);
}

QByteArray utf8(const QString &s)
{
    return s.toUtf8();
}

// What a match's event says of it, line by line.
QString description(const Calendar &c, const Match &m, const QString &tournament)
{
    QStringList lines;
    lines << QStringLiteral("Torneo: %1").arg(tournament);
    QString round = roundName(c, m);
    if (m.stage == Stage::Group && c.format == Format::GroupsKnockout)
        round = QStringLiteral("Girone %1 - Giornata %2").arg(groupName(m.group)).arg(m.round);
    lines << round;
    const QString result = resultText(c, m);
    lines << (result.isEmpty() ? QStringLiteral("Da giocare") : QStringLiteral("Risultato: %1").arg(result));
    const QString note = resultNote(c, m);
    if (!note.isEmpty())
        lines << note;
    if (!m.place.trimmed().isEmpty())
        lines << QStringLiteral("Luogo: %1").arg(m.place.trimmed());
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QByteArray publishedIcalendar(const Calendar &c, const QString &tournamentName, const QDateTime &now)
{
    const QString tournament = tournamentName.trimmed();
    // The events' UIDs: the match's id in its calendar, and the tournament.
    const QByteArray tag = QCryptographicHash::hash(tournament.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    Component cal(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    add(cal.get(), icalproperty_new_version("2.0"));
    add(cal.get(), icalproperty_new_prodid("-//Brivela//Calendario del torneo//IT"));
    add(cal.get(), icalproperty_new_calscale("GREGORIAN"));
    add(cal.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
    icalproperty *calName = icalproperty_new_x(utf8(tournament).constData());
    icalproperty_set_x_name(calName, "X-WR-CALNAME");
    add(cal.get(), calName);

    const QDateTime utc = now.toUTC();
    icaltimetype stamp = icaltime_null_time();
    stamp.year = utc.date().year();
    stamp.month = utc.date().month();
    stamp.day = utc.date().day();
    stamp.hour = utc.time().hour();
    stamp.minute = utc.time().minute();
    stamp.second = utc.time().second();
    stamp = icaltime_set_timezone(&stamp, icaltimezone_get_utc_timezone());

    for (const Match &m : c.matches) {
        if (!m.date.isValid())
            continue; // postponed with no new date yet
        if (m.status == MatchStatus::Cancelled && (m.home < 0 || m.away < 0))
            continue; // the other side of a bye: no match at all
        icalcomponent *ev = icalcomponent_new_vevent();
        const QByteArray uid = QByteArray::number(m.id) + '-' + tag + "@brivela";
        add(ev, icalproperty_new_uid(uid.constData()));
        add(ev, icalproperty_new_dtstamp(stamp));
        add(ev, icalproperty_new_dtstart(dateOf(m.date)));
        add(ev, icalproperty_new_dtend(dateOf(m.date.addDays(1))));
        QString summary = QStringLiteral("%1 - %2").arg(sideName(c, m, true), sideName(c, m, false));
        if (m.hasResult())
            summary += QStringLiteral(" ") + resultText(c, m);
        summary += QStringLiteral(" (%1)").arg(roundName(c, m));
        add(ev, icalproperty_new_summary(utf8(summary).constData()));
        if (!m.place.trimmed().isEmpty())
            add(ev, icalproperty_new_location(utf8(m.place.trimmed()).constData()));
        add(ev, icalproperty_new_description(utf8(description(c, m, tournament)).constData()));
        add(ev, icalproperty_new_status(m.status == MatchStatus::Cancelled ? ICAL_STATUS_CANCELLED
                                                                           : ICAL_STATUS_CONFIRMED));
        add(ev, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_component(cal.get(), ev);
    }
    char *text = icalcomponent_as_ical_string_r(cal.get());
    QByteArray out(text);
    std::free(text);
    return out;
}

} // namespace calendar
