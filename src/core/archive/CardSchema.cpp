#include "core/archive/CardSchema.h"

namespace cardschema {

QString title(CardField f)
{
    return QString::fromUtf8(spec(f).title);
}

QString importTitle(CardField f)
{
    return QString::fromUtf8(spec(f).importTitle ? spec(f).importTitle : spec(f).title);
}

QString label(CardField f)
{
    return title(f) + QLatin1Char(':');
}

} // namespace cardschema
