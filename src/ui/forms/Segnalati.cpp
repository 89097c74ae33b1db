#include "ui/forms/Segnalati.h"

#include "core/lists/Lists.h"
#include "ui/kit/ProgressNotice.h"
#include "ui/seams/Messages.h"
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
    bool vanished = false;
    {
        ProgressNotice notice(this, QStringLiteral("Lettura delle schede in corso. Attendere..."));
        try {
            buildToPlayList(archivePath(), lines, notice.progress());
        } catch (const CoreError &error) {
            // a failure keeps what was read, silently; a tournament gone is said
            vanished = error.reason() == CoreError::Reason::Missing;
        }
    }
    ui->lstRecords->setLinesOf(std::move(lines)); // each line made when shown
    ui->txtTrova->setFocus();
    if (vanished)
        Msg::plain(Msg::vanishedTournament(archivePath()));
}
