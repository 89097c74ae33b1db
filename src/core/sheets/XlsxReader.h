#pragma once
// Office Open XML workbooks (.xlsx): the worksheets named in the workbook,
// read as each cell shows its content where the format allows: texts
// (shared or inline), the value a formula gave, numbers in the general
// format or with the decimals their format asks for (CellNumbers.h), truth
// values as "VERO" and "FALSO", errors as their code ("#DIV/0!").
#include "core/sheets/SheetData.h"

#include <QByteArray>
#include <QStringList>

namespace sheets {

// The names of the worksheets, in the workbook's order. Throws CoreError:
// NotASpreadsheet, TooLarge.
QStringList xlsxSheetNames(const QByteArray &bytes, const Limits &limits = {});

// The rows of the worksheet `name`, or of the first one when `name` is empty,
// read as `options` say (only the first rows: the shared texts read only as
// far as those rows need them). Throws CoreError: NotASpreadsheet (also for
// a name no sheet has), TooLarge, Stopped.
Sheet readXlsx(const QByteArray &bytes, const QString &name = QString(), const Limits &limits = {},
               const ReadOptions &options = {});

} // namespace sheets
