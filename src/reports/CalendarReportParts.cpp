#include "reports/CalendarReportParts.h"

#include "reports/ReportRenderer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>

namespace reports {

namespace {

// A paint device of 96 dots to the inch: the templates' unit is its pixel.
const QImage &unitDevice()
{
    static const QImage device = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(qRound(96 / 0.0254));
        i.setDotsPerMeterY(qRound(96 / 0.0254));
        return i;
    }();
    return device;
}

ReportObject textObject(const QString &name, const QRectF &box, double size, const QString &value, bool bold,
                        Qt::Alignment align, const QColor &color)
{
    ReportObject o;
    o.name = name;
    o.kind = ObjectKind::Text;
    o.rect = box;
    o.fontFamily = PrintFont;
    o.fontSize = size;
    o.bold = bold;
    o.color = color;
    o.align = (align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    o.text = value;
    return o;
}

QFontMetricsF metricsOf(double size, bool bold)
{
    ReportObject o;
    o.fontFamily = PrintFont;
    o.fontSize = size;
    o.bold = bold;
    return QFontMetricsF(objectFont(o), &unitDevice());
}

// The inner gap a text box keeps on each side (as ReportFlow lays them out).
constexpr double GapX = 2.0;

} // namespace

CalendarReportParts::CalendarReportParts(const QString &reportName, QPageLayout::Orientation orientation,
                                         const QString &title)
{
    m_t.name = reportName;
    m_t.pageLayout = QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(10, 10, 10, 10),
                                 QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
    const QSizeF size = m_t.printableSize();
    m_width = size.width();
    m_height = size.height();
    if (title.isEmpty())
        return;
    band(QStringLiteral("ReportTitle"), 30.24);
    ReportObject &bar = text(QStringLiteral("txtTitolo"), QRectF(0, 3.78, m_width, 18.90), 9, title, true,
                             Qt::AlignHCenter, ink::White);
    bar.fontFamily = QStringLiteral("Verdana");
    bar.background = ink::SlateGray;
}

void CalendarReportParts::band(const QString &name, double height)
{
    m_t.bands.append(Band{name, height, {}});
}

ReportObject &CalendarReportParts::text(const QString &name, const QRectF &box, double size, const QString &value,
                                        bool bold, Qt::Alignment align, const QColor &color)
{
    current().objects.append(textObject(name, box, size, value, bold, align, color));
    return current().objects.last();
}

ReportObject &CalendarReportParts::fitted(const QString &name, const QRectF &box, double size, const QString &value,
                                          bool bold, Qt::Alignment align, const QColor &color)
{
    return text(name, box, size, elided(value, size, bold, box.width() - 2 * GapX), bold, align, color);
}

void CalendarReportParts::fill(const QString &name, const QRectF &r, const QColor &c)
{
    ReportObject o;
    o.name = name;
    o.kind = ObjectKind::Rectangle;
    o.rect = r;
    o.color = c;
    current().objects.append(o);
}

void CalendarReportParts::hline(const QString &name, double x, double y, double w, const QColor &c)
{
    ReportObject o;
    o.name = name;
    o.kind = ObjectKind::HorizontalLine;
    o.rect = QRectF(x, y, w, 0);
    o.color = c;
    current().objects.append(o);
}

void CalendarReportParts::vline(const QString &name, double x, double y, double h, const QColor &c)
{
    ReportObject o;
    o.name = name;
    o.kind = ObjectKind::VerticalLine;
    o.rect = QRectF(x, y, 0, h);
    o.color = c;
    current().objects.append(o);
}

void CalendarReportParts::frame(const QString &name, const QRectF &r, const QColor &c)
{
    hline(name, r.left(), r.top(), r.width(), c);
    hline(name, r.left(), r.bottom(), r.width(), c);
    vline(name, r.left(), r.top(), r.height(), c);
    vline(name, r.right(), r.top(), r.height(), c);
}

void CalendarReportParts::paragraph(const QString &name, double x, double width, double size, const QString &value,
                                    const QColor &color)
{
    const double lineHeight = size * 96.0 / 72.0 * 1.3;
    for (const QString &line : wrapped(value, size, width - 2 * GapX)) {
        band(name, lineHeight);
        text(name, QRectF(x, 0, width, lineHeight), size, line, false, Qt::AlignLeft, color);
    }
}

ReportTemplate CalendarReportParts::finish(bool withFooter)
{
    if (!withFooter)
        return m_t;
    band(QStringLiteral("Footer"), 30.24);
    ReportObject &footer = text(QStringLiteral("txtPagina"), QRectF(0, 7.56, m_width, 18.90), 8,
                                QStringLiteral("Stampa eseguita in data [DATE]"), true, Qt::AlignHCenter, ink::White);
    footer.fontFamily = QStringLiteral("Verdana");
    footer.background = ink::SlateGray;
    footer.expandFields = true;
    return m_t;
}

double CalendarReportParts::textWidth(const QString &value, double size, bool bold)
{
    return metricsOf(size, bold).horizontalAdvance(value);
}

QString CalendarReportParts::elided(const QString &value, double size, bool bold, double width)
{
    if (textWidth(value, size, bold) <= width)
        return value;
    // Characters taken off the end until the text and "…" fit.
    const QString ellipsis(QChar(0x2026));
    QString cut = value;
    while (!cut.isEmpty() && textWidth(cut + ellipsis, size, bold) > width)
        cut.chop(1);
    return cut.trimmed() + ellipsis;
}

QStringList CalendarReportParts::wrapped(const QString &value, double size, double width)
{
    QStringList lines;
    QString line;
    for (const QString &word : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (line.isEmpty() || textWidth(longer, size, false) <= width) {
            line = longer;
            continue;
        }
        lines << line;
        line = word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

} // namespace reports
