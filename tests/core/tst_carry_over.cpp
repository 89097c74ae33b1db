// A new tournament made from an earlier one: each card's competitor, person
// in charge, telephone, e-mail and notes copied as stored, the rest reset;
// the new archive written whole beside the folder's files and named only
// when complete, never in place of a file of that name; on any failure the
// folder as it was.
#include "FaultFixtures.h"
#include "core/tournament/CarryOver.h"

#include <QTest>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

using namespace faults;

namespace {
QByteArray bytesOf(const TScheda &c)
{
    return QByteArray(reinterpret_cast<const char *>(&c), sizeof c);
}

CardFields fields(const QString &name, const QString &resp, const QString &tel, const QString &email,
                  const QString &gare, const QString &score, const QString &note)
{
    CardFields f;
    f.concorrente = name;
    f.responsabile = resp;
    f.telefono = tel;
    f.email = email;
    f.gare = gare;
    f.punteggio = score;
    f.note = note;
    return f;
}

// What the new tournament must hold for the earlier card of these fields.
TScheda expectedCard(CardFields f)
{
    f.gare.clear();
    f.punteggio = QStringLiteral("0,00");
    return fieldsToCard(f, false);
}
} // namespace

Q_DECLARE_METATYPE(Fault)

class TestCarryOver : public QObject {
    Q_OBJECT
private slots:
    void fieldsCopiedAndReset();
    void emptyEarlierTournament();
    void countNeverCreates();
    void nameTakenBeforeOrMeanwhile_data();
    void nameTakenBeforeOrMeanwhile();
    void failurePartWayLeavesTheFolder_data();
    void failurePartWayLeavesTheFolder();
    void nameTooLong();
};

void TestCarryOver::fieldsCopiedAndReset()
{
    QTemporaryDir dir;
    const Catalogue cat(dir.path());
    const QList<CardFields> earlier = {
        fields(QStringLiteral("Polisportiva Citt\u00e0"), QStringLiteral("Mario Ros\u00ec"),
               QStringLiteral("0543 123456"), QStringLiteral("mario@example.it"),
               QStringLiteral("Andata vinta\r\nRitorno perso\r\n"), QStringLiteral("12,50"),
               QStringLiteral("Paga a fine mese \u20ac 20")),
        fields(QStringLiteral("  Spazi intorno  "), QString(), QString(), QString(), QString(), QStringLiteral("3"),
               QString()),
        fields(QStringLiteral("Terza"), QStringLiteral("Luca"), QStringLiteral("+39 06"), QString(),
               QString(4000, QLatin1Char('g')), QStringLiteral("-2,00"), QString(500, QLatin1Char('n'))),
    };
    QByteArray earlierBytes;
    QByteArray expected;
    for (qsizetype i = 0; i < earlier.size(); ++i) {
        earlierBytes += bytesOf(fieldsToCard(earlier[i], i != 1));
        expected += bytesOf(expectedCard(earlier[i]));
    }
    // A foreign card: a name of 121 bytes with no zero byte, stray bytes
    // after every terminator; the new card gets the first 120.
    TScheda foreign;
    std::memset(&foreign, 'x', sizeof foreign);
    std::memcpy(foreign.Responsabile, "Anna\0yyy", 8);
    std::memcpy(foreign.Completato, "S\xEC", 3);
    earlierBytes += bytesOf(foreign);
    CardFields foreignFields = fields(QString(120, QLatin1Char('x')), QStringLiteral("Anna"), QString(50, 'x'),
                                      QString(50, 'x'), QString(), QString(), QString(500, 'x'));
    expected += bytesOf(expectedCard(foreignFields));
    earlierBytes += QByteArray(100, 'f'); // a fragment: not a card

    const QString earlierPath = cat.pathForName(QStringLiteral("Coppa 2023"));
    QVERIFY(writeFile(earlierPath, earlierBytes));
    QCOMPARE(carryover::competitorCount(earlierPath), 4);

    QList<int> reports;
    const int copied = carryover::createFromEarlier(cat, QStringLiteral("Coppa 2024"), earlierPath,
                                                    [&](int done, int total) { reports << done << total; });
    QCOMPARE(copied, 4);
    QCOMPARE(reports.mid(reports.size() - 2), (QList<int>{4, 4}));

    const QMap<QString, QByteArray> after = snapshot(dir.path());
    QCOMPARE(after.keys(), (QStringList{QStringLiteral("Coppa 2023.vai"), QStringLiteral("Coppa 2024.vai")}));
    QCOMPARE(after.value(QStringLiteral("Coppa 2023.vai")), earlierBytes);
    QCOMPARE(after.value(QStringLiteral("Coppa 2024.vai")), expected);
    // Read back as the editor reads it.
    TArchivio a;
    a.OpenArchive(cat.pathForName(QStringLiteral("Coppa 2024")));
    const CardFields first = cardToFields(a.ReadCard());
    QCOMPARE(first.concorrente, earlier[0].concorrente);
    QCOMPARE(first.responsabile, earlier[0].responsabile);
    QCOMPARE(first.telefono, earlier[0].telefono);
    QCOMPARE(first.email, earlier[0].email);
    QCOMPARE(first.note, earlier[0].note);
    QCOMPARE(first.gare, QString());
    QCOMPARE(first.punteggio, QStringLiteral("0,00"));
    QCOMPARE(first.mark, Mark::No);
    QCOMPARE(cardToFields(a.ReadCard()).concorrente, QStringLiteral("  Spazi intorno  "));
}

void TestCarryOver::emptyEarlierTournament()
{
    QTemporaryDir dir;
    const Catalogue cat(dir.path());
    QVERIFY(writeFile(cat.pathForName(QStringLiteral("Vuoto")), QByteArray()));
    QCOMPARE(carryover::createFromEarlier(cat, QStringLiteral("Nuovo"), cat.pathForName(QStringLiteral("Vuoto"))), 0);
    QCOMPARE(snapshot(dir.path()).keys(), (QStringList{QStringLiteral("Nuovo.vai"), QStringLiteral("Vuoto.vai")}));
    QCOMPARE(QFileInfo(cat.pathForName(QStringLiteral("Nuovo"))).size(), 0);
}

void TestCarryOver::countNeverCreates()
{
    QTemporaryDir dir;
    const Catalogue cat(dir.path());
    const QString gone = cat.pathForName(QStringLiteral("Sparito"));
    // The earlier tournament is no longer there: its own reason, so that a
    // window can say so.
    const auto reasonOf = [](const std::function<void()> &work) {
        try {
            work();
        } catch (const CoreError &e) {
            return std::make_pair(int(e.reason()), e.italianDetail());
        }
        return std::make_pair(-1, QString());
    };
    const auto missing = std::make_pair(int(CoreError::Reason::Missing),
                                        QStringLiteral("il file o la cartella non esiste"));
    QCOMPARE(reasonOf([&] { carryover::competitorCount(gone); }), missing);
    QCOMPARE(reasonOf([&] { carryover::createFromEarlier(cat, QStringLiteral("Nuovo"), gone); }), missing);
    QVERIFY(snapshot(dir.path()).isEmpty());
}

void TestCarryOver::nameTakenBeforeOrMeanwhile_data()
{
    QTest::addColumn<bool>("meanwhile");
    QTest::newRow("taken before") << false;
    QTest::newRow("taken while the cards are copied") << true;
}

void TestCarryOver::nameTakenBeforeOrMeanwhile()
{
    QFETCH(bool, meanwhile);
    QTemporaryDir dir;
    const Catalogue cat(dir.path());
    const QString earlier = cat.pathForName(QStringLiteral("Coppa 2023"));
    QVERIFY(writeFile(earlier, numberedCards(5000)));
    const QString taken = cat.pathForName(QStringLiteral("Coppa 2024"));
    const QByteArray theirs = numberedCards(2);
    if (!meanwhile)
        QVERIFY(writeFile(taken, theirs));
    bool made = false;
    const auto progress = [&](int, int) {
        // Another workstation creates the tournament while this one copies.
        if (meanwhile && !made)
            made = writeFile(taken, theirs);
    };
    try {
        carryover::createFromEarlier(cat, QStringLiteral("Coppa 2024"), earlier, progress);
        QFAIL("a file of that name was replaced");
    } catch (const CoreError &e) {
        QCOMPARE(e.reason(), CoreError::Reason::Io);
        QCOMPARE(e.detail(), QString::fromLocal8Bit(std::strerror(EEXIST)));
        QCOMPARE(e.italianDetail(), QStringLiteral("esiste gi\u00e0 un file con lo stesso nome"));
    }
    QCOMPARE(made, meanwhile);
    const QMap<QString, QByteArray> after = snapshot(dir.path());
    QCOMPARE(after.keys(), (QStringList{QStringLiteral("Coppa 2023.vai"), QStringLiteral("Coppa 2024.vai")}));
    QCOMPARE(after.value(QStringLiteral("Coppa 2024.vai")), theirs);
    QCOMPARE(after.value(QStringLiteral("Coppa 2023.vai")), numberedCards(5000));
}

void TestCarryOver::failurePartWayLeavesTheFolder_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::newRow("size limit") << Fault::SizeLimit;
    QTest::newRow("full disk") << Fault::FullDisk;
}

void TestCarryOver::failurePartWayLeavesTheFolder()
{
    QFETCH(Fault, fault);
    // 30 cards (176 KB) fit the small disk; their copy does not.
    FaultRow row(fault);
    const QString folder = row.folder();
    const Catalogue cat(folder);
    const QString earlier = cat.pathForName(QStringLiteral("Coppa 2023"));
    QVERIFY(writeFile(earlier, numberedCards(30)));
    const QMap<QString, QByteArray> before = snapshot(folder);
    QVERIFY(row.guard(earlier, 10 * kCardSize + 100));
    try {
        carryover::createFromEarlier(cat, QStringLiteral("Coppa 2024"), earlier);
        QFAIL("the copy went through");
    } catch (const CoreError &e) {
        QCOMPARE(e.reason(), CoreError::Reason::Io);
        QCOMPARE(e.italianDetail(), row.onSmallDisk()
                                        ? QStringLiteral("il disco \u00e8 pieno")
                                        : QStringLiteral("il file supera la dimensione massima consentita"));
    }
    row.release();
    QCOMPARE(snapshot(folder), before);
}

void TestCarryOver::nameTooLong()
{
    QTemporaryDir dir;
    const Catalogue cat(dir.path());
    const QString earlier = cat.pathForName(QStringLiteral("Coppa"));
    QVERIFY(writeFile(earlier, numberedCards(3)));
    try {
        carryover::createFromEarlier(cat, QString(260, QLatin1Char('n')), earlier);
        QFAIL("a name of 264 bytes was created");
    } catch (const CoreError &e) {
        QCOMPARE(e.reason(), CoreError::Reason::NameTooLong);
        QCOMPARE(e.italianDetail(), QStringLiteral("il nome del file \u00e8 troppo lungo"));
    }
    QCOMPARE(snapshot(dir.path()).keys(), QStringList{QStringLiteral("Coppa.vai")});
}

QTEST_GUILESS_MAIN(TestCarryOver)
#include "tst_carry_over.moc"
