// The search while another workstation writes to the archive: from another
// thread it writes over cards, appends and takes them away, and cuts the
// archive short and writes it back, again and again, while searches with one
// and with two filters run. The cards listed are those the archive held when
// the search began, each as it stood at one moment, in archive order, none
// missed and none made up; a search that meets the cut fails, and nothing
// crashes.
#include "CardFixtures.h"
#include "ListFixtures.h"
#include "ReferenceLines.h"
#include "core/lists/Lists.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {
constexpr int kCards = 3000;

// Card n (from 1) in its first form, "a", and as another workstation
// writes it over: "b", still found, or a name the search does not find.
TScheda versionOf(int n, char version)
{
    const QString name = version == 'x' ? QStringLiteral("Altro %1").arg(n, 4, 10, QLatin1Char('0'))
                                        : QStringLiteral("Squadra %1 %2").arg(n, 4, 10, QLatin1Char('0')).arg(version);
    return makeTestCard(TestCard(name, QStringLiteral("R"), QStringLiteral("nota %1").arg(n), QStringLiteral("1,00"),
                                 QStringLiteral("No"), {}, {}, QStringLiteral("girone")));
}
// A card appended by the other workstation.
TScheda appended()
{
    return makeTestCard(TestCard(QStringLiteral("Squadra nuova"), {}, {}, QStringLiteral("1,00"), QStringLiteral("No"),
                                 {}, {}, QStringLiteral("girone")));
}

QByteArray firstForms(int from, int to)
{
    QByteArray b;
    for (int n = from; n <= to; ++n)
        b += cardBytes(versionOf(n, 'a'));
    return b;
}

} // namespace

class TestSearchWhileWritten : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path;

private slots:
    void init()
    {
        path = dir.filePath(QStringLiteral("scritto.vai"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(firstForms(1, kCards)), qint64(kCards) * kCardSize);
    }

    // Another workstation writes over cards, appends and takes them away,
    // and cuts the archive short and writes it back, again and again, while
    // searches with one and with two filters run here. No search crashes;
    // each lists cards in archive order, each in one of the forms its place
    // has held, and, when it does not fail, every card it was sure to find.
    void searchesWhileAnotherWorkstationWrites()
    {
        std::atomic<bool> stop{false};
        std::atomic<int> rounds{0};
        std::thread other([&] {
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
            QRandomGenerator rng(27);
            while (!stop.load()) {
                const quint32 what = rng.bounded(3);
                if (what == 0) {
                    // An odd card written over; even cards keep their first form.
                    const int n = 1 + 2 * int(rng.bounded(kCards / 2));
                    const char v = "abx"[rng.bounded(3)];
                    const QByteArray b = cardBytes(versionOf(n, v));
                    (void)!::pwrite(fd, b.constData(), size_t(b.size()), qint64(n - 1) * kCardSize);
                } else if (what == 1) {
                    const QByteArray b = cardBytes(appended()).repeated(5);
                    (void)!::pwrite(fd, b.constData(), size_t(b.size()), qint64(kCards) * kCardSize);
                    (void)!::ftruncate(fd, qint64(kCards) * kCardSize);
                } else {
                    const int keep = int(rng.bounded(kCards));
                    (void)!::ftruncate(fd, qint64(keep) * kCardSize + (rng.bounded(2) ? kCardSize / 3 : 0));
                    const QByteArray b = firstForms(keep + 1, kCards);
                    (void)!::pwrite(fd, b.constData(), size_t(b.size()), qint64(keep) * kCardSize);
                }
                rounds.fetch_add(1);
            }
            ::close(fd);
        });
        // Stopped and waited for however the test ends.
        const std::unique_ptr<void, std::function<void(void *)>> joined(&stop, [&](void *) {
            stop = true;
            other.join();
        });
        int completed = 0, failedSearches = 0;
        for (int s = 0; s < 60 || rounds.load() < 100; ++s) {
            const SearchFilters filters = s % 2
                                            ? searchFor(QStringLiteral("squadra"))
                                            : searchFor(QStringLiteral("squadra"), {}, {}, {}, QStringLiteral("gir"));
            QStringList lines;
            int total = -1; // the cards the archive held at the start, known from 2048 on
            const bool ok = buildSearchLines(path, filters, lines, [&](int, int n) { total = n; });
            ok ? ++completed : ++failedSearches;
            int last = 0;
            for (const QString &line : lines) {
                const int n = line.startsWith(QLatin1String("Squadra nuova")) ? kCards + 1 : line.mid(8, 4).toInt();
                if (n <= kCards) {
                    const bool asA = line == SummaryLine(versionOf(n, 'a'));
                    const bool asB = n % 2 == 1 && line == SummaryLine(versionOf(n, 'b'));
                    if (!asA && !asB)
                        QFAIL(qPrintable(QStringLiteral("made up: %1").arg(line)));
                }
                // In archive order; no card with an even number left out.
                QVERIFY2(n > last, qPrintable(line));
                for (int missed = last + 1; missed < std::min(n, kCards + 1); ++missed)
                    QVERIFY2(missed % 2 == 1, qPrintable(QStringLiteral("card %1 missed").arg(missed)));
                last = std::min(n, kCards);
            }
            if (total >= 0) {
                // Nothing past the cards the archive held at the start; with
                // no failure, every even card up to its last one.
                QVERIFY2(last <= std::min(total, kCards)
                             && (lines.isEmpty() || !lines.last().startsWith(QLatin1String("Squadra nuova"))
                                 || total > kCards),
                         qPrintable(QStringLiteral("%1 of %2").arg(last).arg(total)));
                if (ok)
                    QVERIFY(last >= std::min(total, kCards) - 1);
            }
        }
        qInfo("%d searches ended, %d of them failed on a cut archive, %d changes", completed, failedSearches,
              rounds.load());
        QVERIFY(completed > 0);
    }
};

QTEST_GUILESS_MAIN(TestSearchWhileWritten)
#include "tst_search_while_written.moc"
