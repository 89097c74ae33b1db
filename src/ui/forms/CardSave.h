#pragma once
// The record editor's save of one card, off the window's thread with the
// save's notice up (a save that meets the day's copy still being made, or
// another workstation's lock, waits with the window painted): over card
// `over` of the archive, through the tournament's calendar when it has one
// (which keeps the fields it gives its competitors' cards, and goes on under
// a competitor's new name), or as a new card, the tournament made again when
// another workstation deleted it and the user says so.
#include "core/archive/Card.h"
#include "core/copies/Copies.h"

#include <QString>
#include <optional>

class QWidget;

struct SavedCard {
    int number = 0;          // the card's number in the archive now
    copies::DailyCopy daily; // what the save did about the day's copy
};

// Saves `card` over card `over` (0: as a new card) of the archive at
// `archivePath`, the work shown over `window`. None when the tournament was
// gone and the user chose not to make it again. Throws CoreError.
std::optional<SavedCard> saveCard(QWidget *window, const QString &archivePath, int over, const TScheda &card);
