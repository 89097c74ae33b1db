// The manual on paper: A4 pages at 300 dots per inch, the cover and the
// contents drawn directly, the chapters laid out by QTextDocument page by
// page under a running head, the page number at the foot of every page but
// the cover, then the bookmarks appended to the finished file.
#include "BrivelaConfig.h"
#include "Manual.h"
#include "PdfOutline.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>
#include <cmath>
#include <memory>

namespace guida {

// ---- the text -----------------------------------------------------------------

void ManualText::chapter(const QString &title)
{
    ++m_chapter;
    m_section = 0;
    const QString numbered = QStringLiteral("%1. %2").arg(m_chapter).arg(title);
    m_headings << Heading{1, numbered};
    m_html += QStringLiteral("<h1%1>%2</h1>")
                  .arg(m_chapter > 1 ? QStringLiteral(" style=\"page-break-before: always;\"") : QString(),
                       numbered.toHtmlEscaped());
}

void ManualText::section(const QString &title)
{
    ++m_section;
    const QString numbered = QStringLiteral("%1.%2 %3").arg(m_chapter).arg(m_section).arg(title);
    m_headings << Heading{2, numbered};
    m_html += QStringLiteral("<h2>%1</h2>").arg(numbered.toHtmlEscaped());
}

void ManualText::para(const QString &html)
{
    m_html += QStringLiteral("<p>%1</p>").arg(html);
}

void ManualText::bullets(const QStringList &items)
{
    m_html += QStringLiteral("<ul>");
    for (const QString &i : items)
        m_html += QStringLiteral("<li>%1</li>").arg(i);
    m_html += QStringLiteral("</ul>");
}

void ManualText::steps(const QStringList &items)
{
    m_html += QStringLiteral("<ol>");
    for (const QString &i : items)
        m_html += QStringLiteral("<li>%1</li>").arg(i);
    m_html += QStringLiteral("</ol>");
}

void ManualText::note(const QString &label, const QString &html)
{
    m_html += QStringLiteral("<table class=\"nota\" width=\"100%\" cellpadding=\"9\" cellspacing=\"0\" border=\"0\" "
                             "bgcolor=\"#eef3f9\"><tr><td><b>%1.</b> %2</td></tr></table>")
                  .arg(label.toHtmlEscaped(), html);
}

QString ManualText::inlineImage(const QImage &image, int widthPx)
{
    const QString name = QStringLiteral("img%1").arg(m_images.size() + 1);
    m_images.insert(name, image);
    const int heightPx = int(std::lround(double(widthPx) * image.height() / qMax(1, image.width())));
    return QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\">").arg(name).arg(widthPx).arg(heightPx);
}

void ManualText::figure(const QImage &shot, const QString &caption, double scale)
{
    // One scale for every window, so that the pictures compare: a working
    // window (1018 points wide with its frame) takes nine tenths of the text
    // width.
    scale *= 0.56;
    const QSizeF logical = shot.deviceIndependentSize();
    ++m_figure;
    m_html += QStringLiteral("<p class=\"figura\" align=\"center\">%1</p>"
                             "<p class=\"didascalia\" align=\"center\">Figura %2. %3</p>")
                  .arg(inlineImage(shot, int(std::lround(logical.width() * scale))))
                  .arg(m_figure)
                  .arg(caption);
}

void ManualText::table(const QStringList &header, const QList<QStringList> &rows, const QList<int> &widthsPercent)
{
    QString h = QStringLiteral("<table width=\"100%\" cellpadding=\"4\" cellspacing=\"0\" border=\"1\" "
                               "style=\"border-color: #9fb3c8; border-style: solid;\"><tr>");
    for (int c = 0; c < header.size(); ++c)
        h += QStringLiteral("<th bgcolor=\"#dde7f2\" align=\"left\" width=\"%1%\">%2</th>")
                 .arg(widthsPercent.value(c))
                 .arg(header.at(c));
    h += QStringLiteral("</tr>");
    for (const QStringList &r : rows) {
        h += QStringLiteral("<tr>");
        for (int c = 0; c < r.size(); ++c)
            h += QStringLiteral("<td valign=\"middle\" width=\"%1%\">%2</td>").arg(widthsPercent.value(c)).arg(r.at(c));
        h += QStringLiteral("</tr>");
    }
    m_html += h + QStringLiteral("</table>");
}

// ---- the pages ----------------------------------------------------------------

namespace {

constexpr int kDpi = 300;
constexpr double kMm = kDpi / 25.4;
const QString kDocumentTitle = QStringLiteral("Guida all'utilizzo di Brivela");
const QString kTagline = QStringLiteral("Gestione di tornei e competizioni sportive");
const QColor kNavy(0x15, 0x32, 0x4f);
const QColor kBlue(0x2e, 0x6d, 0xa4);
const QColor kRed(0xb0, 0x12, 0x30);

QFont font(const QString &family, double points, bool bold = false, bool italic = false)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QString styleSheet()
{
    return QStringLiteral(
        "h1 { font-family: 'Liberation Sans'; font-size: 20pt; font-weight: bold; color: #15324f; "
        "     margin-top: 0px; margin-bottom: 14px; }"
        "h2 { font-family: 'Liberation Sans'; font-size: 14pt; font-weight: bold; color: #b01230; "
        "     margin-top: 16px; margin-bottom: 6px; }"
        "p { margin-top: 0px; margin-bottom: 7px; line-height: 118%; }"
        "li { margin-bottom: 3px; }"
        "ul, ol { margin-top: 0px; margin-bottom: 7px; }"
        "p.figura { margin-top: 8px; margin-bottom: 4px; line-height: 100%; }"
        "p.cella { margin: 0px; line-height: 100%; }"
        "p.didascalia { font-family: 'Liberation Sans'; font-size: 9pt; font-style: italic; color: #34495e; "
        "     margin-bottom: 12px; }"
        "th { font-family: 'Liberation Sans'; font-size: 10pt; color: #15324f; }"
        "td { font-size: 10.5pt; }"
        "table.nota { margin-top: 4px; margin-bottom: 10px; }"
        "code, tt { font-family: 'Liberation Mono'; font-size: 10pt; }");
}

struct Page {
    QSizeF size;
    QRectF body; // where the text goes
};

// Where a block starts: the top of its first line, in document coordinates.
double blockTop(const QTextDocument &doc, const QTextBlock &b)
{
    const QRectF r = doc.documentLayout()->blockBoundingRect(b);
    const QTextLayout *l = b.layout();
    return r.top() + (l && l->lineCount() > 0 ? l->lineAt(0).y() : 0);
}

// A block that holds only a picture: a figure, whose caption follows.
bool isFigure(const QTextBlock &b)
{
    return b.text() == QString(QChar::ObjectReplacementCharacter);
}

bool insideTable(const QTextBlock &b)
{
    return QTextCursor(b).currentTable() != nullptr;
}

// What stays together on a page. The first block found that would end a
// page apart from what must follow it gets a page break before it, and the
// text is laid out again from the start with every break found so far, until
// none is left. (A document changed after its layout lays itself out again
// only as far as it is asked to, so each round starts from a new one.)
//  - a heading or a figure stays with what follows (the section's first
//    lines, the figure's caption);
//  - a short paragraph (one or two lines) that introduces a figure stays
//    with it (a caption followed by the next figure introduces nothing);
//  - a table that fits on a page is not split: the block before it goes
//    over with it;
//  - a paragraph does not leave a single line at the foot of a page or at
//    the top of the next: it goes over whole.
int firstBreak(const QTextDocument &doc, double pageHeight, const QSet<int> &breaks)
{
    auto pageOf = [pageHeight](double y) { return int((y + 0.5 * kMm) / pageHeight); };
    auto atPageTop = [&](const QTextBlock &b) {
        const double top = blockTop(doc, b);
        return top - pageOf(top) * pageHeight < 2 * kMm;
    };
    auto isHeading = [](const QTextBlock &b) { return b.blockFormat().headingLevel() > 0 && !insideTable(b); };
    // A paragraph split over two pages with a single line on either page.
    auto lonelyLine = [&](const QTextBlock &b) {
        const QTextLayout *l = b.layout();
        if (!l || l->lineCount() < 2)
            return false;
        const double top = doc.documentLayout()->blockBoundingRect(b).top();
        const int first = pageOf(top + l->lineAt(0).y());
        const int last = pageOf(top + l->lineAt(l->lineCount() - 1).y());
        if (first == last)
            return false;
        int onFirst = 0, onLast = 0;
        for (int i = 0; i < l->lineCount(); ++i) {
            const int page = pageOf(top + l->lineAt(i).y());
            onFirst += page == first;
            onLast += page == last;
        }
        return onFirst == 1 || onLast == 1;
    };
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (insideTable(b))
            continue;
        const QTextBlock n = b.next();
        const int page = pageOf(blockTop(doc, b));
        const int nextPage = n.isValid() ? pageOf(blockTop(doc, n)) : page;
        // (A figure's caption introduces nothing: it stays with its own figure.)
        const bool caption = b.previous().isValid() && isFigure(b.previous());
        const bool introducesFigure = !caption && n.isValid() && isFigure(n) && b.layout()
                                   && b.layout()->lineCount() <= 2;
        bool split = ((isHeading(b) || isFigure(b) || introducesFigure) && nextPage > page) || lonelyLine(b);
        if (QTextTable *table = n.isValid() ? QTextCursor(n).currentTable() : nullptr) {
            const QRectF r = doc.documentLayout()->frameBoundingRect(table);
            split = split || (r.height() < pageHeight - 5 * kMm && pageOf(r.top()) != pageOf(r.bottom() - kMm));
        }
        if (!split)
            continue;
        // The headings just before go over too.
        QTextBlock target = b;
        while (target.previous().isValid() && isHeading(target.previous()))
            target = target.previous();
        if (!atPageTop(target) && !breaks.contains(target.blockNumber()))
            return target.blockNumber();
    }
    return -1;
}

std::unique_ptr<QTextDocument> layOut(const ManualText &text, QPaintDevice *device, const QSizeF &pageSize,
                                      const QSet<int> &breaks)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(device);
    doc->setDocumentMargin(0);
    doc->setDefaultFont(font(QStringLiteral("Liberation Serif"), 11));
    doc->setDefaultStyleSheet(styleSheet());
    for (auto it = text.images().constBegin(); it != text.images().constEnd(); ++it)
        doc->addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value());
    doc->setHtml(text.html());
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (breaks.contains(b.blockNumber())) {
            QTextBlockFormat f;
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(b).mergeBlockFormat(f);
        }
    doc->setPageSize(pageSize);
    doc->pageCount(); // the whole layout, now
    return doc;
}

std::unique_ptr<QTextDocument> layOutKeepingTogether(const ManualText &text, QPaintDevice *device,
                                                     const QSizeF &pageSize)
{
    QSet<int> breaks;
    for (;;) {
        std::unique_ptr<QTextDocument> doc = layOut(text, device, pageSize, breaks);
        const int block = firstBreak(*doc, pageSize.height(), breaks);
        if (block < 0 || breaks.size() > 100)
            return doc;
        breaks.insert(block);
    }
}

struct Located {
    int level;
    QString title;
    int page;   // body page, 0-based
    double top; // from the top of the body area, in dots
};

QList<Located> locateHeadings(const QTextDocument &doc, double pageHeight)
{
    QList<Located> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const int level = b.blockFormat().headingLevel();
        if (level == 0 || insideTable(b))
            continue;
        const double top = blockTop(doc, b);
        const int page = int((top + 0.5 * kMm) / pageHeight); // a page break lands within rounding of the edge
        out << Located{level, b.text(), page, qMax(0.0, top - page * pageHeight)};
    }
    return out;
}

void drawCover(QPainter &p, const Page &page)
{
    const double w = page.size.width(), h = page.size.height();
    // The working windows' background: blue at the top, down to white.
    QLinearGradient sky(0, 0, 0, h * 0.55);
    sky.setColorAt(0, QColor(0x1f, 0x5a, 0x92));
    sky.setColorAt(0.55, QColor(0x8f, 0xb9, 0xe0));
    sky.setColorAt(1, Qt::white);
    p.fillRect(QRectF(0, 0, w, h * 0.55), sky);

    QSvgRenderer logo(QStringLiteral(":/art/logo.svg"));
    const QSizeF logoSize(w * 0.7, w * 0.7 * 80 / 320);
    QRectF logoRect(QPointF((w - logoSize.width()) / 2, 95 * kMm), logoSize);
    // A white card behind the logo so that its dark lettering reads on the blue.
    QRectF card = logoRect.adjusted(-14 * kMm, -12 * kMm, 14 * kMm, 12 * kMm);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(card, 6 * kMm, 6 * kMm);
    logo.render(&p, logoRect);

    p.setPen(kNavy);
    p.setFont(font(QStringLiteral("Liberation Sans"), 30, true));
    QRectF title(0, 160 * kMm, w, 20 * kMm);
    p.drawText(title, Qt::AlignCenter, kDocumentTitle);
    p.setPen(kBlue);
    p.setFont(font(QStringLiteral("Liberation Sans"), 16, false, true));
    p.drawText(QRectF(0, 180 * kMm, w, 12 * kMm), Qt::AlignCenter, kTagline);

    QSvgRenderer trophy(QStringLiteral(":/art/trophy.svg"));
    trophy.render(&p, QRectF((w - 45 * kMm) / 2, 205 * kMm, 45 * kMm, 45 * kMm));

    p.setPen(QColor(0x44, 0x55, 0x66));
    p.setFont(font(QStringLiteral("Liberation Sans"), 11));
    p.drawText(QRectF(0, h - 32 * kMm, w, 8 * kMm), Qt::AlignCenter,
               QStringLiteral("Manuale per l'utente \u2014 versione %1 del %2")
                   .arg(QStringLiteral(BRIVELA_VERSION),
                        QDate::fromString(QStringLiteral(BRIVELA_RELEASE_DATE), Qt::ISODate)
                            .toString(QStringLiteral("dd/MM/yyyy"))));
    p.drawText(QRectF(0, h - 25 * kMm, w, 8 * kMm), Qt::AlignCenter,
               QString::fromLatin1(BRIVELA_WEBSITE).section(QStringLiteral("://"), -1));
}

void drawFoot(QPainter &p, const Page &page, int number)
{
    p.setPen(QPen(QColor(0x9f, 0xb3, 0xc8), 0.25 * kMm));
    const double y = page.body.bottom() + 8 * kMm;
    p.drawLine(QPointF(page.body.left(), y), QPointF(page.body.right(), y));
    p.setPen(QColor(0x34, 0x49, 0x5e));
    p.setFont(font(QStringLiteral("Liberation Sans"), 9.5));
    p.drawText(QRectF(page.body.left(), y + 1.5 * kMm, page.body.width(), 6 * kMm), Qt::AlignHCenter | Qt::AlignTop,
               QString::number(number));
}

void drawHead(QPainter &p, const Page &page, const QString &chapter)
{
    const double y = page.body.top() - 8 * kMm;
    p.setFont(font(QStringLiteral("Liberation Sans"), 8.5, false, true));
    p.setPen(QColor(0x34, 0x49, 0x5e));
    const QRectF line(page.body.left(), y - 6 * kMm, page.body.width(), 5.5 * kMm);
    p.drawText(line, Qt::AlignLeft | Qt::AlignBottom, kDocumentTitle);
    p.drawText(line, Qt::AlignRight | Qt::AlignBottom, chapter);
    p.setPen(QPen(QColor(0x9f, 0xb3, 0xc8), 0.25 * kMm));
    p.drawLine(QPointF(page.body.left(), y), QPointF(page.body.right(), y));
}

// The contents: one line per chapter and section, dotted out to its page.
struct TocLine {
    int level;
    QString title;
    int page;      // printed page number
    double height; // dots, spacing included
};

QList<TocLine> tocLines(const QList<Located> &headings, int firstBodyPage)
{
    QList<TocLine> out;
    for (const Located &h : headings)
        out << TocLine{h.level, h.title, firstBodyPage + h.page, (h.level == 1 ? 10.5 : 6.6) * kMm};
    return out;
}

// How the contents fall on pages: the index of each page's first line.
QList<int> tocPageStarts(const QList<TocLine> &lines, const Page &page, double firstPageHeading)
{
    QList<int> starts{0};
    double y = firstPageHeading;
    for (int i = 0; i < lines.size(); ++i) {
        if (y + lines[i].height > page.body.height()) {
            starts << i;
            y = 0;
        }
        y += lines[i].height;
    }
    return starts;
}

void drawToc(QPainter &p, const Page &page, const QList<TocLine> &lines, int from, int to, bool first)
{
    double y = page.body.top();
    if (first) {
        p.setPen(kNavy);
        p.setFont(font(QStringLiteral("Liberation Sans"), 20, true));
        p.drawText(QRectF(page.body.left(), y, page.body.width(), 12 * kMm), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Indice"));
        y += 20 * kMm;
    }
    for (int i = from; i < to; ++i) {
        const TocLine &l = lines[i];
        const bool chapter = l.level == 1;
        const QFont f = chapter ? font(QStringLiteral("Liberation Sans"), 11.5, true)
                                : font(QStringLiteral("Liberation Serif"), 11);
        p.setFont(f);
        p.setPen(chapter ? kNavy : QColor(0x22, 0x22, 0x22));
        const double indent = chapter ? 0 : 8 * kMm;
        const double base = y + l.height - (chapter ? 2.2 : 1.6) * kMm; // text base line
        const QFontMetricsF fm(f, p.device());
        const QString number = QString::number(l.page);
        const double numberWidth = fm.horizontalAdvance(number);
        const double right = page.body.right();
        const double titleRoom = page.body.width() - indent - numberWidth - 12 * kMm;
        const QString title = fm.elidedText(l.title, Qt::ElideRight, titleRoom);
        p.drawText(QPointF(page.body.left() + indent, base), title);
        p.drawText(QPointF(right - numberWidth, base), number);
        // The dots, on a common grid so that they line up from line to line.
        const double dotsFrom = page.body.left() + indent + fm.horizontalAdvance(title) + 2 * kMm;
        const double dotsTo = right - numberWidth - 2 * kMm;
        const double step = 2 * kMm;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x70, 0x80, 0x90));
        for (double x = std::ceil((dotsFrom - page.body.left()) / step) * step + page.body.left(); x < dotsTo;
             x += step)
            p.drawEllipse(QPointF(x, base - 0.35 * kMm), 0.25 * kMm, 0.25 * kMm);
        p.setBrush(Qt::NoBrush);
        y += l.height;
    }
}

} // namespace

bool writeManual(const QString &path, const ManualText &text, QString *error)
{
    QPdfWriter pdf(path);
    pdf.setTitle(kDocumentTitle);
    pdf.setCreator(QStringLiteral("Brivela"));
    pdf.setResolution(kDpi);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                  QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0)));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);

    Page page;
    page.size = QSizeF(pdf.width(), pdf.height());
    page.body = QRectF(22 * kMm, 27 * kMm, page.size.width() - 44 * kMm, page.size.height() - 27 * kMm - 25 * kMm);

    const std::unique_ptr<QTextDocument> laidOut = layOutKeepingTogether(text, &pdf, page.body.size());
    QTextDocument &body = *laidOut;

    const QList<Located> headings = locateHeadings(body, page.body.height());
    if (headings.size() != text.headings().size()) {
        if (error)
            *error
                = QStringLiteral("%1 headings laid out, %2 written").arg(headings.size()).arg(text.headings().size());
        return false;
    }

    // Page 1 the cover, then the contents, then the chapters.
    const double tocHeading = 20 * kMm;
    QList<TocLine> toc = tocLines(headings, 0);
    const QList<int> tocStarts = tocPageStarts(toc, page, tocHeading);
    const int firstBodyPage = 2 + int(tocStarts.size());
    toc = tocLines(headings, firstBodyPage);

    QPainter p;
    if (!p.begin(&pdf)) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    p.setRenderHint(QPainter::Antialiasing);
    drawCover(p, page);

    for (int i = 0; i < tocStarts.size(); ++i) {
        pdf.newPage();
        const int to = i + 1 < tocStarts.size() ? tocStarts[i + 1] : int(toc.size());
        drawToc(p, page, toc, tocStarts[i], to, i == 0);
        drawFoot(p, page, 2 + i);
    }

    const double pageHeight = page.body.height();
    QString chapter;
    for (int i = 0; i < body.pageCount(); ++i) {
        pdf.newPage();
        bool opensChapter = false;
        for (const Located &h : headings)
            if (h.level == 1 && h.page == i) {
                chapter = h.title;
                opensChapter = true;
            }
        p.save();
        p.translate(page.body.left(), page.body.top() - i * pageHeight);
        // What a page break puts on the next page may start up to half a
        // millimetre before its edge (as headings are located): that belongs
        // to the next page, not as a sliver at the foot of this one.
        const QRectF clip(0, i * pageHeight - 0.5 * kMm, page.body.width(), pageHeight);
        p.setClipRect(clip.adjusted(-2 * kMm, 0, 2 * kMm, 0));
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = clip;
        ctx.palette.setColor(QPalette::Text, QColor(0x1a, 0x1a, 0x1a));
        body.documentLayout()->draw(&p, ctx);
        p.restore();
        if (!opensChapter)
            drawHead(p, page, chapter);
        drawFoot(p, page, firstBodyPage + i);
    }
    p.end();

    if (QFileInfo(path).size() == 0) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }

    // The bookmarks: the contents, then each chapter with its sections.
    QList<OutlineEntry> outline;
    outline << OutlineEntry{QStringLiteral("Indice"), 1, page.body.top() / kMm * 72 / 25.4, {}};
    for (const Located &h : headings) {
        const double top = (page.body.top() + h.top) / kDpi * 72;
        const OutlineEntry e{h.title, firstBodyPage - 1 + h.page, top, {}};
        if (h.level == 1 || outline.isEmpty())
            outline << e;
        else
            outline.last().children << e;
    }
    return appendOutline(path, outline, error);
}

} // namespace guida
