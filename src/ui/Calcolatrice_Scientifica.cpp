/*
 * Sets up the calculator dialog with its title and a 275 by 422 size.
 */
#include "Calcolatrice_Scientifica.h"

TfrmCalcolatrice_Scientifica::TfrmCalcolatrice_Scientifica(QWidget *owner)
    : FixedDialog(QStringLiteral(" Calcolatrice"), QSize(275, 422), owner)
{
}
