/*
 * Builds a smaller TrueType file in memory from the tables of a loaded font. `fontSubset` first
 * extends the wanted glyphs with the parts of composite ones, then copies their outlines into a
 * new glyf table while noting the offsets for a new loca table, and last writes the table
 * directory and the table data. The caller's `used` vector is left unchanged.
 */
#include "reports/FontSubset.h"

#include <cstring>

namespace reports {

namespace {
void put16(QByteArray &t, int at, quint16 v)
{
    qToBigEndian<quint16>(v, t.data() + at);
}

// Sums big-endian 32-bit words, wrapping on overflow, with the missing bytes of the last word
// taken as zero. The bytes 00 00 00 01 80 give 1 + 0x80000000 = 0x80000001.
quint32 tableChecksum(const QByteArray &t)
{
    quint32 sum = 0;
    const int n = int(t.size());
    for (int i = 0; i < n; i += 4) {
        quint32 v = 0;
        for (int k = 0; k < 4; ++k)
            v = (v << 8) | (i + k < n ? quint8(t[i + k]) : 0);
        sum += v;
    }
    return sum;
}
} // namespace

QByteArray fontSubset(const QRawFont &raw, const std::vector<bool> &used)
{
    // The glyphs printed and the glyphs they are made of.
    const QByteArray head = raw.fontTable("head");
    const QByteArray loca = raw.fontTable("loca");
    const QByteArray glyf = raw.fontTable("glyf");
    const bool longLoca = be16(head, 50) != 0;
    const int glyphs = int(used.size());
    // Short entries hold half the byte offset: 150 stands for byte 300.
    auto location = [&](int g) -> quint32 { return longLoca ? be32(loca, 4 * g) : quint32(be16(loca, 2 * g)) * 2; };
    std::vector<bool> keep = used;
    std::vector<int> pending;
    for (int g = 0; g < glyphs; ++g)
        if (keep[size_t(g)])
            pending.push_back(g);
    while (!pending.empty()) {
        const int g = pending.back();
        pending.pop_back();
        const quint32 start = location(g), end = location(g + 1);
        if (end <= start + 10 || qint16(be16(glyf, int(start))) >= 0)
            continue;
        int at = int(start) + 10; // a composite glyph: its parts
        for (;;) {
            const quint16 flags = be16(glyf, at);
            const quint16 part = be16(glyf, at + 2);
            // Marking before pushing queues a glyph at most once, so shared or circular references
            // still come to an end.
            if (part < glyphs && !keep[part]) {
                keep[part] = true;
                pending.push_back(part);
            }
            // Flags and part number take 4 bytes, the two arguments 4 or 2, and an optional scale
            // 2, 4 or 8. Flags 0x0021 move 8 bytes on, with another part to follow.
            at += 4 + ((flags & 0x0001) ? 4 : 2);
            if (flags & 0x0008)
                at += 2;
            else if (flags & 0x0040)
                at += 4;
            else if (flags & 0x0080)
                at += 8;
            if (!(flags & 0x0020) || at >= int(end))
                break;
        }
    }
    QByteArray newGlyf, newLoca;
    newLoca.reserve(4 * (glyphs + 1));
    // Runs one past the last glyph because loca needs a closing offset. A glyph not kept adds no
    // data, so it starts where the next one does.
    for (int g = 0; g <= glyphs; ++g) {
        char b[4];
        qToBigEndian<quint32>(quint32(newGlyf.size()), b);
        newLoca.append(b, 4);
        if (g == glyphs)
            break;
        if (keep[size_t(g)]) {
            const quint32 start = location(g), end = location(g + 1);
            if (end > start && end <= quint32(glyf.size()))
                newGlyf.append(glyf.constData() + start, end - start);
            while (newGlyf.size() % 4)
                newGlyf.append('\0');
        }
    }
    QByteArray newHead = head;
    if (newHead.size() >= 54) {
        put16(newHead, 50, 1);                 // long offsets
        std::memset(newHead.data() + 8, 0, 4); // checksum adjustment, not kept
    }
    struct Table {
        const char *tag;
        QByteArray data;
    };
    std::vector<Table> tables;
    // A font's directory lists its tags in ascending order, so this list has to stay sorted.
    for (const char *tag : {"glyf", "head", "hhea", "hmtx", "loca", "maxp"}) {
        QByteArray data = std::strcmp(tag, "glyf") == 0 ? newGlyf
                        : std::strcmp(tag, "loca") == 0 ? newLoca
                        : std::strcmp(tag, "head") == 0 ? newHead
                                                        : raw.fontTable(tag);
        if (!data.isEmpty())
            tables.push_back({tag, data});
    }
    QByteArray ttf;
    const int n = int(tables.size());
    // Six tables give power 4 and log2 2, so the search fields become 64, 2 and 32.
    int power = 1, log2 = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log2;
    }
    char word[4];
    auto append16 = [&](quint16 v) {
        qToBigEndian<quint16>(v, word);
        ttf.append(word, 2);
    };
    auto append32 = [&](quint32 v) {
        qToBigEndian<quint32>(v, word);
        ttf.append(word, 4);
    };
    append32(0x00010000);
    append16(quint16(n));
    append16(quint16(power * 16));
    append16(quint16(log2));
    append16(quint16(n * 16 - power * 16));
    // Data starts after the header and directory, at byte 108 for six tables. Rounding sizes up to
    // four below has to match the padding of the data.
    quint32 offset = quint32(12 + 16 * n);
    for (const Table &t : tables) {
        ttf.append(t.tag, 4);
        append32(tableChecksum(t.data));
        append32(offset);
        append32(quint32(t.data.size()));
        offset += quint32((t.data.size() + 3) & ~3);
    }
    for (const Table &t : tables) {
        ttf.append(t.data);
        while (ttf.size() % 4)
            ttf.append('\0');
    }
    return ttf;
}

} // namespace reports
