// The two print templates laid out and painted through the renderer the
// printer uses, onto PDF files.
#include "FaultFixtures.h"
#include "ReferenceLines.h"
#include "core/base/CoreError.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportTemplate.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace reports;

namespace {

// A rendering's result together with the record of what it put on paper.
struct Rendering : RenderResult, RenderRecord {};

Rendering renderRecorded(const ReportTemplate &t, QPagedPaintDevice *device, const QDate &date)
{
    Rendering r;
    static_cast<RenderResult &>(r) = renderReport(t, device, date, &r);
    return r;
}

struct Pdf {
    QString path;
    Rendering result;
    QByteArray bytes;

    // Pages as the PDF file itself holds them.
    int filePages() const
    {
        return int(bytes.count("/Type /Page\n") + bytes.count("/Type /Page ") + bytes.count("/Type /Page/"));
    }
    QStringList mediaBoxes() const
    {
        QStringList r;
        static const QRegularExpression re(QStringLiteral("/MediaBox \\[([^\\]]*)\\]"));
        auto it = re.globalMatch(QString::fromLatin1(bytes));
        while (it.hasNext()) {
            QStringList n;
            for (const QString &x : it.next().captured(1).simplified().split(QLatin1Char(' ')))
                n << QString::number(qRound(x.toDouble()));
            r << n.join(QLatin1Char(' '));
        }
        return r;
    }
};

QTemporaryDir &tempDir()
{
    static QTemporaryDir d;
    return d;
}

Pdf renderToPdf(const ReportTemplate &t, const QString &name, const QDate &date = QDate(2024, 3, 7))
{
    Pdf pdf;
    pdf.path = tempDir().filePath(name + QStringLiteral(".pdf"));
    {
        QPdfWriter writer(pdf.path);
        pdf.result = renderRecorded(t, &writer, date);
    }
    QFile f(pdf.path);
    if (f.open(QIODevice::ReadOnly))
        pdf.bytes = f.readAll();
    // To look at the pages: BRIVELA_KEEP_PDF=<folder>
    const QString keep = qEnvironmentVariable("BRIVELA_KEEP_PDF");
    if (!keep.isEmpty()) {
        QFile::remove(keep + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        QFile::copy(pdf.path, keep + QLatin1Char('/') + name + QStringLiteral(".pdf"));
    }
    return pdf;
}

CardValues sampleCard()
{
    CardValues v;
    v.nome = QStringLiteral("  Torneo di primavera 2024 ");
    v.posizione = QStringLiteral("12");
    v.concorrente = QStringLiteral("\tPolisportiva Aurora  ");
    v.responsabile = QStringLiteral(" Mario Rossi");
    v.telefono = QStringLiteral("055-1234567 ");
    v.email = QStringLiteral(" aurora@example.it ");
    v.gare = QStringLiteral("\n01/03 Aurora - Stella 2-1\n08/03 Aurora - [Vega] 0-0\n\n");
    v.punteggio = QStringLiteral("12,50");
    v.note = QStringLiteral(" [riserva] ");
    return v;
}

QString words(int count)
{
    static const QStringList w = {QStringLiteral("partita"), QStringLiteral("vinta"),   QStringLiteral("contro"),
                                  QStringLiteral("la"),      QStringLiteral("squadra"), QStringLiteral("ospite"),
                                  QStringLiteral("al"),      QStringLiteral("campo"),   QStringLiteral("comunale")};
    QStringList r;
    for (int i = 0; i < count; ++i)
        r << w[i % w.size()];
    return r.join(QLatin1Char(' '));
}

QStringList numberedLines(int n)
{
    QStringList r;
    for (int i = 1; i <= n; ++i)
        r << QStringLiteral("%1 Concorrente numero %1").arg(i, 5, 10, QLatin1Char('0'));
    return r;
}

} // namespace

class TestReports : public QObject {
    Q_OBJECT
private slots:
    void cardFillsTheNineBoxes();
    void cardUnsavedAndAsShown_data();
    void cardUnsavedAndAsShown();
    void cardIsOnePage_data();
    void cardIsOnePage();
    void cardPageIsPlainA4Portrait();
    void summaryBodyHeightRule_data();
    void summaryBodyHeightRule();
    void summaryFlowsAcrossPages_data();
    void summaryFlowsAcrossPages();
    void summaryLongLineFitsOnOneLine();
    void summaryBracketsAndDate();
    void pdfFileAsPainted_data();
    void pdfFileAsPainted();
    void pdfFileMakesLinesPageByPage();
    void pdfTextReadsBackAsPrinted_data();
    void pdfTextReadsBackAsPrinted();
    void cancelledPdfLeavesNoFile_data();
    void cancelledPdfLeavesNoFile();
    void unwritablePdfGivesTheCause_data();
    void unwritablePdfGivesTheCause();
    void pdfOnAFullDisk_data();
    void pdfOnAFullDisk();
};

void TestReports::cardFillsTheNineBoxes()
{
    const ReportTemplate t = cardReport(sampleCard());
    const Pdf pdf = renderToPdf(t, QStringLiteral("card"));
    QVERIFY(pdf.result.ok);

    const QList<QPair<QString, QString>> expected = {
        {QStringLiteral("lblNome"), QStringLiteral("Torneo di primavera 2024")},
        {QStringLiteral("txtPagina"), QStringLiteral("p. 12")},
        {QStringLiteral("txtConcorrente"), QStringLiteral("Polisportiva Aurora")},
        {QStringLiteral("txtResponsabile"), QStringLiteral("Mario Rossi")},
        {QStringLiteral("txtTelefono"), QStringLiteral("055-1234567")},
        {QStringLiteral("txtEmail"), QStringLiteral("aurora@example.it")},
        {QStringLiteral("txtPunteggio"), QStringLiteral("12,50")},
        {QStringLiteral("txtNote"), QStringLiteral("[riserva]")},
    };
    for (const auto &[name, value] : expected) {
        const QList<PlacedItem> items = pdf.result.itemsOf(name);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].text, value);
        QCOMPARE(items[0].rect, t.object(name)->rect); // in its own box
        QCOMPARE(items[0].page, 0);
    }
    // The matches: the inner line breaks stay (the empty line too), the
    // leading and trailing ones go; brackets print as they stand.
    QStringList gare;
    for (const PlacedItem &i : pdf.result.itemsOf(QStringLiteral("txtGare"))) {
        gare << i.text;
        QVERIFY(t.object(QStringLiteral("txtGare"))->rect.contains(i.rect));
    }
    QCOMPARE(gare,
             (QStringList{QStringLiteral("01/03 Aurora - Stella 2-1"), QStringLiteral("08/03 Aurora - [Vega] 0-0")}));

    // Fonts and colours as the template says, e.g. the score's box.
    const PlacedItem score = pdf.result.itemsOf(QStringLiteral("txtPunteggio")).first();
    QCOMPARE(score.font.family(), QStringLiteral("Arial"));
    QCOMPARE(score.font.pointSizeF(), 8.0);
    QVERIFY(score.font.bold());
    QCOMPARE(score.color, QColor(Qt::white));
    QCOMPARE(t.object(QStringLiteral("txtPunteggio"))->align & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // The completed mark is not on the card: no other text than the template's.
    QCOMPARE(pdf.result.items.size(), t.pageObjects.size() - 1 + gare.size());
}

void TestReports::cardUnsavedAndAsShown_data()
{
    QTest::addColumn<QString>("posizione");
    QTest::addColumn<QString>("punteggio");
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<QString>("printed");
    QTest::newRow("never saved") << QString() << QStringLiteral("0,00") << QStringLiteral("p. ")
                                 << QStringLiteral("0,00");
    QTest::newRow("blank number") << QStringLiteral("  ") << QStringLiteral("7") << QStringLiteral("p. ")
                                  << QStringLiteral("7");
    QTest::newRow("saved") << QStringLiteral("4") << QStringLiteral(" 12,5 ") << QStringLiteral("p. 4")
                           << QStringLiteral("12,5");
}

void TestReports::cardUnsavedAndAsShown()
{
    QFETCH(QString, posizione);
    QFETCH(QString, punteggio);
    QFETCH(QString, pagina);
    QFETCH(QString, printed);
    CardValues v;
    v.posizione = posizione;
    v.punteggio = punteggio;
    const ReportTemplate t = cardReport(v);
    QCOMPARE(t.object(QStringLiteral("txtPagina"))->text, pagina);
    QCOMPARE(t.object(QStringLiteral("txtPunteggio"))->text, printed);
    // Empty fields print as empty boxes: no design text is left over.
    for (const char *name :
         {"lblNome", "txtConcorrente", "txtResponsabile", "txtTelefono", "txtEmail", "txtGare", "txtNote"})
        QVERIFY2(t.object(QString::fromLatin1(name))->text.isEmpty(), name);
}

void TestReports::cardIsOnePage_data()
{
    QTest::addColumn<QString>("gare");
    QTest::addColumn<bool>("cut");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("one paragraph of 5000 characters") << words(5000).left(5000) << false;
    QTest::newRow("5000 characters in 1250 lines") << QStringLiteral("abc\n").repeated(1250).trimmed() << true;
    QTest::newRow("300 numbered lines") << numberedLines(300).join(QLatin1Char('\n')) << true;
    QTest::newRow("one word longer than the box") << QString(400, QLatin1Char('W')) << false;
}

void TestReports::cardIsOnePage()
{
    QFETCH(QString, gare);
    QFETCH(bool, cut);
    CardValues v = sampleCard();
    v.gare = gare;
    const ReportTemplate t = cardReport(v);
    const Pdf pdf = renderToPdf(t, QStringLiteral("card_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
    QVERIFY(pdf.result.ok);
    QCOMPARE(pdf.result.pageCount, 1);
    QCOMPARE(pdf.filePages(), 1);

    const QRectF box = t.object(QStringLiteral("txtGare"))->rect;
    const QList<PlacedItem> lines = pdf.result.itemsOf(QStringLiteral("txtGare"));
    QString printed;
    double lastBottom = box.top();
    for (const PlacedItem &l : lines) {
        QCOMPARE(l.page, 0);
        QVERIFY(box.contains(l.rect)); // wrapped inside the box, nothing below it
        QVERIFY(l.rect.top() >= lastBottom - 0.01);
        lastBottom = l.rect.bottom();
        printed += l.text;
    }
    if (gare.isEmpty())
        return;
    QVERIFY(lines.size() > 1);
    // What fits is printed in order; the rest is cut off.
    const QString flat = QString(gare).remove(QLatin1Char('\n'));
    QVERIFY(flat.startsWith(printed));
    QCOMPARE(printed.size() < flat.size(), cut);
    if (cut)
        QVERIFY(box.bottom() - lastBottom < 2 * lines.first().rect.height());
    // Wrapped at word boundaries: a line that breaks inside a paragraph of
    // words ends after a whole word.
    if (gare.contains(QLatin1Char(' ')))
        for (const PlacedItem &l : lines)
            QVERIFY2(l.text.endsWith(QLatin1Char(' ')) || gare.contains(l.text + QLatin1Char('\n'))
                         || gare.endsWith(l.text),
                     qPrintable(l.text));
}

void TestReports::cardPageIsPlainA4Portrait()
{
    const ReportTemplate t = cardReport(sampleCard());
    const Pdf pdf = renderToPdf(t, QStringLiteral("card_page"));
    QCOMPARE(pdf.mediaBoxes(), QStringList{QStringLiteral("0 0 595 842")});
    // Positions count from the paper's corner: the frame's corner lies at 1 cm.
    const PlacedItem top = pdf.result.itemsOf(QStringLiteral("Line3")).first();
    QCOMPARE(top.rect.topLeft(), QPointF(37.80, 55.94));
}

void TestReports::summaryBodyHeightRule_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<double>("body");
    QTest::addColumn<double>("band");
    QTest::newRow("empty list") << 0 << 0.0 << 10.0;
    QTest::newRow("one entry") << 1 << 12.822 << 22.822;
    QTest::newRow("ranking of 3: 5 lines") << 5 << 64.11 << 74.11;
}

void TestReports::summaryBodyHeightRule()
{
    QFETCH(int, lines);
    QFETCH(double, body);
    QFETCH(double, band);
    const ReportTemplate t = summaryReport(QStringLiteral("Riepilogo dati"), QStringLiteral("Titolo"),
                                           numberedLines(lines));
    QVERIFY(qAbs(t.object(QStringLiteral("txtRiepilogo"))->rect.height() - body) < 1e-9);
    QVERIFY(qAbs(t.band(QStringLiteral("MasterData"))->height - band) < 1e-9);

    const Pdf pdf = renderToPdf(t, QStringLiteral("summary_%1").arg(lines));
    QCOMPARE(pdf.result.pageCount, 1);
    QCOMPARE(pdf.filePages(), 1);
    QCOMPARE(pdf.mediaBoxes(), QStringList{QStringLiteral("0 0 842 595")});
    const QList<PlacedItem> placed = pdf.result.itemsOf(QStringLiteral("txtRiepilogo"));
    QCOMPARE(placed.size(), lines);
    // The footer follows right after the band: title 30.24, band, then its own offset.
    const PlacedItem footer = pdf.result.itemsOf(QStringLiteral("txtPagina")).first();
    QVERIFY(qAbs(footer.rect.top() - (30.24 + band + 7.56)) < 1e-6);
}

void TestReports::summaryFlowsAcrossPages_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("pages");
    // 718.11 units of printable height: 53 lines under the title on the
    // first page, 56 on each further page.
    QTest::newRow("two pages") << 80 << 2;
    QTest::newRow("exactly the first page, footer on the next") << 53 << 2;
    QTest::newRow("four pages") << 200 << 4;
}

void TestReports::summaryFlowsAcrossPages()
{
    QFETCH(int, lines);
    QFETCH(int, pages);
    const QStringList body = numberedLines(lines);
    const ReportTemplate t = summaryReport(QStringLiteral("Classifica di merito"), QStringLiteral("Classifica"), body);
    const Pdf pdf = renderToPdf(t, QStringLiteral("summary_pages_%1").arg(lines));
    QVERIFY(pdf.result.ok);
    QCOMPARE(pdf.result.pageCount, pages);
    QCOMPARE(pdf.filePages(), pages);
    QCOMPARE(pdf.mediaBoxes().size(), pages);

    const double pageHeight = t.printableSize().height();
    QVERIFY(qAbs(pageHeight - 718.11) < 0.01);
    const QList<PlacedItem> title = pdf.result.itemsOf(QStringLiteral("txtTitolo"));
    QCOMPARE(title.size(), 1);
    QCOMPARE(title[0].page, 0);
    QCOMPARE(title[0].rect, QRectF(7.56, 3.78, 1031.81, 18.90));

    // Every line once, in order, on the page; a new page starts at the top.
    const QList<PlacedItem> placed = pdf.result.itemsOf(QStringLiteral("txtRiepilogo"));
    QCOMPARE(placed.size(), lines);
    for (int i = 0; i < placed.size(); ++i) {
        QCOMPARE(placed[i].text, body[i]);
        QVERIFY(placed[i].rect.bottom() <= pageHeight + 0.01);
        if (i > 0 && placed[i].page != placed[i - 1].page) {
            QCOMPARE(placed[i].page, placed[i - 1].page + 1);
            QCOMPARE(placed[i].rect.top(), 0.0);
            QVERIFY(placed[i - 1].rect.bottom() + 12.822 > pageHeight); // the page was full
        }
    }
    QCOMPARE(placed.first().rect.top(), 30.24);

    // The footer once, after the last line.
    const QList<PlacedItem> footer = pdf.result.itemsOf(QStringLiteral("txtPagina"));
    QCOMPARE(footer.size(), 1);
    QCOMPARE(footer[0].page, pages - 1);
    if (footer[0].page == placed.last().page)
        QVERIFY(footer[0].rect.top() >= placed.last().rect.bottom() + 10);
    else
        QCOMPARE(footer[0].rect.top(), 7.56);
    QVERIFY(footer[0].rect.bottom() <= pageHeight);
}

void TestReports::summaryLongLineFitsOnOneLine()
{
    const QString line = QStringLiteral("X") + QString(156, QLatin1Char('.')) + QStringLiteral("Y");
    QCOMPARE(line.size(), 158);
    const ReportTemplate t = summaryReport(QStringLiteral("Riepilogo dati"), QStringLiteral("Titolo"), {line});
    const QString path = tempDir().filePath(QStringLiteral("long.pdf"));
    QPdfWriter writer(path);
    const Rendering r = renderRecorded(t, &writer, QDate::currentDate());
    const QList<PlacedItem> placed = r.itemsOf(QStringLiteral("txtRiepilogo"));
    QCOMPARE(placed.size(), 1);
    QCOMPARE(placed[0].text, line);
    QCOMPARE(placed[0].font.family(), QStringLiteral("Courier New"));
    QCOMPARE(placed[0].font.pointSizeF(), 8.0);
    QCOMPARE(placed[0].rect.height(), 12.822);
    // Its width on the paper, measured with the writer's own metrics, in units.
    const double width = QFontMetricsF(placed[0].font, &writer).horizontalAdvance(line) * 96.0 / writer.logicalDpiX();
    QVERIFY2(qAbs(width - 1011.2) < 5.0, qPrintable(QString::number(width)));
    QVERIFY(width < placed[0].rect.width() - 4); // inside the box's inner gaps
    // A merit line of 160 characters fits as well.
    const double merit = QFontMetricsF(placed[0].font, &writer).horizontalAdvance(line + QStringLiteral("..")) * 96.0
                       / writer.logicalDpiX();
    QVERIFY(merit < placed[0].rect.width() - 4);
}

void TestReports::summaryBracketsAndDate()
{
    const QStringList body = {QStringLiteral("  [DATE] squadra [A]   "), QStringLiteral("[PAGE#]")};
    const ReportTemplate t = summaryReport(QStringLiteral("Classifica alfabetica"),
                                           QStringLiteral("Classifica [DATE] [x]"), body);
    const Pdf pdf = renderToPdf(t, QStringLiteral("brackets"), QDate(2024, 3, 7));
    QCOMPARE(pdf.result.itemsOf(QStringLiteral("txtTitolo")).first().text, QStringLiteral("Classifica [DATE] [x]"));
    const QList<PlacedItem> lines = pdf.result.itemsOf(QStringLiteral("txtRiepilogo"));
    QCOMPARE(lines[0].text, body[0]); // unchanged, blanks included
    QCOMPARE(lines[1].text, body[1]);
    QCOMPARE(pdf.result.itemsOf(QStringLiteral("txtPagina")).first().text,
             QStringLiteral("Stampa eseguita in data 07/03/2024"));
    QCOMPARE(expandFields(QStringLiteral("[DATE]"), QDate(2025, 12, 31)), QStringLiteral("31/12/2025"));
}

void TestReports::pdfFileAsPainted_data()
{
    QTest::addColumn<int>("lines");
    QTest::newRow("empty list") << 0;
    QTest::newRow("one entry") << 1;
    QTest::newRow("exactly the first page") << 53;
    QTest::newRow("four pages") << 200;
}

// The PDF file written directly holds what the paint engine paints, page by
// page and place by place.
void TestReports::pdfFileAsPainted()
{
    QFETCH(int, lines);
    const ReportTemplate t = summaryReport(QStringLiteral("Classifica di merito"), QStringLiteral("Classifica"),
                                           numberedLines(lines));
    const Pdf painted = renderToPdf(t, QStringLiteral("painted_%1").arg(lines));
    const QString path = tempDir().filePath(QStringLiteral("direct_%1.pdf").arg(lines));
    RenderRecord direct;
    const RenderResult r = writePdf(t, path, QDate(2024, 3, 7), {}, &direct);
    QVERIFY(r.ok);
    QVERIFY(!r.cancelled);
    QCOMPARE(r.pageCount, painted.result.pageCount);
    QCOMPARE(countPages(t), r.pageCount);
    QCOMPARE(direct.items.size(), painted.result.items.size());
    for (int i = 0; i < direct.items.size(); ++i) {
        QCOMPARE(direct.items[i].page, painted.result.items[i].page);
        QCOMPARE(direct.items[i].object, painted.result.items[i].object);
        QCOMPARE(direct.items[i].rect, painted.result.items[i].rect);
        QCOMPARE(direct.items[i].text, painted.result.items[i].text);
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    Pdf file;
    file.bytes = f.readAll();
    QVERIFY(file.bytes.startsWith("%PDF-1.4"));
    QVERIFY(file.bytes.trimmed().endsWith("%%EOF"));
    QCOMPARE(file.filePages(), r.pageCount);
    QCOMPARE(file.mediaBoxes(), painted.mediaBoxes());
}

// A long print makes its lines as the pages are written: when a page is
// done, no line of a later page has been made, and every line is made once.
void TestReports::pdfFileMakesLinesPageByPage()
{
    auto lines = std::make_shared<CountingLines>(numberedLines(200));
    const ReportTemplate t = summaryReport(QStringLiteral("Riepilogo dati"), QStringLiteral("Titolo"), lines);
    // 53 lines on the first page, 56 on each further page.
    const QList<int> lastLineOfPage = {52, 108, 164, 199};
    QList<int> done, highest;
    const RenderResult r = writePdf(t, tempDir().filePath(QStringLiteral("streamed.pdf")), QDate(2024, 3, 7),
                                    [&](int page, int total) {
                                        done << page;
                                        highest << lines->highest;
                                        return total == 4;
                                    });
    QVERIFY(r.ok);
    QCOMPARE(done, (QList<int>{1, 2, 3, 4}));
    QCOMPARE(highest, lastLineOfPage);
    QCOMPARE(lines->made, 200);
}

void TestReports::pdfTextReadsBackAsPrinted_data()
{
    QTest::addColumn<bool>("direct");
    QTest::addColumn<bool>("card");
    QTest::newRow("PDF file written directly") << true << false;
    QTest::newRow("through the paint engine (printer, preview)") << false << false;
    QTest::newRow("card with wrapped texts, through the paint engine") << false << true;
}

// No ligatures: the title's "fi" prints as two glyphs, and the text of the
// file reads back as the letters printed, accented ones included.
void TestReports::pdfTextReadsBackAsPrinted()
{
    QFETCH(bool, direct);
    QFETCH(bool, card);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    if (card) {
        // The note and the matches are laid out as wrapped paragraphs.
        CardValues v = sampleCard();
        v.concorrente = QStringLiteral("Societ\u00e0 fiorentina");
        v.gare = QStringLiteral("finale vinta, effe affine");
        v.note = QStringLiteral("fiori e official stuff");
        const QString path = tempDir().filePath(QStringLiteral("text_card.pdf"));
        QPdfWriter writer(path);
        QVERIFY(renderReport(cardReport(v), &writer, QDate(2024, 3, 7)).ok);
        QProcess p;
        p.start(pdftotext, {QStringLiteral("-raw"), path, QStringLiteral("-")});
        QVERIFY(p.waitForFinished());
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (char16_t ligature = 0xFB00; ligature <= 0xFB06; ++ligature)
            QVERIFY2(!text.contains(QChar(ligature)), qPrintable(text));
        for (const QString &shown : {v.concorrente, v.gare, v.note})
            QVERIFY2(text.contains(shown), qPrintable(text));
        return;
    }
    const QStringList body = {QStringLiteral("1      Societ\u00e0 fiorentina  Resp. Citt\u00e0  Punti: 12,50"),
                              QStringLiteral("2      \u20acuro (club) \\ effe  Punti: 1,00")};
    const ReportTemplate t = summaryReport(QStringLiteral("Classifica di merito"),
                                           QStringLiteral("Classifica di merito Coppa dei fiori"), body);
    const QString path = tempDir().filePath(direct ? QStringLiteral("text_direct.pdf")
                                                   : QStringLiteral("text_engine.pdf"));
    if (direct) {
        QVERIFY(writePdf(t, path, QDate(2024, 3, 7)).ok);
    } else {
        QPdfWriter writer(path);
        QVERIFY(renderReport(t, &writer, QDate(2024, 3, 7)).ok);
    }
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-raw"), path, QStringLiteral("-")});
    QVERIFY(p.waitForFinished());
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("Classifica di merito Coppa dei fiori")), qPrintable(text));
    QVERIFY2(!text.contains(QChar(0xFB01)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Societ\u00e0 fiorentina Resp. Citt\u00e0 Punti: 12,50")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\u20acuro (club) \\ effe Punti: 1,00")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Stampa eseguita in data 07/03/2024")), qPrintable(text));
}

void TestReports::cancelledPdfLeavesNoFile_data()
{
    QTest::addColumn<int>("stopAfter");
    QTest::addColumn<bool>("earlierFile");
    QTest::newRow("after the first page") << 1 << false;
    QTest::newRow("at the last page") << 4 << false;
    QTest::newRow("an earlier file of that name stays") << 2 << true;
}

void TestReports::cancelledPdfLeavesNoFile()
{
    QFETCH(int, stopAfter);
    QFETCH(bool, earlierFile);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Classifica.pdf"));
    if (earlierFile) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("earlier");
    }
    const ReportTemplate t = summaryReport(QStringLiteral("Classifica di merito"), QStringLiteral("Classifica"),
                                           numberedLines(200));
    const RenderResult r = writePdf(t, path, QDate(2024, 3, 7), [&](int page, int) { return page < stopAfter; });
    QVERIFY(r.cancelled);
    QVERIFY(!r.ok);
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    if (earlierFile) {
        QCOMPARE(left, QStringList{QStringLiteral("Classifica.pdf")});
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("earlier"));
    } else {
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(','))));
    }
}

// A PDF file that cannot be written is a failure with the system's cause,
// whatever the report, and leaves nothing behind.
void TestReports::unwritablePdfGivesTheCause_data()
{
    QTest::addColumn<bool>("card");
    QTest::addColumn<QString>("place"); // the folder or file in the way, under the temporary folder
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("words");
    QTest::newRow("summary, a folder in place of the file") << false << "Classifica.pdf/"
                                                            << "Classifica.pdf"
                                                            << "al suo posto si trova una cartella";
    QTest::newRow("summary, a missing folder") << false << ""
                                               << "manca/Classifica.pdf"
                                               << "il file o la cartella non esiste";
    QTest::newRow("card, a file in place of the folder") << true << "Schede"
                                                         << "Schede/Scheda.pdf"
                                                         << "una parte del percorso non \u00e8 una cartella";
}

void TestReports::unwritablePdfGivesTheCause()
{
    QFETCH(bool, card);
    QFETCH(QString, place);
    QFETCH(QString, file);
    QFETCH(QString, words);
    QTemporaryDir dir;
    if (place.endsWith(QLatin1Char('/')))
        QVERIFY(QDir(dir.path()).mkdir(place));
    else if (!place.isEmpty())
        QVERIFY(QFile(dir.filePath(place)).open(QIODevice::WriteOnly));
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const ReportTemplate t = card ? cardReport(sampleCard())
                                  : summaryReport(QStringLiteral("Classifica di merito"), QStringLiteral("Classifica"),
                                                  numberedLines(20));
    try {
        writePdf(t, dir.filePath(file), QDate(2024, 3, 7));
        QFAIL("the file was written");
    } catch (const CoreError &e) {
        QCOMPARE(e.reason(), CoreError::Reason::Io);
        QCOMPARE(e.italianDetail(), words);
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

// A disk that fills up while the PDF file is written: the failure has the
// system's cause, for the file written directly as for the one the paint
// engine writes, and no part of the file is left. Where no disk can be
// mounted, a file-size limit stands for it.
void TestReports::pdfOnAFullDisk_data()
{
    QTest::addColumn<bool>("card");
    QTest::newRow("summary") << false;
    QTest::newRow("card") << true;
}

void TestReports::pdfOnAFullDisk()
{
    QFETCH(bool, card);
    faults::SmallDisk disk;
    const QString folder = disk.folder();
    if (disk.mounted())
        disk.fill();
    const QMap<QString, QByteArray> before = faults::snapshot(folder);
    const ReportTemplate t = card ? cardReport(sampleCard())
                                  : summaryReport(QStringLiteral("Classifica di merito"), QStringLiteral("Classifica"),
                                                  numberedLines(2000));
    QString told;
    {
        std::optional<faults::SizeLimit> limit;
        if (!disk.mounted())
            limit.emplace(1024);
        try {
            writePdf(t, folder + QStringLiteral("/Classifica.pdf"), QDate(2024, 3, 7));
        } catch (const CoreError &e) {
            told = e.italianDetail();
        }
    }
    QCOMPARE(told, disk.mounted() ? QStringLiteral("il disco \u00e8 pieno")
                                  : QStringLiteral("il file supera la dimensione massima consentita"));
    QCOMPARE(faults::snapshot(folder), before);
}

QTEST_MAIN(TestReports)
#include "tst_reports.moc"
