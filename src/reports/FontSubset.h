#pragma once
// A TrueType font reduced to the glyphs a document prints.
#include <QByteArray>
#include <QRawFont>
#include <QtEndian>
#include <vector>

namespace reports {

// The big-endian fields of a font table; 0 past its end.
inline quint16 be16(const QByteArray &t, int at)
{
    return at + 2 <= t.size() ? qFromBigEndian<quint16>(t.constData() + at) : 0;
}
inline quint32 be32(const QByteArray &t, int at)
{
    return at + 4 <= t.size() ? qFromBigEndian<quint32>(t.constData() + at) : 0;
}

// The font file of `raw` with the outlines of the glyphs marked in `used`
// (one entry a glyph) and of the glyphs they are composed of; every other
// glyph is kept empty, so that the glyph numbers stay those of the font.
// The tables a PDF viewer needs (glyf, head, hhea, hmtx, loca, maxp).
QByteArray fontSubset(const QRawFont &raw, const std::vector<bool> &used);

} // namespace reports
