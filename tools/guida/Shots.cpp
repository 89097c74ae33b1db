/*
 * Makes the pictures for the manual by running the program's own windows on an invented set of
 * tournaments. takeShots points the program at a temporary folder, writes the sample archives,
 * then opens each window in turn, fills or presses its controls by object name and stores the
 * framed picture in Shots under a fixed key; calendarShots goes on in the same folder with a
 * league and a cup. The order counts: archives come before the windows that list them, and the
 * clock and program folder are process-wide settings changed at the start and set again at the
 * end. Dates, scores and the seed of the draw are constants, so that a new run shows the same
 * sample.
 */
#include "Shots.h"

#include "core/base/ProgramFolder.h"
#include "core/calendar/CalendarRounds.h"
#include "core/calendar/Overdue.h"
#include "core/calendar/Publish.h"
#include "core/calendar/TournamentCalendar.h"
#include "core/copies/Copies.h"
#include "core/help/HelpTopics.h"
#include "core/tournament/Catalogue.h"
#include "core/tournament/Tournament.h"
#include "reports/CalendarReports.h"
#include "ui/forms/AnteprimaPagina.h"
#include "ui/forms/ApriArchivio.h"
#include "ui/forms/ApriClassifica.h"
#include "ui/forms/Avvio.h"
#include "ui/forms/Calcolatrice_Scientifica.h"
#include "ui/forms/Calendario.h"
#include "ui/forms/CambiaPassword.h"
#include "ui/forms/Classifica.h"
#include "ui/forms/CreaArchivio.h"
#include "ui/forms/ExpClassifica.h"
#include "ui/forms/ExpTorneo.h"
#include "ui/forms/Guida.h"
#include "ui/forms/Importa.h"
#include "ui/forms/Password.h"
#include "ui/forms/Recuperi.h"
#include "ui/forms/Segnalati.h"
#include "ui/forms/StampaPagina.h"
#include "ui/forms/Torneo.h"
#include "ui/forms/TrovaPagina.h"
#include "ui/kit/Art.h"
#include "ui/kit/Fields.h"
#include "ui/kit/Session.h"
#include "ui/kit/SummaryList.h"
#include "ui/kit/Windows.h"
#include "ui/seams/Clock.h"
#include "ui/seams/Messages.h"
#include "ui/seams/ReportPreview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <algorithm>
#include <functional>

namespace guida {

namespace {

// The first three exist before the first window opens. The last two are created in calendarShots,
// after the pictures of the general windows are taken.
const QString kCalcetto = QStringLiteral("Torneo di calcetto Primavera 2024");
const QString kBocce = QStringLiteral("Gara di bocce Estate 2024");
const QString kPallavolo = QStringLiteral("Coppa di pallavolo giovanile 2024");
const QString kCampionato = QStringLiteral("Campionato di calcetto Autunno 2024");
const QString kCoppa = QStringLiteral("Coppa di calcetto Primavera 2025");

// One row of the sample tables, held as UTF-8 literals and turned into QString by fieldsOf. `gare`
// has one match per line, separated by \n; `punteggio` is text with a decimal comma: the first
// card's three wins and a draw give 3 x 3 + 1, written "10,00". `completato` is not part of
// CardFields and is handed to fieldsToCard on its own.
struct SampleCard {
    const char *concorrente, *responsabile, *telefono, *email, *gare, *punteggio, *note;
    bool completato;
};

// The sample tournament: eight teams of a five-a-side football tournament.
const SampleCard kCalcettoCards[] = {
    {"Polisportiva San Marco", "Giuseppe Bianchi (presidente)", "0541 723415", "sanmarco@esempio.it",
     "06/04/2024  San Marco - Atletico Borgo 5-3 (vinta)\n13/04/2024  Real Collina - San Marco 2-2 (pari)\n"
     "20/04/2024  San Marco - Virtus Mare 4-1 (vinta)\n27/04/2024  Sporting Ponte - San Marco 1-3 (vinta)",
     "10,00", "Campo di casa: palestra comunale di via Roma", true},
    {"Atletico Borgo", "Marco Rinaldi (allenatore)", "0541 388210", "atleticoborgo@esempio.it",
     "06/04/2024  San Marco - Atletico Borgo 5-3 (persa)\n13/04/2024  Atletico Borgo - Dinamo Valle 3-1 (vinta)\n"
     "20/04/2024  Atletico Borgo - Amici del Martedì 2-2 (pari)",
     "6,00", "Da recuperare la gara con Sporting Ponte", false},
    {"Real Collina", "Anna Ferri (presidente)", "0541 902277", "realcollina@esempio.it",
     "13/04/2024  Real Collina - San Marco 2-2 (pari)\n20/04/2024  Real Collina - Sporting Ponte 4-0 (vinta)\n"
     "27/04/2024  Oratorio Santa Lucia - Real Collina 1-2 (vinta)",
     "7,00", "", false},
    {"Virtus Mare", "Luca Conti (sponsor: Bar del Porto)", "338 5127740", "virtusmare@esempio.it",
     "06/04/2024  Virtus Mare - Dinamo Valle 3-3 (pari)\n20/04/2024  San Marco - Virtus Mare 4-1 (persa)\n"
     "27/04/2024  Virtus Mare - Amici del Martedì 2-1 (vinta)\n04/05/2024  Oratorio Santa Lucia - Virtus Mare 3-0 "
     "(persa)",
     "4,00", "", true},
    {"Sporting Ponte", "Paolo Marchetti (allenatore)", "0541 640093", "sportingponte@esempio.it",
     "13/04/2024  Sporting Ponte - Virtus Mare 2-2 (pari)\n20/04/2024  Real Collina - Sporting Ponte 4-0 (persa)\n"
     "27/04/2024  Sporting Ponte - San Marco 1-3 (persa)",
     "1,00", "", false},
    {"Amici del Martedì", "Giulia Romano (capitana)", "347 2098811", "amicidelmartedi@esempio.it",
     "06/04/2024  Amici del Martedì - Sporting Ponte 6-2 (vinta)\n13/04/2024  Oratorio Santa Lucia - Amici del "
     "Martedì 1-4 (vinta)\n20/04/2024  Atletico Borgo - Amici del Martedì 2-2 (pari)\n27/04/2024  Virtus Mare - "
     "Amici del Martedì 2-1 (persa)",
     "7,50", "Punteggio con il premio disciplina (+0,50)", true},
    {"Dinamo Valle", "Roberto Galli (presidente)", "0541 115302", "dinamovalle@esempio.it",
     "06/04/2024  Virtus Mare - Dinamo Valle 3-3 (pari)\n13/04/2024  Atletico Borgo - Dinamo Valle 3-1 (persa)", "1,00",
     "", false},
    {"Oratorio Santa Lucia", "Franco Moretti", "0541 557816", "oratoriosantalucia@esempio.it",
     "06/04/2024  Oratorio Santa Lucia - Real Collina 1-2 (persa)\n13/04/2024  Oratorio Santa Lucia - Amici del "
     "Martedì 1-4 (persa)\n27/04/2024  Dinamo Valle - Oratorio Santa Lucia 0-2 (vinta)\n04/05/2024  Oratorio Santa "
     "Lucia - Virtus Mare 3-0 (vinta)",
     "6,00", "", true},
};

// A short second archive, there to fill the lists and to serve as the earlier tournament that a
// new one is made from in the picture "creadaprecedente".
const SampleCard kBocceCards[] = {
    {"Ernesto Valli", "Circolo Bocciofilo Aurora", "0541 700100", "", "1° turno: vinta 13-8", "3,00", "", false},
    {"Maria Pasini", "Circolo Bocciofilo Aurora", "0541 700100", "", "1° turno: vinta 13-11", "3,00", "", false},
    {"Sergio Fabbri", "Bocciofila del Parco", "0541 700455", "", "1° turno: persa 8-13", "0,00", "", false},
};

// Turns a table row into the fields of a card. It leaves `completato` out, so each caller decides
// it: writeTournament passes the row's own value, while calendarShots passes false for its cards
// whatever the row says.
CardFields fieldsOf(const SampleCard &c)
{
    CardFields f;
    f.concorrente = QString::fromUtf8(c.concorrente);
    f.responsabile = QString::fromUtf8(c.responsabile);
    f.telefono = QString::fromUtf8(c.telefono);
    f.email = QString::fromUtf8(c.email);
    // The matches are the one field that goes through a conversion, gareToCard; the others are
    // taken as they stand in the table.
    f.gare = gareToCard(QString::fromUtf8(c.gare));
    f.punteggio = QString::fromUtf8(c.punteggio);
    f.note = QString::fromUtf8(c.note);
    return f;
}

// `beforeCard(i)` runs before card i (from 0) is written: the sample's days.
template <size_t N>
void writeTournament(const Catalogue &catalogue, const QString &name, const SampleCard (&cards)[N],
                     const std::function<void(int)> &beforeCard = {})
{
    // The archive is created first, then opened at the path the catalogue gives for the same name.
    // The number of cards, N, is deduced from the array, so a row added to a table is written with
    // no count to update.
    catalogue.create(name);
    Tournament t(catalogue.pathForName(name));
    for (size_t i = 0; i < N; ++i) {
        if (beforeCard)
            beforeCard(int(i));
        // The cards are appended in table order, which the code further on relies on when it
        // speaks of a card by its number, from 1: the row at index 5 here becomes card 6.
        t.appendCard(fieldsToCard(fieldsOf(cards[i]), cards[i].completato));
    }
}

// Lets the windows lay themselves out and paint.
void settle()
{
    // Handling events can queue new ones, a layout that asks for a repaint for instance, so
    // several passes are made instead of one.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A window shown as the user sees it: working windows at the size of their
// panel with its border of background, dialogs at their own fixed size.
void present(QWidget *w)
{
    // Equal minimum and maximum sizes mark a dialog of fixed size, which is left alone. For the
    // others the window state is cleared before the geometry is set, as a maximized window would
    // not keep the size given; the same numbers each time make the pictures match whatever the
    // screen.
    if (w->minimumSize() != w->maximumSize()) {
        w->setWindowState(Qt::WindowNoState);
        w->setGeometry(0, 0, 1016, 713);
    }
    w->show();
    settle();
}

// The window's picture under a caption bar with its title, inside a thin
// frame, as the window sits on the desktop.
QImage framed(QWidget *w)
{
    // The callers change texts, tabs and selections right before asking for the picture, so those
    // changes must be laid out and painted before the grab.
    settle();
    const QPixmap body = w->grab();
    const qreal dpr = body.devicePixelRatio();
    const QSize size = body.deviceIndependentSize().toSize();
    constexpr int bar = 26;
    // The image is allocated in device pixels but, once its ratio is set, painted in logical
    // units. A 1016 x 713 window needs 1018 x 740 units: one more on the left and right, 26 above
    // and one below. At a ratio of 2 that makes 2036 x 1480 pixels, and the window's own pixels
    // are copied without scaling.
    QImage out(QSize(size.width() + 2, size.height() + bar + 1) * dpr, QImage::Format_RGB32);
    out.setDevicePixelRatio(dpr);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    // The frame is not drawn as lines: the whole image takes the frame's colour, then the caption
    // and the window cover all but a one-unit edge. The caption fills rows 1 to 25 and the body
    // starts at row 26, so no gap shows between them.
    p.fillRect(QRect(QPoint(0, 0), out.deviceIndependentSize().toSize()), QColor(0x4a, 0x5a, 0x6c));
    QLinearGradient g(0, 0, 0, bar);
    g.setColorAt(0, QColor(0xe9, 0xee, 0xf4));
    g.setColorAt(1, QColor(0xc8, 0xd2, 0xde));
    p.fillRect(QRect(1, 1, size.width(), bar - 1), g);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x1c, 0x2b, 0x3a));
    p.drawText(QRect(10, 1, size.width() - 20, bar - 1), Qt::AlignVCenter | Qt::AlignLeft, w->windowTitle().trimmed());
    p.drawPixmap(QPoint(1, bar), body);
    p.end();
    return out;
}

// Collects what the manual tells about a button: its names, tip, size, shortcut and picture. The
// picture is rendered anew from the button's art instead of being grabbed from the window, so the
// button's frame and the state under the pointer stay out of it.
PictureButtonInfo buttonInfo(PictureButton *b)
{
    PictureButtonInfo info;
    info.objectName = b->objectName();
    info.art = b->art();
    info.toolTip = b->toolTip();
    info.size = b->size();
    // The shortcut is read from the tip, as the text in the last brackets when they close it: a
    // tip such as "Stampa (F5)" would give "F5". Brackets in the middle of the tip do not count,
    // and with none at the end `key` keeps its default.
    const QRegularExpressionMatch key = QRegularExpression(QStringLiteral("\\(([^()]+)\\)$")).match(info.toolTip);
    if (key.hasMatch())
        info.key = key.captured(1);
    // Four times the button's size on each side, so a 32 x 32 button gives 128 x 128 pixels,
    // enough to stay sharp on paper. The fill is needed because a new QImage holds undefined
    // pixels and the art may not cover them all.
    info.picture = QImage(info.size * 4, QImage::Format_ARGB32_Premultiplied);
    info.picture.fill(Qt::transparent);
    QPainter p(&info.picture);
    p.setRenderHint(QPainter::Antialiasing);
    artRenderer(info.art)->render(&p, QRectF(QPointF(0, 0), QSizeF(info.picture.size())));
    return info;
}

// The window's control named `name` (the windows keep their controls to
// themselves: they are found as a test finds them).
template <class T> T *control(QWidget *window, const char *name)
{
    // Both the object name and the type must match: findChild returns null otherwise, and the
    // callers use the result at once. A control renamed in a window, or changed to a class not
    // derived from T, has to be followed here.
    return window->findChild<T *>(QLatin1String(name));
}

// click() sends the button's signals as a user's click does, without moving the pointer, and the
// slots connected directly have run when it returns. It does nothing on a disabled button, so the
// fields a button depends on must be filled before.
void press(QWidget *window, const char *name)
{
    control<QAbstractButton>(window, name)->click();
}

// The calculator has its keys as separate buttons, so a sum is entered as the list of their object
// names, in the order they are pressed.
void clickKeys(QWidget *calculator, std::initializer_list<const char *> keys)
{
    for (const char *k : keys)
        press(calculator, k);
}

// The published page for Qt's text engine (the manual's picture of it: the
// program has no browser engine), which knows HTML before its sectioning
// elements: each of them a division of the same class, so that the page's
// style sheet reaches it as it reaches the element in a browser.
QString forTextEngine(QString html)
{
    // Each element is changed in three places that must agree: opening tag, closing tag and style
    // sheet. Thus <nav id="x"> becomes <div class="nav" id="x">, </nav> becomes </div>, and the
    // rule for nav becomes one for div.nav.
    for (const char *element : {"header", "nav", "section", "footer"}) {
        const QString name = QString::fromLatin1(element);
        // The space or bracket after the name is captured and put back, so attributes survive and
        // a longer tag name that merely begins the same is not touched.
        html.replace(QRegularExpression(QStringLiteral("<%1([ >])").arg(name)),
                     QStringLiteral("<div class=\"%1\"\\1").arg(name));
        html.replace(QStringLiteral("</%1>").arg(name), QStringLiteral("</div>"));
        // The selectors in the style sheet: "nav a {" becomes "div.nav a {". The name must stand
        // at the start of the text or follow a space, a comma or a closing brace, so a class
        // selector such as ".nav" is left as it is.
        html.replace(QRegularExpression(QStringLiteral("(^|[\\s,}])%1([ {.:])").arg(name)),
                     QStringLiteral("\\1div.%1\\2").arg(name));
    }
    // (Nor the margins of the links one after another.)
    html.replace(QStringLiteral("</a><a"), QStringLiteral("</a>&#160;&#160;&#160;&#160;<a"));
    return html;
}

// A printout in the print preview, a whole page on screen.
QImage previewed(const reports::ReportTemplate &report)
{
    ReportPreview w(report);
    present(&w);
    // The entry is looked up by its data, -2 for the whole page, and not by its place or its text
    // in the list.
    const int whole = w.cmbZoom->findData(-2);
    w.cmbZoom->setCurrentIndex(whole);
    // QComboBox sends activated when the user picks an entry, not when the code sets the index, so
    // the signal is sent by hand for the preview to act on the choice.
    emit w.cmbZoom->activated(whole);
    return framed(&w);
}

// The calendar: a new league of the eight teams (their cards with nothing
// played yet), its choices, then the league half played.
void calendarShots(Shots &shots, const Catalogue &catalogue, Session &session)
{
    catalogue.create(kCampionato);
    const QString archive = catalogue.pathForName(kCampionato);
    {
        // The block closes this Tournament before the window below opens the same archive.
        Tournament t(archive);
        for (const SampleCard &c : kCalcettoCards) {
            // The same teams and contacts as in the first sample, but with matches, points and
            // notes blanked: what was played there would contradict the league's own results.
            CardFields f = fieldsOf(c);
            f.gare.clear();
            f.punteggio = QStringLiteral("0,00");
            f.note.clear();
            t.appendCard(fieldsToCard(f, false));
        }
    }
    {
        // Walks through the creation steps, taking each picture before the press that leaves the
        // page; the page with the start date is filled but not photographed. The window is closed
        // at its preview and tc.create below makes the league, so the choices made here and those
        // in `plan` must be kept alike.
        TfrmCalendario w(archive, kCampionato, nullptr);
        present(&w);
        control<QCheckBox>(&w, "chkRitorno")->setChecked(true);
        shots.windows.insert(QStringLiteral("calendario-formato"), framed(&w));
        press(&w, "btnAvanti");
        control<QComboBox>(&w, "cmbTeste")->setCurrentIndex(2); // no seeds: the archive's order
        control<QListWidget>(&w, "lstPartecipanti")->setCurrentRow(0);
        shots.windows.insert(QStringLiteral("calendario-partecipanti"), framed(&w));
        press(&w, "btnAvanti");
        control<QLineEdit>(&w, "txtInizio")->setText(QStringLiteral("15/09/2024"));
        press(&w, "btnAvanti");
        control<QListWidget>(&w, "lstCriteri")->setCurrentRow(0);
        shots.windows.insert(QStringLiteral("calendario-criteri"), framed(&w));
        press(&w, "btnAvanti");
        shots.windows.insert(QStringLiteral("calendario-anteprima"), framed(&w));
    }
    // The league as the choices make it, its first seven rounds played.
    calendar::TournamentCalendar tc(archive);
    // Eight teams meeting twice make 14 rounds of four matches. The first seven, where each team
    // has met each other once, are the half that gets played below.
    calendar::CalendarPlan plan;
    plan.legs = calendar::Legs::Two;
    plan.start = QDate(2024, 9, 15);
    calendar::Calendar c = tc.create(plan);
    // Scores handed out in turn and begun again after the tenth. Seven rounds have 28 matches; one
    // is postponed and one forfeited, and these take no score, so 26 are drawn: the table twice,
    // then its first six. The first four go to round 1, and their 2-2 is what leaves two teams
    // level for the drawing of lots.
    static const int goals[][2] = {{5, 3}, {2, 2}, {4, 1}, {1, 3}, {0, 2}, {3, 3}, {2, 1}, {1, 0}, {6, 2}, {2, 4}};
    int played = 0;
    // The loop stops at the first match past round 7, so it counts on the matches being in order
    // of round. It walks the calendar as created, while the results go in through `tc` by match
    // id; `c` has to be read again to show them.
    for (const calendar::Match &m : c.matches) {
        if (m.round > 7)
            break;
        // This picture must be taken in the middle of the loop, with the four results of round 1
        // entered and none of round 2, since later results could part the two level teams. Ties
        // are counted from 0 within a round.
        if (m.round == 2 && m.tie == 0) {
            // After the first day the two who drew 2-2 are level on every
            // rule: the drawing of lots, its order being put in.
            TfrmCalendario w(archive, kCampionato, nullptr);
            present(&w);
            control<QTabWidget>(&w, "tabCalendario")->setCurrentWidget(control<QWidget>(&w, "tabClassifica"));
            auto *lots = control<QListWidget>(&w, "lstSorteggio");
            lots->setFocus();
            // Row 1 is the second name in the list: moving it up shows the order being changed by
            // hand.
            lots->setCurrentRow(1);
            press(&w, "btnSorteggioSu");
            shots.windows.insert(QStringLiteral("calendario-sorteggio"), framed(&w));
        }
        if (m.round == 6 && m.tie == 2) {
            // An invalid QDate stands for no new date. This match, the third of round 6, is the
            // one the picture "calendario-recuperi" needs further on.
            tc.postpone(m.id, QDate());
            continue;
        }
        if (m.round == 7 && m.tie == 3) {
            tc.enterForfeit(m.id, m.away);
            continue;
        }
        const int *g = goals[played++ % 10];
        tc.enterResult(m.id, calendar::Result{g[0], g[1], {}, -1});
    }
    c = tc.read();
    // Gives the standings and the penalties tab an adjustment to show, with its reason. The
    // entrant is found through the card's number, 5, which is the fifth row of the sample table.
    tc.addAdjustment(c.entrantOfCard(5), -1, QStringLiteral("ritardo nell'iscrizione"));
    {
        TfrmCalendario w(archive, kCampionato, nullptr);
        present(&w);
        control<QLineEdit>(&w, "txtRisultato")->setText(QStringLiteral("21"));
        shots.windows.insert(QStringLiteral("calendario-giornate"), framed(&w));
        // One window serves for the pictures of all these tabs. No wait is needed after each
        // change of tab, because framed lets the window settle before it grabs it.
        auto *tabs = control<QTabWidget>(&w, "tabCalendario");
        tabs->setCurrentWidget(control<QWidget>(&w, "tabClassifica"));
        auto *standings = control<QTableView>(&w, "grdClassifica");
        standings->setFocus();
        standings->selectRow(2);
        shots.windows.insert(QStringLiteral("calendario-classifica"), framed(&w));
        tabs->setCurrentWidget(control<QWidget>(&w, "tabQuadro"));
        shots.windows.insert(QStringLiteral("calendario-quadro"), framed(&w));
        tabs->setCurrentWidget(control<QWidget>(&w, "tabPenalita"));
        shots.windows.insert(QStringLiteral("calendario-penalita"), framed(&w));
        tabs->setCurrentWidget(control<QWidget>(&w, "tabRegole"));
        control<QLineEdit>(&w, "txtSpareggi")->setText(QStringLiteral("1, 6"));
        control<QListWidget>(&w, "lstCriteriRegole")->setCurrentRow(0);
        shots.windows.insert(QStringLiteral("calendario-regole"), framed(&w));
    }
    {
        TfrmTorneo editor(session);
        editor.openTournament(archive, kCampionato);
        present(&editor);
        press(&editor, "cmdPrimo");
        shots.windows.insert(QStringLiteral("calendario-scheda"), framed(&editor));
        editor.hide();
    }
    // The copy read before the adjustment lacks it, and the printed standings and the published
    // page must agree with the tabs just photographed.
    c = tc.read();
    // The printouts in the preview, a whole page each: the calendar by
    // round, a score sheet of the eighth round, the standings.
    const QList<calendar::CalendarRound> rounds = calendar::calendarRounds(c);
    // Index 7 is the eighth round, the first with nothing played, as suits score sheets still to
    // be filled in. value() gives an empty round instead of stopping if there were fewer. The
    // contacts are asked for cards 1 to 8, the numbers the teams got when they were appended.
    const struct {
        const char *name;
        reports::ReportTemplate report;
    } printouts[] = {
        {"calendario-stampa-giornate", reports::roundsReport(c, kCampionato)},
        {"calendario-stampa-referto",
         reports::scoreSheetsReport(c, kCampionato, rounds.value(7).number,
                                    calendar::cardContacts(archive, {1, 2, 3, 4, 5, 6, 7, 8}))},
        {"calendario-stampa-classifica", reports::standingsReport(c, kCampionato, -1)},
    };
    for (const auto &p : printouts)
        shots.windows.insert(QString::fromLatin1(p.name), previewed(p.report));
    {
        // The published page, from its start, as a simple browser shows it.
        QTextBrowser page;
        page.setWindowTitle(kCampionato + QStringLiteral(" - calendario e classifica"));
        // The time of publication is a constant and not the current time, so the page reads the
        // same at each run.
        page.setHtml(forTextEngine(
            QString::fromUtf8(calendar::publishedPage(c, kCampionato, QDateTime(QDate(2024, 11, 3), QTime(22, 15))))));
        // Sized by hand because present would give this window the size of the program's working
        // windows. A page longer than the window is cut at the bottom, which leaves its start in
        // the picture.
        page.setWindowState(Qt::WindowNoState);
        page.setGeometry(0, 0, 900, 640);
        page.show();
        settle();
        shots.windows.insert(QStringLiteral("calendario-pagina"), framed(&page));
    }
    {
        // Some days after the seventh round: the match postponed without a
        // date is overdue.
        const FixedToday day(QDate(2024, 11, 12));
        // `day` is declared before the window and destroyed after it, so the fixed date holds from
        // the moment the window works out what is overdue until its picture is taken.
        TfrmRecuperi w(archive, kCampionato, nullptr);
        present(&w);
        shots.windows.insert(QStringLiteral("calendario-recuperi"), framed(&w));
    }
    // A cup of the eight teams, its quarter-finals played.
    const QString cup = catalogue.pathForName(kCoppa);
    catalogue.create(kCoppa);
    {
        Tournament t(cup);
        for (const SampleCard &card : kCalcettoCards) {
            CardFields f = fieldsOf(card);
            f.gare.clear();
            f.note.clear();
            t.appendCard(fieldsToCard(f, false));
        }
    }
    calendar::TournamentCalendar knockout(cup);
    calendar::CalendarPlan cupPlan;
    cupPlan.format = calendar::Format::Knockout;
    cupPlan.seeded = 4;
    // A constant seed gives the same draw at each run, so the bracket in the picture does not
    // change.
    cupPlan.drawSeed = 2024;
    cupPlan.thirdPlace = true;
    cupPlan.start = QDate(2024, 5, 12);
    // Creates the cup and plays the first round in one go; the calendar returned lives as long as
    // the loop, being bound through its member. The four quarter-finals end 3-0, 3-1, 3-2 and 3-0:
    // the score against is at most 2, so no match is drawn and each has a winner to send on.
    for (const calendar::Match &m : knockout.create(cupPlan).matches)
        if (m.round == 1)
            knockout.enterResult(m.id, calendar::Result{3, m.tie % 3, {}, -1});
    {
        TfrmCalendario w(cup, kCoppa, nullptr);
        present(&w);
        control<QTabWidget>(&w, "tabCalendario")->setCurrentWidget(control<QWidget>(&w, "tabTabellone"));
        shots.windows.insert(QStringLiteral("calendario-tabellone"), framed(&w));
    }
    // Read afresh, since the bracket must carry the quarter-final results entered after the
    // calendar was created.
    shots.windows.insert(QStringLiteral("calendario-stampa-tabellone"),
                         previewed(reports::bracketReport(knockout.read(), kCoppa)));
}

} // namespace

// The keys under which takeShots and calendarShots store their pictures, one for one. The order is
// not that in which they are taken: "copie", for one, is taken before "torneo". A picture added,
// renamed or dropped there must be changed here too.
QStringList shotNames()
{
    return {QStringLiteral("password"),
            QStringLiteral("cambiapassword"),
            QStringLiteral("avvio"),
            QStringLiteral("crea"),
            QStringLiteral("apri"),
            QStringLiteral("torneo"),
            QStringLiteral("trova"),
            QStringLiteral("segnalati"),
            QStringLiteral("sceltaclassifica"),
            QStringLiteral("alfabetica"),
            QStringLiteral("merito"),
            QStringLiteral("esporta"),
            QStringLiteral("calcolatrice"),
            QStringLiteral("stampa"),
            QStringLiteral("anteprima"),
            QStringLiteral("preview"),
            QStringLiteral("guida"),
            QStringLiteral("copie"),
            QStringLiteral("creadaprecedente"),
            QStringLiteral("importa"),
            QStringLiteral("importaproblemi"),
            QStringLiteral("calendario-formato"),
            QStringLiteral("calendario-partecipanti"),
            QStringLiteral("calendario-criteri"),
            QStringLiteral("calendario-anteprima"),
            QStringLiteral("calendario-giornate"),
            QStringLiteral("calendario-classifica"),
            QStringLiteral("calendario-sorteggio"),
            QStringLiteral("calendario-quadro"),
            QStringLiteral("calendario-penalita"),
            QStringLiteral("calendario-regole"),
            QStringLiteral("calendario-scheda"),
            QStringLiteral("calendario-stampa-giornate"),
            QStringLiteral("calendario-stampa-referto"),
            QStringLiteral("calendario-stampa-classifica"),
            QStringLiteral("calendario-pagina"),
            QStringLiteral("calendario-recuperi"),
            QStringLiteral("calendario-tabellone"),
            QStringLiteral("calendario-stampa-tabellone")};
}

// Needs a running QApplication, as it opens real windows, and works on process-wide settings, so
// two runs must not overlap. Besides the pictures it returns the buttons' details, the sample's
// names and the text of any message that came up.
Shots takeShots()
{
    Shots shots;
    // Holds everything the run writes and is deleted, with its contents, when the function
    // returns. Being declared before the session and the windows, it is destroyed after them.
    QTemporaryDir dir;
    setProgramFolder(dir.path());
    // No message box may stop the tool: any that came would be recorded.
    Msg::Responder messages;
    // The windows' dates and numbers, as the program sets them at start.
    applyLocaleSettings();
    // Shared by the editor, the rankings, the searches and the calculator, which take it or parts
    // of it; it is declared before `editor` because it must outlive it.
    Session session;

    // The sample's cards written over three days, each day's first save
    // keeping its copy, as the copies window then lists them.
    QDateTime day(QDate(2024, 5, 2), QTime(21, 5, 40));
    // The clock reads `day` by reference, so assigning to the variable moves the time of the next
    // save. The clock must not outlast this function, where `day` lives.
    copies::setClock([&day] { return day; });
    const Catalogue catalogue;
    // `card` counts from 0: the first five cards are saved on 2 May, the sixth and seventh on 3
    // May, the eighth on 4 May. The clock then stays at 4 May for the archives written after.
    writeTournament(catalogue, kCalcetto, kCalcettoCards, [&day](int card) {
        if (card == 5)
            day = QDateTime(QDate(2024, 5, 3), QTime(20, 48, 13));
        else if (card == 7)
            day = QDateTime(QDate(2024, 5, 4), QTime(18, 32, 5));
    });
    writeTournament(catalogue, kBocce, kBocceCards);
    catalogue.create(kPallavolo);
    shots.tournament = kCalcetto;
    shots.tournaments = {kCalcetto, kBocce, kPallavolo};
    const QString archive = catalogue.pathForName(kCalcetto);
    // Matches the start of the row, so a row that goes on with other text after the name is found
    // as well. With no match the selection stays as it was.
    auto select = [](QListWidget *list, const QString &name) {
        const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchStartsWith);
        if (!found.isEmpty())
            list->setCurrentItem(found.first());
    };

    {
        TfrmPassword w;
        present(&w);
        control<QLineEdit>(&w, "txtPassword")->setText(QStringLiteral("BRIVELA"));
        shots.windows.insert(QStringLiteral("password"), framed(&w));
    }
    {
        TfrmCambiaPassword w;
        present(&w);
        control<QLineEdit>(&w, "txtPasswordOld")->setText(QStringLiteral("vecchia"));
        control<QLineEdit>(&w, "txtPasswordNew")->setText(QStringLiteral("nuova"));
        control<QLineEdit>(&w, "txtConferma")->setText(QStringLiteral("nuova"));
        control<QLineEdit>(&w, "txtPasswordOld")->setFocus();
        shots.windows.insert(QStringLiteral("cambiapassword"), framed(&w));
    }
    {
        TfrmAvvio w;
        present(&w);
        shots.windows.insert(QStringLiteral("avvio"), framed(&w));
    }
    {
        TfrmCreaArchivio w;
        present(&w);
        control<FocusField>(&w, "txtFile")->setText(QStringLiteral("Torneo di burraco Autunno 2024"));
        shots.windows.insert(QStringLiteral("crea"), framed(&w));
    }
    {
        TfrmCreaArchivio w;
        present(&w);
        control<FocusField>(&w, "txtFile")->setText(QStringLiteral("Gara di bocce Estate 2025"));
        control<QCheckBox>(&w, "chkCopia")->setChecked(true);
        auto *earlier = control<QComboBox>(&w, "cboTorneo");
        // kBocce is already written, so the list can offer it; the new name typed above is the
        // same event a year later.
        earlier->setCurrentIndex(earlier->findText(kBocce));
        shots.windows.insert(QStringLiteral("creadaprecedente"), framed(&w));
    }
    {
        TfrmApriArchivio w;
        present(&w);
        select(control<QListWidget>(&w, "lstFiles"), kCalcetto);
        shots.windows.insert(QStringLiteral("apri"), framed(&w));
    }
    {
        // The copy of the day before chosen, the pointer on Ripristina.
        TfrmApriArchivio w;
        present(&w);
        select(control<QListWidget>(&w, "lstFiles"), kCalcetto);
        // The tournament is chosen first, as the copies shown are those of the chosen one. There
        // is a second row because the cards were saved on more than one day.
        control<QListWidget>(&w, "lstCopie")->setCurrentRow(1);
        QTest::mouseMove(control<PictureButton>(&w, "btnRipristina"));
        settle();
        shots.windows.insert(QStringLiteral("copie"), framed(&w));
    }

    // Lives until the end of the function, as the windows below take it as parent or read its
    // current card. Each of them sits in a block of its own, so it is destroyed before its parent
    // and leaves the parent's list of children in time.
    TfrmTorneo editor(session);
    editor.openTournament(archive, kCalcetto);
    present(&editor);
    press(&editor, "cmdPrimo");
    control<FocusField>(&editor, "txtConcorrente")->setFocus();
    control<FocusField>(&editor, "txtConcorrente")->setCursorPosition(0);
    // The first card came with a click on "Prima scheda", where the pointer
    // still rests: the status line tells what the button under it does.
    QTest::mouseMove(control<PictureButton>(&editor, "cmdPrimo"));
    settle();
    shots.windows.insert(QStringLiteral("torneo"), framed(&editor));
    {
        QList<PictureButton *> buttons;
        for (PictureButton *b : control<QWidget>(&editor, "panContainer")->findChildren<PictureButton *>())
            if (b->objectName().startsWith(QLatin1String("cmd")))
                buttons << b;
        // findChildren follows the tree of objects, not the screen; sorting by x puts the buttons
        // in the order the reader sees them, left to right.
        std::sort(buttons.begin(), buttons.end(),
                  [](const PictureButton *a, const PictureButton *b) { return a->x() < b->x(); });
        for (PictureButton *b : buttons)
            shots.toolbar << buttonInfo(b);
        shots.cardButtons << buttonInfo(control<PictureButton>(&editor, "btnEmail"))
                          << buttonInfo(control<PictureButton>(&editor, "btnCalcolatrice"));
    }
    {
        TfrmTrovaPagina w(archive, &editor, TfrmTrovaPagina::kFromEditor, session.finds.search, &editor);
        present(&w);
        // Three of the eight sample cards have this word in the field, so the search has something
        // to list without listing them all.
        control<FocusField>(&w, "txtResponsabile")->setText(QStringLiteral("presidente"));
        press(&w, "btnCerca");
        control<SummaryList>(&w, "lstRecords")->selectRow(0);
        shots.windows.insert(QStringLiteral("trova"), framed(&w));
    }
    {
        TfrmSegnalati w(archive, &editor, session.finds.toPlay, &editor);
        present(&w);
        control<SummaryList>(&w, "lstRecords")->selectRow(0);
        shots.windows.insert(QStringLiteral("segnalati"), framed(&w));
    }
    {
        TfrmApriClassifica w(session);
        present(&w);
        select(control<QListWidget>(&w, "lstFiles"), kCalcetto);
        shots.windows.insert(QStringLiteral("sceltaclassifica"), framed(&w));
    }
    {
        TfrmClassifica w(archive, kCalcetto, session.finds.alphabetical);
        present(&w);
        shots.windows.insert(QStringLiteral("alfabetica"), framed(&w));
    }
    {
        TfrmExpClassifica w(archive, kCalcetto, session.finds.merit);
        present(&w);
        shots.windows.insert(QStringLiteral("merito"), framed(&w));
    }
    {
        TfrmExpTorneo w(archive, &editor);
        present(&w);
        shots.windows.insert(QStringLiteral("esporta"), framed(&w));
    }
    {
        // Registrations kept in a spreadsheet: one team is in the tournament
        // already and one row has no team, so that the second page shows.
        const QString sheet = dir.filePath(QStringLiteral("iscrizioni.csv"));
        // Semicolons between the columns and UTF-8 text. The last row has letters outside Latin-1,
        // which would be lost if the file were written in that encoding.
        QFile f(sheet);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("Squadra;Presidente;Cellulare;E-mail;Note\n"
                                   "Polisportiva San Marco;Giuseppe Bianchi;0541 723415;sanmarco@esempio.it;\n"
                                   "Circolo Tennis Riviera;Elena Santi;333 4455667;tennisriviera@esempio.it;"
                                   "Paga all'arrivo\n"
                                   "Pallavolo Ragazze del Mare;Sara Lodi;339 8765432;;Squadra femminile\n"
                                   ";Davide Re;0541 223344;;Squadra ancora da definire\n"
                                   "Amici dello Sport;Marta Villa;0541 998877;amici@esempio.it;\n"
                                   "Virtus Collina;Paolo Sarti;347 1234098;;Iscrizione del 2 maggio\n"
                                   "Klub Sportowy \u0141\u00f3d\u017a;Jan Nowak;;;Gemellaggio\n")
                        .toUtf8());
        // Closing writes out what is still buffered; the file is opened again by its path on the
        // next line and must be complete by then.
        f.close();
        TfrmImporta w(archive, sheets::SpreadsheetFile::open(sheet), QDir::toNativeSeparators(sheet), &editor);
        present(&w);
        shots.windows.insert(QStringLiteral("importa"), framed(&w));
        press(&w, "btnImporta"); // the rows to check: nothing is written yet
        shots.windows.insert(QStringLiteral("importaproblemi"), framed(&w));
    }
    {
        TfrmCalcolatrice_Scientifica w(session.calculator, &editor, &editor);
        present(&w);
        // Keys in 12 + 3.5 and asks for the result, so the display does not appear empty.
        clickKeys(&w, {"Button1", "Button2", "ButtonAdd", "Button3", "ButtonPoint", "Button5", "ButtonResult"});
        shots.windows.insert(QStringLiteral("calcolatrice"), framed(&w));
    }
    {
        TfrmStampaPagina w(editor.cardValues(), &editor);
        present(&w);
        shots.windows.insert(QStringLiteral("stampa"), framed(&w));
    }
    {
        TfrmAnteprimaPagina w(editor.cardValues(), &editor);
        present(&w);
        shots.windows.insert(QStringLiteral("anteprima"), framed(&w));
    }
    {
        // The same steps as in previewed, written out here because this preview has the editor as
        // its parent and shows the editor's current card.
        ReportPreview w(reports::cardReport(editor.cardValues()), &editor);
        present(&w);
        // The whole page, as the zoom list offers it.
        const int whole = w.cmbZoom->findData(-2);
        w.cmbZoom->setCurrentIndex(whole);
        emit w.cmbZoom->activated(whole);
        shots.windows.insert(QStringLiteral("preview"), framed(&w));
    }
    {
        TfrmGuida w(HelpTopic::GestioneTornei, &editor);
        present(&w);
        shots.windows.insert(QStringLiteral("guida"), framed(&w));
    }
    editor.hide();
    // Comes last because it creates two more archives in the same folder: made earlier, they could
    // turn up in the lists of the windows above, whereas `shots.tournaments` names three.
    calendarShots(shots, catalogue, session);
    // Collected after the last window has closed, so messages raised during the calendar pictures
    // are included.
    shots.messages = messages.texts();

    // The clock still refers to the local `day`, and the program folder to a directory about to be
    // deleted: both must be replaced before returning.
    copies::setClock(nullptr);
    setProgramFolder(QString());
    return shots;
}

} // namespace guida
