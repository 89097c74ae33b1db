/*
 * Gives the window for creating a tournament its title through WorkingWindow.
 */
#include "CreaArchivio.h"

TfrmCreaArchivio::TfrmCreaArchivio(QWidget *owner)
    : WorkingWindow(QStringLiteral(" Brivela - Creazione nuovo torneo"), owner)
{
}
