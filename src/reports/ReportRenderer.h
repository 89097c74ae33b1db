#pragma once
// Lays a report template out on a paged paint device (a printer, the print
// preview's printer, a PDF writer) or into a PDF file, and paints it page by
// page: the lines of a line box are made one at a time as they are printed,
// and nothing of a page is kept once the next one begins.
#include "reports/ReportTemplate.h"

#include <QDate>
#include <QFont>
#include <QList>
#include <functional>

class QPagedPaintDevice;

namespace reports {

// One thing put on paper: a rectangle, a line, or one line of text.
struct PlacedItem {
    int page = 0;   // 0-based
    QString object; // the template object it comes from
    ObjectKind kind = ObjectKind::Text;
    QRectF rect;  // units, from the top-left corner of the printable area;
                  // for text, the box (or the line's slot) it is clipped to
    QString text; // as printed (fields expanded); for wrapped text, one line
    QFont font;   // as asked for by the template (family, points, weight)
    QColor color;
};

// Everything a rendering put on paper, in order, for the tests to read back.
// Printing passes none: a summary of 100,000 lines would otherwise keep
// 100,000 records, font and text each, that nobody reads.
struct RenderRecord {
    QList<PlacedItem> items;

    QList<PlacedItem> itemsOf(const QString &objectName) const;
};

// What a rendering came to; a failure is thrown (CoreError) instead.
struct RenderResult {
    bool ok = false;        // every page was painted and the output completed
    bool cancelled = false; // stopped by the progress callback (ok is then false)
    int pageCount = 0;      // pages begun
};

// Called after each finished page with the pages done and the pages in all;
// returning false stops the rendering there (the print is cancelled).
using PageProgress = std::function<bool(int done, int total)>;

// The number of pages the template fills (nothing is painted or made).
int countPages(const ReportTemplate &t);

// Sets the device's page layout to the template's and paints every page.
// Fields of the footer expand with printDate (dd/mm/yyyy). When `record` is
// given, every shape and line of text painted is appended to it; what is
// painted is the same either way. A cancelled rendering of a printer aborts
// its print job. Throws CoreError (Io) when the device cannot be painted on
// (a printer that is not available, a PDF writer whose file cannot be
// opened).
RenderResult renderReport(const ReportTemplate &t, QPagedPaintDevice *device,
                          const QDate &printDate = QDate::currentDate(), RenderRecord *record = nullptr,
                          const PageProgress &progress = {});

// Writes the report as a PDF file at `path`, replacing a file of that name
// only once the new one is complete: a cancelled or failed writing leaves no
// file behind (and an earlier file of that name as it was). Throws CoreError
// (Io, with the system's error) when the file cannot be created, written or
// put in place.
RenderResult writePdf(const ReportTemplate &t, const QString &path, const QDate &printDate = QDate::currentDate(),
                      const PageProgress &progress = {}, RenderRecord *record = nullptr);

// The font a text object asks for: no kerning, no hinting and no shaping, so
// that every character prints as its own glyph (no ligatures: the text of a
// PDF reads back as the letters printed).
QFont objectFont(const ReportObject &o);
// "[DATE]" replaced by the date as dd/mm/yyyy; nothing else is touched.
QString expandFields(const QString &text, const QDate &date);

} // namespace reports
