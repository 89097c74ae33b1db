#include "ui/forms/Segnalati.h"

#include "core/Lists.h"
#include "ui/kit/ProgressNotice.h"
#include "ui_Segnalati.h"

#include <QShowEvent>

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
    {
        ProgressNotice notice(this, QStringLiteral("Lettura delle schede in corso. Attendere..."));
        try {
            buildToPlayList(archivePath(), lines, notice.progress());
        } catch (const CoreError &) {
            // a failure keeps what was read, silently
        }
    }
    ui->lstRecords->setLinesOf(std::move(lines)); // each line made when shown
    ui->txtTrova->setFocus();
}
