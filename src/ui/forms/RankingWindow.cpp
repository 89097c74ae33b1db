#include "RankingWindow.h"

#include "Guida.h"
#include "SummaryList.h"

#include <QAbstractButton>

RankingWindow::RankingWindow(QString &rememberedFind, QWidget *owner)
    : WorkingWindow(owner), m_remembered(rememberedFind)
{
    applyLocaleSettings();
}

void RankingWindow::wireRanking(SummaryList *list, QLineEdit *find, QAbstractButton *trova, QAbstractButton *esci,
                                QAbstractButton *guida)
{
    m_list = list;
    m_find = find;
    connect(trova, &QAbstractButton::clicked, this, &RankingWindow::btnTrovaClick);
    connect(esci, &QAbstractButton::clicked, this, &RankingWindow::btnEsciClick);
    connect(guida, &QAbstractButton::clicked, this, &RankingWindow::imgGuidaClick);
}

void RankingWindow::btnTrovaClick()
{
    findInSummaryList(m_list, m_find, m_remembered);
}

void RankingWindow::btnEsciClick()
{
    close();
}

void RankingWindow::imgGuidaClick()
{
    openHelp(this, HelpTopic::Classifiche);
}
