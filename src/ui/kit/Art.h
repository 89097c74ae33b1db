#pragma once
// Pictures from our SVG artwork (":/art/<name>.svg"), as plain pictures and
// as pictures that act as buttons. Both can be placed in Designer (promoted
// from QWidget and QAbstractButton) and name their picture by the `art`
// property.
#include <QAbstractButton>
#include <QColor>
#include <QFont>

class QSvgRenderer;

class SvgPicture : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString art READ art WRITE setArt)
public:
    explicit SvgPicture(QWidget *parent = nullptr);
    SvgPicture(const QString &artName, QWidget *parent);
    QString art() const { return m_art; }
    void setArt(const QString &artName);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_art;
};

// A picture that acts as a button: hand cursor, optional caption drawn on it
// (the button's text), pressed look, emits clicked(). It takes the focus by
// Tab, shows it with a ring drawn round the picture, and is pressed by Space
// (as every button) and by Enter.
class PictureButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString art READ art WRITE setArt)
    Q_PROPERTY(QFont captionFont READ captionFont WRITE setCaptionFont)
public:
    explicit PictureButton(QWidget *parent = nullptr);
    QString art() const { return m_art; }
    void setArt(const QString &artName);
    QFont captionFont() const { return m_captionFont; }
    void setCaptionFont(const QFont &f);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *) override;

private:
    QString m_art;
    QFont m_captionFont;
    QColor m_captionColor = Qt::white;
};

// The renderer of an artwork file (cached). A name with no artwork behind it
// is reported once, on the console, and draws nothing.
QSvgRenderer *artRenderer(const QString &artName);
