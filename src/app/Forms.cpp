#include "app/Forms.h"

#include "ui/forms/AnteprimaPagina.h"
#include "ui/forms/ApriArchivio.h"
#include "ui/forms/ApriClassifica.h"
#include "ui/forms/Avvio.h"
#include "ui/forms/Calcolatrice_Scientifica.h"
#include "ui/forms/CambiaPassword.h"
#include "ui/forms/Classifica.h"
#include "ui/forms/CreaArchivio.h"
#include "ui/forms/ExpClassifica.h"
#include "ui/forms/ExpTorneo.h"
#include "ui/forms/Guida.h"
#include "ui/forms/Info.h"
#include "ui/forms/Password.h"
#include "ui/forms/Segnalati.h"
#include "ui/forms/Splash.h"
#include "ui/forms/StampaPagina.h"
#include "ui/forms/Torneo.h"
#include "ui/forms/TrovaPagina.h"
#include "ui/kit/Windows.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

Forms::~Forms()
{
    destroyForms();
}

void Forms::createForms()
{
    createLoginForm();
    createRemainingForms();
}

void Forms::createLoginForm()
{
    if (frmPassword)
        return;
    frmPassword = new TfrmPassword();
    // The login window's hand-overs make sure the rest exists first: a user
    // quicker than the first paint still reaches the next window.
    connect(frmPassword, &TfrmPassword::loginAccepted, this, [this] {
        createRemainingForms();
        handOver(frmPassword, frmAvvio);
    });
    connect(frmPassword, &TfrmPassword::changePasswordAsked, this, [this] {
        createRemainingForms();
        handOver(frmPassword, frmCambiaPassword);
    });
    connect(frmPassword, &TfrmPassword::exitAsked, this, &Forms::endProgram);
}

void Forms::createRemainingForms()
{
    if (frmAvvio)
        return;
    frmAvvio = new TfrmAvvio();
    frmCambiaPassword = new TfrmCambiaPassword();
    frmGuida = new TfrmGuida();
    frmInfo = new TfrmInfo();
    frmSplash = new TfrmSplash(frmAvvio);
    frmCreaArchivio = new TfrmCreaArchivio();
    frmApriArchivio = new TfrmApriArchivio();
    frmTorneo = new TfrmTorneo();
    frmCalcolatrice_Scientifica = new TfrmCalcolatrice_Scientifica(nullptr);
    frmSegnalati = new TfrmSegnalati(QString(), nullptr);
    frmTrovaPagina = new TfrmTrovaPagina(QString(), nullptr);
    frmExpTorneo = new TfrmExpTorneo(QString());
    frmAnteprimaPagina = new TfrmAnteprimaPagina(reports::CardValues());
    frmStampaPagina = new TfrmStampaPagina(reports::CardValues());
    frmApriClassifica = new TfrmApriClassifica();
    frmClassifica = new TfrmClassifica(QString());
    frmExpClassifica = new TfrmExpClassifica(QString());
    wireRemainingForms();
}

void Forms::wireRemainingForms()
{
    // The main menu and the three working areas it leads to.
    connect(frmAvvio, &TfrmAvvio::createAsked, this, [this] { handOver(frmAvvio, frmCreaArchivio); });
    connect(frmAvvio, &TfrmAvvio::openAsked, this, [this] { handOver(frmAvvio, frmApriArchivio); });
    connect(frmAvvio, &TfrmAvvio::rankingsAsked, this, [this] { handOver(frmAvvio, frmApriClassifica); });
    connect(frmAvvio, &TfrmAvvio::exitAsked, this, &Forms::endProgram);

    // The change of password always goes back to the login window.
    connect(frmCambiaPassword, &TfrmCambiaPassword::closed, frmPassword, &TfrmPassword::returnToLogin);

    // Every working area returns to the main menu when it closes; opening a
    // tournament hands it to the record editor instead.
    connect(frmCreaArchivio, &TfrmCreaArchivio::closed, this, [this] { handOver(frmCreaArchivio, frmAvvio); });
    connect(frmApriArchivio, &TfrmApriArchivio::closed, this, [this] { handOver(frmApriArchivio, frmAvvio); });
    connect(frmApriArchivio, &TfrmApriArchivio::tournamentChosen, this,
            [this](const QString &archivePath, const QString &name) {
                frmTorneo->openTournament(archivePath, name);
                handOver(frmApriArchivio, frmTorneo);
            });
    connect(frmTorneo, &TfrmTorneo::closed, this, [this] { handOver(frmTorneo, frmAvvio); });
    connect(frmApriClassifica, &TfrmApriClassifica::closed, this, [this] { handOver(frmApriClassifica, frmAvvio); });
}

namespace {
// Runs a call once, on the first pass of the event loop after the watched
// window's first paint, then removes itself.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget *w, std::function<void()> call) : QObject(w), m_call(std::move(call))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            o->removeEventFilter(this);
            QTimer::singleShot(0, [call = m_call] { call(); });
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_call;
};
} // namespace

void Forms::startForms()
{
    createLoginForm();
    new AfterFirstPaint(frmPassword, [this] { createRemainingForms(); });
    presentWindow(frmPassword);
}

template <class T> static void destroy(T *&w)
{
    delete w;
    w = nullptr;
}

void Forms::destroyForms()
{
    destroy(frmExpClassifica);
    destroy(frmClassifica);
    destroy(frmApriClassifica);
    destroy(frmStampaPagina);
    destroy(frmAnteprimaPagina);
    destroy(frmExpTorneo);
    destroy(frmTrovaPagina);
    destroy(frmSegnalati);
    destroy(frmCalcolatrice_Scientifica);
    destroy(frmTorneo);
    destroy(frmApriArchivio);
    destroy(frmCreaArchivio);
    destroy(frmSplash);
    destroy(frmInfo);
    destroy(frmGuida);
    destroy(frmCambiaPassword);
    destroy(frmAvvio);
    destroy(frmPassword);
}

void Forms::endProgram()
{
    if (m_endHook) {
        m_endHook();
        return;
    }
    QApplication::quit();
}
