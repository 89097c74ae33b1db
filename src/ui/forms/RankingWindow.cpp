#include "ui/forms/RankingWindow.h"

#include "core/lists/LineColumns.h"

#include "ui/forms/Guida.h"
#include "ui/forms/ListFind.h"
#include "ui/kit/FieldRules.h"
#include "ui/kit/SummaryList.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {
// The characters of a score that a ranking keeps inside its list (a score as
// long as its slot allows still shows by scrolling).
constexpr int kShownScore = 10;
} // namespace

RankingWindow::RankingWindow(QString &rememberedFind, QWidget *owner)
    : WorkingWindow(owner), m_remembered(rememberedFind)
{
}

void RankingWindow::wireRanking(SummaryList *list, QLineEdit *find, QAbstractButton *trova, QAbstractButton *esci,
                                QAbstractButton *guida)
{
    m_list = list;
    m_find = find;
    m_panel = list->parentWidget();
    // Every column shows, up to a score of ten characters, on a screen of
    // 1366 pixels as in the restored window.
    list->keepWholeLines(cardbytes::kMeritColumns.fixed() + kShownScore);
    for (QWidget *w : m_panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        m_designed.insert(w, w->geometry());
    // Enter in the find field finds, as "Trova" does.
    (new FieldRules(this))->enterDoes(find, [trova] { trova->click(); });
    connect(trova, &QAbstractButton::clicked, this, &RankingWindow::btnTrovaClick);
    connect(esci, &QAbstractButton::clicked, this, &RankingWindow::btnEsciClick);
    connect(guida, &QAbstractButton::clicked, this, &RankingWindow::imgGuidaClick);
}

void RankingWindow::resizeEvent(QResizeEvent *e)
{
    if (!m_panel)
        return WorkingWindow::resizeEvent(e);
    const int w = qMax(width(), designedSize.width());
    const int h = qMax(height(), designedSize.height());
    m_panel->setGeometry(0, 0, w, h); // never smaller than designed
    const int dx = w - designedSize.width();
    const int dy = h - designedSize.height();
    const QRect list = m_designed.value(m_list);
    const int middle = designedSize.width() / 2;
    for (auto it = m_designed.constBegin(); it != m_designed.constEnd(); ++it) {
        QRect g = it.value();
        if (g.width() > middle)
            g.setWidth(g.width() + dx); // spans the window: the list, the title
        else if (g.left() >= middle)
            g.translate(dx, 0);
        if (it.key() == m_list)
            g.setHeight(g.height() + dy);
        else if (g.top() > list.bottom())
            g.translate(0, dy);
        it.key()->setGeometry(g);
    }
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
