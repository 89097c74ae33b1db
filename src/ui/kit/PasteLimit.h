#pragma once
// A field's typed limit applied to everything the user puts in at once:
// a paste (keys, context menu, middle button), a drop, an input method. What
// goes past the limit is left out, as a field with a maximum length leaves it
// out. Text the program sets (setText, setPlainText) keeps its own rules and
// is not cut; the keys typed one by one are the window's to limit.
class QLineEdit;
class QPlainTextEdit;

#include <QString>

void limitInsertions(QLineEdit *field, int limit);
// A multi-line field's limit counts what the card stores (storedLinesSize).
void limitInsertions(QPlainTextEdit *field, int limit);
// The bytes a multi-line field's text takes in a card, as the card stores it
// (gareToCard: a line break is two bytes, CR LF, and a text that is not empty
// ends with one).
qsizetype storedLinesSize(const QString &shown);
