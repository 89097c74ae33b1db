#include "ui/forms/CambiaPassword.h"

#include "core/CoreError.h"
#include "core/PasswordStore.h"
#include "core/Text.h"
#include "ui/kit/BusyCursor.h"
#include "ui/seams/Messages.h"

#include <QCloseEvent>
#include <QKeyEvent>

TfrmCambiaPassword::TfrmCambiaPassword(QWidget *owner) : FixedDialog(owner)
{
    setupUi(this);
    effPasswordOld->follow(txtPasswordOld);
    effPasswordNew->follow(txtPasswordNew);
    effConferma->follow(txtConferma);
    cmdOK->setEnabled(false);
    for (QLineEdit *field : {txtPasswordOld, txtPasswordNew, txtConferma}) {
        connect(field, &QLineEdit::textChanged, this, &TfrmCambiaPassword::updateOK);
        field->installEventFilter(this);
    }
    connect(cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
}

void TfrmCambiaPassword::updateOK()
{
    cmdOK->setEnabled(!text::trimmed(txtPasswordOld->text()).isEmpty()
                      && !text::trimmed(txtPasswordNew->text()).isEmpty()
                      && !text::trimmed(txtConferma->text()).isEmpty());
}

bool TfrmCambiaPassword::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtPasswordOld || o == txtPasswordNew || o == txtConferma) {
        if (e->type() == QEvent::KeyRelease) {
            updateOK();
        } else if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (o == txtPasswordOld)
                    txtPasswordNew->setFocus();
                else if (o == txtPasswordNew)
                    txtConferma->setFocus();
                else
                    txtPasswordOld->setFocus();
                return true;
            }
        }
    }
    return FixedDialog::eventFilter(o, e);
}

void TfrmCambiaPassword::showEvent(QShowEvent *e)
{
    FixedDialog::showEvent(e);
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    lblMemory->clear();
    txtPasswordOld->setFocus();
}

void TfrmCambiaPassword::cmdOKClick()
{
    static const QString changeError = QStringLiteral(
        "Attenzione: si \u00e8 verificato un errore durante la procedura di modifica della password. "
        "Si consiglia di reinstallare il software.");
    try {
        bool oldAccepted = false;
        {
            BusyCursor busy;
            oldAccepted = pwstore::verifyStored(pwstore::ReadStoredPassword(),
                                                pwstore::NormalisePassword(txtPasswordOld->text()));
        }
        if (!oldAccepted) {
            Msg::plain(QStringLiteral("Attenzione: vecchia password errata."));
            txtPasswordOld->clear();
            txtPasswordOld->setFocus();
            return;
        }
        if (text::trimmed(txtPasswordNew->text()) != text::trimmed(txtConferma->text())) {
            Msg::plain(QStringLiteral("Attenzione: la nuova password non \u00e8 stata confermata correttamente. "
                                      "E' necessario reinserire entrambi i valori."));
            txtPasswordNew->clear();
            txtConferma->clear();
            txtPasswordNew->setFocus();
            return;
        }
        BusyCursor busy;
        pwstore::WriteStoredPassword(pwstore::NormalisePassword(txtPasswordNew->text()));
    } catch (const CoreError &) {
        lblMemory->clear();
        Msg::plain(changeError);
        return;
    }
    lblMemory->clear();
    // Neither password is kept once the change is made.
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    Msg::plain(QStringLiteral("Modifica della password completata con successo."));
    close();
}

void TfrmCambiaPassword::cmdEsciClick()
{
    close();
}

void TfrmCambiaPassword::closeEvent(QCloseEvent *e)
{
    // Always back to the login window, with an empty field; it is shown
    // before this window hides.
    emit closed();
    FixedDialog::closeEvent(e);
}
