#include "ui/forms/Segnalati.h"

#include "core/lists/Lists.h"
#include "ui/kit/ProgressNotice.h"
#include "ui/seams/Failures.h"
#include "ui/seams/Messages.h"
#include "ui_Segnalati.h"

#include <QShowEvent>
#include <optional>

TfrmSegnalati::TfrmSegnalati(const QString &archivePath, CardEditor *editor, QString &rememberedFind, QWidget *owner)
    : ListWindow(archivePath, editor, rememberedFind, owner), ui(std::make_unique<Ui::TfrmSegnalati>())
{
    ui->setupUi(this);
    wireList({ui->lstRecords, ui->txtTrova, ui->btnTrova, ui->btnStampa, ui->btnChiudi},
             QStringLiteral("Concorrenti con gare da disputare"));
}

TfrmSegnalati::~TfrmSegnalati() = default;

void TfrmSegnalati::showEvent(QShowEvent *e)
{
    ListWindow::showEvent(e);
    if (e->spontaneous())
        return;
    SummaryLines lines;
    std::optional<CoreError::Reason> failed; // a failure keeps what was read
    {
        ProgressNotice notice(this, QStringLiteral("Lettura delle schede in corso. Attendere..."));
        try {
            buildToPlayList(archivePath(), lines, notice.progress());
        } catch (const CoreError &error) {
            failed = error.reason();
        }
    }
    ui->lstRecords->setLinesOf(std::move(lines)); // each line made when shown
    ui->txtTrova->setFocus();
    if (failed)
        Msg::tellListFailure(archivePath(), *failed);
}
