// The PDF file of a report written directly: what the paint engine would
// draw, at the places it would draw it, with each line of text written as
// one string of glyph numbers instead of one positioned glyph at a time.
#include "reports/PdfSurface.h"

#include "reports/FontSubset.h"
#include "reports/PdfSyntax.h"
#include "reports/ReportRenderer.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <zlib.h>

namespace reports {

using namespace pdf;

namespace {
// The resolution the page is laid out at, as the PDF writer's own (1200 dpi):
// the same font sizes in pixels, so the same metrics, as when painting.
constexpr int kResolution = 1200;
// Text streams compress well even at the fastest level.
constexpr int kCompression = 1;
} // namespace

// An embedded font: the glyph of each character looked up once, the glyphs
// printed, and the objects it is written as when the document ends.
struct PdfSurface::Font {
    // The size is not part of the key, so all sizes of a family and weight share one embedded
    // file.
    QString key;      // family and weight asked for
    int resource = 0; // /F<n>
    // Object numbers, reserved by `fontFor` when the font is first needed and filled in by
    // `writeFont`.
    int type0 = 0, cidFont = 0, descriptor = 0, file = 0, toUnicode = 0;
    QRawFont raw;
    QByteArray baseName;
    // The size last asked for, as the paint engine sizes it: in whole device
    // pixels, with the metrics of that size.
    double points = -1;
    double pixels = 0;
    double ascent = 0, height = 0; // device pixels
    struct Size {
        double points, pixels, ascent, height;
    };
    // The sizes measured so far, so that returning to one needs no new measuring.
    std::vector<Size> sizes;
    int unitsPerEm = 1000;
    std::vector<quint16> advances; // font units, by glyph
    qint32 low[256];               // glyph of the characters below 256, -1 when not looked up
    QHash<char16_t, quint32> high;
    std::vector<char16_t> unicodeOf; // the character printed with each glyph, 0 for none
    std::vector<bool> used;

    // Asks the font once for a character, then answers from `low` or `high`. It also marks the
    // glyph as used, so merely measuring a text already puts its glyphs into the embedded font.
    quint32 glyph(char16_t c)
    {
        if (c < 256 && low[c] >= 0)
            return quint32(low[c]);
        if (c >= 256) {
            auto it = high.constFind(c);
            if (it != high.constEnd())
                return *it;
        }
        quint32 g = 0;
        int count = 1;
        const QChar ch(c);
        raw.glyphIndexesForChars(&ch, 1, &g, &count);
        // `advances`, `used` and `unicodeOf` are indexed by glyph number, so a number past their
        // end becomes glyph 0, for which `fontFor` always makes room.
        if (g >= advances.size())
            g = 0;
        if (c < 256)
            low[c] = qint32(g);
        else
            high.insert(c, g);
        // The first character to reach a glyph is the one that copied text will show. Glyph 0 is
        // marked as used from the start, so it gets no character and `writeFont` leaves it out of
        // the Unicode map.
        if (!used[g]) {
            used[g] = true;
            unicodeOf[g] = c;
        }
        return g;
    }
    // The advance of a glyph in device pixels.
    double advance(quint32 g) const { return advances[g] * pixels / unitsPerEm; }
    // The size in points the text operator takes.
    double textSize() const { return pixels * 72.0 / kResolution; }
};

// One zlib stream for every page, reset between pages: the same bytes as
// qCompress at the same level (a zlib stream with the default window), with
// its working memory taken once instead of at every page.
struct PdfSurface::Deflater {
    z_stream z{};
    bool ready = false;
    explicit Deflater(int level) { ready = deflateInit(&z, level) == Z_OK; }
    ~Deflater()
    {
        if (ready)
            deflateEnd(&z);
    }
    // A copy would share zlib's internal state, and both destructors would end it.
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;
    // `in` compressed into `out` (resized to fit, its room kept). False on a failure.
    bool pack(const QByteArray &in, QByteArray &out)
    {
        // The reset also sets `total_out` back to zero, which the final resize depends on.
        if (!ready || deflateReset(&z) != Z_OK)
            return false;
        // This is the upper limit for the compressed size, so a single call with Z_FINISH can
        // complete the stream, and any other result than Z_STREAM_END counts as a failure.
        out.resize(qsizetype(deflateBound(&z, uLong(in.size()))));
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
        z.avail_in = uInt(in.size());
        z.next_out = reinterpret_cast<Bytef *>(out.data());
        z.avail_out = uInt(out.size());
        if (deflate(&z, Z_FINISH) != Z_STREAM_END)
            return false;
        out.resize(qsizetype(z.total_out));
        return true;
    }
};

// Takes the page geometry from the template, writes the file header and reserves the first four
// object numbers. Their contents depend on the pages and fonts still to come, so `finish` writes
// them.
PdfSurface::PdfSurface(const ReportTemplate &t, QIODevice *out) : m_out(out), m_title(t.name)
{
    const QRect full = t.pageLayout.fullRectPoints();
    m_pageWidth = full.width();
    m_pageHeight = full.height();
    // The painter's origin, as the PDF writer places it: the printable
    // corner in whole device pixels (none in full-page mode).
    if (t.pageLayout.mode() != QPageLayout::FullPageMode)
        m_origin = t.pageLayout.paintRectPixels(kResolution).topLeft();
    // 12.5 device pixels to a template unit.
    m_scale = kResolution / 96.0;
    m_page.reserve(1 << 16);
    m_deflater = std::make_unique<Deflater>(kCompression);
    // The bytes above 127 in the second line tell other programs that the file is binary.
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    // 1 catalogue, 2 page tree, 3 resources, 4 information: written at the end.
    for (int i = 0; i < 4; ++i)
        newObject();
    m_pagesId = 2;
    m_resourcesId = 3;
}

// Defined here because destroying the owned fonts and deflater needs their complete types.
PdfSurface::~PdfSurface() = default;

// Device pixels to points from the left page edge: with no margin, 1200 pixels are 72 points.
double PdfSurface::px(double x) const
{
    return (x + m_origin.x()) * 72.0 / kResolution;
}

// PDF counts upwards from the bottom edge, so y is turned over: on a page 842 points high with no
// margin, 1200 pixels down is 842 - 72 = 770.
double PdfSurface::py(double y) const
{
    return m_pageHeight - (y + m_origin.y()) * 72.0 / kResolution;
}

// Numbers count from 1, and the offset stays -1 until `beginObject` sets it. A number once taken
// has to be written before `finish` lists the offsets.
int PdfSurface::newObject()
{
    m_offsets.push_back(-1);
    return int(m_offsets.size());
}

void PdfSurface::beginObject(int id)
{
    // Noted before the header line goes out, since the cross-reference table must point at the
    // object's number.
    m_offsets[size_t(id - 1)] = m_written;
    write(QByteArray::number(id) + " 0 obj\n");
}

// All output passes through here, because the object offsets come from `m_written`. After a failed
// or short write nothing more is sent, and `finish` reports it.
void PdfSurface::write(const QByteArray &b)
{
    if (m_failed)
        return;
    if (m_out->write(b) != b.size())
        m_failed = true;
    m_written += b.size();
}

void PdfSurface::write(const char *s)
{
    write(QByteArray(s));
}

// Finds the font by family and weight, then sets it to the size asked for. A new font takes three
// passes: the first creates it, the second measures the size and the third selects it. The
// reference stays valid as more fonts are added, but its current size changes with the next call
// for another size.
PdfSurface::Font &PdfSurface::fontFor(const ReportObject &o)
{
    const QString key = o.fontFamily + (o.bold ? u'b' : u'n');
    Font *found = nullptr;
    for (const auto &f : m_fonts)
        if (f->key == key)
            found = f.get();
    if (found && found->points == o.fontSize)
        return *found;
    // Resolved as the PDF writer resolves it: at its resolution.
    QImage metricsDevice(1, 1, QImage::Format_Mono);
    // An image takes its resolution in dots per metre: 1200 / 0.0254 is about 47244.
    metricsDevice.setDotsPerMeterX(qRound(kResolution / 0.0254));
    metricsDevice.setDotsPerMeterY(qRound(kResolution / 0.0254));
    const QFont font(objectFont(o), &metricsDevice);
    if (found) {
        for (const Font::Size &z : found->sizes)
            if (z.points == o.fontSize) {
                found->points = z.points;
                found->pixels = z.pixels;
                found->ascent = z.ascent;
                found->height = z.height;
                return *found;
            }
        const QFontMetricsF fm(font, &metricsDevice);
        found->sizes.push_back(
            {o.fontSize, QRawFont::fromFont(font).pixelSize(), fm.ascent(), fm.ascent() + fm.descent()});
        return fontFor(o);
    }
    auto f = std::make_unique<Font>();
    f->key = key;
    f->raw = QRawFont::fromFont(font);
    const QByteArray head = f->raw.fontTable("head");
    const QByteArray hhea = f->raw.fontTable("hhea");
    const QByteArray hmtx = f->raw.fontTable("hmtx");
    const QByteArray maxp = f->raw.fontTable("maxp");
    f->unitsPerEm = qMax<int>(1, be16(head, 18));
    const int glyphs = be16(maxp, 4);
    const int metrics = qMax(1, int(be16(hhea, 34)));
    f->advances.resize(size_t(qMax(1, glyphs)));
    // Only the first `metrics` glyphs have an entry of their own, 4 bytes each; the later ones
    // share the last advance. With 3 entries, glyph 7 reads at byte 8.
    for (int g = 0; g < int(f->advances.size()); ++g)
        f->advances[size_t(g)] = be16(hmtx, 4 * qMin(g, metrics - 1));
    std::fill(std::begin(f->low), std::end(f->low), -1);
    f->unicodeOf.assign(f->advances.size(), 0);
    f->used.assign(f->advances.size(), false);
    // Glyph 0 stands in for characters the font lacks, so it is always embedded and given a width.
    f->used[0] = true;
    QByteArray family = f->raw.familyName().toLatin1();
    family.replace(' ', "");
    // A subset's name: six capitals, then the font's own.
    const char tag[] = {'B', 'R', 'V', 'L', 'A', char('A' + m_fonts.size() % 26), 0};
    f->baseName = QByteArray(tag) + '+' + family + (o.bold ? "-Bold" : "-Regular");
    f->resource = int(m_fonts.size()) + 1;
    f->type0 = newObject();
    f->cidFont = newObject();
    f->descriptor = newObject();
    f->file = newObject();
    f->toUnicode = newObject();
    m_fonts.push_back(std::move(f));
    return fontFor(o);
}

// PDF wants the lower left corner, then width and height. Both are differences of page positions,
// so the origin cancels out and the height comes out positive in spite of the turned axis.
void PdfSurface::putRect(const QRectF &r)
{
    const double x0 = px(devX(r.left())), y1 = py(devY(r.bottom()));
    putNumber(m_page, x0);
    putNumber(m_page, y1);
    putNumber(m_page, px(devX(r.right())) - x0);
    putNumber(m_page, py(devY(r.top())) - y1);
}

void PdfSurface::newPage()
{
    // Only closes the page in progress; the next one begins with the first operator added to the
    // emptied buffer. The last page is closed by `finish`.
    endPage();
}

void PdfSurface::fillRect(const QRectF &r, const QColor &c)
{
    // Paths may not be drawn inside a text object, so an open run of lines is ended first. It
    // takes another `beginLines` before the next `bodyLine`.
    if (m_inLines) {
        m_page += "ET\n";
        m_inLines = false;
    }
    m_page += colorOp(c, "rg");
    putRect(r);
    m_page += "re f\n";
    m_lastInk.clear();
}

void PdfSurface::line(QPointF a, QPointF b, const QColor &c)
{
    if (m_inLines) {
        m_page += "ET\n";
        m_inLines = false;
    }
    m_page += colorOp(c, "RG");
    // One template unit in points, 72 / 96, with flat ends.
    putNumber(m_page, 0.75);
    m_page += "w 0 J\n";
    putNumber(m_page, px(devX(a.x())));
    putNumber(m_page, py(devY(a.y())));
    m_page += "m ";
    putNumber(m_page, px(devX(b.x())));
    putNumber(m_page, py(devY(b.y())));
    m_page += "l S\n";
}

// Writes a text object of its own. BT sets the text position back to the page's origin, so the Td
// move is an absolute place.
void PdfSurface::showText(Font &f, double x, double baseline, QStringView text, const QColor &ink)
{
    const QByteArray inkOp = colorOp(ink, "rg");
    m_page += inkOp;
    m_page += "BT\n/F" + QByteArray::number(f.resource) + ' ';
    putNumber(m_page, f.textSize());
    m_page += "Tf ";
    putNumber(m_page, px(x));
    putNumber(m_page, py(baseline));
    m_page += "Td\n";
    m_page += '(';
    for (QChar c : text)
        putGlyph(m_page, f.glyph(c.unicode()));
    m_page += ") Tj\nET\n";
}

void PdfSurface::text(const ReportObject &o, const QRectF &box, const QRectF &inner, const QString &t)
{
    if (m_inLines) {
        m_page += "ET\n";
        m_inLines = false;
    }
    Font &f = fontFor(o);
    // The width is summed before anything is written, because both the alignment and the need for
    // a clip depend on it.
    double width = 0;
    for (QChar c : t)
        width += f.advance(f.glyph(c.unicode()));
    const QRectF r(devX(inner.left()), devY(inner.top()), devX(inner.width()), devY(inner.height()));
    double x = r.left();
    if (o.align & Qt::AlignRight)
        x = r.right() - width;
    else if (o.align & Qt::AlignHCenter)
        x = r.left() + (r.width() - width) / 2;
    const double baseline = r.top() + (r.height() - f.height) / 2 + f.ascent;
    // Text is aligned within `inner` but cut at `box`, so it may run over the padding without a
    // clip. The q and Q around it keep the clip from reaching later content.
    const bool clip = width > devX(box.width());
    if (clip) {
        m_page += "q ";
        putRect(box);
        m_page += "re W n\n";
    }
    showText(f, x, baseline, t, o.color);
    if (clip)
        m_page += "Q\n";
    m_lastInk.clear();
}

QList<Surface::WrappedLine> PdfSurface::wrapped(const ReportObject &, const QRectF &, const QRectF &)
{
    return {}; // not used for the reports written here (see writePdf)
}

// Opens one text object for a run of lines, with colour and font set once. Each `bodyLine` then
// adds just a move and a string, provided no rectangle, rule, text or page end comes between.
void PdfSurface::beginLines(const ReportObject &box)
{
    // Text objects cannot be nested, so one still open is closed here.
    if (m_inLines)
        m_page += "ET\n";
    m_lineFont = &fontFor(box);
    m_page += colorOp(box.color, "rg");
    m_page += "BT\n/F" + QByteArray::number(m_lineFont->resource) + ' ';
    putNumber(m_page, m_lineFont->textSize());
    m_page += "Tf\n";
    m_inLines = true;
    // Td moves count from the start of the previous line, and BT puts that at zero.
    m_lastBaseline = 0;
    m_lastX = 0;
}

void PdfSurface::bodyLine(const QRectF &inner, const QRectF &slot, QStringView line)
{
    Font &f = *m_lineFont;
    const double top = devY(inner.top()), height = devY(inner.height());
    // Positions rounded as written, so that the moves from line to line add
    // up to exactly the places asked for.
    const double x = std::round(px(devX(inner.left())) * 10000.0) / 10000.0;
    // Centres the font's height in the box: top 1000, height 200, font height 150 and ascent 120
    // give a baseline at 1000 + 25 + 120 = 1145 pixels, before the change to points.
    const double y = std::round(py(top + (height - f.height) / 2 + f.ascent) * 10000.0) / 10000.0;
    double width = 0;
    m_glyphBuf.resize(0);
    for (QChar c : line) {
        const quint32 g = f.glyph(c.unicode());
        // Summed in font units and scaled once after the loop. At 150 pixels and 2048 units an em,
        // 4096 units are 300 pixels.
        width += f.advances[g];
        putGlyph(m_glyphBuf, g);
    }
    width *= f.pixels / f.unitsPerEm;
    const bool clip = width > devX(slot.width());
    // A clip needs q and Q, which are not allowed inside a text object. The shared one is
    // therefore closed, the line gets its own with an absolute position, and a new shared one is
    // opened for the lines that follow.
    if (clip) {
        // A line wider than its box is cut at the box's edge.
        m_page += "ET q ";
        putRect(slot);
        m_page += "re W n BT /F" + QByteArray::number(f.resource) + ' ';
        putNumber(m_page, f.textSize());
        m_page += "Tf ";
        putNumber(m_page, x);
        putNumber(m_page, y);
        m_page += "Td (";
        m_page += m_glyphBuf;
        m_page += ") Tj ET Q BT /F" + QByteArray::number(f.resource) + ' ';
        putNumber(m_page, f.textSize());
        m_page += "Tf\n";
        // The new text object starts at zero again, so the next move has to be a full position.
        m_lastX = 0;
        m_lastBaseline = 0;
        return;
    }
    // After a line at 72, 700, one at 72, 688 is written as the move 0, -12.
    putNumber(m_page, x - m_lastX);
    putNumber(m_page, y - m_lastBaseline);
    m_page += "Td(";
    m_page += m_glyphBuf;
    m_page += ")Tj\n";
    m_lastX = x;
    m_lastBaseline = y;
}

// Writes the page as two objects, its compressed content and the page that refers to it. A page
// with nothing on it is written too.
void PdfSurface::endPage()
{
    if (m_inLines) {
        m_page += "ET\n";
        m_inLines = false;
    }
    // Packed before the stream's header is written, because the header states the compressed
    // length.
    if (!m_deflater->pack(m_page, m_packed))
        m_failed = true;
    const int content = newObject();
    beginObject(content);
    write("<< /Length " + QByteArray::number(m_packed.size()) + " /Filter /FlateDecode >>\nstream\n");
    write(m_packed);
    write("\nendstream\nendobj\n");
    const int page = newObject();
    beginObject(page);
    write("<< /Type /Page /Parent " + QByteArray::number(m_pagesId) + " 0 R /MediaBox [0 0 " + number(m_pageWidth) + ' '
          + number(m_pageHeight) + "] /Resources " + QByteArray::number(m_resourcesId) + " 0 R /Contents "
          + QByteArray::number(content) + " 0 R >>\nendobj\n");
    // The order of this list is the order of the pages in the document.
    m_pages.append(page);
    m_page.resize(0); // emptied, its room kept for the next page
}

// Writes the five objects reserved for the font. It has to wait until the last page is complete,
// since any text before that may still mark more glyphs as used.
void PdfSurface::writeFont(Font &f)
{
    const QByteArray ttf = fontSubset(f.raw, f.used);
    const QByteArray head = f.raw.fontTable("head");
    const int glyphs = int(f.advances.size());

    const QByteArray packed = qCompress(ttf, 6);
    // `qCompress` puts a 4-byte length before the zlib stream, which PDF does not expect. The view
    // skips it without copying, so `packed` has to outlive `data`.
    const QByteArray data = QByteArray::fromRawData(packed.constData() + 4, packed.size() - 4);
    beginObject(f.file);
    write("<< /Length " + QByteArray::number(data.size()) + " /Length1 " + QByteArray::number(ttf.size())
          + " /Filter /FlateDecode >>\nstream\n");
    write(data);
    write("\nendstream\nendobj\n");

    const QByteArray hhea = f.raw.fontTable("hhea");
    // PDF gives font measures in thousandths of an em: 1536 units of 2048 become 750.
    auto units = [&](int v) { return number(v * 1000.0 / f.unitsPerEm); };
    beginObject(f.descriptor);
    write("<< /Type /FontDescriptor /FontName /" + f.baseName + " /Flags 4 /FontBBox [" + units(qint16(be16(head, 36)))
          + ' ' + units(qint16(be16(head, 38))) + ' ' + units(qint16(be16(head, 40))) + ' '
          + units(qint16(be16(head, 42))) + "] /ItalicAngle 0 /Ascent " + units(qint16(be16(hhea, 4))) + " /Descent "
          + units(qint16(be16(hhea, 6))) + " /CapHeight " + units(qint16(be16(hhea, 4))) + " /StemV 80 /FontFile2 "
          + QByteArray::number(f.file) + " 0 R >>\nendobj\n");

    // Lists the width of each glyph printed, in the form "36 [750]". Viewers advance by these
    // numbers, so they have to agree with the advances used for placing. The identity map works
    // because the subset keeps the font's glyph numbers.
    QByteArray widths = "[";
    for (int g = 0; g < glyphs; ++g)
        if (f.used[size_t(g)])
            widths += QByteArray::number(g) + " [" + units(f.advances[size_t(g)]) + "] ";
    widths += ']';
    beginObject(f.cidFont);
    write("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + f.baseName
          + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor "
          + QByteArray::number(f.descriptor) + " 0 R /CIDToGIDMap /Identity /W " + widths + " >>\nendobj\n");

    // Maps glyph numbers back to characters, so that text can be searched and copied. Both sides
    // are four hex digits: glyph 36 printed for "A" gives <0024> <0041>.
    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    QList<QByteArray> pairs;
    for (int g = 0; g < glyphs; ++g)
        if (f.used[size_t(g)] && f.unicodeOf[size_t(g)])
            pairs << "<" + QByteArray::number(g, 16).rightJustified(4, '0') + "> <"
                         + QByteArray::number(f.unicodeOf[size_t(g)], 16).rightJustified(4, '0') + ">\n";
    // A bfchar block may hold at most 100 entries, so 250 pairs are written as 100, 100 and 50.
    for (qsizetype i = 0; i < pairs.size(); i += 100) {
        const qsizetype m = qMin<qsizetype>(100, pairs.size() - i);
        cmap += QByteArray::number(m) + " beginbfchar\n";
        for (qsizetype k = 0; k < m; ++k)
            cmap += pairs[i + k];
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    beginObject(f.toUnicode);
    write("<< /Length " + QByteArray::number(cmap.size()) + " >>\nstream\n" + cmap + "endstream\nendobj\n");

    beginObject(f.type0);
    write("<< /Type /Font /Subtype /Type0 /BaseFont /" + f.baseName + " /Encoding /Identity-H /DescendantFonts ["
          + QByteArray::number(f.cidFont) + " 0 R] /ToUnicode " + QByteArray::number(f.toUnicode)
          + " 0 R >>\nendobj\n");
}

// Closes the last page and writes what had to wait: the fonts, the shared resources, the page
// tree, the catalogue and the document information. The cross-reference table comes after them
// all, when each offset is known. To be called once, after all drawing.
bool PdfSurface::finish()
{
    endPage();
    for (const auto &f : m_fonts)
        writeFont(*f);
    // All pages refer to this one object, so a font added late in the document needs no change to
    // pages already written.
    beginObject(m_resourcesId);
    QByteArray fonts;
    for (const auto &f : m_fonts)
        fonts += "/F" + QByteArray::number(f->resource) + ' ' + QByteArray::number(f->type0) + " 0 R ";
    write("<< /ProcSet [/PDF /Text] /Font << " + fonts + ">> >>\nendobj\n");
    beginObject(m_pagesId);
    QByteArray kids;
    for (int p : std::as_const(m_pages))
        kids += QByteArray::number(p) + " 0 R ";
    write("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(m_pages.size()) + " >>\nendobj\n");
    beginObject(1);
    write("<< /Type /Catalog /Pages " + QByteArray::number(m_pagesId) + " 0 R >>\nendobj\n");
    beginObject(4);
    write("<< /Title " + textString(m_title) + " /Creator " + textString(QStringLiteral("Brivela"))
          + " /CreationDate (D:" + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1()
          + "Z) >>\nendobj\n");
    // Taken before the table is written, as readers start from this position.
    const qint64 xref = m_written;
    // The count includes entry 0, the head of the free list. Entries are exactly 20 bytes long,
    // which is why offsets are padded to ten digits and a space precedes the line break: 15
    // becomes "0000000015 00000 n ".
    QByteArray table = "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size()) + 1) + "\n0000000000 65535 f \n";
    for (qint64 off : m_offsets)
        table += QByteArray::number(off).rightJustified(10, '0') + " 00000 n \n";
    write(table);
    write("trailer\n<< /Size " + QByteArray::number(qsizetype(m_offsets.size()) + 1)
          + " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    return !m_failed;
}

} // namespace reports
