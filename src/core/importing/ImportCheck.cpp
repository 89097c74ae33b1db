#include "core/importing/ImportCheck.h"

#include "core/archive/ExistingArchive.h"
#include "core/archive/Score.h"
#include "core/base/Text.h"

#include <QHash>
#include <utility>

namespace importing {

namespace {

// The characters a field holds (its slot's bytes less the zero byte).
int roomOf(Field f)
{
    switch (f) {
    case Field::Concorrente: return int(sizeof(TScheda::Concorrente)) - 1;
    case Field::Responsabile: return int(sizeof(TScheda::Responsabile)) - 1;
    case Field::Telefono: return int(sizeof(TScheda::Telefono)) - 1;
    case Field::Email: return int(sizeof(TScheda::Email)) - 1;
    case Field::Punteggio: return int(sizeof(TScheda::Punteggio)) - 1;
    case Field::Note: return int(sizeof(TScheda::Note)) - 1;
    case Field::None: break;
    }
    return 0;
}

QString &fieldOf(CardFields &f, Field which)
{
    switch (which) {
    case Field::Responsabile: return f.responsabile;
    case Field::Telefono: return f.telefono;
    case Field::Email: return f.email;
    case Field::Punteggio: return f.punteggio;
    case Field::Note: return f.note;
    case Field::Concorrente:
    case Field::None: break;
    }
    return f.concorrente;
}

// Whether the code page holds the character (a surrogate never: a character
// beyond U+FFFF is none of its).
bool inCodePage(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    const char16_t *table = text::cp1252Table();
    for (int b = 0x80; b < 0xA0; ++b)
        if (table[b] == c)
            return true;
    return false;
}

// The usual text passes here with no list made.
bool allInCodePage(const QString &text)
{
    for (QChar c : text)
        if (!inCodePage(c.unicode()))
            return false;
    return true;
}

// The text with one "?" for each character the code page lacks.
QString replaced(const QString &text)
{
    if (allInCodePage(text))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += QLatin1Char('?');
            ++i;
        } else {
            out += inCodePage(c.unicode()) ? c : QLatin1Char('?');
        }
    }
    return out;
}

} // namespace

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

QString asStored(const QString &text, int room)
{
    return replaced(text).left(room);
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
        for (Field f : kFields) {
            const int col = mapping.columnOf(f);
            if (col >= 0 && col < row.cells.size()) {
                fieldOf(c.typed, f) = text::trimmed(row.cells.at(col));
                any = any || !fieldOf(c.typed, f).isEmpty();
            }
        }
        if (!any)
            continue;
        c.typed.mark = c.stored.mark = Mark::No;
        for (Field f : kFields) {
            const QString &typed = fieldOf(c.typed, f);
            const int room = roomOf(f);
            const QStringList missing = allInCodePage(typed) ? QStringList() : text::notInCp1252(typed);
            if (!missing.isEmpty())
                c.problems.append(Problem{Problem::NotInCodePage, f, missing, 0, 0, 0});
            QString written = typed;
            if (f == Field::Punteggio) {
                if (!typed.isEmpty() && !scoreValue(typed))
                    c.problems.append(Problem{Problem::NotAScore, f, {}, 0, 0, 0});
                written = normaliseScore(typed);
            }
            const QString whole = replaced(written);
            if (whole.size() > room)
                c.problems.append(Problem{Problem::TooLong, f, {}, int(whole.size()), room, 0});
            fieldOf(c.stored, f) = whole.left(room);
        }
        const QString key = competitorKey(c.stored.concorrente);
        if (key.isEmpty()) {
            c.problems.append(Problem{Problem::EmptyName, Field::Concorrente, {}, 0, 0, 0});
        } else if (existing.contains(key)) {
            c.problems.append(Problem{Problem::AlreadyInTournament, Field::Concorrente, {}, 0, 0, 0});
        } else if (seen.contains(key)) {
            c.problems.append(Problem{Problem::TwiceInFile, Field::Concorrente, {}, 0, 0, seen.value(key)});
        }
        if (!key.isEmpty() && !seen.contains(key))
            seen.insert(key, c.number);
        check.rows.append(std::move(c));
    }
    return check;
}

} // namespace importing
