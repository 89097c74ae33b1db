/*
 * Sets up the card printing dialog with its title and a 362 by 287 size.
 */
#include "StampaPagina.h"

TfrmStampaPagina::TfrmStampaPagina(QWidget *owner)
    : FixedDialog(QStringLiteral(" Stampa scheda"), QSize(362, 287), owner)
{
}
