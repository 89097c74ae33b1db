/*
 * Sets up the dialog of competitors with matches to play, 862 by 560.
 */
#include "Segnalati.h"

TfrmSegnalati::TfrmSegnalati(QWidget *owner)
    : FixedDialog(QStringLiteral(" Concorrenti con gare da disputare"), QSize(862, 560), owner)
{
}
