#pragma once
// The one mark of the control that has the keyboard: the program's focus ring
// (a dark outline with a yellow one inside) drawn round the control, just
// outside its edge, over whatever lies there, so that neither the control's
// own border (a list's, the main menu banner's gold one) nor its colours hide
// it. Push buttons show the focus with their own yellow border instead.
#include <QPointer>
#include <QWidget>

class FocusMark : public QWidget {
    Q_OBJECT
public:
    // Gives `window` its mark (once; later calls do nothing).
    static void install(QWidget *window);
    // The control the mark is round now; nullptr when it is hidden.
    QWidget *marked() const { return m_target; }
    // How far the ring reaches outside the control, and inside it.
    static constexpr int kOutside = 3, kInside = 2;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void paintEvent(QPaintEvent *) override;

private:
    explicit FocusMark(QWidget *window);
    void follow(QWidget *now);
    void place();

    QWidget *m_window;
    QPointer<QWidget> m_target;
};
