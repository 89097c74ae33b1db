#include "ui/kit/BracketView.h"

#include <QPainter>

BracketView::BracketView(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void BracketView::setCalendar(const calendar::Calendar &c)
{
    m_calendar = c;
    update();
}

void BracketView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);
    int y = 20;
    for (const calendar::Match &m : m_calendar.matches) {
        if (m.stage == calendar::Stage::Group)
            continue;
        const QString home = m.home >= 0 ? m_calendar.entrants.at(m.home).name : QStringLiteral("?");
        const QString away = m.away >= 0 ? m_calendar.entrants.at(m.away).name : QStringLiteral("?");
        p.drawText(10 + 200 * (m.round - 1), y + 30 * m.tie, home + QStringLiteral(" - ") + away);
    }
}
