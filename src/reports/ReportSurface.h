#pragma once
// What the report layout paints on: a paged paint device through QPainter
// (PainterSurface) or a PDF file written directly (PdfSurface). Positions
// and sizes are in the templates' units, from the top-left corner of the
// printable area.
#include "reports/ReportTemplate.h"

#include <QList>
#include <QRectF>
#include <QStringView>

namespace reports {

class Surface {
public:
    struct WrappedLine {
        QRectF slot;
        QString text;
    };
    virtual ~Surface() = default;
    virtual void newPage() = 0;
    virtual void fillRect(const QRectF &r, const QColor &c) = 0;
    virtual void line(QPointF a, QPointF b, const QColor &c) = 0;
    // One line of text in `inner` (the box less its gaps), aligned as the
    // object says and centred vertically, cut at the box's edge.
    virtual void text(const ReportObject &o, const QRectF &box, const QRectF &inner, const QString &text) = 0;
    // Text wrapped at word boundaries inside `inner`; returns the lines placed.
    virtual QList<WrappedLine> wrapped(const ReportObject &o, const QRectF &box, const QRectF &inner) = 0;
    // The lines of a line box follow, on this page, in the box's font and ink.
    virtual void beginLines(const ReportObject &box) = 0;
    // One line of a line box, left-aligned in `inner`, centred vertically.
    virtual void bodyLine(const QRectF &inner, const QRectF &slot, QStringView line) = 0;
};

} // namespace reports
