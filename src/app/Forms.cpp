#include "app/Forms.h"

#include "core/calendar/StoreCheck.h"

#include "ui/forms/ApriArchivio.h"
#include "ui/forms/ApriClassifica.h"
#include "ui/forms/Avvio.h"
#include "ui/forms/CambiaPassword.h"
#include "ui/forms/CreaArchivio.h"
#include "ui/forms/Password.h"
#include "ui/forms/Torneo.h"
#include "ui/kit/Windows.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

Forms::~Forms()
{
    destroyForms();
}

QList<QWidget *> Forms::longLivedWindows() const
{
    QList<QWidget *> windows;
    for (QWidget *w : {static_cast<QWidget *>(frmPassword), static_cast<QWidget *>(frmAvvio),
                       static_cast<QWidget *>(frmCambiaPassword), static_cast<QWidget *>(frmCreaArchivio),
                       static_cast<QWidget *>(frmApriArchivio), static_cast<QWidget *>(frmTorneo),
                       static_cast<QWidget *>(frmApriClassifica)})
        if (w)
            windows << w;
    return windows;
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
    // The tournament's check (Verifica, and the check of a copy before a
    // restore) checks its calendar too.
    calendar::registerStoreCheck();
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
    frmCreaArchivio = new TfrmCreaArchivio();
    frmApriArchivio = new TfrmApriArchivio();
    frmTorneo = new TfrmTorneo(m_session);
    frmApriClassifica = new TfrmApriClassifica(m_session);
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
    destroy(frmApriClassifica);
    destroy(frmTorneo);
    destroy(frmApriArchivio);
    destroy(frmCreaArchivio);
    destroy(frmCambiaPassword);
    destroy(frmAvvio);
    destroy(frmPassword);
    m_session = Session();
}

void Forms::endProgram()
{
    if (m_endHook) {
        m_endHook();
        return;
    }
    QApplication::quit();
}
