#pragma once
// The printing seam. Windows hand a report job here; it goes to the printer
// chosen in the print dialog, or, in tests, to the sink set with setPrintSink
// (no dialog opens).
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

struct PrintJob {
    QString reportName; // the print job's title
    QString title;      // summary report: the title bar
    QStringList lines;  // summary report: the body lines
};

void setPrintSink(std::function<void(const PrintJob &)> sink);

// Search and matches-to-play lists: printed as they are, never refused.
void printListSummary(QWidget *parent, const QString &reportName, const QString &title, const QStringList &lines);
// Rankings: refused with a warning when empty, asked for confirmation, then
// printed with the separator and the total line.
void printRankingSummary(QWidget *parent, const QString &reportName, const QString &titClassifica,
                         const QStringList &lines, const QString &totConcorrenti);
