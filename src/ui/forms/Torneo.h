#pragma once
#include "core/archive/Card.h"
#include "reports/ReportTemplate.h"
#include "ui/forms/CardForm.h"
#include "ui/forms/EditorTools.h"
#include "ui/kit/CardEditor.h"
#include "ui/kit/Windows.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <memory>

namespace copies {
struct DailyCopy;
}

namespace Ui {
class TfrmTorneo;
}
class StatusHints;
struct Session;

// The record editor: one card of the open tournament at a time.
class TfrmTorneo : public WorkingWindow, public CardEditor {
    Q_OBJECT
public:
    // `session` keeps what the editor's tool windows remember from one
    // opening to the next (the finds, the calculator's registers).
    explicit TfrmTorneo(Session &session, QWidget *owner = nullptr);
    ~TfrmTorneo() override;

    // The tournament the editor works on: its archive (lblFile shows its
    // path) and its name (lblNome).
    void openTournament(const QString &archivePath, const QString &name);
    // The full path of the open tournament's archive.
    QString archivePath() const { return m_archivePath; }

    // Card to screen: the seven texts untrimmed (the matches' CR LF line
    // ends shown as lines); the check box ticked for "Sì", cleared for "No",
    // unchanged otherwise. Then the card's number (lblPosizione shows it).
    void showCard(const CardFields &fields, int recordNumber) override;
    // The calculator's result into the score field, which takes the focus.
    void importScore(const QString &score) override;
    // When the card on screen differs from the one shown (or from the blank
    // card), asks "Salvare le modifiche alla scheda?": Sì saves first (and
    // stays when the save does not go through), No leaves the changes,
    // Annulla stays. A score, name or e-mail that only the editor's own
    // rules changed (the score made "12,00") is no change.
    bool mayLeaveCard() override;
    // The record card report's values: the editor's texts as they stand.
    reports::CardValues cardValues() const;
    // Screen to card texts (the matches with CR LF after every line).
    CardFields screenFields() const;

signals:
    // The window closed: the main menu comes back.
    void closed();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private slots:
    void cmdNuovoClick();
    void cmdSalvaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdEsciClick();
    void cmdTrovaClick();
    void cmdNonPagatiClick();
    void cmdCalendarioClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdExcelClick();
    void cmdImportaClick();
    void cmdGuidaClick();
    void btnEmailClick();
    void btnCalcolatriceClick();
    void txtPunteggioExit();

private:
    void blankCard();
    // The card on screen is card `number` of the archive (0: a new card, not
    // yet in the archive); lblPosizione shows it.
    void setCardNumber(int number);
    void describeShownCard();
    // What the card on screen was when it was shown: its changes are the
    // differences from this.
    void rememberShownCard();
    bool cardChanged() const;
    enum class Browse { First, Previous, Next, Last };
    // Reads the card the button asks for and shows it; an archive without
    // cards shows the information box instead.
    void browse(Browse how);
    // The toolbar's buttons and the window's other controls: what each does,
    // its status-line hint, its key.
    void setupActions();
    // Whether the card numbered `number` (0: a new card) follows the
    // tournament's calendar: its matches, score and completed mark are then
    // the calendar's, shown but not typed over, and the editor says so.
    void followCalendar(int number);
    // The card on screen read again from the archive, when it holds no
    // change (after the calendar changed it).
    void reloadShownCard();

    // After a save that went through: when the day's copy of the archive
    // could not be made, says so and why, once a day for each tournament.
    void tellDailyCopyFailure(const copies::DailyCopy &daily);

    std::unique_ptr<Ui::TfrmTorneo> ui;
    CardForm *m_form = nullptr;
    EditorTools m_tools;
    StatusHints *m_hints = nullptr;
    QString m_archivePath; // lblFile shows it
    QString m_name;        // the tournament's name; lblNome shows it
    int m_cardNumber = 0;  // the card on screen, 0 for a new card; lblPosizione shows it
    CardFields m_shownCard;
    bool m_followsCalendar = false;
    // The day the failure of the day's copy was last told, by archive path.
    QHash<QString, QDate> m_copyFailureTold;
};
