#include "Printing.h"

#include "Messages.h"
#include "ReportPreview.h"
#include "ReportRenderer.h"
#include "Text.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace {
std::function<void(const PrintJob &)> g_sink;

const QString RankingSeparator = QStringLiteral("- - - - - - - - - - - - - - - -");

PrintJob summaryJob(const QString &reportName, const QString &title, const QStringList &lines)
{
    return PrintJob{reportName, title, lines, reports::summaryReport(reportName, title, lines)};
}
} // namespace

void printJob(QWidget *parent, const PrintJob &job)
{
    if (g_sink) {
        g_sink(job);
        return;
    }
    printReport(parent, job.report);
}

void setPrintSink(std::function<void(const PrintJob &)> sink)
{
    g_sink = std::move(sink);
}

void printListSummary(QWidget *parent, const QString &reportName, const QString &title, const QStringList &lines)
{
    printJob(parent, summaryJob(reportName, title, lines));
}

void printRankingSummary(QWidget *parent, const QString &reportName, const QString &titClassifica,
                         const QStringList &lines, const QString &totConcorrenti)
{
    if (lines.isEmpty()) {
        Msg::warning(QStringLiteral("Operazione di stampa non applicabile: la classifica non contiene nessuna voce."));
        return;
    }
    if (!Msg::confirmation(QStringLiteral("Si vuole stampare la presente classifica?")))
        return;
    QStringList body = lines;
    body << RankingSeparator;
    body << QStringLiteral("TOTALE CONCORRENTI:") + QString(10, QLatin1Char(' ')) + text::trimmed(totConcorrenti);
    printJob(parent, summaryJob(reportName, text::trimmed(titClassifica), body));
}

bool printReport(QWidget *parent, const reports::ReportTemplate &report)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.name);
    printer.setPageLayout(report.pageLayout);
    printer.setCopyCount(1);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral(" Stampa"));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printer.setDocName(report.name);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const reports::RenderResult r = reports::renderReport(report, &printer);
    QApplication::restoreOverrideCursor();
    if (!r.ok || printer.printerState() == QPrinter::Error) {
        Msg::plain(QStringLiteral("Stampa non riuscita: la stampante scelta non \u00e8 disponibile."));
        return false;
    }
    return true;
}

void printCard(QWidget *parent, const reports::CardValues &values)
{
    const reports::ReportTemplate report = reports::cardReport(values);
    printJob(parent, PrintJob{report.name, QString(), QStringList(), report});
}

void previewCard(QWidget *parent, const reports::CardValues &values)
{
    ReportPreview preview(reports::cardReport(values), parent);
    preview.exec();
}
