#pragma once
#include <QString>
class QListWidget;
class QListWidgetItem;
class QLabel;

// Fills `list` with the tournaments of the program folder, each entry in
// "Courier New" 14 black (a name wider than the list with its whole text as
// its tool tip), and sets `count` to "Sono stati creati N tornei.".
// An item shows its entry as Catalogue::shownEntry does and holds the entry
// itself, which tournamentEntry() gives back.
void ListTournaments(QListWidget *list, QLabel *count);
// The catalogue entry (the archive's file name) an item of the list stands for.
QString tournamentEntry(const QListWidgetItem *item);
