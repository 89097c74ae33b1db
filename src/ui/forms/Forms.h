#pragma once
// The program's windows, created once at start in this order. The seven
// long-lived ones are shown and hidden; the other eleven are created anew
// by the window that needs them, and the start-up instances are never shown.
// At start the login window comes first and is put on screen at once; the
// other seventeen follow, still in order, as soon as it has been painted.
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

extern TfrmPassword *frmPassword;
extern TfrmAvvio *frmAvvio;
extern TfrmCambiaPassword *frmCambiaPassword;
extern TfrmGuida *frmGuida;
extern TfrmInfo *frmInfo;
extern TfrmSplash *frmSplash;
extern TfrmCreaArchivio *frmCreaArchivio;
extern TfrmApriArchivio *frmApriArchivio;
extern TfrmTorneo *frmTorneo;
extern TfrmCalcolatrice_Scientifica *frmCalcolatrice_Scientifica;
extern TfrmSegnalati *frmSegnalati;
extern TfrmTrovaPagina *frmTrovaPagina;
extern TfrmExpTorneo *frmExpTorneo;
extern TfrmAnteprimaPagina *frmAnteprimaPagina;
extern TfrmStampaPagina *frmStampaPagina;
extern TfrmApriClassifica *frmApriClassifica;
extern TfrmClassifica *frmClassifica;
extern TfrmExpClassifica *frmExpClassifica;

// Creates the eighteen windows in order (none shown).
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

// Hand-over between long-lived windows: show `next` first, then hide `current`.
void handOver(QWidget *current, QWidget *next);

// Ends the program: the event loop stops, nothing is asked or saved.
void endProgram();
// In tests: replaces what endProgram does (for example, counts the calls).
void setEndProgramHook(std::function<void()> hook);

// Applies the locale settings (date format dd/mm/yyyy, decimal comma).
void applyLocaleSettings();
