#pragma once
// Entry fields that show where the focus is: a one-line field coloured by
// the style sheet (alice blue, yellow while it has the focus), and the yellow
// rectangle that some windows draw behind a field instead.
#include <QLineEdit>
#include <QPointer>

class FocusField : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool highlighted READ isHighlighted WRITE setHighlighted)
public:
    explicit FocusField(QWidget *parent = nullptr);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool yellow);

signals:
    // The field took the focus / lost it.
    void entered();
    void left();

protected:
    void focusInEvent(QFocusEvent *) override;
    void focusOutEvent(QFocusEvent *) override;

private:
    bool m_highlighted = false;
};

// A yellow rectangle a little larger than its field, lying under it and
// visible only while the field has the focus.
class FocusHighlight : public QWidget {
    Q_OBJECT
public:
    explicit FocusHighlight(QWidget *parent = nullptr);
    // The field whose focus it shows.
    void follow(QWidget *field);

protected:
    void paintEvent(QPaintEvent *) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QPointer<QWidget> m_field;
};
