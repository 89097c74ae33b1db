#pragma once
// Placeholder of the bracket widget (the real one is built elsewhere).
#include "core/calendar/Calendar.h"

#include <QWidget>

class BracketView : public QWidget {
    Q_OBJECT
public:
    explicit BracketView(QWidget *parent = nullptr);
    void setCalendar(const calendar::Calendar &c);

signals:
    void entrantActivated(int entrant);
    void matchActivated(qint64 match);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    calendar::Calendar m_calendar;
};
