#include "ui/forms/Recuperi.h"

#include "core/archive/ArchiveFile.h"
#include "core/base/CoreError.h"
#include "core/base/Text.h"
#include "core/calendar/CalendarRounds.h"
#include "core/calendar/TournamentCalendar.h"
#include "ui/kit/CardEditor.h"
#include "ui/kit/Keys.h"
#include "ui/kit/StatusHints.h"
#include "ui/seams/CalendarPrinting.h"
#include "ui/seams/Clock.h"
#include "ui/seams/Messages.h"
#include "ui/seams/OpenURL.h"
#include "ui_Recuperi.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QShortcut>
#include <QShowEvent>

using namespace calendar;

namespace {

QString daysText(int days)
{
    return days == 1 ? QStringLiteral("1 giorno") : QStringLiteral("%1 giorni").arg(days);
}

// A team's cell: its name, then whom to call and how.
QString teamText(const Contact &who)
{
    return QStringLiteral("%1\nResponsabile: %2\nTelefono: %3\nE-mail: %4")
        .arg(who.name, who.responsabile, who.telefono, who.email);
}

QTableWidgetItem *item(const QString &text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop)
{
    auto *i = new QTableWidgetItem(text);
    i->setTextAlignment(align);
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return i;
}

} // namespace

TfrmRecuperi::TfrmRecuperi(const QString &archivePath, const QString &tournamentName, CardEditor *editor,
                           QWidget *owner)
    : FixedDialog(owner), ui(std::make_unique<Ui::TfrmRecuperi>()), m_archivePath(archivePath),
      m_tournamentName(text::trimmed(tournamentName)), m_editor(editor)
{
    ui->setupUi(this);
    ui->lblNome->setText(m_tournamentName);

    QTableWidget *grid = ui->grdRecuperi;
    grid->setColumnCount(ColumnCount);
    grid->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Ritardo"), QStringLiteral("Turno"),
                                     QStringLiteral("Casa"), QStringLiteral("Ospiti")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The cell chosen shows the team that Enter recalls; its row the match written about.
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->setColumnWidth(ColData, 92);
    grid->setColumnWidth(ColRitardo, 80);
    grid->setColumnWidth(ColTurno, 170);
    grid->setColumnWidth(ColCasa, 300);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setDefaultSectionSize(4 * grid->fontMetrics().height() + 10);
    grid->installEventFilter(this);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &TfrmRecuperi::grdRecuperiDblClick);

    connect(ui->btnScrivi, &QAbstractButton::clicked, this, &TfrmRecuperi::btnScriviClick);
    connect(ui->btnAnteprima, &QAbstractButton::clicked, this, &TfrmRecuperi::btnAnteprimaClick);
    connect(ui->btnStampa, &QAbstractButton::clicked, this, &TfrmRecuperi::btnStampaClick);
    connect(ui->btnChiudi, &QAbstractButton::clicked, this, &TfrmRecuperi::btnChiudiClick);

    m_hints = new StatusHints(ui->panInfo, ui->panContainer);
    const struct {
        QAbstractButton *button;
        QKeySequence keys;
        const char *hint;
    } buttons[] = {
        {ui->btnScrivi, QKeySequence(Qt::ALT | Qt::Key_S),
         "Scrive ai responsabili delle due squadre della gara scelta con il programma di posta."},
        {ui->btnAnteprima, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
         "Visualizza l'anteprima di stampa dell'elenco delle gare da recuperare."},
        {ui->btnStampa, QKeySequence(Qt::CTRL | Qt::Key_P),
         "Stampa l'elenco delle gare da recuperare con i recapiti dei responsabili."},
        {ui->btnChiudi, QKeySequence(Qt::Key_Escape), "Chiude questa finestra."},
    };
    for (const auto &b : buttons) {
        m_hints->addHint(b.button, QString::fromUtf8(b.hint));
        if (b.keys != QKeySequence(Qt::Key_Escape)) {
            auto *shortcut = new QShortcut(b.keys, this);
            connect(shortcut, &QShortcut::activated, b.button, &QAbstractButton::click);
        }
        b.button->setToolTip(
            QStringLiteral("%1 (%2)").arg(QString::fromUtf8(b.hint), b.keys.toString(QKeySequence::NativeText)));
    }
    m_hints->addBackground(
        {ui->lblNome, ui->titRecuperi, ui->lblOggi, ui->lblRigo03, ui->panInfo, ui->imgLogo, ui->icoIstruzioni});
}

TfrmRecuperi::~TfrmRecuperi() = default;

void TfrmRecuperi::showEvent(QShowEvent *e)
{
    FixedDialog::showEvent(e);
    if (e->spontaneous())
        return;
    fill();
}

void TfrmRecuperi::fill()
{
    m_today = today();
    m_matches.clear();
    QString failure;
    try {
        const Calendar c = TournamentCalendar(m_archivePath).read();
        m_matches = overdueMatches(c, m_today);
        try {
            readContacts(m_matches, m_archivePath);
        } catch (const CoreError &) {
            // the names alone: the calendar holds them
        }
    } catch (const CoreError &error) {
        failure = error.reason() == CoreError::Reason::Missing
                    ? QStringLiteral("Attenzione: il torneo non ha un calendario.")
                    : QStringLiteral("Attenzione: non \u00e8 stato possibile leggere il calendario del torneo.")
                          + Msg::causeParagraph(error.italianDetail());
    }
    QTableWidget *grid = ui->grdRecuperi;
    grid->setRowCount(int(m_matches.size()));
    for (int r = 0; r < m_matches.size(); ++r) {
        const OverdueMatch &m = m_matches.at(r);
        grid->setItem(r, ColData, item(dateText(m.due)));
        grid->setItem(r, ColRitardo, item(daysText(m.daysOverdue), Qt::AlignRight | Qt::AlignTop));
        QString round = m.round;
        if (m.status == MatchStatus::Postponed)
            round += QStringLiteral("\nrinviata");
        if (!m.place.isEmpty())
            round += QStringLiteral("\n") + m.place;
        grid->setItem(r, ColTurno, item(round));
        grid->setItem(r, ColCasa, item(teamText(m.home)));
        grid->setItem(r, ColOspiti, item(teamText(m.away)));
    }
    const QString atDay = articledDate(QStringLiteral("al"), m_today); // "al 15/09/2024", "all'08/09/2024"
    const QString atDayFirst = atDay.at(0).toUpper() + atDay.mid(1);
    ui->lblOggi->setText(m_matches.isEmpty()     ? QStringLiteral("Nessuna gara da recuperare %1.").arg(atDay)
                         : m_matches.size() == 1 ? QStringLiteral("%1: 1 gara da recuperare.").arg(atDayFirst)
                                                 : QStringLiteral("%1: %2 gare da recuperare, dalla pi\u00f9 "
                                                                  "vecchia.")
                                                       .arg(atDayFirst)
                                                       .arg(m_matches.size()));
    if (!m_matches.isEmpty())
        grid->setCurrentCell(0, ColCasa);
    grid->setFocus();
    if (!failure.isEmpty())
        Msg::warning(failure);
}

bool TfrmRecuperi::eventFilter(QObject *o, QEvent *e)
{
    if (o == ui->grdRecuperi && e->type() == QEvent::KeyPress && isEnterPress(static_cast<QKeyEvent *>(e))) {
        grdRecuperiDblClick();
        return true;
    }
    return FixedDialog::eventFilter(o, e);
}

int TfrmRecuperi::chosenRow()
{
    const int row = ui->grdRecuperi->currentRow();
    if (row >= 0 && row < m_matches.size())
        return row;
    Msg::warning(m_matches.isEmpty() ? QStringLiteral("Attenzione: non ci sono gare da recuperare.")
                                     : QStringLiteral("Attenzione: scegliere una gara nell'elenco."));
    return -1;
}

void TfrmRecuperi::btnScriviClick()
{
    const int row = chosenRow();
    if (row < 0)
        return;
    const OverdueMatch &m = m_matches.at(row);
    const QString link = mailtoLink(m, m_tournamentName);
    if (link.isEmpty()) {
        Msg::warning(QStringLiteral("Attenzione: le schede di %1 e di %2 non hanno un indirizzo e-mail.")
                         .arg(m.home.name, m.away.name));
        return;
    }
    TMisc::Open(QLatin1Char('"') + link + QLatin1Char('"'));
}

void TfrmRecuperi::btnAnteprimaClick()
{
    previewCallSheet(this, m_matches, m_tournamentName, m_today);
}

void TfrmRecuperi::btnStampaClick()
{
    printCallSheet(this, m_matches, m_tournamentName, m_today);
}

void TfrmRecuperi::btnChiudiClick()
{
    close();
}

void TfrmRecuperi::grdRecuperiDblClick()
{
    const int row = ui->grdRecuperi->currentRow();
    if (row < 0 || row >= m_matches.size())
        return;
    recall(row, ui->grdRecuperi->currentColumn() != ColOspiti);
}

void TfrmRecuperi::recall(int row, bool home)
{
    const Contact &who = home ? m_matches.at(row).home : m_matches.at(row).away;
    CardFields fields;
    bool found = false;
    try {
        TArchivio a;
        a.OpenArchive(m_archivePath, TArchivio::IfMissing::Fail);
        if (who.card >= 1 && who.card <= a.RecordCount()) {
            a.SeekRecord(who.card - 1);
            const TScheda card = a.ReadCard();
            fields = cardToFields(card);
            found = text::trimmed(fields.concorrente) == who.name;
        }
        a.CloseArchive();
    } catch (const CoreError &) {
        found = false;
    }
    if (!found) {
        Msg::warning(QStringLiteral("Attenzione: la scheda n. %1 non \u00e8 pi\u00f9 quella di %2. Aprire il "
                                    "calendario del torneo per allinearlo all'archivio.")
                         .arg(who.card)
                         .arg(who.name));
        return;
    }
    if (m_editor && m_editor->mayLeaveCard())
        m_editor->showCard(fields, who.card);
    close();
}
