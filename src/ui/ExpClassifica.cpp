/*
 * Gives the merit ranking window its title through WorkingWindow.
 */
#include "ExpClassifica.h"

TfrmExpClassifica::TfrmExpClassifica(QWidget *owner)
    : WorkingWindow(QStringLiteral(" Brivela - Classifica di merito"), owner)
{
}
