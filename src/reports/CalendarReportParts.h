#pragma once
// What the calendar's printouts are made of: a page set up as the summary's
// (a title bar, a footer with the date of printing), bands of text boxes,
// shaded bars, lines and framed boxes, and the measures of a text in a
// report font, to cut or wrap it to its box.
#include "reports/ReportTemplate.h"

#include <QColor>
#include <QPageLayout>
#include <QString>
#include <QStringList>

namespace reports {

namespace ink {
inline const QColor Black(Qt::black);
inline const QColor White(Qt::white);
inline const QColor Grey(0x55, 0x55, 0x55);
inline const QColor SlateGray(0x70, 0x80, 0x90); // the summary's title bar
inline const QColor Header(0xE4, 0xED, 0xF7);    // a table's heading row
inline const QColor Shade(0xF2, 0xF2, 0xF2);     // a cross-table's diagonal
inline const QColor Blue(0x1C, 0x4F, 0x8C);      // the bracket's boxes
} // namespace ink

// The font of the calendar's printouts.
inline const QString PrintFont = QStringLiteral("Arial");

// A report of bands being put together.
class CalendarReportParts {
public:
    // A4 with 10 mm margins in `orientation`; the first band is the title
    // bar "<title>" (the tournament and what is printed), none when it is empty.
    CalendarReportParts(const QString &reportName, QPageLayout::Orientation orientation, const QString &title);

    // The printable width and height, in units.
    double width() const { return m_width; }
    double pageHeight() const { return m_height; }

    // A new band of `height`, its objects placed by the calls that follow
    // (positions from its top-left corner).
    void band(const QString &name, double height);
    // The band being made.
    Band &current() { return m_t.bands.last(); }

    // A line of text, cut at its box's edge.
    ReportObject &text(const QString &name, const QRectF &box, double size, const QString &value, bool bold = false,
                       Qt::Alignment align = Qt::AlignLeft, const QColor &color = ink::Black);
    // The same, ended with "…" where it would be cut.
    ReportObject &fitted(const QString &name, const QRectF &box, double size, const QString &value, bool bold = false,
                         Qt::Alignment align = Qt::AlignLeft, const QColor &color = ink::Black);
    void fill(const QString &name, const QRectF &r, const QColor &c);
    void hline(const QString &name, double x, double y, double w, const QColor &c = ink::Black);
    void vline(const QString &name, double x, double y, double h, const QColor &c = ink::Black);
    // A box drawn by its four sides.
    void frame(const QString &name, const QRectF &r, const QColor &c = ink::Black);
    // Several lines of text, at most `width` wide each, one band each:
    // `value` wrapped at its words (a word wider than the box is cut).
    void paragraph(const QString &name, double x, double width, double size, const QString &value,
                   const QColor &color = ink::Black);

    // Ends with the footer "Stampa eseguita in data [DATE]" (`withFooter`).
    ReportTemplate finish(bool withFooter = true);

    // A text's width in units in the report font of `size` points.
    static double textWidth(const QString &value, double size, bool bold = false);
    // `value` cut to `width` with "…" where it does not fit.
    static QString elided(const QString &value, double size, bool bold, double width);
    // `value` as lines at most `width` wide, broken between words.
    static QStringList wrapped(const QString &value, double size, double width);

private:
    ReportTemplate m_t;
    double m_width = 0, m_height = 0;
};

} // namespace reports
