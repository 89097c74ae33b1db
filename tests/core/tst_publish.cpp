// The calendar published: the page read back as XML (every match of every
// round with its date, teams, result and place; every standing with its
// points and notes; the bracket's names), nothing in it that loads or runs
// anything; the iCalendar file read back by libical (every match with a
// date, on its date, at its place, each UID its own and kept from one
// publishing to the next); both files named after the tournament, and a
// publishing that fails leaving the files as they were, with its cause.
#include "CalendarSamples.h"
#include "FaultFixtures.h"
#include "core/calendar/CalendarRounds.h"
#include "core/calendar/Publish.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <libical/ical.h>

using namespace calendar;

namespace {

const QDateTime kNow(QDate(2024, 9, 25), QTime(18, 30));

// The page as its reader sees it: the rows of each kind of table, each row
// its cells' texts; the notes' items; the texts of the bracket's drawing.
struct ReadPage {
    QList<QStringList> matches;   // rows of the rounds' tables (class "gara")
    QList<QStringList> standings; // body rows of the standings' tables
    QStringList notes;            // items of the standings' notes
    QStringList headings;         // h1, h2, h3
    QStringList drawing;          // the svg's texts
    QStringList links;            // every href and src
    QStringList elements;         // every element's name, once
    QString updated;              // the header's line on the day it was made
    QString error;
};

ReadPage readPage(const QByteArray &bytes)
{
    ReadPage p;
    QXmlStreamReader r(bytes);
    QString table, rowClass;
    QStringList row;
    QString cell;
    bool inCell = false, inBody = false, inSvg = false, inNotes = false;
    QSet<QString> seen;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QString n = r.name().toString();
            if (!seen.contains(n)) {
                seen << n;
                p.elements << n;
            }
            for (const char *a : {"href", "src"})
                if (r.attributes().hasAttribute(QLatin1String(a)))
                    p.links << r.attributes().value(QLatin1String(a)).toString();
            if (n == QLatin1String("table"))
                table = r.attributes().value(QLatin1String("class")).toString();
            else if (n == QLatin1String("tbody"))
                inBody = true;
            else if (n == QLatin1String("tr")) {
                row.clear();
                rowClass = r.attributes().value(QLatin1String("class")).toString();
            } else if (n == QLatin1String("td")) {
                inCell = true;
                cell.clear();
            } else if (n == QLatin1String("svg"))
                inSvg = true;
            else if (n == QLatin1String("ul"))
                inNotes = true;
            else if (n == QLatin1String("h1") || n == QLatin1String("h2") || n == QLatin1String("h3"))
                p.headings << r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            else if (n == QLatin1String("p")
                     && r.attributes().value(QLatin1String("class")) == QLatin1String("aggiornato"))
                p.updated = r.readElementText(QXmlStreamReader::IncludeChildElements);
            else if (n == QLatin1String("li") && inNotes)
                p.notes << r.readElementText(QXmlStreamReader::IncludeChildElements);
            else if (n == QLatin1String("text") && inSvg)
                p.drawing << r.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (r.isCharacters()) {
            if (inCell)
                cell += r.text();
        } else if (r.isEndElement()) {
            const QString n = r.name().toString();
            if (n == QLatin1String("td")) {
                row << cell;
                inCell = false;
            } else if (n == QLatin1String("tr") && inBody) {
                if (table == QLatin1String("gare") && rowClass == QLatin1String("gara"))
                    p.matches << row;
                else if (table == QLatin1String("gare") && rowClass.contains(QLatin1String("luogo"))
                         && !p.matches.isEmpty())
                    p.matches.last() << row; // the place below its match
                else if (table == QLatin1String("classifica"))
                    p.standings << row;
            } else if (n == QLatin1String("tbody"))
                inBody = false;
            else if (n == QLatin1String("svg"))
                inSvg = false;
            else if (n == QLatin1String("ul"))
                inNotes = false;
        }
    }
    if (r.hasError())
        p.error = QStringLiteral("%1 at line %2").arg(r.errorString()).arg(r.lineNumber());
    return p;
}

// One event of the file as libical reads it.
struct Event {
    QString uid, summary, location, description;
    QDate start, end;
    bool cancelled = false;
};

QList<Event> readIcalendar(const QByteArray &bytes, QString *calendarName = nullptr)
{
    QList<Event> events;
    icalcomponent *cal = icalparser_parse_string(bytes.constData());
    if (!cal)
        return events;
    if (calendarName)
        for (icalproperty *p = icalcomponent_get_first_property(cal, ICAL_X_PROPERTY); p;
             p = icalcomponent_get_next_property(cal, ICAL_X_PROPERTY))
            if (qstrcmp(icalproperty_get_x_name(p), "X-WR-CALNAME") == 0)
                *calendarName = QString::fromUtf8(icalproperty_get_x(p));
    for (icalcomponent *ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
         ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
        Event e;
        e.uid = QString::fromUtf8(icalcomponent_get_uid(ev));
        e.summary = QString::fromUtf8(icalcomponent_get_summary(ev));
        if (const char *l = icalcomponent_get_location(ev))
            e.location = QString::fromUtf8(l);
        if (const char *d = icalcomponent_get_description(ev))
            e.description = QString::fromUtf8(d);
        const icaltimetype s = icalcomponent_get_dtstart(ev), z = icalcomponent_get_dtend(ev);
        if (s.is_date)
            e.start = QDate(s.year, s.month, s.day);
        if (z.is_date)
            e.end = QDate(z.year, z.month, z.day);
        e.cancelled = icalcomponent_get_status(ev) == ICAL_STATUS_CANCELLED;
        events << e;
    }
    icalcomponent_free(cal);
    return events;
}

// With BRIVELA_KEEP_PDF set, the page is kept in that folder too, to be looked at.
void keep(const QString &name, const QByteArray &bytes)
{
    const QString folder = qEnvironmentVariable("BRIVELA_KEEP_PDF");
    if (folder.isEmpty())
        return;
    QFile f(folder + QLatin1Char('/') + name);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestPublish : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_temp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_temp->isValid());
    }

    // Every round's heading and every match as the calendar holds it, teams
    // written with what XML escapes; the standings with their points and a
    // note for each team a rule placed; nothing outside the file.
    void pageHoldsTheWholeLeague()
    {
        const samples::League l = samples::league(m_temp->path());
        const Calendar &c = l.calendar;
        const QByteArray html = publishedPage(c, QStringLiteral("Campionato <Primavera> & amici"), kNow);
        QVERIFY(html.startsWith("<!DOCTYPE html>"));
        keep(QStringLiteral("campionato.html"), html);
        const ReadPage page = readPage(html);
        QVERIFY2(page.error.isEmpty(), qPrintable(page.error));

        QVERIFY(page.headings.contains(QStringLiteral("Campionato <Primavera> & amici")));
        for (int r = 1; r <= 10; ++r)
            QVERIFY2(page.headings.contains(
                         QStringLiteral("Giornata %1 %2")
                             .arg(r)
                             .arg(QDate(2024, 9, 1).addDays(7 * (r - 1)).toString(QStringLiteral("dd/MM/yyyy")))),
                     qPrintable(page.headings.join(QLatin1Char('|'))));

        // Rows in the calendar's order, one a match: date, home, away, result;
        // its place on the row below.
        QCOMPARE(page.matches.size(), c.matches.size());
        QCOMPARE(c.matches.size(), 30);
        int played = 0;
        for (int i = 0; i < c.matches.size(); ++i) {
            const Match &m = c.matches.at(i);
            const QStringList expected{m.date.isValid() ? m.date.toString(QStringLiteral("dd/MM/yyyy"))
                                                        : QStringLiteral("-"),
                                       samples::leagueCards().at(m.home).name, samples::leagueCards().at(m.away).name,
                                       m.status == MatchStatus::Played
                                           ? QStringLiteral("%1-%2").arg(m.homeScore).arg(m.awayScore)
                                       : m.status == MatchStatus::Forfeit
                                           ? QStringLiteral("%1-%2 a tavolino").arg(m.homeScore).arg(m.awayScore)
                                       : m.status == MatchStatus::Postponed ? QStringLiteral("rinviata")
                                                                            : QString()};
            QCOMPARE(page.matches.at(i).mid(0, 4), expected);
            QCOMPARE(page.matches.at(i).value(4), m.place.isEmpty() ? QString() : QStringLiteral("Luogo: ") + m.place);
            played += m.hasResult();
        }
        QCOMPARE(played, 3 + 3 + 1 + 2);
        QCOMPARE(page.matches.first().at(4), QStringLiteral("Luogo: ") + samples::awkwardPlace());

        // The standings: every team once, with the points the core gives it.
        const QList<StandingRow> rows = groupStandings(c, 0);
        QCOMPARE(page.standings.size(), 6);
        for (int i = 0; i < rows.size(); ++i) {
            const QStringList &got = page.standings.at(i);
            QCOMPARE(got.at(0), QString::number(rows.at(i).position));
            QCOMPARE(got.at(1), samples::leagueCards().at(rows.at(i).entrant).name);
            QCOMPARE(got.at(2), pointsText(rows.at(i).points));
            QCOMPARE(got.at(3), QString::number(rows.at(i).played));
            if (!rows.at(i).note.isEmpty())
                QVERIFY2(page.notes.contains(
                             QStringLiteral("%1. %2: %3").arg(rows.at(i).position).arg(got.at(1), rows.at(i).note)),
                         qPrintable(page.notes.join(QLatin1Char('|'))));
        }
        // Self-contained: no script, no frame or object, only links inside the page.
        for (const char *banned : {"script", "iframe", "object", "embed", "link", "img"})
            QVERIFY2(!page.elements.contains(QLatin1String(banned)), banned);
        for (const QString &href : page.links)
            QVERIFY2(href.startsWith(QLatin1Char('#')), qPrintable(href));
        QVERIFY(!html.contains("url("));
        QVERIFY(!html.contains("@import"));
    }

    // The page says the day it was made with its article as Italian writes
    // it before a vowel.
    void pageSaysTheDayItWasMade_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("said");
        QTest::newRow("the 1st") << QDate(2024, 10, 1) << QStringLiteral("Aggiornato all'01/10/2024");
        QTest::newRow("the 8th") << QDate(2024, 9, 8) << QStringLiteral("Aggiornato all'08/09/2024");
        QTest::newRow("the 11th") << QDate(2024, 9, 11) << QStringLiteral("Aggiornato all'11/09/2024");
        QTest::newRow("the 18th") << QDate(2024, 9, 18) << QStringLiteral("Aggiornato al 18/09/2024");
        QTest::newRow("the 25th") << QDate(2024, 9, 25) << QStringLiteral("Aggiornato al 25/09/2024");
    }

    void pageSaysTheDayItWasMade()
    {
        QFETCH(QDate, day);
        QFETCH(QString, said);
        const samples::League l = samples::league(m_temp->path());
        const ReadPage page = readPage(
            publishedPage(l.calendar, QStringLiteral("Campionato"), QDateTime(day, QTime(9, 0))));
        QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
        QCOMPARE(page.updated, said);
    }

    // A knockout of 12 (four byes) with its first round played: the
    // bracket's drawing names every entrant, the winners in the next
    // round's boxes, the penalties of the level tie beside its score; no
    // standings.
    void pageDrawsTheBracket()
    {
        Calendar c = samples::knockout(m_temp->path(), 12, true, true, 4);
        for (Match &m : c.matches)
            if (m.winner >= 0)
                m.decider = SetPoints{3, 4}; // to the away side
        const QByteArray html = publishedPage(c, QStringLiteral("Coppa"), kNow);
        keep(QStringLiteral("coppa.html"), html);
        const ReadPage page = readPage(html);
        QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
        QVERIFY(page.elements.contains(QStringLiteral("svg")));
        QVERIFY(page.standings.isEmpty());
        for (int i = 1; i <= 12; ++i)
            QVERIFY2(page.drawing.contains(QStringLiteral("Squadra %1").arg(i)),
                     qPrintable(page.drawing.join(QLatin1Char('|'))));
        for (const QString &round :
             {QStringLiteral("Ottavi di finale"), QStringLiteral("Quarti di finale"), QStringLiteral("Semifinali"),
              QStringLiteral("Finale"), QStringLiteral("Vincitore"), QStringLiteral("Finale 3\u00b0 posto")})
            QVERIFY2(page.drawing.contains(round), qPrintable(round));
        // Each first-round winner's name appears twice: in its tie and in the next.
        for (const Match &m : c.matches) {
            if (m.stage != Stage::Knockout || m.round != 1)
                continue;
            const int winner = m.winner >= 0 ? m.winner : m.homeScore > m.awayScore ? m.home : m.away;
            QCOMPARE(page.drawing.count(c.entrants.at(winner).name), 2);
        }
        QCOMPARE(page.matches.size(), c.matches.size());
        QVERIFY2(page.drawing.contains(QStringLiteral("1 (3)")) && page.drawing.contains(QStringLiteral("1 (4)")),
                 qPrintable(page.drawing.join(QLatin1Char('|'))));
    }

    // Groups then a knockout: a table of standings under each group's
    // heading, the group's letter beside each group match, the bracket
    // waiting for the qualifiers.
    void pageOfGroups()
    {
        const Calendar c = samples::groups(m_temp->path());
        const ReadPage page = readPage(publishedPage(c, QStringLiteral("Gironi"), kNow));
        QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
        for (const QString &g : {QStringLiteral("Girone A"), QStringLiteral("Girone B"), QStringLiteral("Girone C")})
            QVERIFY(page.headings.contains(g));
        QCOMPARE(page.standings.size(), 15);
        QCOMPARE(page.matches.size(), c.matches.size());
        // The group days each hold every group's matches of that day.
        for (const Match &m : c.matches)
            if (m.stage == Stage::Group) {
                const QStringList row{m.date.toString(QStringLiteral("dd/MM/yyyy")), groupName(m.group),
                                      c.entrants.at(m.home).name, c.entrants.at(m.away).name,
                                      m.hasResult() ? QStringLiteral("1-0") : QString()};
                QVERIFY2(page.matches.contains(row), qPrintable(row.join(QLatin1Char('|'))));
            }
        QVERIFY(page.drawing.contains(QStringLiteral("1\u00b0 girone A")));
        QVERIFY(page.drawing.contains(QStringLiteral("2\u00b0 girone C")));
    }

    // Every match with a date is one all-day event on that date, with its
    // place (escaped and folded by libical, read back whole), its teams in
    // the summary; the match postponed with no date is left out; the UIDs
    // are all different and the same in a later publishing.
    void icalendarReadBackByLibical()
    {
        const samples::League l = samples::league(m_temp->path());
        const Calendar &c = l.calendar;
        const QByteArray ics = publishedIcalendar(c, QStringLiteral("Campionato; 2024, \"A\""), kNow);
        QString name;
        const QList<Event> events = readIcalendar(ics, &name);
        QCOMPARE(name, QStringLiteral("Campionato; 2024, \"A\""));
        QList<const Match *> dated;
        for (const Match &m : c.matches)
            if (m.date.isValid())
                dated << &m;
        QCOMPARE(dated.size(), 29);
        QCOMPARE(events.size(), dated.size());
        QSet<QString> uids;
        for (int i = 0; i < events.size(); ++i) {
            const Event &e = events.at(i);
            const Match &m = *dated.at(i);
            QCOMPARE(e.start, m.date);
            QCOMPARE(e.end, m.date.addDays(1));
            QCOMPARE(e.location, m.place);
            QVERIFY2(e.summary.startsWith(samples::leagueCards().at(m.home).name + QStringLiteral(" - ")
                                          + samples::leagueCards().at(m.away).name),
                     qPrintable(e.summary));
            QVERIFY2(e.summary.endsWith(QStringLiteral("(Giornata %1)").arg(m.round)), qPrintable(e.summary));
            QVERIFY(e.description.contains(QStringLiteral("Torneo: Campionato; 2024, \"A\"")));
            if (m.hasResult())
                QVERIFY2(e.description.contains(QStringLiteral("Risultato: ") + resultText(c, m)),
                         qPrintable(e.description));
            QVERIFY(!e.cancelled);
            uids << e.uid;
        }
        QCOMPARE(uids.size(), events.size());
        QCOMPARE(events.first().location, samples::awkwardPlace());

        // The file as RFC 5545 writes it: CRLF, no line over 75 octets.
        QVERIFY(ics.startsWith("BEGIN:VCALENDAR\r\n"));
        for (const QByteArray &line : ics.split('\n')) {
            QVERIFY2(line.isEmpty() || line.endsWith('\r'), line.constData());
            QVERIFY2(line.size() <= 76, line.constData());
        }
        // A later publishing (other results) keeps each match's UID.
        const QList<Event> later = readIcalendar(
            publishedIcalendar(c, QStringLiteral("Campionato; 2024, \"A\""), kNow.addDays(7)));
        for (int i = 0; i < later.size(); ++i)
            QCOMPARE(later.at(i).uid, events.at(i).uid);
    }

    // Both files beside the other files of the folder, named after the
    // tournament; published again, replaced whole.
    void publishWritesBothFiles()
    {
        const samples::League l = samples::league(m_temp->path());
        const Published out = publish(l.calendar, QStringLiteral("Campionato"), m_temp->path(), kNow);
        QCOMPARE(out.page, m_temp->filePath(QStringLiteral("Campionato.html")));
        QCOMPARE(out.icalendar, m_temp->filePath(QStringLiteral("Campionato.ics")));
        QCOMPARE(bytesOf(out.page), publishedPage(l.calendar, QStringLiteral("Campionato"), kNow));
        QCOMPARE(bytesOf(out.icalendar).size(),
                 publishedIcalendar(l.calendar, QStringLiteral("Campionato"), kNow).size());
        publish(l.calendar, QStringLiteral("Campionato"), m_temp->path(), kNow.addDays(1));
        QVERIFY(bytesOf(out.page).contains("Aggiornato al 26/09/2024"));
        const QStringList left = QDir(m_temp->path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left.filter(QStringLiteral(".Campionato")), QStringList());
    }

    // A publishing that cannot be made leaves the earlier files as they
    // were, no temporary file behind, and says why in Italian.
    void failedPublishingChangesNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("name too long") << "name";
        QTest::newRow("read-only folder") << "readonly";
        QTest::newRow("full disk") << "full";
    }
    void failedPublishingChangesNothing()
    {
        QFETCH(QString, fault);
        const samples::League l = samples::league(m_temp->path());
        faults::SmallDisk disk;
        QString folder = m_temp->path();
        QString name = QStringLiteral("Campionato");
        if (fault == QLatin1String("name"))
            name = QString(245, QLatin1Char('c'));
        if (fault == QLatin1String("full")) {
            if (!disk.mounted())
                QSKIP("no small disk can be mounted here (that needs root)");
            folder = disk.path();
        }
        if (fault != QLatin1String("name")) {
            QVERIFY(faults::writeFile(folder + QStringLiteral("/Campionato.html"), "pagina di prima"));
            QVERIFY(faults::writeFile(folder + QStringLiteral("/Campionato.ics"), "calendario di prima"));
        }
        const auto before = faults::snapshot(folder);
        std::optional<faults::ReadOnlyFolder> readOnly;
        if (fault == QLatin1String("readonly")) {
            readOnly.emplace(folder);
            if (!readOnly->readOnly())
                QSKIP("the folder cannot be made read-only here");
        }
        if (fault == QLatin1String("full"))
            disk.fill();
        const auto filled = faults::snapshot(folder);
        try {
            publish(l.calendar, name, folder, kNow);
            QFAIL("published");
        } catch (const CoreError &e) {
            if (fault == QLatin1String("name")) {
                QCOMPARE(e.reason(), CoreError::Reason::NameTooLong);
                QCOMPARE(e.italianDetail(), QStringLiteral("il nome del file \u00e8 troppo lungo"));
            } else if (fault == QLatin1String("readonly")) {
                QCOMPARE(e.reason(), CoreError::Reason::Io);
                QCOMPARE(e.italianDetail(), readOnly->cause());
            } else {
                QCOMPARE(e.reason(), CoreError::Reason::Io);
                QCOMPARE(e.italianDetail(), QStringLiteral("il disco \u00e8 pieno"));
            }
        }
        readOnly.reset();
        QCOMPARE(faults::snapshot(folder), fault == QLatin1String("full") ? filled : before);
    }

private:
    std::unique_ptr<QTemporaryDir> m_temp;
};

QTEST_GUILESS_MAIN(TestPublish)
#include "tst_publish.moc"
