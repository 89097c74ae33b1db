#pragma once
// OpenDocument spreadsheets (.ods): the tables of content.xml, read as each
// cell shows its content (the text of its paragraphs, lines joined by a line
// feed). Repeated cells and rows are counted, not held: trailing empty ones,
// which spreadsheets write by the million, cost nothing, and repeated text
// counts against the limits as the cells it stands for.
#include "core/sheets/SheetData.h"

#include <QByteArray>
#include <QStringList>

namespace sheets {

// The names of the tables, in order. Throws CoreError: NotASpreadsheet,
// TooLarge.
QStringList odsSheetNames(const QByteArray &bytes, const Limits &limits = {});

// The rows of the table `name`, or of the first table when `name` is empty,
// read as `options` say. Throws CoreError: NotASpreadsheet (also for a name
// no table has), TooLarge, Stopped.
Sheet readOds(const QByteArray &bytes, const QString &name = QString(), const Limits &limits = {},
              const ReadOptions &options = {});

} // namespace sheets
