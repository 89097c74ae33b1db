#pragma once
// A one-line label whose text, when wider than the label, is shown cut with
// "…" and whole in the tool tip. text() stays the whole text.
#include <QLabel>

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);
    // The text as it is painted now: whole, or cut with "…".
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *) override;
    bool event(QEvent *e) override;
};
