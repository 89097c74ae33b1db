/*
 * Walks a template from top to bottom with a running height y in units, handing what it places to
 * the surface and to the record, if there are any. Page breaks depend on the template's heights
 * alone, so a pass without a surface counts the same pages as the one that paints. newPage() is
 * where the page number moves on and the progress callback may refuse; m_stopped then keeps the
 * remaining steps from placing more. The page number is not set back, so an object serves for one
 * run().
 */
#include "reports/ReportFlow.h"

#include "reports/ReportSurface.h"

namespace reports {

namespace {
// Inner gaps of a text box, as every text box of both templates has them.
constexpr double GapX = 2.0;
constexpr double GapY = 1.0;
} // namespace

ReportFlow::ReportFlow(const ReportTemplate &t, Surface *surface, const QDate &date, RenderRecord *record,
                       const PageProgress &progress, int totalPages)
    : m_t(t), m_s(surface), m_date(date), m_record(record), m_progress(progress), m_total(totalPages)
{
    m_pageHeight = t.printableSize().height();
}

bool ReportFlow::run()
{
    // Placed once, before the bands: they lie under them and are not repeated on later pages.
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
            // A band at the top of a page stays there even when too tall, as a new page would give
            // it no more room. The 0.005 absorbs rounding in the summed heights.
            if (y > 0 && y + b.height > m_pageHeight + 0.005)
                y = newPage();
            for (const ReportObject &o : b.objects)
                paintObject(o, QPointF(0, y));
            y += b.height;
        }
        if (m_stopped)
            return false;
    }
    // The last page has no break after it, so it is reported here; a refusal still counts as
    // cancelled.
    if (m_progress && !m_progress(m_page + 1, m_total))
        return false;
    return true;
}

double ReportFlow::newPage()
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

void ReportFlow::place(const ReportObject &o, const QRectF &rect, const QString &text)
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

void ReportFlow::paintObject(const ReportObject &o, QPointF origin)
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
                // How the text wraps is known to the surface alone, so without one nothing is
                // recorded.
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

double ReportFlow::flowLineBand(const Band &b, const ReportObject &box, double y)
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
        // On a summary page 718.11 units high, after a title band of 30.24, 53 lines of 12.822 end
        // at 709.81; a 54th would end at 722.63, so it opens the next page.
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
    // The cap keeps the padding from running past the page's end; the next band then finds no room
    // and opens a page.
    return qMin(top + qMax(0.0, below), m_pageHeight);
}

} // namespace reports
