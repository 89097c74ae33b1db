#include "Password.h"

#include "Avvio.h"
#include "BrivelaConfig.h"
#include "CambiaPassword.h"
#include "Forms.h"
#include "Messages.h"
#include "PasswordStore.h"
#include "Text.h"

#include <QKeyEvent>

namespace {
QWidget *gradientPanel(QWidget *parent, const char *name, QRect geom, const QString &from, const QString &to)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral("#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3); }")
                         .arg(QString::fromLatin1(name), from, to));
    w->setGeometry(geom);
    return w;
}
} // namespace

TfrmPassword::TfrmPassword(QWidget *owner)
    : FixedDialog(QStringLiteral(" Brivela - Autenticazione"), QSize(388, 405), owner)
{
    gradientPanel(this, "shpSfondo", QRect(0, 0, 388, 405), QStringLiteral("#e6eff8"), QStringLiteral("#ffffff"));
    QWidget *title = gradientPanel(this, "shpTitolo", QRect(0, 0, 388, 140), QStringLiteral("#2e6da4"),
                                   QStringLiteral("#15324f"));

    auto *logo = new QWidget(title);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setGeometry(0, 0, 388, 140);
    auto *lock = new SvgPicture(QStringLiteral("padlock"), logo);
    lock->setGeometry(22, 22, 80, 96);
    auto *head = new QLabel(QStringLiteral("Password"), logo);
    head->setFont(makeFont(QStringLiteral("Verdana"), 20, true));
    head->setStyleSheet(QStringLiteral("color: white;"));
    head->setGeometry(120, 16, 250, 36);
    auto *note = new QLabel(logo);
    note->setWordWrap(true);
    note->setFont(makeFont(QStringLiteral("Verdana"), 9));
    note->setStyleSheet(QStringLiteral("color: #f0f6fc;"));
    note->setText(QStringLiteral("Proteggi l'accesso al programma con una password di tua scelta.\n"
                                 "Per il primo accesso usa la password: %1")
                      .arg(QStringLiteral(BRIVELA_INITIAL_PASSWORD)));
    note->setGeometry(120, 56, 252, 70);

    lblRigo05 = new QLabel(QStringLiteral("Immetti la password e premi OK."), this);
    lblRigo05->setObjectName(QStringLiteral("lblRigo05"));
    lblRigo05->setFont(makeFont(QStringLiteral("Verdana"), 11));
    lblRigo05->setGeometry(30, 175, 330, 24);

    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setFont(makeFont(QStringLiteral("Verdana"), 14, true));
    txtPassword->setGeometry(34, 214, 236, 36);
    effPassword = attachHighlight(txtPassword, "effPassword", 4);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(284, 214, 72, 36);
    cmdOK->setEnabled(false);

    cmdEsci = new QPushButton(QStringLiteral("Esci"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    cmdEsci->setGeometry(20, 350, 110, 36);

    btnCambiaPassword = new QPushButton(QStringLiteral("Cambia password"), this);
    btnCambiaPassword->setObjectName(QStringLiteral("btnCambiaPassword"));
    btnCambiaPassword->setGeometry(218, 350, 150, 36);

    lblMemory = makeHolder(this, "lblMemory");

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
        ok = pwstore::CheckPassword(txtPassword->text());
    } catch (...) {
        lblMemory->clear();
        Msg::plain(QStringLiteral("Attenzione: si \u00e8 verificato un errore durante la procedura di lettura della "
                                  "password. Si consiglia di reinstallare il software."));
        return;
    }
    lblMemory->clear();
    if (ok) {
        createRemainingForms(); // normally done already, just after the first paint
        handOver(this, frmAvvio);
        return;
    }
    Msg::plain(QStringLiteral("Attenzione: password errata."));
    txtPassword->clear();
    txtPassword->setFocus();
}

void TfrmPassword::cmdEsciClick()
{
    hide();
    endProgram();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    createRemainingForms();
    handOver(this, frmCambiaPassword);
}
