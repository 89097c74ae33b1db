/*
 * Holds the global pointers to the program's windows and manages their life from creation to
 * destruction. The pointers all start null, and a null pointer is what the creating functions take
 * as "not created yet", so destruction has to set them back to null. At start the login window is
 * presented alone, and an event filter on it triggers the creation of the others once it has been
 * painted. Smaller helpers switch between windows, end the event loop and set the default locale.
 */
#include "Forms.h"

#include "AnteprimaPagina.h"
#include "ApriArchivio.h"
#include "ApriClassifica.h"
#include "Avvio.h"
#include "Calcolatrice_Scientifica.h"
#include "CambiaPassword.h"
#include "Classifica.h"
#include "CreaArchivio.h"
#include "ExpClassifica.h"
#include "ExpTorneo.h"
#include "Guida.h"
#include "Info.h"
#include "Password.h"
#include "Segnalati.h"
#include "Splash.h"
#include "StampaPagina.h"
#include "Torneo.h"
#include "TrovaPagina.h"
#include "Widgets.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QTimer>

TfrmPassword *frmPassword = nullptr;
TfrmAvvio *frmAvvio = nullptr;
TfrmCambiaPassword *frmCambiaPassword = nullptr;
TfrmGuida *frmGuida = nullptr;
TfrmInfo *frmInfo = nullptr;
TfrmSplash *frmSplash = nullptr;
TfrmCreaArchivio *frmCreaArchivio = nullptr;
TfrmApriArchivio *frmApriArchivio = nullptr;
TfrmTorneo *frmTorneo = nullptr;
TfrmCalcolatrice_Scientifica *frmCalcolatrice_Scientifica = nullptr;
TfrmSegnalati *frmSegnalati = nullptr;
TfrmTrovaPagina *frmTrovaPagina = nullptr;
TfrmExpTorneo *frmExpTorneo = nullptr;
TfrmAnteprimaPagina *frmAnteprimaPagina = nullptr;
TfrmStampaPagina *frmStampaPagina = nullptr;
TfrmApriClassifica *frmApriClassifica = nullptr;
TfrmClassifica *frmClassifica = nullptr;
TfrmExpClassifica *frmExpClassifica = nullptr;

namespace {
// Empty unless a hook is set; endProgram then quits the application.
std::function<void()> g_endHook;
}

void createForms()
{
    createLoginForm();
    createRemainingForms();
}

void createLoginForm()
{
    if (!frmPassword)
        frmPassword = new TfrmPassword();
}

void createRemainingForms()
{
    // frmAvvio is the first pointer assigned below, so it stands for the whole group.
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
    frmCalcolatrice_Scientifica = new TfrmCalcolatrice_Scientifica();
    frmSegnalati = new TfrmSegnalati();
    frmTrovaPagina = new TfrmTrovaPagina();
    frmExpTorneo = new TfrmExpTorneo();
    frmAnteprimaPagina = new TfrmAnteprimaPagina();
    frmStampaPagina = new TfrmStampaPagina();
    frmApriClassifica = new TfrmApriClassifica();
    frmClassifica = new TfrmClassifica();
    frmExpClassifica = new TfrmExpClassifica();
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
        // Returning false in every case lets the paint go on to the window. The filter is removed
        // at the first paint, so later paints cannot queue the call again.
        if (e->type() == QEvent::Paint) {
            o->removeEventFilter(this);
            // The call is copied into the lambda because this object is deleted through the same
            // event loop and may be gone when the timer fires.
            QTimer::singleShot(0, [call = m_call] { call(); });
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_call;
};
} // namespace

void startForms()
{
    createLoginForm();
    // Installed before the window is presented, so the first paint cannot be missed. The window
    // owns the filter as its parent.
    new AfterFirstPaint(frmPassword, createRemainingForms);
    presentWindow(frmPassword);
}

template <class T> static void destroy(T *&w)
{
    delete w;
    w = nullptr;
}

// Runs in the reverse order of creation, so frmSplash goes before frmAvvio, which was passed to
// its constructor.
void destroyForms()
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

void handOver(QWidget *current, QWidget *next)
{
    presentWindow(next);
    // Without the comparison, a window handed over to itself would be hidden right after being
    // presented. A null current only presents the next one.
    if (current && current != next)
        current->hide();
}

void endProgram()
{
    if (g_endHook) {
        g_endHook();
        return;
    }
    QApplication::quit();
}

// Passing an empty function brings back the normal quit.
void setEndProgramHook(std::function<void()> hook)
{
    g_endHook = std::move(hook);
}

void applyLocaleSettings()
{
    // Affects only QLocale objects default-constructed afterwards; QString::number, for one, keeps
    // its fixed format.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}
