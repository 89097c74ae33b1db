#pragma once
// The record editor's fields as one card: each text of the card (the fields
// of the role Typed of the card's schema) in its control and back, the blank
// card, and the fields' own rules: their names and lengths from the schema,
// Enter moving on, at most one yellow field, the name trimmed by the hidden
// button, the e-mail trimmed as typed, the score taking digits and the comma
// only.
#include "core/archive/Card.h"

#include <QObject>

namespace Ui {
class TfrmTorneo;
}
class QWidget;

class CardForm : public QObject {
public:
    CardForm(Ui::TfrmTorneo &ui, QObject *owner);

    // The control of a field of the role Typed.
    QWidget *control(CardField f) const;
    // Card to screen: the texts untrimmed (the matches' CR LF line ends shown
    // as lines), each long one from its start; the check box ticked for
    // "Sì", cleared for "No", unchanged otherwise.
    void show(const CardFields &fields);
    // Screen to card texts (the matches with CR LF after every line).
    CardFields fields() const;
    // The blank card of a new one: each field as a new card holds it (the
    // score "0,00"), not completed.
    void blank();
    // Whether the card on screen differs from `shown`, compared as the editor
    // itself would leave them: the score normalised, the name and the e-mail
    // trimmed.
    bool differsFrom(const CardFields &shown) const;
    // A card whose matches, score and completed mark follow the tournament's
    // calendar shows them but takes no typing over them, and says so
    // (lblCalendario); the notes take the matches' last lines.
    void followCalendar(bool follows);

protected:
    // The score's keys.
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    Ui::TfrmTorneo &ui;
    // The score's field, as the key filter knows it: the filter may see its
    // last events after the window's Ui has gone.
    QObject *m_score;
};
