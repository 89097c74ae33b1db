#pragma once
// The program's seven long-lived windows, created once at start in this
// order, the hand-overs between them, and the session that holds what
// outlives a window. The other eleven windows are per use: the window that
// needs one makes it when it is used and destroys it when it closes.
// At start the login window comes first and is put on screen at once; the
// other six follow, still in order, as soon as it has been painted.
#include "ui/kit/Session.h"

#include <QList>
#include <QObject>
#include <functional>

class QWidget;
class TfrmPassword;
class TfrmAvvio;
class TfrmCambiaPassword;
class TfrmCreaArchivio;
class TfrmApriArchivio;
class TfrmTorneo;
class TfrmApriClassifica;

class Forms : public QObject {
public:
    Forms() = default;
    ~Forms() override;
    Forms(const Forms &) = delete;
    Forms &operator=(const Forms &) = delete;

    TfrmPassword *frmPassword = nullptr;
    TfrmAvvio *frmAvvio = nullptr;
    TfrmCambiaPassword *frmCambiaPassword = nullptr;
    TfrmCreaArchivio *frmCreaArchivio = nullptr;
    TfrmApriArchivio *frmApriArchivio = nullptr;
    TfrmTorneo *frmTorneo = nullptr;
    TfrmApriClassifica *frmApriClassifica = nullptr;

    // The seven, in their order (those not made yet left out).
    QList<QWidget *> longLivedWindows() const;
    // What outlives a window for the whole run (the remembered finds, the
    // calculator's registers), handed to the windows that need it.
    Session &session() { return m_session; }

    // Creates the seven windows in order (none shown) and wires their hand-overs.
    void createForms();
    // The two halves of createForms: the login window, then the other six.
    // Each does nothing when its windows already exist.
    void createLoginForm();
    void createRemainingForms();
    // The program's start: creates the login window, shows it, and creates the
    // other windows right after its first paint, so it is on screen without
    // waiting for them.
    void startForms();
    // Destroys them (end of the program, end of a test); the session starts
    // again as at the program's start.
    void destroyForms();

    // Ends the program: the event loop stops, nothing is asked or saved.
    void endProgram();
    // In tests: replaces what endProgram does (for example, counts the calls).
    void setEndProgramHook(std::function<void()> hook) { m_endHook = std::move(hook); }

private:
    void wireRemainingForms();
    std::function<void()> m_endHook;
    Session m_session;
};
