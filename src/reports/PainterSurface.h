#pragma once
#include "reports/ReportSurface.h"

#include <QHash>
#include <QList>
#include <QPainter>
#include <QRawFont>
#include <utility>

class QPagedPaintDevice;

namespace reports {

// A paged paint device through QPainter. Text goes to the page as glyph runs:
// each character is looked up once in the font's own glyph table, and a line
// is its glyphs at the font's advances, with no shaping.
class PainterSurface : public Surface {
public:
    PainterSurface(const ReportTemplate &t, QPagedPaintDevice *device);

    // False when the device cannot be painted on.
    bool begin();
    void end();

    void newPage() override;
    void fillRect(const QRectF &r, const QColor &c) override;
    void line(QPointF a, QPointF b, const QColor &c) override;
    void text(const ReportObject &o, const QRectF &box, const QRectF &inner, const QString &t) override;
    QList<WrappedLine> wrapped(const ReportObject &o, const QRectF &box, const QRectF &inner) override;
    void beginLines(const ReportObject &box) override;
    void bodyLine(const QRectF &inner, const QRectF &slot, QStringView line) override;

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

        int fill(QStringView text);
        double width(int) const { return end; }
        // The baseline of a single line centred in `r`, as a text box sets it.
        double baseline(const QRectF &r) const { return r.top() + (r.height() - height) / 2 + ascent; }
        void draw(QPainter &p, QPointF origin, int n) const;
    };

    Glyphs &glyphsFor(const ReportObject &o);
    QRectF dev(const QRectF &u) const;
    QPointF dev(const QPointF &u) const;

    QPagedPaintDevice *m_device;
    QPainter m_p;
    double m_sx = 1, m_sy = 1;
    QPointF m_offset;
    QHash<QString, Glyphs> m_glyphs;
    Glyphs *m_lineFont = nullptr;
};

} // namespace reports
