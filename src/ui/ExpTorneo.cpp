/*
 * Sets up the Excel export dialog with its title and an 862 by 560 size.
 */
#include "ExpTorneo.h"

TfrmExpTorneo::TfrmExpTorneo(QWidget *owner)
    : FixedDialog(QStringLiteral(" Esporta archivio torneo in Microsoft Excel"), QSize(862, 560), owner)
{
}
