#include "CardEditor.h"

#include "BusyCursor.h"
#include "Lists.h"

void LoadCardFromLine(const QString &archivePath, const QString &line, CardEditor *editor)
{
    if (!editor)
        return;
    BusyCursor busy; // a whole archive may be read to find the card
    const TracedCard card = traceLineToCard(archivePath, line);
    if (card.fields)
        editor->showCard(*card.fields, card.recordNumber);
}
