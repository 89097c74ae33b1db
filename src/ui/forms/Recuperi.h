#pragma once
#include "ui/kit/Windows.h"

#include <memory>

namespace Ui {
class TfrmRecuperi;
}
class CardEditor;

// "Gare da recuperare": the matches of the tournament's calendar whose date
// has passed without a result, oldest first, with both persons in charge,
// their telephones and e-mails (from the archive's cards) and the days
// overdue. A double-click on a team recalls its card into the record editor;
// the list prints as a call sheet; one button writes to both persons in
// charge of the chosen match at once.
class TfrmRecuperi : public FixedDialog {
    Q_OBJECT
public:
    // The calendar and the cards of the archive at `archivePath`; a recalled
    // card goes to `editor`.
    TfrmRecuperi(const QString &archivePath, const QString &tournamentName, CardEditor *editor,
                 QWidget *owner = nullptr);
    ~TfrmRecuperi() override;

private:
    std::unique_ptr<Ui::TfrmRecuperi> ui;
    QString m_archivePath;
    QString m_tournamentName;
    CardEditor *m_editor;
};
