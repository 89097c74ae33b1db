#include "ui/forms/ListFind.h"

#include "core/lists/Lists.h"
#include "ui/kit/ProgressNotice.h"
#include "ui/kit/SummaryList.h"
#include "ui/seams/Messages.h"

#include <QLineEdit>
#include <limits>

void findInSummaryList(SummaryList *list, QLineEdit *field, QString &remembered)
{
    // A find through a long list shows the notice once it takes longer than
    // a moment; the windows keep painting either way.
    FindOutcome r;
    {
        ProgressNotice notice(list->window(), QStringLiteral("Ricerca in corso. Attendere..."),
                              ProgressNotice::Cancel::No, std::numeric_limits<int>::max());
        r = FindInList(*list->lines(), list->selectedRow(), field->text(), remembered, notice.progress());
    }
    if (r.emptyList) {
        Msg::plain(Msg::emptyListFind());
        return;
    }
    if (r.selection != list->selectedRow())
        list->selectRow(r.selection);
    else
        list->scrollTo(list->listModel()->index(r.selection));
}
