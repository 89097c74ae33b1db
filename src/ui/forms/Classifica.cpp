#include "ui/forms/Classifica.h"

#include "core/Text.h"
#include "ui/kit/ProgressNotice.h"
#include "ui/seams/Printing.h"

#include <QCloseEvent>
#include <QShowEvent>

TfrmClassifica::TfrmClassifica(const QString &archivePath, const QString &tournamentName, QString &rememberedFind,
                               QWidget *owner)
    : RankingWindow(rememberedFind, owner), m_archivePath(archivePath)
{
    setupUi(this);
    titClassifica->setText(QStringLiteral("Classifica alfabetica ") + tournamentName);
    wireRanking(lstRecords, txtTrova, btnTrova, btnEsci, imgGuida);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmClassifica::btnStampaClick);
}

void TfrmClassifica::showEvent(QShowEvent *e)
{
    RankingWindow::showEvent(e);
    if (e->spontaneous())
        return;
    m_remembered.clear();
    txtTrova->clear();
    SummaryLines lines;
    bool ok = true;
    {
        ProgressNotice notice(this, QStringLiteral("Lettura delle schede in corso. Attendere..."));
        try {
            buildAlphabeticalList(m_archivePath, lines, notice.progress());
        } catch (const CoreError &) {
            ok = false; // the list stays as far as it was filled, silently
        }
    }
    lstRecords->setLinesOf(std::move(lines)); // each line made when shown
    lblTotConcorrenti->setText(ok ? QString::number(lstRecords->count()) : QStringLiteral("0"));
    txtTrova->setFocus();
}

void TfrmClassifica::btnStampaClick()
{
    printRankingSummary(this, QStringLiteral("Classifica alfabetica"), titClassifica->text(), lstRecords->lines(),
                        lblTotConcorrenti->text());
}

void TfrmClassifica::closeEvent(QCloseEvent *e)
{
    lstRecords->clear();
    RankingWindow::closeEvent(e);
}
