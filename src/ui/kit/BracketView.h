#pragma once
// The knockout of a calendar drawn on screen: each tie a box with the two
// names and their scores, the winners moving on to the next round as the
// results come in, the champion after the final, the third-place match
// below it. The geometry is the printed bracket's (calendar::BracketLayout);
// this widget only paints it, its boxes as wide as the longest name needs
// (up to a limit, further where the view has the room), each name whole in
// its tool tip. Scrollable, and taken by the keyboard: the
// arrows move the focus from name to name (up and down in a round, left
// and right between rounds), Enter activates the one that has it, as a
// double-click does.
#include "core/calendar/BracketLayout.h"
#include "core/calendar/Calendar.h"

#include <QAbstractScrollArea>

class BracketView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit BracketView(QWidget *parent = nullptr);
    ~BracketView() override;

    // The calendar whose knockout is drawn (one without a knockout: an
    // empty view). The name that had the focus keeps it when its box is
    // still there.
    void setCalendar(const calendar::Calendar &c);

    // What is drawn, in the viewport's pixels before scrolling.
    const calendar::BracketLayout &layout() const { return m_layout; }
    // Where box `box`'s line `line` is now in the viewport (scrolled).
    QRect lineArea(int box, int line) const;
    // The box and line that have the focus; -1 when none.
    int focusedBox() const { return m_box; }
    int focusedLine() const { return m_line; }
    // Gives the focus to a box's line and scrolls it into view.
    void focusLine(int box, int line);
    // The name of box `box`'s line `line` as it is drawn: cut with "…" only
    // where the box is narrower than it needs.
    QString shownName(int box, int line) const;
    // What the tool tip of box `box`'s line `line` says: the whole name, and
    // the tie's result with its score first ("Risultato: 1-2"); empty for a
    // line with nothing on it.
    QString lineToolTip(int box, int line) const;

    QSize sizeHint() const override;

signals:
    // A box activated (double-click, Enter) on one of its names: the entrant
    // named there, when it is known; and the tie's match (the first of its
    // two still to play, else its last; none for a bye or the champion).
    void entrantActivated(int entrant);
    void matchActivated(qint64 match);

protected:
    bool viewportEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void relayout();
    // The width of every box: what the longest name with its scores needs
    // (m_needed), at least a short name's, beyond a long one's only where
    // the view has the room.
    double boxWidth() const;
    // The pixels a line's scores take at its right.
    double scoresWidth(const calendar::BracketSide &s) const;
    void updateScrollBars();
    QPoint offset() const;
    void activate(int box, int line);
    // The box of the next column (step 1) or the previous one (-1) nearest to
    // `box` in height; -1 when none.
    int besideBox(int box, int step) const;

    calendar::Calendar m_calendar;
    calendar::BracketLayout m_layout;
    double m_needed = 0; // the widest line's name and scores, with the box's margins
    int m_box = -1, m_line = 0;
};
