/*
 * Sets up the information dialog with its title and a 473 by 579 size.
 */
#include "Info.h"

TfrmInfo::TfrmInfo(QWidget *owner)
    : FixedDialog(QStringLiteral(" Informazioni su Brivela"), QSize(473, 579), owner)
{
}
