/*
 * Draws a report on a paged Qt device, with `dev` turning template units of 1/96 inch into device
 * pixels. Single texts and list lines are drawn as glyph runs from arrays kept for each font,
 * while wrapped text goes through QTextLayout. `begin` has to succeed before anything is drawn.
 * `bodyLine` relies on the font chosen by `beginLines`, which has to be called again after `text`,
 * `wrapped` or `newPage`, since these clear it.
 */
#include "reports/PainterSurface.h"

#include "reports/ReportRenderer.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QTextLayout>

namespace reports {

PainterSurface::PainterSurface(const ReportTemplate &t, QPagedPaintDevice *device) : m_device(device)
{
    // At 1200 dpi this is 12.5 device pixels a unit.
    m_sx = device->logicalDpiX() / 96.0;
    m_sy = device->logicalDpiY() / 96.0;
    // The painter's origin is the device's printable corner; the
    // templates count from their own margins. Should the device have
    // kept other margins (a printer with a wider unprintable border),
    // shift so that everything still lands where the template says.
    const QPointF wanted = t.pageLayout.paintRect(QPageLayout::Millimeter).topLeft();
    // With 10 mm wanted and 12 mm actual, the offset is -2 mm, which moves everything back to the
    // left.
    const QPointF actual = device->pageLayout().paintRect(QPageLayout::Millimeter).topLeft();
    m_offset = (wanted - actual) * UnitsPerMm;
}

bool PainterSurface::begin()
{
    if (!m_p.begin(m_device))
        return false;
    m_p.setRenderHint(QPainter::Antialiasing);
    m_p.setRenderHint(QPainter::TextAntialiasing);
    return true;
}

void PainterSurface::end()
{
    m_p.end();
}

void PainterSurface::newPage()
{
    m_device->newPage();
    m_lineFont = nullptr; // the painter's state is the page's
}

void PainterSurface::fillRect(const QRectF &r, const QColor &c)
{
    m_p.fillRect(dev(r), c);
}

void PainterSurface::line(QPointF a, QPointF b, const QColor &c)
{
    // One template unit wide; the flat cap ends the rule exactly at its end points instead of half
    // a width beyond.
    QPen pen(c);
    pen.setWidthF(1.0 * m_sx);
    pen.setCapStyle(Qt::FlatCap);
    m_p.setPen(pen);
    m_p.drawLine(dev(a), dev(b));
}

void PainterSurface::text(const ReportObject &o, const QRectF &box, const QRectF &inner, const QString &t)
{
    m_p.save();
    m_p.setClipRect(dev(box));
    m_p.setPen(o.color);
    Glyphs &g = glyphsFor(o);
    const QRectF r = dev(inner);
    // Filling comes before placing, as right and centred text need the width. In a box from 100 to
    // 600, a text 120 wide starts at 480 or at 290.
    const int n = g.fill(QStringView(t));
    const double width = g.width(n);
    double x = r.left();
    if (o.align & Qt::AlignRight)
        x = r.right() - width;
    else if (o.align & Qt::AlignHCenter)
        x = r.left() + (r.width() - width) / 2;
    g.draw(m_p, QPointF(x, g.baseline(r)), n);
    m_p.restore();
    // `glyphsFor` may have inserted a font, which can move the hash's entries, so a pointer from
    // an earlier `beginLines` is no longer usable.
    m_lineFont = nullptr;
}

// Lays out one paragraph at a time, with `y` running on through all of them, and stops at the
// first line that would pass the bottom of the box. Returns the lines drawn, with their places in
// template units.
QList<Surface::WrappedLine> PainterSurface::wrapped(const ReportObject &o, const QRectF &box, const QRectF &inner)
{
    QList<WrappedLine> placed;
    const QFont font = objectFont(o);
    const QRectF innerDev = dev(inner);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);

    QString all = o.text;
    // Pairs go first; otherwise "\r\n" would become two breaks and leave an empty line.
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    m_p.save();
    m_p.setClipRect(dev(box));
    m_p.setPen(o.color);
    double y = 0; // device pixels below the inner top
    bool full = false;
    for (const QString &paragraph : all.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font, m_device);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QList<QTextLine> lines;
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(innerDev.width());
            // The small tolerance keeps rounding from dropping a last line that fits exactly.
            if (y + line.height() > innerDev.height() + 0.01) {
                full = true;
                break;
            }
            line.setPosition(QPointF(0, y));
            y += line.height();
            lines.append(line);
        }
        layout.endLayout();
        // Lines are drawn only after `endLayout`, when the layout is complete, and while `layout`
        // still exists, because a QTextLine refers to it.
        for (const QTextLine &line : lines) {
            line.draw(&m_p, innerDev.topLeft());
            const QRectF slot(inner.left(), inner.top() + line.y() / m_sy, inner.width(), line.height() / m_sy);
            placed.append({slot, paragraph.mid(line.textStart(), line.textLength())});
        }
        if (full)
            break;
    }
    m_p.restore();
    m_lineFont = nullptr;
    return placed;
}

void PainterSurface::beginLines(const ReportObject &box)
{
    // Points into `m_glyphs`, so it holds only until another font is inserted there.
    m_lineFont = &glyphsFor(box);
    m_p.setPen(box.color);
}

void PainterSurface::bodyLine(const QRectF &inner, const QRectF &slot, QStringView line)
{
    Glyphs &g = *m_lineFont;
    const QRectF r = dev(inner);
    const int n = g.fill(line);
    // Lines wider than the box are cut at its edge; the lists' lines all
    // fit, and go to the page without a clip of their own.
    const bool clip = g.width(n) > r.width();
    if (clip) {
        m_p.save();
        m_p.setClipRect(dev(slot));
    }
    g.draw(m_p, QPointF(r.left(), g.baseline(r)), n);
    if (clip)
        m_p.restore();
}

// Writes the glyphs and their running x positions from 0 into the arrays, leaving the total
// advance in `end`. Advances of 50, 60 and 40 give positions 0, 50 and 110 and an end of 150.
// `width` and `draw` refer to the last text filled.
int PainterSurface::Glyphs::fill(QStringView text)
{
    const int n = int(text.size());
    // The arrays only grow, so entries past `n` may belong to an earlier, longer line.
    if (ids.size() < n) {
        ids.resize(n);
        positions.resize(n);
    }
    double x = 0;
    for (int i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        auto it = table.constFind(c);
        if (it == table.constEnd()) {
            quint32 id = 0;
            int count = 1;
            const QChar ch(c);
            raw.glyphIndexesForChars(&ch, 1, &id, &count);
            QPointF advance;
            raw.advancesForGlyphIndexes(&id, &advance, 1, QRawFont::UseDesignMetrics);
            it = table.insert(c, {id, advance.x()});
        }
        ids[i] = it->first;
        positions[i] = QPointF(x, 0);
        x += it->second;
    }
    end = x;
    return n;
}

void PainterSurface::Glyphs::draw(QPainter &p, QPointF origin, int n) const
{
    if (n == 0)
        return;
    QGlyphRun run;
    run.setRawFont(raw);
    // The run refers to these arrays without copying them, so they must stay unchanged until it is
    // drawn.
    run.setRawData(ids.constData(), positions.constData(), n);
    p.drawGlyphRun(origin, run);
}

PainterSurface::Glyphs &PainterSurface::glyphsFor(const ReportObject &o)
{
    // Size is part of the key because advances and metrics depend on it: a bold 9 point font ends
    // in "/9b".
    const QString key = o.fontFamily + QLatin1Char('/') + QString::number(o.fontSize) + (o.bold ? u'b' : u'n');
    auto it = m_glyphs.find(key);
    if (it == m_glyphs.end()) {
        const QFont font(objectFont(o), m_device);
        Glyphs g;
        g.raw = QRawFont::fromFont(font);
        const QFontMetricsF fm(font, m_device);
        g.ascent = fm.ascent();
        // Leading is left out, so `baseline` centres just the ascent and descent.
        g.height = fm.ascent() + fm.descent();
        it = m_glyphs.insert(key, g);
    }
    return *it;
}

QRectF PainterSurface::dev(const QRectF &u) const
{
    return QRectF((u.x() + m_offset.x()) * m_sx, (u.y() + m_offset.y()) * m_sy, u.width() * m_sx, u.height() * m_sy);
}

QPointF PainterSurface::dev(const QPointF &u) const
{
    return QPointF((u.x() + m_offset.x()) * m_sx, (u.y() + m_offset.y()) * m_sy);
}

} // namespace reports
