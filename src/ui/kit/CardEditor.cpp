#include "ui/kit/CardEditor.h"

#include "core/Lists.h"
#include "ui/kit/ProgressNotice.h"

void LoadCardFromLine(const QString &archivePath, const QString &line, CardEditor *editor, QWidget *owner)
{
    if (!editor)
        return;
    ProgressNotice notice(owner, QStringLiteral("Lettura delle schede in corso. Attendere..."));
    const TracedCard card = traceLineToCard(archivePath, line, notice.progress());
    if (card.fields)
        editor->showCard(*card.fields, card.recordNumber);
}
