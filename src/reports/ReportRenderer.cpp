#include "reports/ReportRenderer.h"

#include "reports/ReportSurface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <QSaveFile>
#include <QTextLayout>

namespace reports {

namespace {

// Inner gaps of a text box, as every text box of both templates has them.
constexpr double GapX = 2.0;
constexpr double GapY = 1.0;

// The layout of a template: the bands one after the other, a band holding a
// line box flowing its lines across pages. It decides where everything goes
// and hands it to the surface, page by page.
class Flow {
public:
    Flow(const ReportTemplate &t, Surface *surface, const QDate &date, RenderRecord *record,
         const PageProgress &progress, int totalPages)
        : m_t(t), m_s(surface), m_date(date), m_record(record), m_progress(progress), m_total(totalPages)
    {
        m_pageHeight = t.printableSize().height();
    }

    // False when the progress callback stopped it.
    bool run()
    {
        for (const ReportObject &o : m_t.pageObjects)
            paintObject(o, QPointF(0, 0));
        double y = 0;
        for (const Band &b : m_t.bands) {
            const ReportObject *box = nullptr;
            for (const ReportObject &o : b.objects)
                if (o.lineBox)
                    box = &o;
            if (box)
                y = flowLineBand(b, *box, y);
            else {
                if (y > 0 && y + b.height > m_pageHeight + 0.005)
                    y = newPage();
                for (const ReportObject &o : b.objects)
                    paintObject(o, QPointF(0, y));
                y += b.height;
            }
            if (m_stopped)
                return false;
        }
        if (m_progress && !m_progress(m_page + 1, m_total))
            return false;
        return true;
    }
    int pages() const { return m_page + 1; }

private:
    double newPage()
    {
        if (m_progress && !m_stopped && !m_progress(m_page + 1, m_total))
            m_stopped = true;
        if (m_stopped)
            return 0;
        if (m_s)
            m_s->newPage();
        ++m_page;
        return 0;
    }

    void place(const ReportObject &o, const QRectF &rect, const QString &text)
    {
        if (!m_record)
            return;
        PlacedItem it;
        it.page = m_page;
        it.object = o.name;
        it.kind = o.kind;
        it.rect = rect;
        it.text = text;
        if (o.kind == ObjectKind::Text)
            it.font = objectFont(o);
        it.color = o.color;
        m_record->items.append(it);
    }

    void paintObject(const ReportObject &o, QPointF origin)
    {
        if (m_stopped)
            return;
        const QRectF r = o.rect.translated(origin);
        switch (o.kind) {
        case ObjectKind::Rectangle:
            if (m_s)
                m_s->fillRect(r, o.color);
            place(o, r, QString());
            break;
        case ObjectKind::HorizontalLine:
        case ObjectKind::VerticalLine: {
            const QPointF a = r.topLeft();
            const QPointF b = o.kind == ObjectKind::HorizontalLine ? QPointF(r.right(), r.top())
                                                                   : QPointF(r.left(), r.bottom());
            if (m_s)
                m_s->line(a, b, o.color);
            place(o, r, QString());
            break;
        }
        case ObjectKind::Text:
            if (o.background.isValid() && m_s)
                m_s->fillRect(r, o.background);
            if (o.wordWrap) {
                if (m_s) {
                    for (const Surface::WrappedLine &l : m_s->wrapped(o, r, r.adjusted(GapX, GapY, -GapX, -GapY)))
                        place(o, l.slot, l.text);
                }
            } else {
                const QString text = o.expandFields ? expandFields(o.text, m_date) : o.text;
                if (m_s)
                    m_s->text(o, r, r.adjusted(GapX, GapY, -GapX, -GapY), text);
                place(o, r, text);
            }
            break;
        }
    }

    // A band holding a line box: the lines flow down the page and on to the
    // next pages, each page break falling between two lines. Each line is
    // made when it is printed, in one room used again for the next.
    double flowLineBand(const Band &b, const ReportObject &box, double y)
    {
        if (y > 0 && y + box.rect.top() > m_pageHeight)
            y = newPage();
        for (const ReportObject &o : b.objects)
            if (&o != &box)
                paintObject(o, QPointF(0, y));
        double top = y + box.rect.top();
        const LineSource *lines = box.lines.get();
        const int n = lines ? lines->count() : 0;
        if (m_s && n > 0)
            m_s->beginLines(box);
        LineRoom room;
        for (int i = 0; i < n && !m_stopped; ++i) {
            if (top > 0 && top + box.lineHeight > m_pageHeight + 0.005) {
                top = newPage();
                if (m_stopped)
                    break;
                if (m_s)
                    m_s->beginLines(box);
            }
            const QRectF slot(box.rect.left(), top, box.rect.width(), box.lineHeight);
            if (m_s || m_record) {
                const QStringView line = lines->view(i, room);
                if (m_s)
                    m_s->bodyLine(slot.adjusted(GapX, 0, -GapX, 0), slot, line);
                if (m_record)
                    place(box, slot, line.toString());
            }
            top += box.lineHeight;
        }
        // What the band holds below its box (its padding) follows the last line.
        const double below = b.height - box.rect.top() - box.rect.height();
        return qMin(top + qMax(0.0, below), m_pageHeight);
    }

    const ReportTemplate &m_t;
    Surface *m_s; // none when only counting pages
    QDate m_date;
    RenderRecord *m_record;
    PageProgress m_progress; // a copy: callers may pass a temporary
    int m_total;
    double m_pageHeight = 0;
    int m_page = 0;
    bool m_stopped = false;
};

// A paged paint device through QPainter. Text goes to the page as glyph runs:
// each character is looked up once in the font's own glyph table, and a line
// is its glyphs at the font's advances, with no shaping.
class PainterSurface : public Surface {
public:
    PainterSurface(const ReportTemplate &t, QPagedPaintDevice *device) : m_device(device)
    {
        m_sx = device->logicalDpiX() / 96.0;
        m_sy = device->logicalDpiY() / 96.0;
        // The painter's origin is the device's printable corner; the
        // templates count from their own margins. Should the device have
        // kept other margins (a printer with a wider unprintable border),
        // shift so that everything still lands where the template says.
        const QPointF wanted = t.pageLayout.paintRect(QPageLayout::Millimeter).topLeft();
        const QPointF actual = device->pageLayout().paintRect(QPageLayout::Millimeter).topLeft();
        m_offset = (wanted - actual) * UnitsPerMm;
    }

    bool begin()
    {
        if (!m_p.begin(m_device))
            return false;
        m_p.setRenderHint(QPainter::Antialiasing);
        m_p.setRenderHint(QPainter::TextAntialiasing);
        return true;
    }
    void end() { m_p.end(); }

    void newPage() override
    {
        m_device->newPage();
        m_lineFont = nullptr; // the painter's state is the page's
    }

    void fillRect(const QRectF &r, const QColor &c) override { m_p.fillRect(dev(r), c); }

    void line(QPointF a, QPointF b, const QColor &c) override
    {
        QPen pen(c);
        pen.setWidthF(1.0 * m_sx);
        pen.setCapStyle(Qt::FlatCap);
        m_p.setPen(pen);
        m_p.drawLine(dev(a), dev(b));
    }

    void text(const ReportObject &o, const QRectF &box, const QRectF &inner, const QString &t) override
    {
        m_p.save();
        m_p.setClipRect(dev(box));
        m_p.setPen(o.color);
        Glyphs &g = glyphsFor(o);
        const QRectF r = dev(inner);
        const int n = g.fill(QStringView(t));
        const double width = g.width(n);
        double x = r.left();
        if (o.align & Qt::AlignRight)
            x = r.right() - width;
        else if (o.align & Qt::AlignHCenter)
            x = r.left() + (r.width() - width) / 2;
        g.draw(m_p, QPointF(x, g.baseline(r)), n);
        m_p.restore();
        m_lineFont = nullptr;
    }

    QList<WrappedLine> wrapped(const ReportObject &o, const QRectF &box, const QRectF &inner) override
    {
        QList<WrappedLine> placed;
        const QFont font = objectFont(o);
        const QRectF innerDev = dev(inner);
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setUseDesignMetrics(true);

        QString all = o.text;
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
                if (y + line.height() > innerDev.height() + 0.01) {
                    full = true;
                    break;
                }
                line.setPosition(QPointF(0, y));
                y += line.height();
                lines.append(line);
            }
            layout.endLayout();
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

    void beginLines(const ReportObject &box) override
    {
        m_lineFont = &glyphsFor(box);
        m_p.setPen(box.color);
    }

    void bodyLine(const QRectF &inner, const QRectF &slot, QStringView line) override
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

private:
    // The glyphs of one font on this device: each character's glyph and
    // advance, looked up once; a line's glyphs and positions are written into
    // arrays that serve every line.
    struct Glyphs {
        QRawFont raw;
        double ascent = 0, height = 0;
        QHash<char16_t, std::pair<quint32, double>> table;
        QList<quint32> ids;
        QList<QPointF> positions;
        double end = 0; // the advance after the last glyph filled

        int fill(QStringView text)
        {
            const int n = int(text.size());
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
        double width(int) const { return end; }
        // The baseline of a single line centred in `r`, as a text box sets it.
        double baseline(const QRectF &r) const { return r.top() + (r.height() - height) / 2 + ascent; }
        void draw(QPainter &p, QPointF origin, int n) const
        {
            if (n == 0)
                return;
            QGlyphRun run;
            run.setRawFont(raw);
            run.setRawData(ids.constData(), positions.constData(), n);
            p.drawGlyphRun(origin, run);
        }
    };

    Glyphs &glyphsFor(const ReportObject &o)
    {
        const QString key = o.fontFamily + QLatin1Char('/') + QString::number(o.fontSize) + (o.bold ? u'b' : u'n');
        auto it = m_glyphs.find(key);
        if (it == m_glyphs.end()) {
            const QFont font(objectFont(o), m_device);
            Glyphs g;
            g.raw = QRawFont::fromFont(font);
            const QFontMetricsF fm(font, m_device);
            g.ascent = fm.ascent();
            g.height = fm.ascent() + fm.descent();
            it = m_glyphs.insert(key, g);
        }
        return *it;
    }

    QRectF dev(const QRectF &u) const
    {
        return QRectF((u.x() + m_offset.x()) * m_sx, (u.y() + m_offset.y()) * m_sy, u.width() * m_sx,
                      u.height() * m_sy);
    }
    QPointF dev(const QPointF &u) const
    {
        return QPointF((u.x() + m_offset.x()) * m_sx, (u.y() + m_offset.y()) * m_sy);
    }

    QPagedPaintDevice *m_device;
    QPainter m_p;
    double m_sx = 1, m_sy = 1;
    QPointF m_offset;
    QHash<QString, Glyphs> m_glyphs;
    Glyphs *m_lineFont = nullptr;
};

bool hasWrappedText(const ReportTemplate &t)
{
    for (const ReportObject &o : t.pageObjects)
        if (o.wordWrap)
            return true;
    for (const Band &b : t.bands)
        for (const ReportObject &o : b.objects)
            if (o.wordWrap)
                return true;
    return false;
}

} // namespace

QList<PlacedItem> RenderRecord::itemsOf(const QString &objectName) const
{
    QList<PlacedItem> r;
    for (const PlacedItem &i : items)
        if (i.object == objectName)
            r.append(i);
    return r;
}

QFont objectFont(const ReportObject &o)
{
    QFont f(o.fontFamily);
    f.setPointSizeF(o.fontSize);
    f.setBold(o.bold);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

QString expandFields(const QString &text, const QDate &date)
{
    QString r = text;
    r.replace(QStringLiteral("[DATE]"), date.toString(QStringLiteral("dd/MM/yyyy")));
    return r;
}

int countPages(const ReportTemplate &t)
{
    Flow flow(t, nullptr, QDate(), nullptr, PageProgress(), 0);
    flow.run();
    return flow.pages();
}

RenderResult renderReport(const ReportTemplate &t, QPagedPaintDevice *device, const QDate &printDate,
                          RenderRecord *record, const PageProgress &progress)
{
    RenderResult out;
    if (!device)
        return out;
    device->setPageLayout(t.pageLayout);
    auto *printer = dynamic_cast<QPrinter *>(device);
    if (auto *pdf = dynamic_cast<QPdfWriter *>(device)) {
        pdf->setTitle(t.name);
        pdf->setCreator(QStringLiteral("Brivela"));
    } else if (printer) {
        if (!printer->isValid())
            return out;
        if (printer->docName().isEmpty())
            printer->setDocName(t.name);
    }
    const int total = progress ? countPages(t) : 0;
    PainterSurface surface(t, device);
    if (!surface.begin())
        return out;
    Flow flow(t, &surface, printDate, record, progress, total);
    const bool finished = flow.run();
    out.pageCount = flow.pages();
    if (!finished) {
        out.cancelled = true;
        if (printer)
            printer->abort();
    }
    surface.end();
    out.ok = finished;
    return out;
}

RenderResult writePdf(const ReportTemplate &t, const QString &path, const QDate &printDate,
                      const PageProgress &progress, RenderRecord *record)
{
    // Written beside the file it replaces and renamed over it when complete.
    QSaveFile file(path);
    RenderResult out;
    if (!file.open(QIODevice::WriteOnly))
        return out;
    if (!hasWrappedText(t)) {
        const int total = progress ? countPages(t) : 0;
        PdfSurface surface(t, &file);
        Flow flow(t, &surface, printDate, record, progress, total);
        const bool finished = flow.run();
        out.pageCount = flow.pages();
        out.cancelled = !finished;
        out.ok = finished && surface.finish();
    } else {
        QPdfWriter writer(&file);
        out = renderReport(t, &writer, printDate, record, progress);
    }
    if (!out.ok) {
        file.cancelWriting();
        return out;
    }
    out.ok = file.commit();
    return out;
}

} // namespace reports
