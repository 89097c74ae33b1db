// The score sheets ("referto di gara") handed to the referees, one a page.
#include "core/calendar/CalendarRounds.h"
#include "reports/CalendarReportParts.h"
#include "reports/CalendarReports.h"

namespace reports {

using namespace calendar;

namespace {

// The parts of a match the sheet has boxes for: the sets, the quarters, the halves.
QStringList partsOf(Discipline d)
{
    switch (d) {
    case Discipline::Volleyball:
        return {QStringLiteral("1\u00b0 set"), QStringLiteral("2\u00b0 set"), QStringLiteral("3\u00b0 set"),
                QStringLiteral("4\u00b0 set"), QStringLiteral("5\u00b0 set")};
    case Discipline::Basketball:
        return {QStringLiteral("1\u00b0 quarto"), QStringLiteral("2\u00b0 quarto"), QStringLiteral("3\u00b0 quarto"),
                QStringLiteral("4\u00b0 quarto"), QStringLiteral("Suppl.")};
    case Discipline::Football:
    case Discipline::Custom: return {QStringLiteral("1\u00b0 tempo"), QStringLiteral("2\u00b0 tempo")};
    case Discipline::Chess: break;
    }
    return {};
}

// A caption bar across the sheet.
void bar(CalendarReportParts &p, double y, double x, double w, const QString &caption)
{
    p.fill(QStringLiteral("shpBarra"), QRectF(x, y, w, 20), ink::Header);
    p.text(QStringLiteral("txtBarra"), QRectF(x + 4, y, w - 8, 20), 8, caption, true);
}

// A labelled framed box: the label small above, the value below it.
void field(CalendarReportParts &p, const QRectF &r, const QString &label, const QString &objectName,
           const QString &value, double size = 10)
{
    p.frame(QStringLiteral("shpCampo"), r);
    p.text(QStringLiteral("txtEtichetta"), QRectF(r.left() + 2, r.top() + 1, r.width() - 4, 12), 6.5, label, false,
           Qt::AlignLeft, ink::Grey);
    p.fitted(objectName, QRectF(r.left() + 2, r.top() + 12, r.width() - 4, r.height() - 13), size, value, true);
}

void sheet(CalendarReportParts &p, const Calendar &c, const Match &m, const QString &tournament,
           const QHash<int, Contact> &contacts)
{
    const double w = p.width();
    p.band(QStringLiteral("Referto"), p.pageHeight() - 1);
    p.fill(QStringLiteral("shpTitolo"), QRectF(0, 0, w, 32), ink::SlateGray);
    p.text(QStringLiteral("txtReferto"), QRectF(0, 0, w, 32), 14, QStringLiteral("REFERTO DI GARA"), true,
           Qt::AlignHCenter, ink::White);
    p.fitted(QStringLiteral("txtTorneo"), QRectF(0, 38, w, 22), 12, tournament, true, Qt::AlignHCenter);

    QString round = roundName(c, m);
    if (m.stage == Stage::Group && c.format == Format::GroupsKnockout)
        round = QStringLiteral("Girone %1 - Giornata %2").arg(groupName(m.group)).arg(m.round);
    field(p, QRectF(0, 68, 380, 36), QStringLiteral("TURNO"), QStringLiteral("txtTurno"), round);
    field(p, QRectF(380, 68, 200, 36), QStringLiteral("DATA"), QStringLiteral("txtDataGara"), dateText(m.date));
    field(p, QRectF(580, 68, w - 580, 36), QStringLiteral("GARA N."), QStringLiteral("txtNumero"),
          QString::number(m.id));
    field(p, QRectF(0, 104, w, 36), QStringLiteral("LUOGO"), QStringLiteral("txtLuogoGara"), m.place.trimmed());

    // The two teams side by side, each with its person in charge.
    const double col = (w - 20) / 2;
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 0 : col + 20;
        const int e = side == 0 ? m.home : m.away;
        const Contact who = e >= 0 ? contacts.value(c.entrants.at(e).card) : Contact();
        bar(p, 156, x, col, side == 0 ? QStringLiteral("SQUADRA DI CASA") : QStringLiteral("SQUADRA OSPITE"));
        field(p, QRectF(x, 176, col, 40), QStringLiteral("SQUADRA"),
              side == 0 ? QStringLiteral("txtSquadraCasa") : QStringLiteral("txtSquadraOspite"),
              sideName(c, m, side == 0), 13);
        field(p, QRectF(x, 216, col, 34), QStringLiteral("RESPONSABILE"),
              side == 0 ? QStringLiteral("txtResponsabileCasa") : QStringLiteral("txtResponsabileOspite"),
              who.responsabile);
        field(p, QRectF(x, 250, col, 34), QStringLiteral("TELEFONO"),
              side == 0 ? QStringLiteral("txtTelefonoCasa") : QStringLiteral("txtTelefonoOspite"), who.telefono);
    }

    // The score: a large box under each team, and a row of boxes for its parts.
    bar(p, 300, 0, w, QStringLiteral("RISULTATO FINALE"));
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 0 : col + 20;
        p.frame(QStringLiteral("shpPunteggio"), QRectF(x + (col - 130) / 2, 328, 130, 70));
    }
    p.text(QStringLiteral("txtTrattino"), QRectF(col, 328, 20, 70), 20, QStringLiteral("-"), true, Qt::AlignHCenter);
    const QStringList parts = partsOf(c.points.discipline);
    double y = 412;
    if (!parts.isEmpty()) {
        bar(p, y, 0, w,
            c.points.discipline == Discipline::Volleyball ? QStringLiteral("PUNTEGGIO DEI SET")
                                                          : QStringLiteral("PARZIALI"));
        const double label = 150, cell = (w - label) / parts.size();
        y += 24;
        for (int i = 0; i < parts.size(); ++i)
            p.text(QStringLiteral("txtParziale"), QRectF(label + i * cell, y, cell, 14), 7.5, parts.at(i), true,
                   Qt::AlignHCenter);
        y += 14;
        for (int side = 0; side < 2; ++side) {
            p.frame(QStringLiteral("shpParziali"), QRectF(0, y, label, 26));
            p.fitted(QStringLiteral("txtParzialeSquadra"), QRectF(2, y, label - 4, 26), 8, sideName(c, m, side == 0));
            for (int i = 0; i < parts.size(); ++i)
                p.frame(QStringLiteral("shpParziali"), QRectF(label + i * cell, y, cell, 26));
            y += 26;
        }
        y += 12;
    }

    // Notes, then the signatures.
    bar(p, y, 0, w, QStringLiteral("NOTE, AMMONIZIONI, ESPULSIONI E PROVVEDIMENTI"));
    y += 20;
    const double notes = 200;
    p.frame(QStringLiteral("shpNote"), QRectF(0, y, w, notes));
    for (double l = y + 25; l < y + notes - 5; l += 25)
        p.hline(QStringLiteral("linNote"), 6, l, w - 12, ink::Header.darker(130));
    y += notes + 16;
    bar(p, y, 0, w, QStringLiteral("FIRME"));
    y += 20;
    const QStringList signers{QStringLiteral("Il responsabile della squadra di casa"),
                              QStringLiteral("Il responsabile della squadra ospite"),
                              QStringLiteral("Il direttore di gara")};
    const double sw = w / signers.size();
    for (int i = 0; i < signers.size(); ++i) {
        const QRectF r(i * sw, y, sw, 80);
        p.frame(QStringLiteral("shpFirma"), r);
        p.hline(QStringLiteral("linFirma"), r.left() + 12, r.top() + 52, r.width() - 24, ink::Grey);
        p.text(QStringLiteral("txtFirma"), QRectF(r.left(), r.top() + 56, r.width(), 16), 7, signers.at(i), false,
               Qt::AlignHCenter, ink::Grey);
    }
    y += 96;
    ReportObject &printed = p.text(QStringLiteral("txtStampato"), QRectF(0, y, w, 14), 6.5,
                                   QStringLiteral("Stampato il [DATE]"), false, Qt::AlignRight, ink::Grey);
    printed.expandFields = true;
}

} // namespace

ReportTemplate scoreSheetsReport(const Calendar &c, const QString &tournament, int round,
                                 const QHash<int, Contact> &contacts)
{
    CalendarReportParts parts(ScoreSheetsReportName, QPageLayout::Portrait, QString());
    QList<int> chosen;
    if (round > 0) {
        const QList<CalendarRound> rounds = calendarRounds(c);
        if (round <= rounds.size())
            chosen = rounds.at(round - 1).matches;
    } else {
        for (int i = 0; i < c.matches.size(); ++i)
            if (c.matches.at(i).open())
                chosen << i;
    }
    int sheets = 0;
    for (int i : chosen) {
        const Match &m = c.matches.at(i);
        if (m.home < 0 || m.away < 0 || m.status == MatchStatus::Cancelled || m.status == MatchStatus::Annulled)
            continue;
        sheet(parts, c, m, tournament.trimmed(), contacts);
        ++sheets;
    }
    if (sheets == 0) {
        parts.band(QStringLiteral("Vuoto"), 20);
        parts.text(QStringLiteral("txtVuoto"), QRectF(0, 0, parts.width(), 18), 9,
                   QStringLiteral("Nessuna gara con entrambe le squadre note da refertare."));
        return parts.finish();
    }
    return parts.finish(false);
}

} // namespace reports
