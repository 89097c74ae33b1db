#pragma once
// The printing seam. Windows hand a report job here; it goes to the printer
// chosen in the print dialog, or, in tests, to the sink set with setPrintSink
// (no dialog opens).
#include "ReportTemplate.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

struct PrintJob {
    QString reportName; // the print job's title
    QString title;      // summary report: the title bar
    QStringList lines;  // summary report: the body lines as printed
    reports::ReportTemplate report; // the filled template, ready for reports::renderReport
};

void setPrintSink(std::function<void(const PrintJob &)> sink);

// Search and matches-to-play lists: printed as they are, never refused.
void printListSummary(QWidget *parent, const QString &reportName, const QString &title, const QStringList &lines);
// Rankings: refused with a warning when empty, asked for confirmation, then
// printed with the separator and the total line.
void printRankingSummary(QWidget *parent, const QString &reportName, const QString &titClassifica,
                         const QStringList &lines, const QString &totConcorrenti);

// Hands a job to the sink when one is set, otherwise to printReport.
void printJob(QWidget *parent, const PrintJob &job);

// A filled report to the printer: the print dialog, then one copy of all
// pages under the report's name. False when the dialog was cancelled or the
// printer failed (the failure is reported here).
bool printReport(QWidget *parent, const reports::ReportTemplate &report);

// The record card report of the editor's fields as they stand on screen.
void printCard(QWidget *parent, const reports::CardValues &values);
// Shows the card in the modal preview window (maximised, 100 %).
void previewCard(QWidget *parent, const reports::CardValues &values);
