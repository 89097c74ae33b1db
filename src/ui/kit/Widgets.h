#pragma once
// Building blocks shared by the windows: the two kinds of window, pictures
// and picture buttons drawn from our SVG artwork, focus-coloured fields,
// highlight rectangles and hidden holders.
#include <QAbstractButton>
#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

class QSvgRenderer;

namespace colors {
constexpr QRgb AliceBlue = 0xFFF0F8FF;
constexpr QRgb SkyBlue = 0xFF87CEEB;
constexpr QRgb Yellow = 0xFFFFFF00;
constexpr QRgb DarkBlue = 0xFF00008B;
constexpr QRgb Orange = 0xFFFFA500;
constexpr QRgb GradientTop = 0xFF427AA8;
constexpr QRgb MediumBlue = 0xFF0000CD;
} // namespace colors

// A working window: opens maximised with the ordinary title-bar buttons; its
// controls sit on `panContainer`, a 995 x 692 panel centred on a gradient
// that runs from blue at the top to white.
class WorkingWindow : public QDialog {
    Q_OBJECT
public:
    WorkingWindow(const QString &caption, QWidget *owner = nullptr);
    QWidget *panContainer;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void keyPressEvent(QKeyEvent *) override;
    void showEvent(QShowEvent *) override;
};

// A fixed dialog: single fixed border, no title-bar buttons, a fixed client
// size, centred; it closes only through its own buttons (Escape does nothing).
class FixedDialog : public QDialog {
    Q_OBJECT
public:
    FixedDialog(const QString &caption, QSize clientSize, QWidget *owner = nullptr);

protected:
    void keyPressEvent(QKeyEvent *) override;
    void showEvent(QShowEvent *) override;
};

// Shows a long-lived window the way its kind asks (maximised or normal).
void presentWindow(QWidget *w);
// Hand-over between long-lived windows: show `next` first, then hide
// `current`, so that the program is never without a visible window.
void handOver(QWidget *current, QWidget *next);
// The locale settings of the windows: date format dd/mm/yyyy, decimal comma.
void applyLocaleSettings();

// A picture from the artwork (":/art/<name>.svg"), scaled to the widget.
class SvgPicture : public QWidget {
    Q_OBJECT
public:
    SvgPicture(const QString &artName, QWidget *parent, const char *objectName = nullptr);
    void setArt(const QString &artName);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_art;
};

// A picture that acts as a button: hand cursor, optional caption drawn on it,
// pressed look, emits clicked().
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    PictureButton(const QString &artName, QWidget *parent, const char *objectName = nullptr,
                  const QString &caption = QString());
    void setArt(const QString &artName);
    void setCaptionFont(const QFont &f) { m_captionFont = f; update(); }
    void setCaptionColor(QColor c) { m_captionColor = c; update(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_art;
    QFont m_captionFont;
    QColor m_captionColor = Qt::white;
};

// A one-line field coloured alice blue with a sky-blue border, yellow while
// it has the focus. Emits entered()/left() on focus in and out.
class FocusField : public QLineEdit {
    Q_OBJECT
public:
    FocusField(QWidget *parent, const char *objectName);
    void setHighlighted(bool yellow);

signals:
    void entered();
    void left();

protected:
    void focusInEvent(QFocusEvent *) override;
    void focusOutEvent(QFocusEvent *) override;
};

// A yellow rectangle behind `field`, a little larger, visible only while the
// field has the focus.
QWidget *attachHighlight(QWidget *field, const char *objectName, int margin = 4);

// An invisible text holder (lblFile, lblMemory, ...).
QLabel *makeHolder(QWidget *parent, const char *objectName, const QString &text = QString());

// Renders an artwork file (cached renderer).
QSvgRenderer *artRenderer(const QString &artName);

// A font by family, point size and weight.
QFont makeFont(const QString &family, int pointSize, bool bold = false);

// Sets objectName and geometry in one go.
template <class W> W *place(W *w, const char *objectName, int x, int y, int width, int height)
{
    if (objectName)
        w->setObjectName(QString::fromLatin1(objectName));
    w->setGeometry(x, y, width, height);
    return w;
}
