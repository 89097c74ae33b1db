#include "ui/forms/Password.h"

#include "BrivelaConfig.h"
#include "core/CoreError.h"
#include "core/PasswordStore.h"
#include "core/Text.h"
#include "ui/kit/BusyCursor.h"
#include "ui/seams/Messages.h"

#include <QKeyEvent>

TfrmPassword::TfrmPassword(QWidget *owner) : FixedDialog(owner)
{
    setupUi(this);
    lblNota->setText(lblNota->text().arg(QStringLiteral(BRIVELA_INITIAL_PASSWORD)));
    effPassword->follow(txtPassword);
    cmdOK->setEnabled(false);

    connect(txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::updateOK);
    txtPassword->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
}

void TfrmPassword::updateOK()
{
    cmdOK->setEnabled(!text::trimmed(txtPassword->text()).isEmpty());
}

bool TfrmPassword::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtPassword) {
        if (e->type() == QEvent::KeyRelease) {
            updateOK();
        } else if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (!text::trimmed(txtPassword->text()).isEmpty())
                    cmdOKClick();
                return true;
            }
        }
    }
    return FixedDialog::eventFilter(o, e);
}

void TfrmPassword::showEvent(QShowEvent *e)
{
    FixedDialog::showEvent(e);
    txtPassword->setFocus();
}

void TfrmPassword::cmdOKClick()
{
    bool ok = false;
    try {
        BusyCursor busy; // the check takes a good part of a second by design
        ok = pwstore::CheckPassword(txtPassword->text());
    } catch (const CoreError &) {
        lblMemory->clear();
        Msg::plain(QStringLiteral("Attenzione: si \u00e8 verificato un errore durante la procedura di lettura della "
                                  "password. Si consiglia di reinstallare il software."));
        return;
    }
    lblMemory->clear();
    if (ok) {
        // The password is not kept once it has been checked.
        txtPassword->clear();
        emit loginAccepted();
        return;
    }
    Msg::plain(QStringLiteral("Attenzione: password errata."));
    txtPassword->clear();
    txtPassword->setFocus();
}

void TfrmPassword::cmdEsciClick()
{
    hide();
    emit exitAsked();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    emit changePasswordAsked();
}

void TfrmPassword::returnToLogin()
{
    txtPassword->clear();
    lblMemory->clear();
    presentWindow(this);
    txtPassword->setFocus();
}
