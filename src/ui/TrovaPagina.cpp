/*
 * Sets up the search dialog, 862 by 560, and creates its lblMemory holder.
 */
#include "TrovaPagina.h"

TfrmTrovaPagina::TfrmTrovaPagina(QWidget *owner)
    : FixedDialog(QStringLiteral(" Trova concorrenti in torneo"), QSize(862, 560), owner)
{
    lblMemory = makeHolder(this, "lblMemory");
}
