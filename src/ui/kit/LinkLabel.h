#pragma once
// A link text: Tahoma 14, underlined, dark blue, orange while the mouse
// button is held down on it or on its picture, hand cursor. The picture
// beside the link shares its handlers (press, release, click). The link takes
// the focus by Tab, shows it with a ring, and Enter or Space opens it.
#include <QLabel>

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget *parent = nullptr);
    // The small picture beside the link: pressing it colours the link and a
    // click on it is a click on the link.
    void attachIcon(QWidget *icon);
    void setLinkColor(QRgb rgba);
    QColor linkColor() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    bool press(QMouseEvent *e);
    bool release(QWidget *source, QMouseEvent *e);
};
