#include "ui/forms/CreaArchivio.h"

#include "core/base/CoreError.h"
#include "core/base/Text.h"
#include "core/tournament/CarryOver.h"
#include "core/tournament/Catalogue.h"
#include "ui/forms/Guida.h"
#include "ui/kit/BackgroundWork.h"
#include "ui/kit/FieldRules.h"
#include "ui/kit/Keys.h"
#include "ui/seams/Messages.h"
#include "ui_CreaArchivio.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>

namespace {
const QString kTooLong = QStringLiteral("Attenzione: il nome del torneo \u00e8 troppo lungo per essere il nome di un "
                                        "file.\r\n\r\nInserire un nome pi\u00f9 breve.");

// What the window says of a name that cannot be an archive's.
QString nameMessage(const Catalogue::NameProblem &p)
{
    using P = Catalogue::NameProblem;
    switch (p.kind) {
    case P::None: break;
    case P::DotName:
        return QStringLiteral("Attenzione: il nome del torneo non pu\u00f2 essere \"%1\".\r\n\r\n"
                              "Inserire un nome diverso.")
            .arg(p.what);
    case P::ControlCharacter:
        return QStringLiteral("Attenzione: il nome del torneo contiene un carattere di controllo, che non pu\u00f2 "
                              "far parte del nome di un file.\r\n\r\nInserire un nome diverso.");
    case P::ForbiddenCharacter:
        return QStringLiteral("Attenzione: il nome del torneo contiene il carattere %1, che non pu\u00f2 far parte "
                              "del nome di un file.\r\n\r\nNon sono ammessi i caratteri \\ / : * ? \" < > | "
                              "\u00b0 \u00c7 \u00d1 \u00e7 \u00f1. Inserire un nome diverso.")
            .arg(p.what);
    case P::DeviceName:
        return QStringLiteral("Attenzione: il nome del torneo comincia con \"%1\", un nome che Windows riserva ai "
                              "dispositivi: l'archivio non potrebbe essere copiato su una chiavetta USB o in una "
                              "cartella condivisa di Windows.\r\n\r\nNon sono ammessi come nome, neppure seguiti "
                              "da un punto e da altro testo, CON, PRN, AUX, NUL, da COM0 a COM9 e da LPT0 a LPT9. "
                              "Inserire un nome diverso.")
            .arg(p.what);
    case P::DirectionCharacter:
        return QStringLiteral("Attenzione: il nome del torneo contiene un carattere invisibile (U+%1) che inverte "
                              "la direzione del testo e fa apparire il nome diverso da quello che \u00e8.\r\n\r\n"
                              "Inserire un nome diverso.")
            .arg(QString::number(p.what.at(0).unicode(), 16).toUpper());
    case P::TooLong: return kTooLong;
    case P::CaseVariant:
        return QStringLiteral("Attenzione: esiste gi\u00e0 il torneo \"%1\", il cui nome differisce da quello "
                              "indicato solo per le lettere maiuscole e minuscole: copiati su una chiavetta USB o "
                              "in una cartella condivisa di Windows, i due archivi sarebbero lo stesso file.\r\n\r\n"
                              "Inserire un nome diverso oppure, se si desidera aprire il torneo gi\u00e0 creato, "
                              "premere il pulsante Apri torneo esistente.")
            .arg(Catalogue::tournamentName(p.what));
    }
    return QString();
}
} // namespace

TfrmCreaArchivio::TfrmCreaArchivio(QWidget *owner) : WorkingWindow(owner), ui(std::make_unique<Ui::TfrmCreaArchivio>())
{
    ui->setupUi(this);
    ui->txtFile->installEventFilter(this);
    // Enter applies, as the button does.
    (new FieldRules(this))->enterDoes(ui->txtFile, [this] { btnApplicaClick(); });

    connect(ui->btnApplica, &QAbstractButton::clicked, this, &TfrmCreaArchivio::btnApplicaClick);
    connect(ui->btnAnnulla, &QAbstractButton::clicked, this, &TfrmCreaArchivio::btnAnnullaClick);
    connect(ui->imgGuida, &QAbstractButton::clicked, this, &TfrmCreaArchivio::imgGuidaClick);
    connect(ui->chkCopia, &QAbstractButton::toggled, this, &TfrmCreaArchivio::chkCopiaClick);
    connect(ui->cboTorneo, &QComboBox::currentIndexChanged, this, &TfrmCreaArchivio::chkCopiaClick);
    const QString hint = QStringLiteral("Il nuovo torneo comincia con i concorrenti del torneo scelto: nome, "
                                        "responsabile, telefono, e-mail e note; gare, punteggio e completamento "
                                        "ripartono da zero (Alt+C).");
    ui->chkCopia->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C));
    ui->chkCopia->setToolTip(hint);
    ui->cboTorneo->setToolTip(hint);
}

TfrmCreaArchivio::~TfrmCreaArchivio() = default;

bool TfrmCreaArchivio::eventFilter(QObject *o, QEvent *e)
{
    if (o == ui->txtFile && e->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(e);
        const QString typed = key->text();
        if (!isEnterKey(key->key()) && typed.size() == 1 && Catalogue::refusedInNames(typed.at(0).unicode()))
            return true; // nothing is typed
    }
    return WorkingWindow::eventFilter(o, e);
}

void TfrmCreaArchivio::showEvent(QShowEvent *e)
{
    WorkingWindow::showEvent(e);
    if (e->spontaneous())
        return;
    ui->txtFile->clear();
    ui->txtFile->setFocus();
    fillEarlier();
}

void TfrmCreaArchivio::fillEarlier()
{
    ui->chkCopia->setChecked(false);
    ui->cboTorneo->clear();
    QStringList entries;
    try {
        entries = Catalogue().list();
    } catch (const CoreError &) {
        // A folder that cannot be read offers nothing to copy from.
    }
    for (const QString &entry : entries)
        ui->cboTorneo->addItem(Catalogue::tournamentName(Catalogue::shownEntry(entry)), entry);
    ui->cboTorneo->setCurrentIndex(entries.isEmpty() ? -1 : 0);
    ui->chkCopia->setEnabled(!entries.isEmpty());
    chkCopiaClick();
}

QString TfrmCreaArchivio::earlierEntry() const
{
    return ui->chkCopia->isChecked() ? ui->cboTorneo->currentData().toString() : QString();
}

void TfrmCreaArchivio::chkCopiaClick()
{
    ui->cboTorneo->setEnabled(ui->chkCopia->isChecked());
    const QString entry = earlierEntry();
    if (entry.isEmpty()) {
        ui->lblCopia->clear();
        return;
    }
    const QString shown = ui->cboTorneo->currentText();
    try {
        const int count = carryover::competitorCount(Catalogue().archivePath(entry));
        ui->lblCopia->setText(count == 1
                                  ? QStringLiteral("Verr\u00e0 copiato 1 concorrente da \u00ab%1\u00bb.").arg(shown)
                                  : QStringLiteral("Verranno copiati %1 concorrenti da \u00ab%2\u00bb.")
                                        .arg(QString::number(count), shown));
    } catch (const CoreError &e) {
        ui->lblCopia->setText(
            e.reason() == CoreError::Reason::Missing
                ? QStringLiteral("Il torneo \u00ab%1\u00bb non si trova pi\u00f9 nella cartella.").arg(shown)
                : QStringLiteral("Non \u00e8 possibile leggere il torneo \u00ab%1\u00bb: %2.")
                      .arg(shown, e.italianDetail()));
    }
}

void TfrmCreaArchivio::btnApplicaClick()
{
    ui->lblFile->clear();
    const QString name = text::trimmed(ui->txtFile->text());
    if (name.isEmpty()) {
        Msg::warning(QStringLiteral("Attenzione: per creare il nuovo torneo \u00e8 necessario indicare il suo nome."));
        ui->txtFile->setFocus();
        return;
    }
    // A name is one file name in the program folder, portable to any file system.
    const Catalogue catalogue;
    if (const Catalogue::NameProblem unsafe = Catalogue::unsafeName(name)) {
        Msg::error(nameMessage(unsafe));
        ui->txtFile->setFocus();
        return;
    }
    ui->lblFile->setText(catalogue.pathForName(name));
    if (catalogue.exists(name)) {
        Msg::warning(QStringLiteral(
            "Attenzione: il nome del torneo indicato \u00e8 gi\u00e0 stato utilizzato in precedenza.\r\n\r\n"
            "Inserire un nome diverso oppure, se si desidera aprire un torneo gi\u00e0 creato, premere il pulsante "
            "Apri torneo esistente."));
        return;
    }
    if (const Catalogue::NameProblem variant = catalogue.caseVariant(name)) {
        Msg::warning(nameMessage(variant));
        return;
    }
    const QString earlier = earlierEntry();
    int copied = 0;
    try {
        if (earlier.isEmpty()) {
            catalogue.create(name);
        } else {
            const QString earlierArchive = catalogue.archivePath(earlier);
            copied = runInBackground(this, QStringLiteral("Copia dei concorrenti in corso..."), [&](Work &w) {
                return carryover::createFromEarlier(catalogue, name, earlierArchive, w.progress());
            });
        }
    } catch (const CoreError &e) {
        if (e.reason() == CoreError::Reason::NameTooLong) {
            Msg::error(kTooLong);
            return;
        }
        if (!earlier.isEmpty() && e.reason() == CoreError::Reason::Missing) {
            Msg::error(QStringLiteral("Attenzione: il torneo \u00ab%1\u00bb, da cui copiare i concorrenti, non si "
                                      "trova pi\u00f9 nella cartella.\r\n\r\nIl nuovo torneo non \u00e8 stato "
                                      "creato.")
                           .arg(ui->cboTorneo->currentText()));
            fillEarlier();
            return;
        }
        Msg::error(QStringLiteral("Attenzione: non \u00e8 stato possibile creare il file di archivio del nuovo "
                                  "torneo.")
                   + Msg::causeParagraph(e.italianDetail()));
        return;
    }
    if (earlier.isEmpty())
        Msg::information(
            QStringLiteral("Il file di archivio relativo al nuovo torneo \u00e8 stato creato con successo.\r\n\r\n"
                           "E' ora possibile visualizzarlo nell'elenco dei tornei esistenti."));
    else
        Msg::information(QStringLiteral("Il file di archivio relativo al nuovo torneo \u00e8 stato creato con "
                                        "successo.\r\n\r\nConcorrenti copiati da \u00ab%1\u00bb: %2.\r\n\r\nE' "
                                        "ora possibile visualizzarlo nell'elenco dei tornei esistenti.")
                             .arg(ui->cboTorneo->currentText(), QString::number(copied)));
    close();
}

void TfrmCreaArchivio::btnAnnullaClick()
{
    close();
}

void TfrmCreaArchivio::imgGuidaClick()
{
    openHelp(this, HelpTopic::GestioneTornei);
}

void TfrmCreaArchivio::closeEvent(QCloseEvent *e)
{
    e->accept();
    emit closed();
}
