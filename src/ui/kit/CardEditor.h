#pragma once
// What the tool windows of the record editor may do to it: show a card they
// found, take a score worked out elsewhere. The list windows and the
// calculator get the editor through this and nothing else.
#include <QString>

struct CardFields;
class QWidget;

class CardEditor {
public:
    // Shows the card's texts and makes `recordNumber` the card on screen.
    virtual void showCard(const CardFields &fields, int recordNumber) = 0;
    // Puts a score into the score field and gives it the focus.
    virtual void importScore(const QString &score) = 0;
    // Before another card takes the place of the one on screen: false when
    // the user chose to stay on it (its changes unsaved, or their save
    // failed).
    virtual bool mayLeaveCard() = 0;

protected:
    ~CardEditor() = default;
};

// The double-click of a list window: finds the card that `line` stands for in
// the archive at `archivePath` (the last card whose summary line equals it) and
// shows it in `editor`. Nothing happens when no card matches or the archive
// cannot be read. The whole archive is read: a large one shows a wait notice
// over `owner`.
void LoadCardFromLine(const QString &archivePath, const QString &line, CardEditor *editor, QWidget *owner = nullptr);
