#include "CambiaPassword.h"

#include "Forms.h"
#include "Messages.h"
#include "Password.h"
#include "PasswordStore.h"
#include "Text.h"

#include <QCloseEvent>
#include <QKeyEvent>

TfrmCambiaPassword::TfrmCambiaPassword(QWidget *owner)
    : FixedDialog(QStringLiteral(" Cambia password"), QSize(411, 418), owner)
{
    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("shpTitolo"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("#shpTitolo { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                       "stop:0 #2e6da4, stop:1 #15324f); }"));
    band->setGeometry(0, 0, 411, 96);
    auto *logo = new QWidget(band);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setGeometry(0, 0, 411, 96);
    auto *key = new SvgPicture(QStringLiteral("key"), logo);
    key->setGeometry(22, 16, 96, 64);
    auto *head = new QLabel(QStringLiteral("Cambia password"), logo);
    head->setFont(makeFont(QStringLiteral("Verdana"), 18, true));
    head->setStyleSheet(QStringLiteral("color: white;"));
    head->setGeometry(134, 30, 260, 36);

    const QFont labelFont = makeFont(QStringLiteral("Verdana"), 10, true);
    const QFont fieldFont = makeFont(QStringLiteral("Verdana"), 14, true);
    auto row = [&](const char *labelName, const QString &label, const char *fieldName, const char *effName, int y,
                   QLabel *&lbl, QLineEdit *&field, QWidget *&eff) {
        lbl = new QLabel(label, this);
        lbl->setObjectName(QString::fromLatin1(labelName));
        lbl->setFont(labelFont);
        lbl->setGeometry(34, y, 340, 22);
        field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(fieldName));
        field->setEchoMode(QLineEdit::Password);
        field->setFont(fieldFont);
        field->setGeometry(38, y + 26, 335, 34);
        eff = attachHighlight(field, effName, 4);
        connect(field, &QLineEdit::textChanged, this, &TfrmCambiaPassword::updateOK);
        field->installEventFilter(this);
    };
    row("lblRigo05", QStringLiteral("Vecchia password:"), "txtPasswordOld", "effPasswordOld", 112, lblRigo05,
        txtPasswordOld, effPasswordOld);
    row("lblRigo06", QStringLiteral("Nuova password:"), "txtPasswordNew", "effPasswordNew", 186, lblRigo06,
        txtPasswordNew, effPasswordNew);
    row("lblRigo07", QStringLiteral("Conferma nuova password:"), "txtConferma", "effConferma", 260, lblRigo07,
        txtConferma, effConferma);

    cmdEsci = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    cmdEsci->setGeometry(20, 364, 110, 36);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(281, 364, 110, 36);
    cmdOK->setEnabled(false);
    lblMemory = makeHolder(this, "lblMemory");

    connect(cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
}

void TfrmCambiaPassword::updateOK()
{
    cmdOK->setEnabled(!text::trimmed(txtPasswordOld->text()).isEmpty() && !text::trimmed(txtPasswordNew->text()).isEmpty()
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
        const QString stored = pwstore::ReadStoredPassword();
        if (!pwstore::verifyStored(stored, pwstore::NormalisePassword(txtPasswordOld->text()))) {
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
        pwstore::WriteStoredPassword(pwstore::NormalisePassword(txtPasswordNew->text()));
    } catch (...) {
        lblMemory->clear();
        Msg::plain(changeError);
        return;
    }
    lblMemory->clear();
    Msg::plain(QStringLiteral("Modifica della password completata con successo."));
    close();
}

void TfrmCambiaPassword::cmdEsciClick()
{
    close();
}

void TfrmCambiaPassword::closeEvent(QCloseEvent *e)
{
    // Always back to the login window, with an empty field.
    frmPassword->txtPassword->clear();
    frmPassword->lblMemory->clear();
    presentWindow(frmPassword);
    frmPassword->txtPassword->setFocus();
    FixedDialog::closeEvent(e);
}
