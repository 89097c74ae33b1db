/*
 * Builds the record editor's widgets and copies one card into them. The constructor creates each
 * control once and leaves the form ready for a new card; showCard can then be called repeatedly,
 * overwriting the texts and the record number each time. The widgets are public members, so code
 * outside the class can reach them directly.
 */
#include "Torneo.h"

#include "Archive.h"

TfrmTorneo::TfrmTorneo(QWidget *owner)
    : WorkingWindow(QStringLiteral(" Brivela - Gestione torneo"), owner)
{
    // These widgets are children of the panel, so Qt deletes them along with it and the raw
    // pointers must not be deleted by hand.
    QWidget *p = panContainer;
    cmdNuovo = new PictureButton(QStringLiteral("btn_nuovo"), p, "cmdNuovo");
    cmdSalva = new PictureButton(QStringLiteral("btn_salva"), p, "cmdSalva");
    cmdTrova = new PictureButton(QStringLiteral("btn_trova"), p, "cmdTrova");
    cmdAnteprima = new PictureButton(QStringLiteral("btn_anteprima"), p, "cmdAnteprima");
    cmdStampa = new PictureButton(QStringLiteral("btn_stampa"), p, "cmdStampa");
    cmdPrimo = new PictureButton(QStringLiteral("btn_primo"), p, "cmdPrimo");
    cmdIndietro = new PictureButton(QStringLiteral("btn_indietro"), p, "cmdIndietro");
    // Created without text, so the position stays blank until showCard writes a number.
    lblPosizione = new QLabel(p);
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    cmdAvanti = new PictureButton(QStringLiteral("btn_avanti"), p, "cmdAvanti");
    cmdUltimo = new PictureButton(QStringLiteral("btn_ultimo"), p, "cmdUltimo");
    cmdExcel = new PictureButton(QStringLiteral("btn_excel"), p, "cmdExcel");
    cmdNonPagati = new PictureButton(QStringLiteral("btn_nonpagati"), p, "cmdNonPagati");
    cmdGuida = new PictureButton(QStringLiteral("btn_guida"), p, "cmdGuida");
    cmdEsci = new PictureButton(QStringLiteral("btn_esci"), p, "cmdEsci");
    lblNome = new QLabel(QStringLiteral("Nome Torneo"), p);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    txtConcorrente = new FocusField(p, "txtConcorrente");
    txtResponsabile = new FocusField(p, "txtResponsabile");
    txtTelefono = new FocusField(p, "txtTelefono");
    txtEmail = new FocusField(p, "txtEmail");
    btnEmail = new PictureButton(QStringLiteral("btn_email"), p, "btnEmail");
    txtGare = new QPlainTextEdit(p);
    txtGare->setObjectName(QStringLiteral("txtGare"));
    txtPunteggio = new FocusField(p, "txtPunteggio");
    // A new card starts from a zero score, written as text with the decimal comma.
    txtPunteggio->setText(QStringLiteral("0,00"));
    btnCalcolatrice = new PictureButton(QStringLiteral("btn_calcolatrice"), p, "btnCalcolatrice");
    txtNote = new FocusField(p, "txtNote");
    chkCompletato = new QCheckBox(QStringLiteral("Completato"), p);
    chkCompletato->setObjectName(QStringLiteral("chkCompletato"));
    panInfo = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), p);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    lblFile = makeHolder(p, "lblFile");
    btnFocus = new QPushButton(p);
    btnFocus->setObjectName(QStringLiteral("btnFocus"));
    // With zero width and height the button takes no room on the form.
    btnFocus->setGeometry(0, 0, 0, 0);
}

void TfrmTorneo::showCard(const CardFields &f, int recordNumber)
{
    txtConcorrente->setText(f.concorrente);
    txtResponsabile->setText(f.responsabile);
    txtTelefono->setText(f.telefono);
    txtEmail->setText(f.email);
    // setPlainText takes the text literally, line breaks included, and also clears the undo
    // history, so undo cannot bring back the previous card's matches.
    txtGare->setPlainText(f.gare);
    txtPunteggio->setText(f.punteggio);
    txtNote->setText(f.note);
    // With any other mark the tick of the card shown before remains: after a card marked Si, one
    // with neither mark still appears ticked.
    if (f.mark == Mark::Si)
        chkCompletato->setChecked(true);
    else if (f.mark == Mark::No)
        chkCompletato->setChecked(false);
    // The number is shown exactly as passed, with no offset or range check, so callers give the
    // number the user should read.
    lblPosizione->setText(QString::number(recordNumber));
}
