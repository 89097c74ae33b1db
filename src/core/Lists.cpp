/*
 * Formats cards as fixed-column lines, searches lists of such lines and builds them from a whole
 * archive. The builders share readWholeArchive, which passes each card to a callback that tests it
 * and appends its summary line; the to-play and alphabetical builders then sort the result.
 * traceLineToCard goes the other way, formatting each card again and comparing the text, so any
 * change to the summary layout also affects which entries can be traced. Letter case is folded for
 * A-Z only, in the filters as in the find.
 */
#include "Lists.h"

#include "Text.h"

#include <algorithm>
#include <cstddef>

namespace {
const QString kResp = QStringLiteral("  Resp. ");
const QString kNote = QStringLiteral("  Note: ");
const QString kPunti = QStringLiteral("  Punti: ");
// How many cards are read between two progress reports.
constexpr int kProgressStep = 2048;

// Trims before fitting, unlike fitText, so leading blanks in a field do not shift the text within
// its column.
void appendFitted(QString &out, const QString &s, int width)
{
    const QString t = text::trimmed(s);
    if (t.size() >= width) {
        out.append(QStringView(t).left(width));
    } else {
        out.append(t);
        out.append(QString(width - t.size(), QLatin1Char(' ')));
    }
}

inline char16_t lowerAZ(char16_t c) { return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c; }

// Reads every card of the archive at `path` and hands it to `visit`.
// False when the archive cannot be opened or read; closed in every case.
template <class Visit> bool readWholeArchive(const QString &path, const ReadProgress &progress, Visit visit)
{
    TArchivio a;
    try {
        a.OpenArchive(path);
        const int total = a.RecordCount();
        int done = 0;
        while (!a.AtEnd()) {
            // Taken before the read, which moves the position on: the first card has position 0
            // and number 1.
            const int number = a.Position() + 1;
            visit(a.ReadCardRef(), number);
            if (progress && ++done % kProgressStep == 0)
                progress(done, total);
        }
        a.CloseArchive();
        return true;
    } catch (const ArchiveError &) {
        // Closing may fail as well after a read error; that second error is swallowed so that the
        // caller still gets false.
        try {
            a.CloseArchive();
        } catch (const ArchiveError &) {
        }
        return false;
    }
}
} // namespace

QString fitText(const QString &s, int width)
{
    if (s.size() >= width)
        return s.left(width);
    return s + QString(width - s.size(), QLatin1Char(' '));
}

QString SummaryLine(const QString &name, const QString &responsible, const QString &note, const QString &score)
{
    QString line;
    // The columns and labels take 30 + 8 + 30 + 8 + 58 + 9 = 143 characters, which leaves 17 for
    // the score before the string has to grow.
    line.reserve(160);
    appendFitted(line, name, 30);
    line.append(kResp);
    appendFitted(line, responsible, 30);
    line.append(kNote);
    appendFitted(line, note, 58);
    line.append(kPunti);
    line.append(text::trimmed(score));
    return line;
}

QString SummaryLine(const TScheda &card)
{
    return SummaryLine(SlotToText(card.Concorrente), SlotToText(card.Responsabile), SlotToText(card.Note),
                       SlotToText(card.Punteggio));
}

QString MeritLine(int position, const QString &name, const QString &responsible, const QString &note,
                  const QString &score)
{
    QString line;
    line.reserve(162);
    line.append(fitText(QString::number(position), 5));
    line.append(QLatin1String("  "));
    appendFitted(line, name, 30);
    line.append(kResp);
    appendFitted(line, responsible, 25);
    line.append(kNote);
    appendFitted(line, note, 58);
    line.append(kPunti);
    line.append(text::trimmed(score));
    return line;
}

void sortListLines(QStringList &lines)
{
    std::stable_sort(lines.begin(), lines.end(), text::listLess);
}

// Folds the haystack while comparing, so no lower-cased copy is made. The needle is compared as
// given, so an upper-case A-Z letter in it could never match. Accented letters are not folded and
// must be equal.
bool containsFoldedAZ(const QString &haystack, const QString &needleLower)
{
    const qsizetype n = needleLower.size(), h = haystack.size();
    if (n == 0)
        return true;
    if (n > h)
        return false;
    const char16_t *hp = reinterpret_cast<const char16_t *>(haystack.constData());
    const char16_t *np = reinterpret_cast<const char16_t *>(needleLower.constData());
    const char16_t first = np[0];
    for (qsizetype i = 0; i + n <= h; ++i) {
        if (lowerAZ(hp[i]) != first)
            continue;
        qsizetype k = 1;
        while (k < n && lowerAZ(hp[i + k]) == np[k])
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

QString emptyListFindMessage()
{
    return QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
}

// A text that differs from the remembered one starts a new search at entry 0; the same text goes
// on from the entry after the selection and wraps round. With 5 entries, matches at 1 and 3 and
// the selection at 3, a repeat tests 4, 0 and 1 and returns 1. Both texts are lower-cased, so
// typing "ROSSI" after "rossi" counts as a repeat.
FindOutcome FindInList(const QStringList &entries, int selection, const QString &findText, QString &remembered)
{
    FindOutcome r;
    const int n = int(entries.size());
    if (n == 0) {
        r.emptyList = true;
        r.selection = -1;
        return r;
    }
    // An index outside the list counts as entry 0, which is also what comes back when nothing
    // matches.
    if (selection < 0 || selection >= n)
        selection = 0;
    r.selection = selection;
    const QString t = text::lowerAZ(findText);
    auto matches = [&](int i) { return !t.isEmpty() && containsFoldedAZ(entries.at(i), t); };
    const bool newSearch = t != remembered;
    const int start = newSearch ? 0 : selection;
    int found = -1;
    if (newSearch && matches(start))
        found = start;
    int i = start;
    while (found < 0) {
        i = (i + 1) % n;
        if (matches(i))
            found = i;
        // Tested after the match, so the starting entry is tried last and a sole match that is
        // already selected is found again. It also ends the loop when the text is empty, as
        // `matches` is then false for every entry.
        if (i == start)
            break;
    }
    if (found >= 0)
        r.selection = found;
    remembered = t;
    return r;
}

int filledFilterCount(const SearchFilters &f)
{
    int n = 0;
    for (const QString *s : {&f.concorrente, &f.responsabile, &f.telefono, &f.email, &f.gare, &f.note})
        if (!text::trimmed(*s).isEmpty())
            ++n;
    return n;
}

// Cards are tested on their slots, not on the finished line, so phone, e-mail and Gare can be
// filtered although the line does not show them. With no filter filled in, `tests` stays empty and
// every card is listed.
bool buildSearchLines(const QString &path, const SearchFilters &filters, QStringList &out,
                      const ReadProgress &progress)
{
    // Each filled-in filter, trimmed and lower-cased, with the slot it tests.
    struct Test {
        QString needle;
        qsizetype offset;
        int width;
    };
    std::vector<Test> tests;
    auto add = [&](const QString &typed, qsizetype offset, int width) {
        const QString t = text::trimmed(typed);
        if (!t.isEmpty())
            tests.push_back({text::lowerAZ(t), offset, width});
    };
    add(filters.concorrente, offsetof(TScheda, Concorrente), sizeof(TScheda::Concorrente));
    add(filters.responsabile, offsetof(TScheda, Responsabile), sizeof(TScheda::Responsabile));
    add(filters.telefono, offsetof(TScheda, Telefono), sizeof(TScheda::Telefono));
    add(filters.email, offsetof(TScheda, Email), sizeof(TScheda::Email));
    add(filters.gare, offsetof(TScheda, Gare), sizeof(TScheda::Gare));
    add(filters.note, offsetof(TScheda, Note), sizeof(TScheda::Note));

    out.clear();
    return readWholeArchive(path, progress, [&](const TScheda &card, int) {
        const char *base = reinterpret_cast<const char *>(&card);
        // All tests must hold; the return leaves only the callback, so the first one that fails
        // drops this card and reading goes on.
        for (const Test &t : tests)
            if (!containsFoldedAZ(SlotToText(base + t.offset, t.width), t.needle))
                return;
        out.append(SummaryLine(card));
    });
}

bool buildToPlayLines(const QString &path, QStringList &out, const ReadProgress &progress)
{
    out.clear();
    const bool ok = readWholeArchive(path, progress, [&](const TScheda &card, int) {
        if (markOf(card) == Mark::No)
            out.append(SummaryLine(card));
    });
    // Done even after a failed read, so a partial list is in order too.
    sortListLines(out);
    return ok;
}

bool buildAlphabeticalLines(const QString &path, QStringList &out, const ReadProgress &progress)
{
    out.clear();
    const bool ok = readWholeArchive(path, progress, [&](const TScheda &card, int) {
        // Decoded once, for both the test and the line.
        const QString score = SlotToText(card.Punteggio);
        if (!text::trimmed(score).isEmpty())
            out.append(SummaryLine(SlotToText(card.Concorrente), SlotToText(card.Responsabile),
                                   SlotToText(card.Note), score));
    });
    sortListLines(out);
    return ok;
}

// Later matches overwrite earlier ones, so reading never stops at the first. Without a match,
// `fields` stays unset and the number 0.
TracedCard traceLineToCard(const QString &path, const QString &entry, const ReadProgress &progress)
{
    TracedCard r;
    const QString wanted = text::trimmed(entry);
    r.ok = readWholeArchive(path, progress, [&](const TScheda &card, int number) {
        // Trimmed on both sides because a line can begin or end in blanks: an empty name leaves 30
        // spaces in front, and an empty score leaves the space after "Punti:".
        if (text::trimmed(SummaryLine(card)) == wanted) {
            r.fields = cardToFields(card);
            r.recordNumber = number;
        }
    });
    return r;
}
