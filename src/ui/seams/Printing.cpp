#include "ui/seams/Printing.h"

#include "core/base/CoreError.h"
#include "core/base/Text.h"
#include "reports/ReportRenderer.h"
#include "ui/kit/ProgressNotice.h"
#include "ui/seams/Messages.h"
#include "ui/seams/ReportPreview.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace {
const QString RankingSeparator = QStringLiteral("- - - - - - - - - - - - - - - -");
const QString PrinterUnavailable = QStringLiteral("Stampa non riuscita: la stampante scelta non \u00e8 disponibile.");

// A print to a PDF file that could not be written, with the system's cause.
QString fileNotWritten(const QString &path, const CoreError &e)
{
    const QString cause = e.italianDetail();
    return cause.isEmpty()
             ? QStringLiteral("Stampa non riuscita: impossibile scrivere il file %1.").arg(path)
             : QStringLiteral("Stampa non riuscita: impossibile scrivere il file %1: %2.").arg(path, cause);
}

PrintJob summaryJob(const QString &reportName, const QString &title, std::shared_ptr<const LineSource> lines)
{
    return PrintJob{reportName, title, lines, reports::summaryReport(reportName, title, lines)};
}
} // namespace

void printJob(QWidget *parent, const PrintJob &job)
{
    if (PrintRecorder *recorder = PrintRecorder::innermost()) {
        recorder->append(job);
        return;
    }
    printReport(parent, job.report);
}

void printListSummary(QWidget *parent, const QString &reportName, const QString &title,
                      std::shared_ptr<const LineSource> lines)
{
    if (!lines)
        lines = std::make_shared<const TextLines>();
    printJob(parent, summaryJob(reportName, title, std::move(lines)));
}

void printRankingSummary(QWidget *parent, const QString &reportName, const QString &titClassifica,
                         std::shared_ptr<const LineSource> lines, const QString &totConcorrenti)
{
    if (!lines || lines->count() == 0) {
        Msg::warning(QStringLiteral("Operazione di stampa non applicabile: la classifica non contiene nessuna voce."));
        return;
    }
    if (!Msg::confirmation(QStringLiteral("Si vuole stampare la presente classifica?")))
        return;
    // The list's lines, then the separator and the total.
    auto body = std::make_shared<const LinesThenTexts>(std::move(lines),
                                                       QStringList{RankingSeparator,
                                                                   QStringLiteral("TOTALE CONCORRENTI:")
                                                                       + QString(10, QLatin1Char(' '))
                                                                       + text::trimmed(totConcorrenti)});
    printJob(parent, summaryJob(reportName, text::trimmed(titClassifica), std::move(body)));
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
    return printOn(parent, report, printer) == PrintOutcome::Printed;
}

PrintOutcome printOn(QWidget *parent, const reports::ReportTemplate &report, QPrinter &printer)
{
    // The pages are counted first (nothing is made for that), so that a long
    // print shows how far it has gone and can be stopped.
    const int pages = reports::countPages(report);
    ProgressNotice notice(parent, QStringLiteral("Stampa in corso. Attendere..."), ProgressNotice::Cancel::Annulla,
                          kProgressPages + 1);
    const reports::PageProgress progress = [&notice](int done, int total) { return notice.step(done, total); };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    notice.step(0, pages);
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    reports::RenderResult r;
    QString failure;
    try {
        if (toFile)
            r = reports::writePdf(report, printer.outputFileName(), QDate::currentDate(), progress);
        else
            r = reports::renderReport(report, &printer, QDate::currentDate(), nullptr, progress);
    } catch (const CoreError &e) {
        failure = toFile ? fileNotWritten(printer.outputFileName(), e) : PrinterUnavailable;
    }
    QApplication::restoreOverrideCursor();
    if (failure.isEmpty() && (r.cancelled || notice.cancelled()))
        return PrintOutcome::Cancelled;
    if (failure.isEmpty() && printer.printerState() == QPrinter::Error)
        failure = PrinterUnavailable;
    if (!failure.isEmpty()) {
        Msg::plain(failure);
        return PrintOutcome::Failed;
    }
    return PrintOutcome::Printed;
}

void printCard(QWidget *parent, const reports::CardValues &values)
{
    const reports::ReportTemplate report = reports::cardReport(values);
    printJob(parent, PrintJob{report.name, QString(), nullptr, report});
}

void previewCard(QWidget *parent, const reports::CardValues &values)
{
    ReportPreview preview(reports::cardReport(values), parent);
    preview.exec();
}
