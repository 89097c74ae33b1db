#pragma once
// The export as a real workbook, "Torneo.xlsx", written with libxlsxwriter
// from the rows of the export grid: the columns and titles of "Torneo.xls",
// in the same order. Texts are text cells (never a formula, never a number:
// "=1+1" and "0543123456" arrive as typed), the score is a number shown with
// two decimals where it reads as one (as the editor reads it), else text; the
// completed mark is text. The title row is bold and frozen, with a filter,
// and each column is as wide as its longest text (up to a limit).
#include "core/exporting/Export.h"

#include <QString>
#include <functional>

namespace exporting {

// The workbook beside the HTML export: "Torneo.xlsx" in the folder of
// `htmlExportPath` ("Torneo.xls").
QString workbookPathBeside(const QString &htmlExportPath);

// Writes the workbook at `path` from the table's rows, each cell trimmed as
// in "Torneo.xls"; a row whose cells are all empty is an empty row. The file
// is written beside `path` under a temporary name and renamed into place
// once whole, as writeExport does, so that a failure leaves the previous
// workbook as it was and nothing else behind. Throws CoreError (Io, with the
// system's or the library's text). `progress(done, total)` is called now and
// then.
void writeWorkbook(const QString &path, const ExportTable &table, const std::function<void(int, int)> &progress = {});
// The same in two steps, as writeExport's: the workbook written into `file`
// (made for the workbook's path) and finished beside its place, put there by
// its commit(); a stop asked for ends the writing (CoreError, reason Stopped)
// with nothing left behind once the file is dropped.
void writeWorkbook(ReplacingFile &file, const ExportTable &table, const std::function<void(int, int)> &progress = {},
                   StopRequest stop = nullptr);

} // namespace exporting
