// The large blocks of the whole-archive actions: aligned for huge pages,
// asked for them, kept for the next action up to a bound, and the arrays
// made of them hold what is put in them.
#include "core/base/Blocks.h"
#include "core/lists/fast/ByteStore.h"

#include <QFile>
#include <QtTest>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#include <vector>

namespace {
bool aligned(const void *p)
{
    return reinterpret_cast<uintptr_t>(p) % blocks::kHugePage == 0;
}

// The flags the system keeps for the mapping that holds `p` ("hg": huge pages asked for).
QByteArray vmFlagsOf(const void *p)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return QByteArray();
    const uintptr_t at = reinterpret_cast<uintptr_t>(p);
    bool inside = false;
    for (QByteArray line = smaps.readLine(); !line.isEmpty(); line = smaps.readLine()) {
        const int dash = line.indexOf('-');
        const int space = line.indexOf(' ');
        if (dash > 0 && space > dash && !line.startsWith("VmFlags")) {
            bool ok1 = false, ok2 = false;
            const uintptr_t from = line.left(dash).toULongLong(&ok1, 16);
            const uintptr_t to = line.mid(dash + 1, space - dash - 1).toULongLong(&ok2, 16);
            if (ok1 && ok2) {
                inside = from <= at && at < to;
                continue;
            }
        }
        if (inside && line.startsWith("VmFlags:"))
            return line.mid(8).trimmed();
    }
    return QByteArray();
}
} // namespace

class TestBlocks : public QObject {
    Q_OBJECT
private slots:
    void takenBlocksAreAlignedWholeAndAskForHugePages_data();
    void takenBlocksAreAlignedWholeAndAskForHugePages();
    void aGivenBlockServesTheNextAction();
    void keptBytesStayWithinTheirBound();
    void largeArraysAreBlocksAndSmallOnesAreNot_data();
    void largeArraysAreBlocksAndSmallOnesAreNot();
    void byteStoreKeepsFieldsAcrossBlocks();
};

void TestBlocks::takenBlocksAreAlignedWholeAndAskForHugePages_data()
{
    QTest::addColumn<qulonglong>("bytes");
    QTest::newRow("one byte") << qulonglong(1);
    QTest::newRow("one huge page") << qulonglong(blocks::kHugePage);
    QTest::newRow("a little more than two") << qulonglong(2 * blocks::kHugePage + 4096);
}

void TestBlocks::takenBlocksAreAlignedWholeAndAskForHugePages()
{
    QFETCH(qulonglong, bytes);
    blocks::Block b(bytes);
    QVERIFY(aligned(b.data()));
    QCOMPARE(b.size() % blocks::kHugePage, size_t(0));
    QVERIFY(b.size() >= bytes);
    // Every byte of the block can be written and read back.
    std::memset(b.data(), 0x5a, b.size());
    QCOMPARE(b.data()[0], char(0x5a));
    QCOMPARE(b.data()[b.size() - 1], char(0x5a));
#ifdef MADV_HUGEPAGE
    const QByteArray flags = vmFlagsOf(b.data());
    if (flags.isEmpty())
        QSKIP("the system does not show its mappings' flags");
    QVERIFY2(flags.split(' ').contains("hg"), flags.constData());
#endif
}

void TestBlocks::aGivenBlockServesTheNextAction()
{
    // A size no other case uses, so that only this block can be kept for it.
    const size_t bytes = 3 * blocks::kHugePage;
    void *first = nullptr;
    {
        blocks::Block b(bytes);
        first = b.data();
        std::memset(b.data(), 1, b.size());
    }
    const size_t kept = blocks::keptBytes();
    QVERIFY(kept >= bytes);
    blocks::Block again(bytes);
    QCOMPARE(static_cast<void *>(again.data()), first);
    QCOMPARE(blocks::keptBytes(), kept - bytes);
}

void TestBlocks::keptBytesStayWithinTheirBound()
{
    // More blocks given back at once than may be kept: the rest go back to the system.
    const size_t bytes = 8 * blocks::kHugePage;
    {
        std::vector<std::unique_ptr<blocks::Block>> many;
        for (size_t i = 0; i < 2 * blocks::kKept / bytes; ++i)
            many.push_back(std::make_unique<blocks::Block>(bytes));
    }
    QVERIFY(blocks::keptBytes() <= blocks::kKept);
    QVERIFY(blocks::keptBytes() >= blocks::kKept - bytes);
}

void TestBlocks::largeArraysAreBlocksAndSmallOnesAreNot_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("block");
    QTest::newRow("small") << 1000 << false;
    QTest::newRow("just under a megabyte") << int(blocks::kLarge / sizeof(quint64)) - 1 << false;
    QTest::newRow("a megabyte") << int(blocks::kLarge / sizeof(quint64)) << true;
    QTest::newRow("366,152 cards' worth") << 366152 << true;
}

void TestBlocks::largeArraysAreBlocksAndSmallOnesAreNot()
{
    QFETCH(int, count);
    QFETCH(bool, block);
    std::vector<quint64, blocks::Allocator<quint64>> v;
    v.reserve(size_t(count));
    if (block)
        QVERIFY(aligned(v.data()));
    for (int i = 0; i < count; ++i)
        v.push_back(quint64(i) * 7);
    // Growing past the reserve moves what was stored into a new array.
    v.push_back(1);
    for (int i = 0; i < count; i += 997)
        QCOMPARE(v[size_t(i)], quint64(i) * 7);
    QCOMPARE(v.back(), quint64(1));
}

void TestBlocks::byteStoreKeepsFieldsAcrossBlocks()
{
    // Enough records to fill several blocks; each must read back as stored,
    // the ones that open a new block too.
    cardbytes::ByteStore store;
    std::vector<quint32> starts;
    QByteArray name(200, 'x');
    const int records = int(3 * blocks::kHugePage / 260);
    for (int i = 0; i < records; ++i) {
        const QByteArray number = QByteArray::number(i);
        const cardbytes::Span spans[2] = {{name.constData(), int(name.size())},
                                          {number.constData(), int(number.size())}};
        starts.push_back(store.store(spans));
    }
    for (int i = 0; i < records; ++i) {
        const QByteArray number = QByteArray::number(i);
        const auto length = [&](int f) { return f == 0 ? int(name.size()) : int(number.size()); };
        const cardbytes::Span a = store.field(starts[size_t(i)], 0, length);
        const cardbytes::Span b = store.field(starts[size_t(i)], 1, length);
        QCOMPARE(QByteArray(a.p, a.n), name);
        QCOMPARE(QByteArray(b.p, b.n), number);
    }
}

QTEST_GUILESS_MAIN(TestBlocks)
#include "tst_blocks.moc"
