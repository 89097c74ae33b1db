#include "CreaArchivio.h"

#include "Guida.h"
#include "Messages.h"
#include "Catalogue.h"
#include "CoreError.h"
#include "Text.h"

#include <QCloseEvent>
#include <QKeyEvent>

TfrmCreaArchivio::TfrmCreaArchivio(QWidget *owner) : WorkingWindow(owner)
{
    applyLocaleSettings();
    setupUi(this);
    txtFile->installEventFilter(this);

    connect(btnApplica, &QAbstractButton::clicked, this, &TfrmCreaArchivio::btnApplicaClick);
    connect(btnAnnulla, &QAbstractButton::clicked, this, &TfrmCreaArchivio::btnAnnullaClick);
    connect(imgGuida, &QAbstractButton::clicked, this, &TfrmCreaArchivio::imgGuidaClick);
}

bool TfrmCreaArchivio::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtFile && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnApplicaClick(); // Enter applies, as the button does
            return true;
        }
        const QString typed = static_cast<QKeyEvent *>(e)->text();
        if (typed.size() == 1 && Catalogue::refusedInNames(typed.at(0).unicode()))
            return true; // nothing is typed
    }
    return WorkingWindow::eventFilter(o, e);
}

void TfrmCreaArchivio::showEvent(QShowEvent *e)
{
    WorkingWindow::showEvent(e);
    if (e->spontaneous())
        return;
    txtFile->clear();
    txtFile->setFocus();
}

void TfrmCreaArchivio::btnApplicaClick()
{
    lblFile->clear();
    const QString name = text::trimmed(txtFile->text());
    if (name.isEmpty()) {
        Msg::warning(QStringLiteral("Attenzione: per creare il nuovo torneo \u00e8 necessario indicare il suo nome."));
        txtFile->setFocus();
        return;
    }
    // A name is one file name in the program folder, portable to any file system.
    const Catalogue catalogue;
    const QString unsafe = Catalogue::unsafeName(name);
    if (!unsafe.isEmpty()) {
        Msg::error(unsafe);
        txtFile->setFocus();
        return;
    }
    lblFile->setText(catalogue.pathForName(name));
    if (catalogue.exists(name)) {
        Msg::warning(QStringLiteral(
            "Attenzione: il nome del torneo indicato \u00e8 gi\u00e0 stato utilizzato in precedenza.\r\n\r\n"
            "Inserire un nome diverso oppure, se si desidera aprire un torneo gi\u00e0 creato, premere il pulsante "
            "Apri torneo esistente."));
        return;
    }
    try {
        catalogue.create(name);
    } catch (const CoreError &e) {
        Msg::error(QStringLiteral("Attenzione: non \u00e8 stato possibile creare il file di archivio del nuovo "
                                  "torneo.\r\n\r\n%1.")
                       .arg(e.detail()));
        return;
    }
    Msg::information(QStringLiteral("Il file di archivio relativo al nuovo torneo \u00e8 stato creato con successo.\r\n\r\n"
                                    "E' ora possibile visualizzarlo nell'elenco dei tornei esistenti."));
    close();
}

void TfrmCreaArchivio::btnAnnullaClick()
{
    close();
}

void TfrmCreaArchivio::imgGuidaClick()
{
    openHelp(this, HelpTopic::GestioneTornei);
}

void TfrmCreaArchivio::closeEvent(QCloseEvent *e)
{
    e->accept();
    emit closed();
}
