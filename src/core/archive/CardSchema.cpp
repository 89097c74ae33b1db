#include "core/archive/CardSchema.h"

namespace cardschema {

QString title(CardField f)
{
    return QString::fromUtf8(fieldRow(f).title);
}

QString importTitle(CardField f)
{
    return QString::fromUtf8(fieldRow(f).importTitle ? fieldRow(f).importTitle : fieldRow(f).title);
}

QString label(CardField f)
{
    return title(f) + QLatin1Char(':');
}

} // namespace cardschema
