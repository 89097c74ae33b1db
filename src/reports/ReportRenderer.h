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

struct RenderResult {
    bool ok = false;
    int pageCount = 0;
    QList<PlacedItem> items;

    QList<PlacedItem> itemsOf(const QString &objectName) const;
};

// Sets the device's page layout to the template's and paints every page.
// Fields of the footer expand with printDate (dd/mm/yyyy).
RenderResult renderReport(const ReportTemplate &t, QPagedPaintDevice *device,
                          const QDate &printDate = QDate::currentDate());

// The font a text object asks for.
QFont objectFont(const ReportObject &o);
// "[DATE]" replaced by the date as dd/mm/yyyy; nothing else is touched.
QString expandFields(const QString &text, const QDate &date);

} // namespace reports
