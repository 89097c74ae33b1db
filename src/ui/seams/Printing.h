#pragma once
// The printing seam. Windows hand a report job here; it goes to the printer
// chosen in the print dialog, or, in tests, to a PrintRecorder (no dialog
// opens).
#include "core/lists/LineSource.h"
#include "reports/ReportTemplate.h"
#include "ui/seams/Recorder.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

struct PrintJob {
    QString reportName; // the print job's title
    QString title;      // summary report: the title bar
    // Summary report: the body lines as printed, made one at a time as they
    // are printed (the list's own lines, then a ranking's separator and total).
    std::shared_ptr<const LineSource> body;
    reports::ReportTemplate report; // the filled template, ready for reports::renderReport
};

// While alive, every print job is appended here instead of being printed
// (see Recorder).
class PrintRecorder : public Recorder<PrintRecorder>, public QList<PrintJob> {};

// Search and matches-to-play lists: printed as they are, never refused.
void printListSummary(QWidget *parent, const QString &reportName, const QString &title,
                      std::shared_ptr<const LineSource> lines);
// Rankings: refused with a warning when empty, asked for confirmation, then
// printed with the separator and the total line.
void printRankingSummary(QWidget *parent, const QString &reportName, const QString &titClassifica,
                         std::shared_ptr<const LineSource> lines, const QString &totConcorrenti);
inline void printListSummary(QWidget *parent, const QString &reportName, const QString &title, const QStringList &lines)
{
    printListSummary(parent, reportName, title, std::make_shared<const TextLines>(lines));
}
inline void printRankingSummary(QWidget *parent, const QString &reportName, const QString &titClassifica,
                                const QStringList &lines, const QString &totConcorrenti)
{
    printRankingSummary(parent, reportName, titClassifica, std::make_shared<const TextLines>(lines), totConcorrenti);
}

// Hands a job to the innermost PrintRecorder when one lives, otherwise to printReport.
void printJob(QWidget *parent, const PrintJob &job);

// A filled report to the printer: the print dialog, then one copy of all
// pages under the report's name. False when the dialog was cancelled or the
// printer failed (the failure is reported here).
bool printReport(QWidget *parent, const reports::ReportTemplate &report);

// What printReport does once the printer is chosen: the pages are made one
// after the other, a print to a PDF file written directly into the file.
// A print of more than kProgressPages pages shows its progress with
// "Annulla", which stops it: a file is then not written at all (an earlier
// file of that name stays as it was) and a printer's job is aborted.
enum class PrintOutcome { Printed, Cancelled, Failed };
PrintOutcome printOn(QWidget *parent, const reports::ReportTemplate &report, QPrinter &printer);
constexpr int kProgressPages = 5;

// The record card report of the editor's fields as they stand on screen.
void printCard(QWidget *parent, const reports::CardValues &values);
// Shows the card in the modal preview window (maximised, 100 %).
void previewCard(QWidget *parent, const reports::CardValues &values);
