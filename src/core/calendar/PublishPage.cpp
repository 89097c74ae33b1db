// The published page: the calendar for the notice board and the club's
// website, one file that needs nothing else.
#include "core/calendar/BracketLayout.h"
#include "core/calendar/CalendarRounds.h"
#include "core/calendar/Publish.h"
#include "core/calendar/StandingsTable.h"

#include <QXmlStreamWriter>

namespace calendar {

namespace {

// No '>' or '&' in it: the XML writer would escape them inside <style>.
const char kStyle[] = R"(
body { font-family: Arial, Helvetica, sans-serif; margin: 0; padding: 0 12px 24px; color: #1a1a1a;
       background: #ffffff; font-size: 16px; line-height: 1.4; }
header { background: #1c4f8c; color: #ffffff; margin: 0 -12px 12px; padding: 12px; }
h1 { font-size: 1.5em; margin: 0; }
.aggiornato { margin: 4px 0 8px; font-size: 0.9em; }
nav a { color: #ffffff; margin-right: 16px; font-weight: bold; }
h2 { font-size: 1.25em; color: #1c4f8c; border-bottom: 2px solid #1c4f8c; margin: 24px 0 8px; }
h3 { font-size: 1.05em; margin: 18px 0 6px; }
h3 .data { font-weight: normal; color: #444444; }
.scorre { overflow-x: auto; }
table { border-collapse: collapse; width: 100%; max-width: 960px; }
table.gare { table-layout: fixed; }
table.classifica { max-width: 720px; }
th.data { width: 6.5em; }
th.girone { width: 4.2em; }
th.risultato { width: 8.5em; }
th, td { border-bottom: 1px solid #ccd6e0; padding: 5px 6px; text-align: left; vertical-align: top; }
th { background: #e4edf7; }
.num { text-align: right; white-space: nowrap; }
.data, .risultato { white-space: nowrap; }
.risultato { font-weight: bold; }
tr.nota td { border-bottom: 1px solid #ccd6e0; padding-top: 0; font-size: 0.85em; color: #444444; }
ul.note, p.riposa, p.rettifiche { font-size: 0.9em; color: #333333; margin: 6px 0; }
ul.note { padding-left: 20px; }
footer { margin-top: 32px; font-size: 0.8em; color: #666666; }
svg text { font-family: Arial, Helvetica, sans-serif; }
@media (max-width: 600px) {
  body { font-size: 15px; padding: 0 6px 16px; }
  header { margin: 0 -6px 10px; }
  th, td { padding: 4px 3px; }
  th.data { width: 5.8em; }
  th.risultato { width: 5.5em; }
  .risultato { white-space: normal; }
}
@media print {
  body { font-size: 11pt; }
  header { background: none; color: #000000; border-bottom: 2px solid #000000; }
  nav { display: none; }
  .scorre { overflow: visible; }
  section { page-break-before: always; }
  section.prima { page-break-before: auto; }
  div.giornata, table { page-break-inside: avoid; break-inside: avoid; }
  h3 { page-break-after: avoid; break-after: avoid; }
}
)";

class Page {
public:
    Page(QByteArray *out, const Calendar &c) : m_w(out), m_c(c) {}

    void write(const QString &name, const QDateTime &now)
    {
        m_w.setAutoFormatting(false);
        m_w.writeDTD(QStringLiteral("<!DOCTYPE html>"));
        m_w.writeStartElement(QStringLiteral("html"));
        m_w.writeAttribute(QStringLiteral("xmlns"), QStringLiteral("http://www.w3.org/1999/xhtml"));
        m_w.writeAttribute(QStringLiteral("lang"), QStringLiteral("it"));
        m_w.writeStartElement(QStringLiteral("head"));
        m_w.writeEmptyElement(QStringLiteral("meta"));
        m_w.writeAttribute(QStringLiteral("charset"), QStringLiteral("utf-8"));
        m_w.writeEmptyElement(QStringLiteral("meta"));
        m_w.writeAttribute(QStringLiteral("name"), QStringLiteral("viewport"));
        m_w.writeAttribute(QStringLiteral("content"), QStringLiteral("width=device-width, initial-scale=1"));
        element(QStringLiteral("title"), name + QStringLiteral(" - calendario e classifica"));
        element(QStringLiteral("style"), QString::fromLatin1(kStyle));
        m_w.writeEndElement(); // head
        m_w.writeStartElement(QStringLiteral("body"));

        const QList<int> groups = standingsGroups(m_c);
        const bool bracket = m_c.hasKnockout() && m_c.bracketSize() >= 2;
        m_w.writeStartElement(QStringLiteral("header"));
        element(QStringLiteral("h1"), name);
        element(QStringLiteral("p"), QStringLiteral("Aggiornato ") + articledDate(QStringLiteral("al"), now.date()),
                QStringLiteral("aggiornato"));
        m_w.writeStartElement(QStringLiteral("nav"));
        if (!groups.isEmpty())
            link(QStringLiteral("#classifica"), QStringLiteral("Classifica"));
        link(QStringLiteral("#calendario"), QStringLiteral("Calendario"));
        if (bracket)
            link(QStringLiteral("#tabellone"), QStringLiteral("Tabellone"));
        m_w.writeEndElement(); // nav
        m_w.writeEndElement(); // header

        bool first = true;
        if (!groups.isEmpty()) {
            beginSection(QStringLiteral("classifica"), QStringLiteral("Classifica"), first);
            for (int g : groups)
                standings(g);
            m_w.writeEndElement();
        }
        beginSection(QStringLiteral("calendario"), QStringLiteral("Calendario e risultati"), first);
        for (const CalendarRound &r : calendarRounds(m_c))
            round(r);
        m_w.writeEndElement();
        if (bracket) {
            beginSection(QStringLiteral("tabellone"), QStringLiteral("Tabellone"), first);
            drawBracket();
            m_w.writeEndElement();
        }
        element(QStringLiteral("footer"), QStringLiteral("Pubblicato con Brivela"));
        m_w.writeEndElement(); // body
        m_w.writeEndElement(); // html
        m_w.writeEndDocument();
    }

private:
    // An element holding `text`, never written as an empty element (which a
    // browser would read as an open tag).
    void element(const QString &tag, const QString &text, const QString &cls = QString())
    {
        m_w.writeStartElement(tag);
        if (!cls.isEmpty())
            m_w.writeAttribute(QStringLiteral("class"), cls);
        m_w.writeCharacters(text); // even empty: a closing tag follows
        m_w.writeEndElement();
    }
    // A table of class `cls` in a box that scrolls sideways, its heading row
    // open for the headings' cells; beginBody() ends that row and opens the
    // body, endTable() closes them all.
    void beginTable(const QString &cls)
    {
        m_w.writeStartElement(QStringLiteral("div"));
        m_w.writeAttribute(QStringLiteral("class"), QStringLiteral("scorre"));
        m_w.writeStartElement(QStringLiteral("table"));
        m_w.writeAttribute(QStringLiteral("class"), cls);
        m_w.writeStartElement(QStringLiteral("thead"));
        m_w.writeStartElement(QStringLiteral("tr"));
    }
    void beginBody()
    {
        m_w.writeEndElement(); // tr
        m_w.writeEndElement(); // thead
        m_w.writeStartElement(QStringLiteral("tbody"));
    }
    void endTable()
    {
        m_w.writeEndElement(); // tbody
        m_w.writeEndElement(); // table
        m_w.writeEndElement(); // div
    }
    void link(const QString &href, const QString &text)
    {
        m_w.writeStartElement(QStringLiteral("a"));
        m_w.writeAttribute(QStringLiteral("href"), href);
        m_w.writeCharacters(text);
        m_w.writeEndElement();
    }
    void beginSection(const QString &id, const QString &title, bool &first)
    {
        m_w.writeStartElement(QStringLiteral("section"));
        m_w.writeAttribute(QStringLiteral("id"), id);
        if (first)
            m_w.writeAttribute(QStringLiteral("class"), QStringLiteral("prima"));
        first = false;
        element(QStringLiteral("h2"), title);
    }

    void standings(int group)
    {
        const StandingsTable t = standingsTable(m_c, group);
        if (!t.heading.isEmpty())
            element(QStringLiteral("h3"), t.heading);
        beginTable(QStringLiteral("classifica"));
        for (int i = 0; i < t.columns.size(); ++i)
            element(QStringLiteral("th"), t.columns.at(i), i == 1 ? QString() : QStringLiteral("num"));
        beginBody();
        for (const StandingsTable::Row &row : t.rows) {
            m_w.writeStartElement(QStringLiteral("tr"));
            for (int i = 0; i < row.cells.size(); ++i)
                element(QStringLiteral("td"), row.cells.at(i), i == 1 ? QString() : QStringLiteral("num"));
            m_w.writeEndElement();
        }
        endTable();
        QStringList notes;
        for (const StandingsTable::Row &row : t.rows)
            if (!row.note.isEmpty())
                notes << QStringLiteral("%1. %2: %3").arg(row.cells.at(0), row.cells.at(1), row.note);
        if (!notes.isEmpty()) {
            m_w.writeStartElement(QStringLiteral("ul"));
            m_w.writeAttribute(QStringLiteral("class"), QStringLiteral("note"));
            for (const QString &n : notes)
                element(QStringLiteral("li"), n);
            m_w.writeEndElement();
        }
        if (!t.adjustments.isEmpty())
            element(QStringLiteral("p"),
                    QStringLiteral("Penalizzazioni e bonus: ") + t.adjustments.join(QStringLiteral("; ")),
                    QStringLiteral("rettifiche"));
    }

    void round(const CalendarRound &r)
    {
        // A round kept whole on paper, its heading with its matches.
        m_w.writeStartElement(QStringLiteral("div"));
        m_w.writeAttribute(QStringLiteral("class"), QStringLiteral("giornata"));
        m_w.writeStartElement(QStringLiteral("h3"));
        m_w.writeCharacters(r.name + QStringLiteral(" "));
        element(QStringLiteral("span"), dateText(r.date), QStringLiteral("data"));
        m_w.writeEndElement();
        const bool groups = m_c.format == Format::GroupsKnockout
                         && m_c.matches.at(r.matches.first()).stage == Stage::Group;
        beginTable(QStringLiteral("gare"));
        element(QStringLiteral("th"), QStringLiteral("Data"), QStringLiteral("data"));
        if (groups)
            element(QStringLiteral("th"), QStringLiteral("Girone"), QStringLiteral("girone"));
        element(QStringLiteral("th"), QStringLiteral("Casa"));
        element(QStringLiteral("th"), QStringLiteral("Ospiti"));
        element(QStringLiteral("th"), QStringLiteral("Risultato"), QStringLiteral("risultato"));
        beginBody();
        const int columns = 4 + (groups ? 1 : 0);
        for (int i : r.matches) {
            const Match &m = m_c.matches.at(i);
            m_w.writeStartElement(QStringLiteral("tr"));
            m_w.writeAttribute(QStringLiteral("class"), QStringLiteral("gara"));
            element(QStringLiteral("td"), dateText(m.date), QStringLiteral("data"));
            if (groups)
                element(QStringLiteral("td"), groupName(m.group));
            element(QStringLiteral("td"), m.stage == Stage::ThirdPlace
                                              ? QStringLiteral("3\u00b0 posto: %1").arg(sideName(m_c, m, true))
                                              : sideName(m_c, m, true));
            element(QStringLiteral("td"), sideName(m_c, m, false));
            element(QStringLiteral("td"), resultText(m_c, m), QStringLiteral("risultato"));
            m_w.writeEndElement();
            // Below the match, across the table (the narrow screen of a
            // phone has no room for more columns): what a result adds, the place.
            const QString note = resultNote(m_c, m);
            if (!note.isEmpty())
                wideRow(QStringLiteral("nota"), note, columns);
            if (!m.place.trimmed().isEmpty())
                wideRow(QStringLiteral("nota luogo"), QStringLiteral("Luogo: ") + m.place.trimmed(), columns);
        }
        endTable();
        QStringList resting;
        for (int e : r.resting)
            resting << entrantName(m_c, e);
        if (!resting.isEmpty())
            element(QStringLiteral("p"), QStringLiteral("Riposa: ") + resting.join(QStringLiteral(", ")),
                    QStringLiteral("riposa"));
        m_w.writeEndElement(); // div
    }

    // A row of one cell across the table.
    void wideRow(const QString &cls, const QString &text, int columns)
    {
        m_w.writeStartElement(QStringLiteral("tr"));
        m_w.writeAttribute(QStringLiteral("class"), cls);
        m_w.writeStartElement(QStringLiteral("td"));
        m_w.writeAttribute(QStringLiteral("colspan"), QString::number(columns));
        m_w.writeCharacters(text);
        m_w.writeEndElement();
        m_w.writeEndElement();
    }

    void svgText(double x, double y, const QString &text, double size, bool bold, const QString &anchor = QString(),
                 const QString &fill = QString())
    {
        m_w.writeStartElement(QStringLiteral("text"));
        m_w.writeAttribute(QStringLiteral("x"), QString::number(x, 'f', 1));
        m_w.writeAttribute(QStringLiteral("y"), QString::number(y, 'f', 1));
        m_w.writeAttribute(QStringLiteral("font-size"), QString::number(size, 'f', 1));
        if (bold)
            m_w.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
        if (!anchor.isEmpty())
            m_w.writeAttribute(QStringLiteral("text-anchor"), anchor);
        if (!fill.isEmpty())
            m_w.writeAttribute(QStringLiteral("fill"), fill);
        m_w.writeCharacters(text);
        m_w.writeEndElement();
    }

    void drawBracket()
    {
        const BracketLayout layout = bracketLayout(m_c);
        const BracketMetrics &mt = layout.metrics;
        const double font = mt.lineHeight * 0.62;
        m_w.writeStartElement(QStringLiteral("div"));
        m_w.writeAttribute(QStringLiteral("class"), QStringLiteral("scorre"));
        m_w.writeStartElement(QStringLiteral("svg"));
        m_w.writeAttribute(QStringLiteral("xmlns"), QStringLiteral("http://www.w3.org/2000/svg"));
        const QString w = QString::number(layout.size.width() + 2, 'f', 0);
        const QString h = QString::number(layout.size.height() + 2, 'f', 0);
        m_w.writeAttribute(QStringLiteral("width"), w);
        m_w.writeAttribute(QStringLiteral("height"), h);
        m_w.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("-1 -1 %1 %2").arg(w, h));
        m_w.writeAttribute(QStringLiteral("role"), QStringLiteral("img"));
        element(QStringLiteral("title"), QStringLiteral("Tabellone"));
        for (const BracketHeading &hd : layout.headings)
            svgText(hd.rect.left() + 2, hd.rect.bottom() - mt.lineHeight * 0.35, hd.text, font, true, QString(),
                    QStringLiteral("#1c4f8c"));
        m_w.writeStartElement(QStringLiteral("g"));
        m_w.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#555555"));
        m_w.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
        for (const QLineF &l : layout.lines) {
            m_w.writeEmptyElement(QStringLiteral("path"));
            m_w.writeAttribute(QStringLiteral("d"), QStringLiteral("M%1 %2L%3 %4")
                                                        .arg(l.x1(), 0, 'f', 1)
                                                        .arg(l.y1(), 0, 'f', 1)
                                                        .arg(l.x2(), 0, 'f', 1)
                                                        .arg(l.y2(), 0, 'f', 1));
        }
        m_w.writeEndElement();
        // Characters that fit beside the scores, at about half an em each.
        const auto fitting = [font](const QString &t, double width) {
            const int most = qMax(1, int(width / (font * 0.56)));
            return t.size() <= most ? t : t.left(most - 1).trimmed() + QChar(0x2026);
        };
        for (const BracketBox &b : layout.boxes) {
            m_w.writeEmptyElement(QStringLiteral("rect"));
            m_w.writeAttribute(QStringLiteral("x"), QString::number(b.rect.x(), 'f', 1));
            m_w.writeAttribute(QStringLiteral("y"), QString::number(b.rect.y(), 'f', 1));
            m_w.writeAttribute(QStringLiteral("width"), QString::number(b.rect.width(), 'f', 1));
            m_w.writeAttribute(QStringLiteral("height"), QString::number(b.rect.height(), 'f', 1));
            m_w.writeAttribute(QStringLiteral("fill"),
                               b.champion ? QStringLiteral("#fff8d0") : QStringLiteral("#ffffff"));
            m_w.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#1c4f8c"));
            if (!b.champion) {
                m_w.writeEmptyElement(QStringLiteral("path"));
                m_w.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#ccd6e0"));
                const double y = b.rect.top() + mt.lineHeight;
                m_w.writeAttribute(QStringLiteral("d"), QStringLiteral("M%1 %2H%3")
                                                            .arg(b.rect.left() + 1, 0, 'f', 1)
                                                            .arg(y, 0, 'f', 1)
                                                            .arg(b.rect.right() - 1, 0, 'f', 1));
            }
            for (int i = 0; i < b.lines(); ++i) {
                const BracketSide &s = b.sides[i];
                const double baseline = b.rect.top() + i * mt.lineHeight + mt.lineHeight * 0.7;
                const QString scores = scoresShown(s);
                const double scoresWidth = scores.isEmpty() ? 0 : (scores.size() + 1) * font * 0.6;
                if (!s.text.isEmpty())
                    svgText(b.rect.left() + 4, baseline, fitting(s.text, b.rect.width() - 8 - scoresWidth), font,
                            s.winner, QString(), s.entrant >= 0 ? QString() : QStringLiteral("#666666"));
                if (!scores.isEmpty())
                    svgText(b.rect.right() - 4, baseline, scores, font, s.winner, QStringLiteral("end"));
            }
        }
        m_w.writeEndElement(); // svg
        m_w.writeEndElement(); // div
    }

    QXmlStreamWriter m_w;
    const Calendar &m_c;
};

} // namespace

QByteArray publishedPage(const Calendar &c, const QString &tournamentName, const QDateTime &now)
{
    QByteArray out;
    Page(&out, c).write(tournamentName.trimmed(), now);
    return out;
}

} // namespace calendar
