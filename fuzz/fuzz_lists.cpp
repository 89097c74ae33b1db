// Summary and merit lines, merit keys, the sorted-list order and the find in
// a list, on cards made of arbitrary bytes: the fixed labels stay in their
// columns whatever the fields hold, keys are always fifteen characters, the
// find only ever selects an entry of the list, and on the lines kept as
// bytes it selects what it selects on the plain lines.
#include "ReferenceLines.h"
#include "core/base/Text.h"
#include "core/lists/Lists.h"
#include "core/lists/Ranking.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fuzzer/FuzzedDataProvider.h>
#include <vector>
// Last: its check() macro must not reach the headers above.
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int position = in.ConsumeIntegralInRange<int>(1, 1000000);
    const int selection = in.ConsumeIntegralInRange<int>(-1, 6);
    const std::string find = in.ConsumeRandomLengthString(40);
    const std::string bytes = in.ConsumeRemainingBytesAsString();

    // Up to four cards from the input, each filled by repeating its bytes.
    QStringList lines;
    std::vector<TScheda> cards(bytes.empty() ? 1 : std::min<size_t>(4, 1 + bytes.size() / 64));
    for (size_t k = 0; k < cards.size(); ++k) {
        TScheda &card = cards[k];
        std::memset(&card, 0, sizeof card);
        if (!bytes.empty()) {
            char *p = reinterpret_cast<char *>(&card);
            for (size_t i = 0; i < sizeof card; ++i)
                p[i] = bytes[(i + k * 977) % bytes.size()];
        }
        const QString line = SummaryLine(card);
        // A score slot without its zero byte gives 16 characters, not 15.
        check(line.size() >= 143 && line.size() <= 159);
        check(line.mid(30, 8) == QLatin1String("  Resp. "));
        check(line.mid(68, 8) == QLatin1String("  Note: "));
        check(line.mid(134, 9) == QLatin1String("  Punti: "));
        lines.append(line);

        const CardFields f = cardToFields(card);
        const QString merit = MeritLine(position, f.concorrente, f.responsabile, f.note, f.punteggio);
        check(merit.size() >= 145 && merit.size() <= 161);
        check(merit.mid(5, 2) == QLatin1String("  "));
        check(merit.mid(37, 8) == QLatin1String("  Resp. "));
        check(merit.mid(70, 8) == QLatin1String("  Note: "));
        check(merit.mid(136, 9) == QLatin1String("  Punti: "));
        check(merit.left(5).trimmed() == QString::number(position).left(5));

        const QString key = MeritKey(f.punteggio);
        check(key.size() == 15);
        check(key.endsWith(f.punteggio.right(15)) || f.punteggio.size() > 15);
    }

    // Sorted-list order.
    QStringList sorted = lines;
    sortListLines(sorted);
    check(sorted.size() == lines.size());
    for (qsizetype i = 1; i < sorted.size(); ++i)
        check(!text::listLess(sorted[i], sorted[i - 1]));

    // Find in the list.
    QString remembered = text::lowerAZ(QString::fromLatin1(find.data(), qsizetype(find.size())));
    const QString findText = QString::fromLatin1(find.data(), qsizetype(find.size()));
    const int sel = selection < lines.size() ? selection : -1;
    for (int round = 0; round < 3; ++round) {
        const FindOutcome r = FindInList(lines, sel, findText, remembered);
        check(!r.emptyList);
        check(r.selection >= -1 && r.selection < lines.size());
        check(remembered == text::lowerAZ(findText));
    }
    QString none;
    check(FindInList(QStringList(), -1, findText, none).emptyList);

    // The same cards in an archive, listed as the search window keeps them
    // (bytes, lines made when asked): the same lines, and from every
    // selection the find selects the line the find on the plain lines does,
    // though it turns lines down without writing them.
    {
        static const QString path = fuzzScratchPath("lists", ".vai");
        std::FILE *f = std::fopen(path.toLocal8Bit().constData(), "wb");
        check(f != nullptr);
        check(std::fwrite(cards.data(), sizeof(TScheda), cards.size(), f) == cards.size());
        std::fclose(f);
        SummaryLines stored;
        buildSearchList(path, SearchFilters{}, stored);
        check(stored.count() == lines.size());
        for (int i = 0; i < stored.count(); ++i)
            check(stored.line(i) == lines[i]);
        const TextLines plain(lines);
        for (int from = -1; from < stored.count(); ++from) {
            QString rememberedStored, rememberedPlain;
            check(FindInList(stored, from, findText, rememberedStored).selection
                  == FindInList(plain, from, findText, rememberedPlain).selection);
        }
        // Line by line with the text's places in the stored bytes read
        // through first, as a long find reads them.
        const QString lowered = text::lowerAZ(findText);
        if (!lowered.isEmpty()) {
            const std::unique_ptr<LineFind> storedFind = stored.find(lowered, FindOptions{0});
            const std::unique_ptr<LineFind> plainFind = plain.find(lowered);
            LineRoom a, b;
            for (int i = 0; i < stored.count(); ++i)
                check(storedFind->holds(i, a) == plainFind->holds(i, b));
        }
    }
    return 0;
}
