/*
 * Gives the window for opening a tournament its title through WorkingWindow.
 */
#include "ApriArchivio.h"

TfrmApriArchivio::TfrmApriArchivio(QWidget *owner)
    : WorkingWindow(QStringLiteral(" Brivela - Apertura torneo"), owner)
{
}
