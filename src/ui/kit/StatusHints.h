#pragma once
// A window's status line: it shows the hint of the control under the
// pointer. Over a control with a hint the line shows that hint; over the
// background (the window, its panels and shapes) it is emptied; over any
// other control (a field, a label, a picture) it stays as it is. A window
// that appears under a still pointer keeps the line's greeting: only a real
// move over the background empties it. Leaving the window from a control
// with a hint empties the line too.
#include <QHash>
#include <QObject>
#include <QPointF>
#include <QSet>
#include <QString>

class QLabel;
class QWidget;

class StatusHints : public QObject {
public:
    // `line` shows the hints; `panel` holds the window's controls (what lies
    // directly on it is a control of its own, whatever it is made of).
    StatusHints(QLabel *line, QWidget *panel);

    // The control's hint, shown while the pointer is over it.
    void addHint(QWidget *control, const QString &text);
    // Items of the background: the pointer moving over them empties the line.
    void addBackground(std::initializer_list<QWidget *> items);
    // The hint given to `control`, empty when none.
    QString hint(QWidget *control) const { return m_hints.value(control); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void watch(QWidget *w);
    void pointerOver(QWidget *w);

    QLabel *m_line;
    QWidget *m_panel;
    QWidget *m_window;
    QHash<QWidget *, QString> m_hints;
    QSet<QWidget *> m_background;
    QPointF m_pointer; // where the pointer was last seen
};
