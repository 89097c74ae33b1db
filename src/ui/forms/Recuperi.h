#pragma once
#include "core/calendar/Calendar.h"
#include "core/calendar/Overdue.h"
#include "ui/kit/Windows.h"

#include <QDate>
#include <memory>

namespace Ui {
class TfrmRecuperi;
}
class CardEditor;
class StatusHints;

// "Gare da recuperare": the matches of the tournament's calendar whose date
// has passed without a result, oldest first, with both persons in charge,
// their telephones and e-mails (from the archive's cards) and the days
// overdue, as of today (the Clock seam). A double-click (or Enter) on a team
// recalls its card into the record editor and closes the window; the list
// prints as a call sheet, with its preview; "Scrivi ai responsabili" writes
// to both persons in charge of the chosen match at once, through the
// desktop's mail program.
class TfrmRecuperi : public FixedDialog {
    Q_OBJECT
public:
    // The calendar and the cards of the archive at `archivePath`; a recalled
    // card goes to `editor` (none: nothing is recalled).
    TfrmRecuperi(const QString &archivePath, const QString &tournamentName, CardEditor *editor,
                 QWidget *owner = nullptr);
    ~TfrmRecuperi() override;

    // The grid's columns.
    enum Column { ColData, ColRitardo, ColTurno, ColCasa, ColOspiti, ColumnCount };

    // The matches listed, as the grid shows them (meaningful once shown).
    const QList<calendar::OverdueMatch> &matches() const { return m_matches; }

protected:
    // Shown: the calendar and the cards read, the list filled.
    void showEvent(QShowEvent *e) override;
    // Enter on the grid recalls the team of the current cell.
    bool eventFilter(QObject *o, QEvent *e) override;

private slots:
    void btnScriviClick();
    void btnAnteprimaClick();
    void btnStampaClick();
    void btnChiudiClick();
    void grdRecuperiDblClick();

private:
    void fill();
    // The row chosen in the grid, -1 when none (with its warning).
    int chosenRow();
    // Loads the card of a team of row `row` (home or away) into the editor.
    void recall(int row, bool home);

    std::unique_ptr<Ui::TfrmRecuperi> ui;
    StatusHints *m_hints = nullptr;
    QString m_archivePath;
    QString m_tournamentName;
    CardEditor *m_editor;
    QDate m_today;
    QList<calendar::OverdueMatch> m_matches;
};
