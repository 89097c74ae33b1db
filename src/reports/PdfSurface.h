#pragma once
#include "reports/ReportSurface.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

class QIODevice;

namespace reports {

// A PDF file written as the pages are laid out: each page's content goes
// to the file when the next page begins, the text of a line as one string
// of glyphs of the embedded font (a TrueType font, reduced to the glyphs
// printed, with the table that gives the text back as the letters printed).
// It draws what the paint engine draws, at the places the paint engine
// puts it, but writes a line of text as one operation instead of one per
// glyph. Wrapped text is not supported.
class PdfSurface : public Surface {
public:
    PdfSurface(const ReportTemplate &t, QIODevice *out);
    ~PdfSurface() override;

    void newPage() override;
    void fillRect(const QRectF &r, const QColor &c) override;
    void line(QPointF a, QPointF b, const QColor &c) override;
    void text(const ReportObject &o, const QRectF &box, const QRectF &inner, const QString &text) override;
    QList<WrappedLine> wrapped(const ReportObject &o, const QRectF &box, const QRectF &inner) override;
    void beginLines(const ReportObject &box) override;
    void bodyLine(const QRectF &inner, const QRectF &slot, QStringView line) override;

    // Ends the last page and writes the fonts, the page tree and the cross
    // reference. False when the output failed at any point.
    bool finish();

private:
    struct Font;
    Font &fontFor(const ReportObject &o);
    // Starts a text object at (x, baseline) in device pixels.
    void showText(Font &f, double x, double baseline, QStringView text, const QColor &ink);
    void endPage();
    int newObject();
    void beginObject(int id);
    void write(const QByteArray &b);
    void write(const char *s);
    void writeFont(Font &f);
    // The rectangle (in units) to the page as its corner and size in points,
    // as the "re" operator takes them.
    void putRect(const QRectF &r);
    // Device pixels to the page's points.
    double px(double x) const;
    double py(double y) const;
    double devX(double u) const { return u * m_scale; }
    double devY(double u) const { return u * m_scale; }

    QIODevice *m_out;
    bool m_failed = false;
    qint64 m_written = 0;
    std::vector<qint64> m_offsets; // of each object, by number - 1
    QString m_title;
    double m_pageWidth = 0, m_pageHeight = 0; // points
    QPointF m_origin;                         // the printable corner, device pixels
    double m_scale = 0;                       // device pixels a unit
    QByteArray m_page;                        // the content of the page being laid out
    QList<int> m_pages;                       // page objects
    int m_pagesId = 0, m_resourcesId = 0;
    std::vector<std::unique_ptr<Font>> m_fonts;
    Font *m_lineFont = nullptr;
    bool m_inLines = false;
    double m_lastBaseline = 0, m_lastX = 0;
    QByteArray m_lastInk;
    QByteArray m_glyphBuf;
    // The page contents' compressor and its output, made once for the whole
    // file: a page's streams go through the same memory as the last one's.
    struct Deflater;
    std::unique_ptr<Deflater> m_deflater;
    QByteArray m_packed;
};

} // namespace reports
