#include "ui/kit/CardEditor.h"

#include "core/lists/Lists.h"
#include "ui/kit/ProgressNotice.h"

void LoadCardFromLine(const QString &archivePath, const QString &line, CardEditor *editor, QWidget *owner)
{
    if (!editor)
        return;
    ProgressNotice notice(owner, QStringLiteral("Lettura delle schede in corso. Attendere..."));
    TracedCard card;
    try {
        traceLineToCard(archivePath, line, card, notice.progress());
    } catch (const CoreError &) {
        // a card found before the failure is loaded all the same, silently
    }
    if (card.fields && editor->mayLeaveCard())
        editor->showCard(*card.fields, card.recordNumber);
}
