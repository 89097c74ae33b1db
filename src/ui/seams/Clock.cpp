#include "ui/seams/Clock.h"

QDate today()
{
    if (const FixedToday *fixed = FixedToday::innermost())
        return fixed->date();
    return QDate::currentDate();
}
