#include "ui/forms/Password.h"

#include "BrivelaConfig.h"
#include "core/access/PasswordStore.h"
#include "core/base/CoreError.h"
#include "core/base/Text.h"
#include "ui/kit/BusyCursor.h"
#include "ui/kit/FieldRules.h"
#include "ui/seams/Messages.h"
#include "ui_Password.h"

TfrmPassword::TfrmPassword(QWidget *owner) : FixedDialog(owner), ui(std::make_unique<Ui::TfrmPassword>())
{
    ui->setupUi(this);
    ui->lblNota->setText(ui->lblNota->text().arg(QStringLiteral(BRIVELA_INITIAL_PASSWORD)));
    ui->effPassword->follow(ui->txtPassword);
    ui->cmdOK->setEnabled(false);

    connect(ui->txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::updateOK);
    ui->txtPassword->installEventFilter(this);
    // Enter checks the password, as OK does, once there is one.
    (new FieldRules(this))->enterDoes(ui->txtPassword, [this] {
        if (!text::trimmed(ui->txtPassword->text()).isEmpty())
            cmdOKClick();
    });
    connect(ui->cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(ui->cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(ui->btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
}

TfrmPassword::~TfrmPassword() = default;

void TfrmPassword::updateOK()
{
    ui->cmdOK->setEnabled(!text::trimmed(ui->txtPassword->text()).isEmpty());
}

bool TfrmPassword::eventFilter(QObject *o, QEvent *e)
{
    if (o == ui->txtPassword && e->type() == QEvent::KeyRelease)
        updateOK();
    return FixedDialog::eventFilter(o, e);
}

void TfrmPassword::showEvent(QShowEvent *e)
{
    FixedDialog::showEvent(e);
    ui->txtPassword->setFocus();
}

void TfrmPassword::cmdOKClick()
{
    bool ok = false;
    try {
        BusyCursor busy; // the check takes a good part of a second by design
        ok = pwstore::CheckPassword(ui->txtPassword->text());
    } catch (const CoreError &) {
        ui->lblMemory->clear();
        Msg::plain(QStringLiteral("Attenzione: si \u00e8 verificato un errore durante la procedura di lettura della "
                                  "password. Si consiglia di reinstallare il software."));
        return;
    }
    ui->lblMemory->clear();
    if (ok) {
        // The password is not kept once it has been checked.
        ui->txtPassword->clear();
        emit loginAccepted();
        return;
    }
    Msg::plain(QStringLiteral("Attenzione: password errata."));
    ui->txtPassword->clear();
    ui->txtPassword->setFocus();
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
    ui->txtPassword->clear();
    ui->lblMemory->clear();
    presentWindow(this);
    ui->txtPassword->setFocus();
}
