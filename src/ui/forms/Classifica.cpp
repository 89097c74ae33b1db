#include "ui/forms/Classifica.h"

#include "core/base/Text.h"
#include "ui/kit/ProgressNotice.h"
#include "ui/seams/Failures.h"
#include "ui/seams/Messages.h"
#include "ui/seams/Printing.h"
#include "ui_Classifica.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <optional>

TfrmClassifica::TfrmClassifica(const QString &archivePath, const QString &tournamentName, QString &rememberedFind,
                               QWidget *owner)
    : RankingWindow(rememberedFind, owner), ui(std::make_unique<Ui::TfrmClassifica>()), m_archivePath(archivePath)
{
    ui->setupUi(this);
    ui->titClassifica->setText(QStringLiteral("Classifica alfabetica ") + tournamentName);
    wireRanking(ui->lstRecords, ui->txtTrova, ui->btnTrova, ui->btnEsci, ui->imgGuida);
    connect(ui->btnStampa, &QPushButton::clicked, this, &TfrmClassifica::btnStampaClick);
}

TfrmClassifica::~TfrmClassifica() = default;

void TfrmClassifica::showEvent(QShowEvent *e)
{
    RankingWindow::showEvent(e);
    if (e->spontaneous())
        return;
    m_remembered.clear();
    ui->txtTrova->clear();
    SummaryLines lines;
    std::optional<CoreError::Reason> failed; // the list stays as far as it was filled
    {
        ProgressNotice notice(this, QStringLiteral("Lettura delle schede in corso. Attendere..."));
        try {
            buildAlphabeticalList(m_archivePath, lines, notice.progress());
        } catch (const CoreError &error) {
            failed = error.reason();
        }
    }
    ui->lstRecords->setLinesOf(std::move(lines)); // each line made when shown
    ui->lblTotConcorrenti->setText(!failed ? QString::number(ui->lstRecords->count()) : QStringLiteral("0"));
    ui->txtTrova->setFocus();
    if (failed)
        Msg::tellListFailure(m_archivePath, *failed);
}

void TfrmClassifica::btnStampaClick()
{
    printRankingSummary(this, QStringLiteral("Classifica alfabetica"), ui->titClassifica->text(),
                        ui->lstRecords->lines(), ui->lblTotConcorrenti->text());
}

void TfrmClassifica::closeEvent(QCloseEvent *e)
{
    ui->lstRecords->clear();
    RankingWindow::closeEvent(e);
}
