#include "core/importing/ImportCheck.h"

#include "core/archive/ExistingArchive.h"
#include "core/archive/Score.h"
#include "core/base/Text.h"

#include <QHash>
#include <utility>

namespace importing {

bool CheckedRow::storableAsTyped() const
{
    for (const Problem &p : problems)
        if (p.kind != Problem::AlreadyInTournament && p.kind != Problem::TwiceInFile)
            return false;
    return true;
}

bool CheckedRow::hasEmptyName() const
{
    for (const Problem &p : problems)
        if (p.kind == Problem::EmptyName)
            return true;
    return false;
}

bool CheckedRow::isDuplicate() const
{
    for (const Problem &p : problems)
        if (p.kind == Problem::AlreadyInTournament || p.kind == Problem::TwiceInFile)
            return true;
    return false;
}

int ImportCheck::problemRows() const
{
    int n = 0;
    for (const CheckedRow &r : rows)
        n += r.storableAsTyped() ? 0 : 1;
    return n;
}

int ImportCheck::duplicateRows() const
{
    int n = 0;
    for (const CheckedRow &r : rows)
        n += r.isDuplicate() ? 1 : 0;
    return n;
}

QString competitorKey(const QString &name)
{
    return text::trimmed(name).toCaseFolded();
}

QSet<QString> competitorsOf(const QString &path)
{
    QSet<QString> keys;
    TArchivio a;
    openExistingArchive(a, path);
    const int count = a.RecordCount();
    keys.reserve(count);
    for (int i = 0; i < count; ++i)
        keys.insert(competitorKey(SlotToText(a.ReadCardRef().Concorrente)));
    a.CloseArchive();
    return keys;
}

ImportCheck checkRows(const sheets::Sheet &sheet, const ColumnMapping &mapping, const QSet<QString> &existing)
{
    ImportCheck check;
    check.rows.reserve(sheet.rows.size());
    QHash<QString, int> seen; // competitor key -> the row it is first on
    seen.reserve(sheet.rows.size());
    for (qsizetype r = mapping.firstRowIsHeader ? 1 : 0; r < sheet.rows.size(); ++r) {
        const sheets::Row &row = sheet.rows.at(r);
        CheckedRow c;
        c.number = row.number;
        bool any = false;
        for (CardField f : kFields) {
            const int col = mapping.columnOf(f);
            if (col >= 0 && col < row.cells.size()) {
                c.typed.text(f) = text::trimmed(row.cells.at(col));
                any = any || !c.typed.text(f).isEmpty();
            }
        }
        if (!any)
            continue;
        c.typed.mark = c.stored.mark = Mark::No;
        // The card as the editor would save it: the score normalised, then
        // the editor's own check of every text (Card.h).
        CardFields card = c.typed;
        const QString &score = c.typed.punteggio;
        if (!score.isEmpty() && !scoreValue(score))
            c.problems.append(Problem{Problem::NotAScore, CardField::Punteggio, {}, 0, 0, 0});
        card.punteggio = normaliseScore(score);
        for (const FieldProblem &p : cardProblems(card)) {
            const Problem::Kind kind = p.kind == FieldProblem::TooLong       ? Problem::TooLong
                                     : p.kind == FieldProblem::NotInCodePage ? Problem::NotInCodePage
                                                                             : Problem::LineBreak;
            c.problems.append(Problem{kind, p.field, p.characters, int(p.length), int(p.room), 0});
        }
        for (CardField f : kFields)
            c.stored.text(f) = storedText(f, card.text(f));
        const QString key = competitorKey(c.stored.concorrente);
        if (key.isEmpty()) {
            c.problems.append(Problem{Problem::EmptyName, CardField::Concorrente, {}, 0, 0, 0});
        } else if (existing.contains(key)) {
            c.problems.append(Problem{Problem::AlreadyInTournament, CardField::Concorrente, {}, 0, 0, 0});
        } else if (seen.contains(key)) {
            c.problems.append(Problem{Problem::TwiceInFile, CardField::Concorrente, {}, 0, 0, seen.value(key)});
        }
        if (!key.isEmpty() && !seen.contains(key))
            seen.insert(key, c.number);
        check.rows.append(std::move(c));
    }
    return check;
}

} // namespace importing
