#pragma once
// The program's windows, created once at start in this order, and the
// hand-overs between the long-lived ones. The seven long-lived windows are
// shown and hidden; the other eleven are created anew by the window that
// needs them, and the start-up instances are never shown.
// At start the login window comes first and is put on screen at once; the
// other seventeen follow, still in order, as soon as it has been painted.
#include <QObject>
#include <functional>

class QWidget;
class TfrmPassword;
class TfrmAvvio;
class TfrmCambiaPassword;
class TfrmGuida;
class TfrmInfo;
class TfrmSplash;
class TfrmCreaArchivio;
class TfrmApriArchivio;
class TfrmTorneo;
class TfrmCalcolatrice_Scientifica;
class TfrmSegnalati;
class TfrmTrovaPagina;
class TfrmExpTorneo;
class TfrmAnteprimaPagina;
class TfrmStampaPagina;
class TfrmApriClassifica;
class TfrmClassifica;
class TfrmExpClassifica;

class Forms : public QObject {
public:
    Forms() = default;
    ~Forms() override;
    Forms(const Forms &) = delete;
    Forms &operator=(const Forms &) = delete;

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

    // Creates the eighteen windows in order (none shown) and wires their hand-overs.
    void createForms();
    // The two halves of createForms: the login window, then the other seventeen.
    // Each does nothing when its windows already exist.
    void createLoginForm();
    void createRemainingForms();
    // The program's start: creates the login window, shows it, and creates the
    // other windows right after its first paint, so it is on screen without
    // waiting for them.
    void startForms();
    // Destroys them (end of the program, end of a test).
    void destroyForms();

    // Ends the program: the event loop stops, nothing is asked or saved.
    void endProgram();
    // In tests: replaces what endProgram does (for example, counts the calls).
    void setEndProgramHook(std::function<void()> hook) { m_endHook = std::move(hook); }

private:
    void wireRemainingForms();
    std::function<void()> m_endHook;
};
