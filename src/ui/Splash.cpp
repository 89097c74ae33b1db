/*
 * Sets up the splash dialog with its title and a 661 by 467 size.
 */
#include "Splash.h"

TfrmSplash::TfrmSplash(QWidget *owner)
    : FixedDialog(QStringLiteral(" Brivela - Software realizzato da Brivela Software"), QSize(661, 467), owner)
{
}
