#pragma once
// Lays a report template out on a paged paint device (a printer, the print
// preview's printer, a PDF writer) and paints it.
#include "ReportTemplate.h"

#include <QDate>
#include <QFont>
#include <QList>

class QPagedPaintDevice;

namespace reports {

// One thing put on paper: a rectangle, a line, or one line of text.
struct PlacedItem {
    int page = 0;     // 0-based
    QString object;   // the template object it comes from
    ObjectKind kind = ObjectKind::Text;
    QRectF rect;      // units, from the top-left corner of the printable area;
                      // for text, the box (or the line's slot) it is clipped to
    QString text;     // as printed (fields expanded); for wrapped text, one line
    QFont font;       // as asked for by the template (family, points, weight)
    QColor color;
};

// Everything a rendering put on paper, in order, for the tests to read back.
// Printing passes none: a summary of 100,000 lines would otherwise keep
// 100,000 records, font and text each, that nobody reads.
struct RenderRecord {
    QList<PlacedItem> items;

    QList<PlacedItem> itemsOf(const QString &objectName) const;
};

struct RenderResult {
    bool ok = false;
    int pageCount = 0;
};

// Sets the device's page layout to the template's and paints every page.
// Fields of the footer expand with printDate (dd/mm/yyyy). When `record` is
// given, every shape and line of text painted is appended to it; what is
// painted is the same either way.
RenderResult renderReport(const ReportTemplate &t, QPagedPaintDevice *device,
                          const QDate &printDate = QDate::currentDate(), RenderRecord *record = nullptr);

// The font a text object asks for.
QFont objectFont(const ReportObject &o);
// "[DATE]" replaced by the date as dd/mm/yyyy; nothing else is touched.
QString expandFields(const QString &text, const QDate &date);

} // namespace reports
