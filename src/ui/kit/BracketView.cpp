#include "ui/kit/BracketView.h"

BracketView::BracketView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

BracketView::~BracketView() = default;

void BracketView::setCalendar(const calendar::Calendar &c)
{
    m_calendar = c;
    viewport()->update();
}
