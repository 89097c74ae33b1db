#include "CardEditor.h"

#include "Lists.h"

void LoadCardFromLine(const QString &archivePath, const QString &line, CardEditor *editor)
{
    if (!editor)
        return;
    const TracedCard card = traceLineToCard(archivePath, line);
    if (card.fields)
        editor->showCard(*card.fields, card.recordNumber);
}
