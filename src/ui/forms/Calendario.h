#pragma once
// The tournament's calendar: made from a short sequence of choices when the
// tournament has none (format, who takes part and in which order, groups,
// dates, points and tie-break rules, then a preview of the first round),
// then its rounds with their results, the bracket of a knockout, the
// standings of each group with their notes, the cross-table, penalties and
// withdrawals, the printouts and the page for the club's website.
//
// Once it is made, its points, tie-break rules and play-off positions can
// be changed (page "Regole"), and the drawing of lots of those level on
// every rule entered, in the order drawn (page "Classifica"): the program
// never draws it.
//
// Results are typed into one field: "2-1" (or "21") and Enter write the
// result of the match selected and move on to the next. The window shows
// every change at once, as the calendar's rules make it; the changes are
// written to the tournament, one after the other, by a CalendarWriter, so
// that no key waits for the disk.
#include "core/calendar/Calendar.h"
#include "core/calendar/CalendarMaker.h"
#include "ui/forms/CalendarRuleFields.h"
#include "ui/kit/Windows.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TfrmCalendario;
}
namespace calendar {
class TournamentCalendar;
struct CalendarRound;
} // namespace calendar
namespace copies {
struct DailyCopy;
}
class CardEditor;
class CalendarWriter;
class CalendarMatchesModel;
class CalendarStandingsModel;
class CalendarCrossTableModel;
class CoreError;
class QListWidget;
class StatusHints;

class TfrmCalendario : public WorkingWindow {
    Q_OBJECT
public:
    // The calendar of the tournament `tournamentName`, whose archive is at
    // `archivePath`; a competitor recalled goes to `editor`.
    TfrmCalendario(const QString &archivePath, const QString &tournamentName, CardEditor *editor,
                   QWidget *owner = nullptr);
    ~TfrmCalendario() override;

    // The calendar as the window shows it (with the changes not yet written).
    const calendar::Calendar &shownCalendar() const { return m_calendar; }
    // Whether the window shows a calendar (false while its choices are made).
    bool showsCalendar() const { return m_hasCalendar; }
    // Changes shown and not yet written.
    int changesPending() const;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private slots:
    void btnAvantiClick();
    void btnIndietroClick();
    void btnCreaClick();
    void btnSorteggioClick();
    void btnSuClick();
    void btnGiuClick();
    void btnAggiungiDataClick();
    void btnTogliDataClick();
    void btnCriterioSuClick();
    void btnCriterioGiuClick();
    void btnSpostaClick();
    void btnRinviaClick();
    void btnTavolinoCasaClick();
    void btnTavolinoOspitiClick();
    void btnAnnullaGaraClick();
    void btnTogliRisultatoClick();
    void btnSorteggioSuClick();
    void btnSorteggioGiuClick();
    void btnRegistraSorteggioClick();
    void btnTogliSorteggioClick();
    void btnCriterioSuRegoleClick();
    void btnCriterioGiuRegoleClick();
    void btnRegistraRegoleClick();
    void btnAggiungiPenalitaClick();
    void btnTogliPenalitaClick();
    void btnRitiraClick();
    void btnEliminaClick();
    void btnAnteprimaClick();
    void btnStampaClick();
    void btnPubblicaClick();
    void btnRecuperiClick();
    void btnGuidaClick();
    void btnEsciClick();

private:
    // ---- opening
    void openCalendar();
    // After CardChanged: offers to follow each card renamed; true when the
    // calendar may be opened again.
    bool followRenamedCards();

    // ---- the choices
    void startChoices();
    void showStep(int step);
    void formatChosen();
    void seedsChosen();
    void disciplineChosen();
    void countChosen();
    calendar::CalendarPlan plan() const;
    // Makes the calendar of the plan without writing it; false, with the
    // message shown, when it cannot be made.
    bool makePreview();
    // Moves the current item of `list` by one place up or down; with a
    // role, never past an item whose data of that role differs.
    void moveItem(QListWidget *list, int by, int keepRole = -1);

    // ---- the calendar
    void showCalendar(const calendar::Calendar &c);
    // Everything shown made again from m_calendar, keeping what is selected.
    void refresh();
    void showRound(int round);
    void selectFirstOpenMatch();
    // The current match's fields emptied (the result) or filled (its date
    // and place), its line and the buttons its state allows.
    void matchChosen();
    // Its line and buttons alone, what is being typed left as it is.
    void describeMatch();
    const calendar::Match *currentMatch() const;
    QString matchWhat(const QString &kind, const calendar::Match &m) const;
    // Enter in the result field: the result of the current match, then the next match.
    void enterTypedResult();
    void moveToMatch(int by);
    // A change: made on the shown calendar first (refused there with its
    // message), shown, then queued to be written.
    bool change(const QString &what, const std::function<void(calendar::Calendar &)> &shown,
                const std::function<calendar::Calendar(calendar::TournamentCalendar &)> &written);
    void written(const calendar::Calendar &now, const copies::DailyCopy &daily);
    void failed(const QString &what, const CoreError &error);
    void settled();
    // Waits for every change to be written (before a printout, the page, a close).
    void waitForChanges();
    // The entrant's card into the record editor, the window closed.
    void recallEntrant(int entrant);
    void showStandingNote();
    void showCrossTableNote();
    // The drawing of lots of the group shown: those level on every rule,
    // in the order drawn, once the group has a result (its order as the
    // user puts it kept while the same ones are level).
    void showLots();
    // The page "Regole" as the calendar has them, unless they are being changed.
    void showRules();
    void rulesEdited();
    // The printout chosen, of the round and group shown.
    void printChosen(bool preview);
    int printedRound() const;

    // ---- messages: while the window waits for work, its messages wait too
    void tell(const QString &text);
    void tellWaiting();
    template <class Fn> auto waitingFor(const QString &label, Fn &&work);

    std::unique_ptr<Ui::TfrmCalendario> ui;
    QString m_archive, m_name;
    CardEditor *m_editor;
    StatusHints *m_hints = nullptr;
    CalendarWriter *m_writer = nullptr;
    CalendarMatchesModel *m_matches = nullptr;
    CalendarMatchesModel *m_preview = nullptr;
    CalendarStandingsModel *m_standings = nullptr;
    CalendarCrossTableModel *m_cross = nullptr;

    bool m_opened = false;
    bool m_hasCalendar = false;
    calendar::Calendar m_calendar;
    // What the store last said, while changes are still being written.
    std::optional<calendar::Calendar> m_stored;
    bool m_storedStale = false;
    QList<calendar::CalendarRound> m_rounds;
    int m_round = -1;
    bool m_copyFailureTold = false;
    // The rules' page changed and not yet registered; the lots' list put in
    // an order not yet registered.
    bool m_rulesEdited = false;
    bool m_lotsEdited = false;
    // The list of those to put in order holds the two of a play-off alone.
    bool m_playoffOnly = false;
    PointsFields m_choicePoints, m_rulePoints;

    // The choices: the cards that may take part, and the draw's seed.
    struct CardChoice {
        int number = 0;
        QString name, score;
    };
    QList<CardChoice> m_cards; // archive order
    QList<int> m_meritOrder;   // card numbers, highest score first
    quint64 m_drawSeed = 0;
    std::optional<calendar::Calendar> m_previewed;

    bool m_waiting = false;
    QStringList m_toTell;
};
