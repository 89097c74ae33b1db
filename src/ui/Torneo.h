#pragma once
#include "Widgets.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

struct CardFields;

// The record editor: one card of the open tournament at a time.
class TfrmTorneo : public WorkingWindow {
    Q_OBJECT
public:
    explicit TfrmTorneo(QWidget *owner = nullptr);

    // Toolbar
    PictureButton *cmdNuovo, *cmdSalva, *cmdTrova, *cmdAnteprima, *cmdStampa;
    PictureButton *cmdPrimo, *cmdIndietro, *cmdAvanti, *cmdUltimo;
    PictureButton *cmdExcel, *cmdNonPagati, *cmdGuida, *cmdEsci;
    QLabel *lblPosizione; // record number of the card on screen, empty for a new card
    QLabel *lblNome;      // tournament name
    // Fields
    FocusField *txtConcorrente, *txtResponsabile, *txtTelefono, *txtEmail;
    QPlainTextEdit *txtGare;
    FocusField *txtPunteggio, *txtNote;
    PictureButton *btnEmail, *btnCalcolatrice;
    QCheckBox *chkCompletato;
    QLabel *panInfo;     // status line
    QLabel *lblFile;     // full path of the open archive
    QPushButton *btnFocus;

    // Card to screen: the seven texts untrimmed; the check box ticked for
    // "Sì", cleared for "No", unchanged otherwise. Then lblPosizione.
    void showCard(const CardFields &fields, int recordNumber);
};
