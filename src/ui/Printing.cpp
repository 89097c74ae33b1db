/*
 * Turns report data into PrintJob values and hands them to one sink shared by the whole process. A
 * ranking carries its total as the last line, so three lines reach the sink as four.
 */
#include "Printing.h"

namespace {
std::function<void(const PrintJob &)> g_sink;
}

void setPrintSink(std::function<void(const PrintJob &)> sink)
{
    g_sink = std::move(sink);
}

void printListSummary(QWidget *, const QString &reportName, const QString &title, const QStringList &lines)
{
    // Calling an empty std::function would throw, hence the test.
    if (g_sink)
        g_sink(PrintJob{reportName, title, lines});
}

void printRankingSummary(QWidget *, const QString &reportName, const QString &titClassifica, const QStringList &lines,
                         const QString &totConcorrenti)
{
    if (g_sink)
        g_sink(PrintJob{reportName, titClassifica, lines + QStringList{totConcorrenti}});
}
