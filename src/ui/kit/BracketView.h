#pragma once
// The knockout of a calendar drawn on screen: each match a box with the two
// names, the winners moving on to the next round as the results come in;
// scrollable, taken by the keyboard (the arrows move from box to box, Enter
// activates the one that has the focus, as a double-click does).
#include "core/calendar/Calendar.h"

#include <QAbstractScrollArea>

class BracketView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit BracketView(QWidget *parent = nullptr);
    ~BracketView() override;

    // The calendar whose knockout is drawn (none: an empty view).
    void setCalendar(const calendar::Calendar &c);

signals:
    // A box activated (double-click, Enter): the entrant whose name was
    // chosen, when the box shows one there, and the match of the box (0 for
    // a place with no match, a bye).
    void entrantActivated(int entrant);
    void matchActivated(qint64 match);

private:
    calendar::Calendar m_calendar;
};
