// The whole-archive builders work on the stored bytes; here they are checked
// against the same lists made the plain way, through decoded texts, on an
// archive whose cards use every byte value, blanks and control characters
// at both ends, names alike in their first 40 characters, equal scores and
// slots with no zero byte.
#include "ListFixtures.h"
#include "PlainWorkTable.h"
#include "ReferenceLines.h"
#include "core/archive/ArchiveFile.h"
#include "core/base/Text.h"
#include "core/lists/Lists.h"
#include "core/lists/Ranking.h"
#include "core/lists/fast/ByteTables.h"
#include "core/lists/fast/LineWriter.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Reference lists, one decoded text at a time.
QString plainLine(const TScheda &c)
{
    return SummaryLine(SlotToText(c.Concorrente), SlotToText(c.Responsabile), SlotToText(c.Note),
                       SlotToText(c.Punteggio));
}

bool plainMatch(const TScheda &c, const SearchFilters &f)
{
    const std::pair<const QString *, QString> tests[] = {
        {&f.concorrente, SlotToText(c.Concorrente)},
        {&f.responsabile, SlotToText(c.Responsabile)},
        {&f.telefono, SlotToText(c.Telefono)},
        {&f.email, SlotToText(c.Email)},
        {&f.gare, SlotToText(c.Gare)},
        {&f.note, SlotToText(c.Note)},
    };
    for (const auto &t : tests) {
        const QString needle = text::lowerAZ(text::trimmed(*t.first));
        if (!needle.isEmpty() && !containsFoldedAZ(t.second, needle))
            return false;
    }
    return true;
}

void fillSlot(QRandomGenerator &rng, char *slot, int width, const QByteArray &core)
{
    // Optional blanks and control bytes around the core; sometimes no zero byte.
    QByteArray b;
    const char edges[] = {' ', '\t', '\r', '\n', '\x01', '\x1f'};
    for (int i = int(rng.bounded(3)); i > 0; --i)
        b += edges[rng.bounded(6)];
    b += core;
    for (int i = int(rng.bounded(3)); i > 0; --i)
        b += edges[rng.bounded(6)];
    std::memset(slot, 0, size_t(width));
    if (rng.bounded(20) == 0) {
        // A foreign card: the slot full to its last byte.
        for (int i = 0; i < width; ++i)
            slot[i] = i < b.size() ? b[i] : char('a' + i % 26);
        return;
    }
    std::memcpy(slot, b.constData(), size_t(qMin<qsizetype>(b.size(), width - 1)));
}

QByteArray randomBytes(QRandomGenerator &rng, int maxLen)
{
    QByteArray b;
    for (int i = int(rng.bounded(maxLen + 1)); i > 0; --i) {
        // Mostly letters of both cases, now and then any byte but zero.
        const quint32 r = rng.bounded(10);
        b += r < 4 ? char('a' + rng.bounded(26)) : r < 7 ? char('A' + rng.bounded(26)) : char(1 + rng.bounded(255));
    }
    return b;
}

std::vector<TScheda> makeCards()
{
    QRandomGenerator rng(20240611);
    const QByteArray prefixes[] = {"",
                                   "Societ\xe0 sportiva calcio dilettanti",
                                   "SOCIET\xc0 SPORTIVA CALCIO ",
                                   "\x80uro club",
                                   "\xe8lite",
                                   "\xc8lite",
                                   "zz"};
    const char *scores[] = {"12,50", "7,00", "100,00", "",      "0,99", "1,00",
                            "12",    "7,00", " 9,00 ", "-3,00", "abc",  "1234567890123456"};
    const char *marks[] = {"No", "S\xec", " No ", "no", "", "N"};
    std::vector<TScheda> cards(400);
    for (TScheda &c : cards) {
        std::memset(&c, 0, sizeof c);
        fillSlot(rng, c.Concorrente, sizeof c.Concorrente, prefixes[rng.bounded(7)] + randomBytes(rng, 12));
        fillSlot(rng, c.Responsabile, sizeof c.Responsabile, randomBytes(rng, 35));
        fillSlot(rng, c.Telefono, sizeof c.Telefono, randomBytes(rng, 12));
        fillSlot(rng, c.Email, sizeof c.Email, randomBytes(rng, 20));
        fillSlot(rng, c.Gare, sizeof c.Gare, randomBytes(rng, 300));
        fillSlot(rng, c.Note, sizeof c.Note, randomBytes(rng, 70));
        const char *score = scores[rng.bounded(12)];
        std::memset(c.Punteggio, 0, sizeof c.Punteggio);
        std::memcpy(c.Punteggio, score, qMin(std::strlen(score), sizeof c.Punteggio));
        const char *mark = marks[rng.bounded(6)];
        std::memset(c.Completato, 0, sizeof c.Completato);
        std::memcpy(c.Completato, mark, qMin(std::strlen(mark), sizeof c.Completato)); // may fill the slot
    }
    return cards;
}

} // namespace

Q_DECLARE_METATYPE(SearchFilters)

class TestListBytes : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path;
    std::vector<TScheda> cards;

private slots:
    void initTestCase()
    {
        path = dir.filePath(QStringLiteral("bytes.vai"));
        cards = makeCards();
        TArchivio a;
        a.OpenArchive(path);
        for (const TScheda &c : cards)
            a.WriteCard(c);
        a.CloseArchive();
    }

    void search_data()
    {
        QTest::addColumn<SearchFilters>("filters");
        QTest::addColumn<int>("minimum"); // the filter must find at least this many cards
        QTest::newRow("no filter") << SearchFilters{} << 400;
        QTest::newRow("one letter, any case") << searchFor("C") << 1;
        QTest::newRow("two filters") << searchFor("societ", "", "", "", "a") << 1;
        QTest::newRow("euro sign is byte 0x80") << searchFor("\u20acuro") << 1;
        QTest::newRow("small accented letter") << searchFor("\u00e8lite") << 1;
        QTest::newRow("accented capital finds only itself") << searchFor("\u00c8LITE") << 1;
        QTest::newRow("not in Windows-1252") << searchFor("\u0100") << 0;
        QTest::newRow("not in Windows-1252 beside letters") << searchFor("", "", "", "", "", "a\u4e00") << 0;
        QTest::newRow("inner blank, all six") << searchFor("a", "b", "c", "d", "e", "f") << 0;
    }
    void search()
    {
        QFETCH(SearchFilters, filters);
        QFETCH(int, minimum);
        QStringList expected;
        for (const TScheda &c : cards)
            if (plainMatch(c, filters))
                expected << plainLine(c);
        QStringList lines;
        QVERIFY(buildSearchLines(path, filters, lines));
        QCOMPARE(lines, expected);
        QVERIFY(lines.size() >= minimum);
    }

    // The line writer, each way it goes (sixteen bytes at a time and one at
    // a time), writes the plain lines: as text, and as folded bytes one a
    // character, A-Z lower-cased.
    void linesWrittenEachWay()
    {
        const auto folded = [](const QString &line) {
            QByteArray f;
            for (QChar c : line)
                f += char(cardbytes::foldedByteOf(text::lowerAZ(QString(c)).at(0).unicode()));
            return f;
        };
        for (const cardbytes::Way way : {cardbytes::Way::Sse2, cardbytes::Way::Plain}) {
            int position = 0;
            for (const TScheda &c : cards) {
                position = 1 + (position * 7 + 3) % 1234567; // one to seven digits
                const cardbytes::LineFields f{cardbytes::trimmed(c.Concorrente), cardbytes::trimmed(c.Responsabile),
                                              cardbytes::trimmed(c.Note), cardbytes::trimmed(c.Punteggio)};
                const CardFields plain = cardToFields(c);
                const std::pair<cardbytes::LineKind, QString> lines[]
                    = {{cardbytes::LineKind::Summary, plainLine(c)},
                       {cardbytes::LineKind::Merit,
                        MeritLine(position, plain.concorrente, plain.responsabile, plain.note, plain.punteggio)}};
                for (const auto &[kind, expected] : lines) {
                    char16_t text[LineRoom::kSize];
                    const char16_t *end = cardbytes::writeLine(text, kind, position, f, way);
                    QCOMPARE(QStringView(text, end - text), QStringView(expected));
                    unsigned char bytes[LineRoom::kSize];
                    const unsigned char *fend = cardbytes::writeFoldedLine(bytes, kind, position, f, way);
                    QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes), int(fend - bytes)), folded(expected));
                }
            }
        }
    }

    void sortedLists()
    {
        QStringList toPlay, alpha;
        for (const TScheda &c : cards) {
            if (markOf(c) == Mark::No)
                toPlay << plainLine(c);
            if (!text::trimmed(SlotToText(c.Punteggio)).isEmpty())
                alpha << plainLine(c);
        }
        std::stable_sort(toPlay.begin(), toPlay.end(), text::listLess);
        std::stable_sort(alpha.begin(), alpha.end(), text::listLess);
        QStringList lines;
        QVERIFY(buildToPlayLines(path, lines));
        QCOMPARE(lines, toPlay);
        QVERIFY(buildAlphabeticalLines(path, lines));
        QCOMPARE(lines, alpha);
        // Sorted off the window's thread while it keeps reporting: the same order.
        int reports = 0;
        SummaryLines reported;
        QVERIFY_THROWS_NO_EXCEPTION(buildAlphabeticalList(path, reported, [&](int, int) { ++reports; }));
        QCOMPARE(reported.count(), int(alpha.size()));
        for (int i = 0; i < reported.count(); ++i)
            QCOMPARE(reported.line(i), alpha.at(i));
    }

    // Cards alike in the first 40 characters of their lines (name and the
    // start of the person in charge) are ordered by the rest of the line:
    // the person in charge, the note as far as it shows, then the score, the
    // shorter first; lines equal but for letter case keep the archive order.
    void tiesPastTheSortKey()
    {
        const QString name = QStringLiteral("Societ\u00e0 Sportiva Calcio Dilettanti");
        const QString resp = QStringLiteral("Presidente");
        const QList<TestCard> tied = {
            {name, resp + " Rossi", "nota", "12,50"},
            {name, resp + " rossi", "nota", "12,50"}, // equal to the first but for case
            {name, resp + " Bianchi", "nota", "12,50"},
            {name, resp, "nota b", "1,00"},
            {name, resp, "nota a", "1,00"},
            {name, resp, QString(58, 'x') + "b", "2,00"}, // differs only past the note's column
            {name, resp, QString(58, 'x') + "a", "3,00"},
            {name, resp, "nota", "12"},
            {name, resp, "nota", "12,5"},
            {name + " B", resp, "", "9,00"}, // differs past the name's column
            {name.toUpper(), resp, "", "8,00"},
            // Runs of ties of their own between cards whose keys differ.
            {"Alfa", "Allenatore Verdi Anna", "", "1,00"},
            {"Beta", "Allenatore Neri Luca", "", "1,00"},
            {"Alfa", "Allenatore Verdi Aldo", "", "1,00"},
            {"Zeta", "", "", "1,00"},
            {"Beta", "Allenatore Neri Lara", "", "1,00"},
            {"Alfa", "Allenatore", "", "1,00"},
        };
        const QString tiedPath = dir.filePath(QStringLiteral("tied.vai"));
        writeTestArchive(tiedPath, tied);
        QStringList expected;
        for (const TestCard &c : tied)
            expected << SummaryLine(makeTestCard(c));
        std::stable_sort(expected.begin(), expected.end(), text::listLess);
        QStringList lines;
        QVERIFY(buildAlphabeticalLines(tiedPath, lines));
        QCOMPARE(lines, expected);
        SummaryLines list;
        QVERIFY_THROWS_NO_EXCEPTION(buildAlphabeticalList(tiedPath, list));
        QCOMPARE(list.count(), int(tied.size()));
        QCOMPARE(allLines(list), expected);
    }

    void meritRanking()
    {
        // The nine-column table of texts, sorted by the key, is the reference,
        // down to the order of equal keys.
        PlainWorkTable plain;
        QVERIFY(fillPlainWorkTable(path, plain));
        MeritTable compact;
        QVERIFY_THROWS_NO_EXCEPTION(compact.fill(path));
        auto sameCells = [&] {
            QCOMPARE(compact.rowCount(), int(plain.rows.size()));
            for (int r = 0; r < compact.rowCount(); ++r)
                for (int col = 0; col < WorkTable::ColumnCount; ++col)
                    QCOMPARE(compact.cell(r, col), plain.rows[size_t(r)][size_t(col)]);
        };
        sameCells();
        sortPlainWorkTable(plain, WorkTable::Ordine);
        compact.sortByColumn(WorkTable::Ordine);
        sameCells();
        {
            // Sorted off the window's thread while it keeps reporting: the
            // same order, down to equal keys, by the key and by a text column.
            MeritTable reported;
            QVERIFY_THROWS_NO_EXCEPTION(reported.fill(path));
            const ReadProgress progress = [](int done, int total) { QCOMPARE(done, total); };
            reported.sortByColumn(WorkTable::Ordine, progress);
            for (int r = 0; r < compact.rowCount(); ++r)
                QCOMPARE(reported.cell(r, WorkTable::Numero), compact.cell(r, WorkTable::Numero));
            PlainWorkTable byName = plain;
            sortPlainWorkTable(byName, WorkTable::column(CardField::Concorrente));
            reported.sortByColumn(WorkTable::column(CardField::Concorrente), progress);
            for (int r = 0; r < reported.rowCount(); ++r)
                QCOMPARE(reported.cell(r, WorkTable::Numero), byName.rows[size_t(r)][size_t(WorkTable::Numero)]);
        }
        QCOMPARE(meritLines(compact), plainMeritLines(plain));
        QStringList lines;
        QVERIFY(buildMeritLines(path, lines));
        QCOMPARE(lines, plainMeritLines(plain));
        // A ranking taken from the table makes the same lines, and keeps
        // them through a later sort, a refill and the end of the table.
        auto table = std::make_unique<MeritTable>();
        QVERIFY_THROWS_NO_EXCEPTION(table->fill(path));
        table->sortByColumn(WorkTable::Ordine);
        const MeritTable::Ranking ranking = table->ranking();
        auto rankingLines = [&] {
            QStringList made;
            for (int i = 0; i < ranking.count(); ++i)
                made << ranking.line(i);
            return made;
        };
        QCOMPARE(rankingLines(), lines);
        table->sortByColumn(WorkTable::column(CardField::Concorrente));
        QVERIFY_THROWS_NO_EXCEPTION(table->fill(path));
        table.reset();
        QCOMPARE(rankingLines(), lines);
        // Any other column sorts as the grid does.
        sortPlainWorkTable(plain, WorkTable::column(CardField::Concorrente));
        compact.sortByColumn(WorkTable::column(CardField::Concorrente));
        sameCells();
    }

    // Keys of digits, commas, signs and blanks only (every score the editor
    // writes): the same order as the plain table's, down to equal keys, with
    // the scores tied in long runs, in runs of a few cards, and all equal
    // with names alike in their first characters.
    void meritRankingPlainKeys_data()
    {
        QTest::addColumn<QString>("scores");
        QTest::newRow("a dozen scores") << "dozen";
        QTest::newRow("two hundred scores") << "many";
        QTest::newRow("one score, names alike") << "one";
    }
    void meritRankingPlainKeys()
    {
        QFETCH(QString, scores);
        const QString plainPath = dir.filePath(QStringLiteral("plain-keys.vai"));
        TArchivio a;
        a.OpenArchive(plainPath);
        int i = 0;
        for (TScheda c : cards) {
            if (scores == QLatin1String("many")) {
                TextToSlot(QStringLiteral("%1,00").arg(i * 37 % 200), c.Punteggio);
            } else if (scores == QLatin1String("one")) {
                TextToSlot(QStringLiteral("5,00"), c.Punteggio);
                if (i % 3 != 0)
                    std::memcpy(c.Concorrente, i % 2 ? "Soci" : "SOCI", 4);
            } else if (std::strncmp(c.Punteggio, "abc", 3) == 0) {
                std::memcpy(c.Punteggio, "5,00", 5);
            }
            ++i;
            a.WriteCard(c);
        }
        a.CloseArchive();
        PlainWorkTable plain;
        QVERIFY(fillPlainWorkTable(plainPath, plain));
        sortPlainWorkTable(plain, WorkTable::Ordine);
        MeritTable compact;
        QVERIFY_THROWS_NO_EXCEPTION(compact.fill(plainPath));
        const MeritTable::Ranking unsorted = compact.ranking(); // shares the rows until they move
        const QString lastCard = compact.cell(compact.rowCount() - 1, WorkTable::column(CardField::Concorrente));
        compact.sortByColumn(WorkTable::Ordine);
        for (int r = 0; r < compact.rowCount(); ++r)
            for (int col = 0; col < WorkTable::ColumnCount; ++col)
                QCOMPARE(compact.cell(r, col), plain.rows[size_t(r)][size_t(col)]);
        QCOMPARE(meritLines(compact), plainMeritLines(plain));
        QCOMPARE(unsorted.count(), int(cards.size()));
        QCOMPARE(unsorted.line(0).mid(7, 30), fitText(lastCard, 30)); // as it was taken
    }

    void traceBack()
    {
        for (int i : {0, 17, 233, 399}) {
            const QString line = plainLine(cards[size_t(i)]);
            int last = 0;
            for (int k = 0; k < int(cards.size()); ++k)
                if (text::trimmed(plainLine(cards[size_t(k)])) == text::trimmed(line))
                    last = k + 1;
            TracedCard t;
            QVERIFY_THROWS_NO_EXCEPTION(
                traceLineToCard(path, QStringLiteral(" \t") + line + QStringLiteral("\r\n"), t));
            QCOMPARE(t.recordNumber, last);
            QCOMPARE(t.fields->gare, SlotToText(cards[size_t(last - 1)].Gare));
        }
    }
};

QTEST_GUILESS_MAIN(TestListBytes)
#include "tst_list_bytes.moc"
