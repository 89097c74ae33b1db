// Writes the help document "Guida.pdf" from the program's own help topics:
//   makeguida <path of Guida.pdf>
#include "HelpTopics.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QTextStream>
#include <QUrl>

using helptopics::Topic;

namespace {

QString topicHtml(Topic t, bool newPage)
{
    QString html = QStringLiteral("<h2%1>%2</h2>")
                       .arg(newPage ? QStringLiteral(" style=\"page-break-before: always;\"") : QString(),
                            helptopics::title(t).toHtmlEscaped());
    for (const QString &p : helptopics::paragraphs(t))
        html += QStringLiteral("<p>%1</p>").arg(p.toHtmlEscaped());
    return html;
}

QImage logoImage()
{
    QSvgRenderer svg(QStringLiteral(":/art/logo.svg"));
    QImage img(QSize(960, 240), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p);
    return img;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "uso: makeguida <percorso di Guida.pdf>\n";
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);

    QPdfWriter pdf(out);
    pdf.setTitle(QStringLiteral("Guida all'utilizzo di Brivela"));
    pdf.setCreator(QStringLiteral("Brivela"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    pdf.setResolution(300);

    QTextDocument doc;
    QFont body(QStringLiteral("Arial"));
    body.setPointSizeF(11);
    doc.setDefaultFont(body);
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("brivela-logo")), logoImage());
    doc.setDefaultStyleSheet(QStringLiteral(
        "h1 { color: #15324f; font-size: 20pt; }"
        "h2 { color: #dc143c; font-size: 15pt; margin-top: 18px; }"
        "p { margin-bottom: 8px; }"
        ".nota { color: #444444; font-style: italic; }"));

    QString html = QStringLiteral("<html><body>"
                                  "<p><img src=\"brivela-logo\" width=\"320\" height=\"80\"></p>"
                                  "<h1>Guida all'utilizzo del software</h1>");
    html += topicHtml(Topic::Overview, false);
    html += topicHtml(Topic::Esportazione, true);
    html += QStringLiteral("<p class=\"nota\">Gli argomenti \"%1\" e \"%2\" della guida in linea riprendono le "
                           "parti corrispondenti di \"%3\".</p>")
                .arg(helptopics::title(Topic::GestioneTornei).toHtmlEscaped(),
                     helptopics::title(Topic::Classifiche).toHtmlEscaped(),
                     helptopics::title(Topic::Overview).toHtmlEscaped());
    html += QStringLiteral("</body></html>");
    doc.setHtml(html);
    doc.print(&pdf);
    if (QFileInfo(out).size() == 0) {
        QTextStream(stderr) << "impossibile scrivere " << out << "\n";
        return 1;
    }
    return 0;
}
