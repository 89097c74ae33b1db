#pragma once
// The fields that choose a calendar's rules, as the calendar window has them
// twice (in the choices that make a calendar, and on its page "Regole" once
// it is made): the discipline with its points, the tie-break rules in their
// order, each ticked or not, and the positions a play-off decides.
#include "core/calendar/Standings.h"

#include <QList>
#include <QString>
#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;

// The discipline chosen and its points: the win, draw and loss typed only
// for "Altra disciplina", the others' shown as their presets give them.
struct PointsFields {
    QComboBox *discipline = nullptr;
    QDoubleSpinBox *win = nullptr, *draw = nullptr, *loss = nullptr;
    QLabel *note = nullptr; // what the discipline's points and forfeits are

    // Lists the disciplines in the combo box.
    void setUp() const;
    // The discipline chosen shows its preset: its points (typed only for
    // "Altra disciplina") and its note.
    void presetChosen() const;
    // Shows `points`: its discipline, its win, draw and loss.
    void show(const calendar::PointsRules &points) const;
    // The points as chosen: the discipline's preset, with the win, draw and
    // loss typed for "Altra disciplina".
    calendar::PointsRules chosen() const;
    calendar::Discipline chosenDiscipline() const;
};

// The tie-break rules into `list`: those of `on` first, in their order and
// ticked, then every other rule, not ticked.
void showTieRules(QListWidget *list, const QList<calendar::TieRule> &on);
// The rules ticked in `list`, in its order.
QList<calendar::TieRule> tieRulesChosen(const QListWidget *list);

// Play-off positions as typed: "1, 12", "1 12", "1;12" (empty: none), in
// order, each once; none when the text holds anything but such numbers.
std::optional<QList<int>> typedPositions(const QString &typed);
// "1, 12"; empty for none.
QString positionsText(const QList<int> &positions);
