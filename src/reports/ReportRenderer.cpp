#include "ReportRenderer.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>

namespace reports {

namespace {

// Inner gaps of a text box, as every text box of both templates has them.
constexpr double GapX = 2.0;
constexpr double GapY = 1.0;

class Painter {
public:
    Painter(const ReportTemplate &t, QPagedPaintDevice *device, const QDate &date, RenderResult &out,
            RenderRecord *record)
        : m_t(t), m_device(device), m_date(date), m_out(out), m_record(record)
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
        m_pageHeight = t.printableSize().height();
    }

    bool begin() { return m_p.begin(m_device); }
    void end() { m_p.end(); }

    void run()
    {
        m_p.setRenderHint(QPainter::Antialiasing);
        m_p.setRenderHint(QPainter::TextAntialiasing);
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
        }
        m_out.pageCount = m_page + 1;
    }

private:
    QRectF dev(const QRectF &u) const
    {
        return QRectF((u.x() + m_offset.x()) * m_sx, (u.y() + m_offset.y()) * m_sy, u.width() * m_sx,
                      u.height() * m_sy);
    }
    QPointF dev(const QPointF &u) const { return QPointF((u.x() + m_offset.x()) * m_sx, (u.y() + m_offset.y()) * m_sy); }

    double newPage()
    {
        m_device->newPage();
        ++m_page;
        return 0;
    }

    // Records what was painted, when a record is kept.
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
        const QRectF r = o.rect.translated(origin);
        switch (o.kind) {
        case ObjectKind::Rectangle:
            m_p.fillRect(dev(r), o.color);
            place(o, r, QString());
            break;
        case ObjectKind::HorizontalLine:
        case ObjectKind::VerticalLine: {
            QPen pen(o.color);
            pen.setWidthF(1.0 * m_sx);
            pen.setCapStyle(Qt::FlatCap);
            m_p.setPen(pen);
            const QPointF a = r.topLeft();
            const QPointF b = o.kind == ObjectKind::HorizontalLine ? QPointF(r.right(), r.top())
                                                                    : QPointF(r.left(), r.bottom());
            m_p.drawLine(dev(a), dev(b));
            place(o, r, QString());
            break;
        }
        case ObjectKind::Text:
            if (o.background.isValid())
                m_p.fillRect(dev(r), o.background);
            if (o.wordWrap)
                paintWrapped(o, r);
            else
                paintSingleLine(o, r, o.expandFields ? expandFields(o.text, m_date) : o.text);
            break;
        }
    }

    // One line, not wrapped, cut at the box's edge.
    void paintSingleLine(const ReportObject &o, const QRectF &box, const QString &text)
    {
        m_p.save();
        m_p.setClipRect(dev(box));
        m_p.setFont(objectFont(o));
        m_p.setPen(o.color);
        m_p.drawText(dev(box.adjusted(GapX, GapY, -GapX, -GapY)), int(o.align) | Qt::TextSingleLine, text);
        m_p.restore();
        place(o, box, text);
    }

    // Several lines wrapped at word boundaries inside the box; the lines
    // that do not fit in the box are left out.
    void paintWrapped(const ReportObject &o, const QRectF &box)
    {
        const QFont font = objectFont(o);
        const QRectF inner = box.adjusted(GapX, GapY, -GapX, -GapY);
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
                if (m_record) {
                    const QRectF slot(inner.left(), inner.top() + line.y() / m_sy, inner.width(),
                                      line.height() / m_sy);
                    place(o, slot, paragraph.mid(line.textStart(), line.textLength()));
                }
            }
            if (full)
                break;
        }
        m_p.restore();
    }

    // A band holding a line box: the lines flow down the page and on to the
    // next pages, each page break falling between two lines.
    double flowLineBand(const Band &b, const ReportObject &box, double y)
    {
        if (y > 0 && y + box.rect.top() > m_pageHeight)
            y = newPage();
        for (const ReportObject &o : b.objects)
            if (&o != &box)
                paintObject(o, QPointF(0, y));
        const QFont font = objectFont(box);
        double top = y + box.rect.top();
        for (const QString &line : box.lines) {
            if (top > 0 && top + box.lineHeight > m_pageHeight + 0.005)
                top = newPage();
            const QRectF slot(box.rect.left(), top, box.rect.width(), box.lineHeight);
            m_p.save();
            m_p.setClipRect(dev(slot));
            m_p.setFont(font);
            m_p.setPen(box.color);
            m_p.drawText(dev(slot.adjusted(GapX, 0, -GapX, 0)), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         line);
            m_p.restore();
            place(box, slot, line);
            top += box.lineHeight;
        }
        // What the band holds below its box (its padding) follows the last line.
        const double below = b.height - box.rect.top() - box.rect.height();
        return qMin(top + qMax(0.0, below), m_pageHeight);
    }

    const ReportTemplate &m_t;
    QPagedPaintDevice *m_device;
    QDate m_date;
    RenderResult &m_out;
    RenderRecord *m_record; // none when printing
    QPainter m_p;
    double m_sx = 1, m_sy = 1;
    QPointF m_offset;
    double m_pageHeight = 0;
    int m_page = 0;
};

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
    return f;
}

QString expandFields(const QString &text, const QDate &date)
{
    QString r = text;
    r.replace(QStringLiteral("[DATE]"), date.toString(QStringLiteral("dd/MM/yyyy")));
    return r;
}

RenderResult renderReport(const ReportTemplate &t, QPagedPaintDevice *device, const QDate &printDate,
                          RenderRecord *record)
{
    RenderResult out;
    if (!device)
        return out;
    device->setPageLayout(t.pageLayout);
    if (auto *pdf = dynamic_cast<QPdfWriter *>(device)) {
        pdf->setTitle(t.name);
        pdf->setCreator(QStringLiteral("Brivela"));
    } else if (auto *printer = dynamic_cast<QPrinter *>(device)) {
        if (!printer->isValid())
            return out;
        if (printer->docName().isEmpty())
            printer->setDocName(t.name);
    }
    Painter p(t, device, printDate, out, record);
    if (!p.begin())
        return out;
    p.run();
    p.end();
    out.ok = true;
    return out;
}

} // namespace reports
