/*
 * Passes the print preview title and a 362 by 287 size to FixedDialog.
 */
#include "AnteprimaPagina.h"

TfrmAnteprimaPagina::TfrmAnteprimaPagina(QWidget *owner)
    : FixedDialog(QStringLiteral(" Anteprima di stampa"), QSize(362, 287), owner)
{
}
