#pragma once
// The "Trova" button of the four list windows.
#include <QString>

class QLineEdit;
class SummaryList;

// Finds the text of `field` (or the window's remembered text) in the list from
// the selected entry on and selects what it finds; on an empty list a plain
// message box.
void findInSummaryList(SummaryList *list, QLineEdit *field, QString &remembered);
