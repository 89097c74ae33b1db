/*
 * Gives the alphabetical ranking window its title through WorkingWindow.
 */
#include "Classifica.h"

TfrmClassifica::TfrmClassifica(QWidget *owner)
    : WorkingWindow(QStringLiteral(" Brivela - Classifica alfabetica"), owner)
{
}
