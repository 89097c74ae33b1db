/*
 * Opens the help window for one topic: openHelp builds the dialog, replaces its initial heading
 * with the one helpTitle returns, and blocks until the user closes it.
 */
#include "Guida.h"

TfrmGuida::TfrmGuida(QWidget *owner)
    : FixedDialog(QStringLiteral(" Guida all'utilizzo del software"), QSize(670, 572), owner)
{
    lblTitolo = new QLabel(QStringLiteral("Argomento della guida."), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
}

QString helpTitle(HelpTopic topic)
{
    switch (topic) {
    case HelpTopic::Overview: return QStringLiteral("Uno sguardo a Brivela");
    case HelpTopic::GestioneTornei: return QStringLiteral("Gestione tornei");
    case HelpTopic::Esportazione: return QStringLiteral("Esportazione archivio torneo in Microsoft Excel");
    case HelpTopic::Classifiche: return QStringLiteral("Visualizzazione classifiche");
    }
    // A value outside the four topics ends here and gives an empty heading.
    return QString();
}

QString helpText(HelpTopic)
{
    return QString();
}

void openHelp(QWidget *owner, HelpTopic topic)
{
    // The dialog can live on the stack because exec() returns only once it is closed.
    TfrmGuida dlg(owner);
    dlg.lblTitolo->setText(helpTitle(topic));
    dlg.exec();
}
