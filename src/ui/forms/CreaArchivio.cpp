#include "CreaArchivio.h"

#include "Guida.h"
#include "Messages.h"
#include "ProgramFolder.h"
#include "Text.h"

#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>

namespace {
// The characters the name field refuses as they are typed.
bool refusedByKeyFilter(char16_t c)
{
    switch (c) {
    case 34: case 42: case 47: case 58: case 60: case 62: case 63: case 92:
    case 176: case 199: case 209: case 231: case 241:
        return true;
    default:
        return false;
    }
}
} // namespace

QString unsafeTournamentName(const QString &name)
{
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("Attenzione: il nome del torneo non pu\u00f2 essere \"%1\".\r\n\r\n"
                              "Inserire un nome diverso.")
            .arg(name);
    for (QChar ch : name) {
        const char16_t c = ch.unicode();
        if (c < 32 || c == 127)
            return QStringLiteral("Attenzione: il nome del torneo contiene un carattere di controllo, che non pu\u00f2 "
                                  "far parte del nome di un file.\r\n\r\nInserire un nome diverso.");
        if (refusedByKeyFilter(c) || c == u'|')
            return QStringLiteral("Attenzione: il nome del torneo contiene il carattere %1, che non pu\u00f2 far parte "
                                  "del nome di un file.\r\n\r\nNon sono ammessi i caratteri \\ / : * ? \" < > | "
                                  "\u00b0 \u00c7 \u00d1 \u00e7 \u00f1. Inserire un nome diverso.")
                .arg(QString(ch));
    }
    return QString();
}

TfrmCreaArchivio::TfrmCreaArchivio(QWidget *owner) : WorkingWindow(owner)
{
    applyLocaleSettings();
    setupUi(this);
    txtFile->installEventFilter(this);

    connect(btnApplica, &QAbstractButton::clicked, this, &TfrmCreaArchivio::btnApplicaClick);
    connect(btnAnnulla, &QAbstractButton::clicked, this, &TfrmCreaArchivio::btnAnnullaClick);
    connect(imgGuida, &QAbstractButton::clicked, this, &TfrmCreaArchivio::imgGuidaClick);
}

bool TfrmCreaArchivio::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtFile && e->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent *>(e)->text();
        if (typed.size() == 1 && refusedByKeyFilter(typed.at(0).unicode()))
            return true; // nothing is typed
    }
    return WorkingWindow::eventFilter(o, e);
}

void TfrmCreaArchivio::showEvent(QShowEvent *e)
{
    WorkingWindow::showEvent(e);
    if (e->spontaneous())
        return;
    txtFile->clear();
    txtFile->setFocus();
}

void TfrmCreaArchivio::btnApplicaClick()
{
    lblFile->clear();
    const QString name = text::trimmed(txtFile->text());
    if (name.isEmpty()) {
        Msg::warning(QStringLiteral("Attenzione: per creare il nuovo torneo \u00e8 necessario indicare il suo nome."));
        txtFile->setFocus();
        return;
    }
    // A name is one file name in the program folder, portable to any file system.
    const QString unsafe = unsafeTournamentName(name);
    if (!unsafe.isEmpty()) {
        Msg::error(unsafe);
        txtFile->setFocus();
        return;
    }
    const QString path = programFolder() + name + QStringLiteral(".vai");
    lblFile->setText(path);
    if (QFile::exists(path)) {
        Msg::warning(QStringLiteral(
            "Attenzione: il nome del torneo indicato \u00e8 gi\u00e0 stato utilizzato in precedenza.\r\n\r\n"
            "Inserire un nome diverso oppure, se si desidera aprire un torneo gi\u00e0 creato, premere il pulsante "
            "Apri torneo esistente."));
        return;
    }
    QFile f(path);
    // NewOnly: never empties an archive that appeared in the meantime.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        Msg::error(QStringLiteral("Attenzione: non \u00e8 stato possibile creare il file di archivio del nuovo "
                                  "torneo.\r\n\r\n%1.")
                       .arg(f.errorString()));
        return;
    }
    f.close();
    Msg::information(QStringLiteral("Il file di archivio relativo al nuovo torneo \u00e8 stato creato con successo.\r\n\r\n"
                                    "E' ora possibile visualizzarlo nell'elenco dei tornei esistenti."));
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
