#pragma once
// The layout of a report template: the bands one after the other, a band
// holding a line box flowing its lines across pages. It decides where
// everything goes and hands it to a surface, page by page.
#include "reports/ReportRenderer.h"
#include "reports/ReportTemplate.h"

#include <QDate>
#include <QPointF>

namespace reports {

class Surface;

class ReportFlow {
public:
    // Without a surface nothing is painted: the pages are only counted.
    // `record`, when given, receives everything placed; `progress` is asked
    // after each page (of `totalPages`) whether to go on.
    ReportFlow(const ReportTemplate &t, Surface *surface, const QDate &date, RenderRecord *record,
               const PageProgress &progress, int totalPages);

    // False when the progress callback stopped it.
    bool run();
    int pages() const { return m_page + 1; }

private:
    double newPage();
    void place(const ReportObject &o, const QRectF &rect, const QString &text);
    void paintObject(const ReportObject &o, QPointF origin);
    // A band holding a line box: the lines flow down the page and on to the
    // next pages, each page break falling between two lines. Each line is
    // made when it is printed, in one room used again for the next.
    double flowLineBand(const Band &b, const ReportObject &box, double y);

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

} // namespace reports
