#pragma once
class QListWidget;
class QLabel;

// Fills `list` with the tournaments of the program folder, each entry in
// "Courier New" 14 black, and sets `count` to "Sono stati creati N tornei.".
void ListTournaments(QListWidget *list, QLabel *count);
