#include "ui/forms/CambiaPassword.h"

#include "core/access/PasswordStore.h"
#include "core/base/CoreError.h"
#include "core/base/Text.h"
#include "ui/kit/BusyCursor.h"
#include "ui/kit/FieldRules.h"
#include "ui/seams/Messages.h"
#include "ui_CambiaPassword.h"

#include <QCloseEvent>

TfrmCambiaPassword::TfrmCambiaPassword(QWidget *owner)
    : FixedDialog(owner), ui(std::make_unique<Ui::TfrmCambiaPassword>())
{
    ui->setupUi(this);
    ui->effPasswordOld->follow(ui->txtPasswordOld);
    ui->effPasswordNew->follow(ui->txtPasswordNew);
    ui->effConferma->follow(ui->txtConferma);
    ui->cmdOK->setEnabled(false);
    for (QLineEdit *field : {ui->txtPasswordOld, ui->txtPasswordNew, ui->txtConferma}) {
        connect(field, &QLineEdit::textChanged, this, &TfrmCambiaPassword::updateOK);
        field->installEventFilter(this);
    }
    (new FieldRules(this))->enterRound({ui->txtPasswordOld, ui->txtPasswordNew, ui->txtConferma});
    connect(ui->cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(ui->cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
}

TfrmCambiaPassword::~TfrmCambiaPassword() = default;

void TfrmCambiaPassword::updateOK()
{
    ui->cmdOK->setEnabled(!text::trimmed(ui->txtPasswordOld->text()).isEmpty()
                          && !text::trimmed(ui->txtPasswordNew->text()).isEmpty()
                          && !text::trimmed(ui->txtConferma->text()).isEmpty());
}

bool TfrmCambiaPassword::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyRelease && (o == ui->txtPasswordOld || o == ui->txtPasswordNew || o == ui->txtConferma))
        updateOK();
    return FixedDialog::eventFilter(o, e);
}

void TfrmCambiaPassword::showEvent(QShowEvent *e)
{
    FixedDialog::showEvent(e);
    forgetPasswords();
    ui->lblMemory->clear();
}

void TfrmCambiaPassword::forgetPasswords()
{
    ui->txtPasswordOld->clear();
    ui->txtPasswordNew->clear();
    ui->txtConferma->clear();
    ui->txtPasswordOld->setFocus();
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
                                                pwstore::NormalisePassword(ui->txtPasswordOld->text()));
        }
        if (!oldAccepted) {
            Msg::plain(QStringLiteral("Attenzione: vecchia password errata."));
            ui->txtPasswordOld->clear();
            ui->txtPasswordOld->setFocus();
            return;
        }
        if (text::trimmed(ui->txtPasswordNew->text()) != text::trimmed(ui->txtConferma->text())) {
            Msg::plain(QStringLiteral("Attenzione: la nuova password non \u00e8 stata confermata correttamente. "
                                      "E' necessario reinserire entrambi i valori."));
            ui->txtPasswordNew->clear();
            ui->txtConferma->clear();
            ui->txtPasswordNew->setFocus();
            return;
        }
        BusyCursor busy;
        pwstore::WriteStoredPassword(pwstore::NormalisePassword(ui->txtPasswordNew->text()));
    } catch (const CoreError &) {
        // The store could not be read or written: what was typed stays, in
        // the window still shown, for another try.
        ui->lblMemory->clear();
        Msg::plain(changeError);
        return;
    }
    ui->lblMemory->clear();
    // Neither password is kept once the change is made.
    forgetPasswords();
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
    // before this window hides. A hidden window keeps no password.
    forgetPasswords();
    emit closed();
    FixedDialog::closeEvent(e);
}
