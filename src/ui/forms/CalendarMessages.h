#pragma once
// The one place where a failure of the calendar's core becomes the message
// the calendar window shows, for each kind of action the window takes.
#include "core/base/CoreError.h"

#include <QString>

enum class CalendarAction {
    Open,    // the calendar read and its cards checked, as the window opens
    Create,  // a new calendar made from the choices
    Change,  // a result, a forfeit, a postponement... (named by `what`)
    Remove,  // the calendar deleted
    Publish, // the page and the iCalendar file written
    Cards,   // the tournament's cards read (to choose who takes part, to recall one)
};

// The message, in Italian, for `error` met by `action` on the tournament of
// `archivePath`; `what` names a change ("il risultato di Aurora - Virtus
// (Giornata 3)").
QString calendarFailure(CalendarAction action, const CoreError &error, const QString &archivePath,
                        const QString &what = QString());
