#pragma once
// The list and ranking tests' filters; their archives are made of the
// cards of CardFixtures.h.
#include "CardFixtures.h"
#include "core/lists/Lists.h"

// The search window's six filters in its order; those left out are empty.
inline SearchFilters searchFor(const QString &concorrente, const QString &responsabile = {},
                               const QString &telefono = {}, const QString &email = {}, const QString &gare = {},
                               const QString &note = {})
{
    return SearchFilters{concorrente, responsabile, telefono, email, gare, note};
}
