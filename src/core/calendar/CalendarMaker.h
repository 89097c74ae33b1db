#pragma once
// A new calendar made from the tournament's cards: the format, the entrants
// in seed order, the fixtures (Fixtures.h) with their dates, and the rules
// its standings follow.
#include "core/calendar/Calendar.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace calendar {

// What the user chooses when making a calendar.
struct CalendarPlan {
    Format format = Format::RoundRobin;
    // The record numbers of the cards taking part, in seed order (the first
    // seed first); empty: every card of the archive, in its order.
    QList<int> cards;
    Legs legs = Legs::One;         // the round robins (and the groups')
    Legs knockoutLegs = Legs::One; // each tie: one match, or two with the aggregate
    bool thirdPlace = false;
    int seeded = 0;                  // Knockout: how many of the first entrants are seeds
    std::optional<quint64> drawSeed; // the seed of the drawing of lots; none: a new one, recorded
    int groups = 2;                  // GroupsKnockout
    int qualifiersPerGroup = 2;      // GroupsKnockout: the first so many of each group go on
    QDate start;                     // the first round's date
    int everyDays = 7;               // one round every so many days
    QSet<QDate> skip;                // dates no round takes
    PointsRules points = PointsRules::preset(Discipline::Football);
    std::optional<QList<TieRule>> tieRules; // none: the discipline's (defaultTieRules)
    bool reapplyHeadToHead = false;
    QList<int> playoffPositions;
};

// A card taking part, as it is when the calendar is made.
struct JoiningCard {
    int card = 0; // record number
    QString name, gare, score, completed;
};

// The calendar of `plan` for `cards` (in seed order), settled, its matches
// without ids yet. Throws CoreError: NotAllowed with the reason in Italian
// (fewer than two entrants, a card twice or without a name, no start date,
// groups or qualifiers that do not fit, a third-place match without two
// semi-finals), or what the fixtures refuse.
Calendar makeCalendar(const CalendarPlan &plan, const QList<JoiningCard> &cards);

} // namespace calendar
