/*
 * Titles the rankings window and creates its lblFile inside panContainer.
 */
#include "ApriClassifica.h"

TfrmApriClassifica::TfrmApriClassifica(QWidget *owner)
    : WorkingWindow(QStringLiteral(" Brivela - Visualizzazione classifiche"), owner)
{
    lblFile = makeHolder(panContainer, "lblFile");
}
