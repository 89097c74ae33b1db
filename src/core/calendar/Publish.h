#pragma once
// Placeholder of the published page and iCalendar file (the real one is built elsewhere).
#include "core/calendar/Calendar.h"

#include <QString>

namespace calendar {
struct Published {
    QString page, icalendar;
};
Published publish(const Calendar &c, const QString &tournamentName, const QString &folder);
} // namespace calendar
