#include "ui/forms/EditorTools.h"

#include "core/sheets/SpreadsheetFile.h"
#include "ui/forms/AnteprimaPagina.h"
#include "ui/forms/Calcolatrice_Scientifica.h"
#include "ui/forms/Calendario.h"
#include "ui/forms/ExpTorneo.h"
#include "ui/forms/Guida.h"
#include "ui/forms/Importa.h"
#include "ui/forms/Segnalati.h"
#include "ui/forms/StampaPagina.h"
#include "ui/forms/TrovaPagina.h"
#include "ui/kit/BackgroundWork.h"
#include "ui/kit/Session.h"
#include "ui/seams/FileChooser.h"
#include "ui/seams/Messages.h"
#include "ui/seams/OpenURL.h"

#include <QDir>
#include <optional>

void EditorTools::search(const QString &archivePath)
{
    TfrmTrovaPagina dlg(archivePath, m_editor, TfrmTrovaPagina::kFromEditor, m_session.finds.search, m_owner);
    dlg.exec();
}

void EditorTools::matchesToPlay(const QString &archivePath)
{
    TfrmSegnalati dlg(archivePath, m_editor, m_session.finds.toPlay, m_owner);
    dlg.exec();
}

void EditorTools::calendar(const QString &archivePath, const QString &name)
{
    TfrmCalendario dlg(archivePath, name, m_editor, m_owner);
    dlg.exec();
}

void EditorTools::preview(const reports::CardValues &card)
{
    TfrmAnteprimaPagina dlg(card, m_owner);
    dlg.exec();
}

void EditorTools::print(const reports::CardValues &card)
{
    TfrmStampaPagina dlg(card, m_owner);
    dlg.exec();
}

void EditorTools::exportCards(const QString &archivePath)
{
    TfrmExpTorneo dlg(archivePath, m_owner);
    dlg.exec();
}

int EditorTools::importSheet(const QString &archivePath)
{
    const QString path = FileChooser::openFile(m_owner, QStringLiteral("Importa concorrenti da un foglio di calcolo"),
                                               QDir::homePath(),
                                               QStringLiteral(
                                                   "Fogli di calcolo (*.csv *.txt *.ods *.xlsx);;Tutti i file (*)"));
    if (path.isEmpty())
        return 0;
    std::optional<sheets::SpreadsheetFile> file;
    try {
        // Off the window's thread: a large file takes a moment to read in.
        file = runInBackground(m_owner, QStringLiteral("Apertura del file in corso. Attendere..."), [&path](Work &) {
            sheets::SpreadsheetFile f = sheets::SpreadsheetFile::open(path);
            // A workbook whose sheets cannot even be listed is refused here,
            // with its reason, before the window opens.
            (void)f.sheetNames();
            return f;
        });
    } catch (const CoreError &e) {
        Msg::plain(QStringLiteral("Attenzione: non \u00e8 possibile importare il file \u00ab%1\u00bb.")
                       .arg(QDir::toNativeSeparators(path))
                   + Msg::causeParagraph(e.italianDetail()));
        return 0;
    }
    TfrmImporta dlg(archivePath, std::move(*file), QDir::toNativeSeparators(path), m_owner);
    if (dlg.exec() != QDialog::Accepted || dlg.outcome().added == 0)
        return 0;
    return dlg.outcome().first;
}

void EditorTools::help()
{
    openHelp(m_owner, HelpTopic::GestioneTornei);
}

void EditorTools::mailTo(const QString &address)
{
    TMisc::Open(QStringLiteral("\"mailto:") + address + QStringLiteral("\""));
}

void EditorTools::calculator()
{
    TfrmCalcolatrice_Scientifica dlg(m_session.calculator, m_editor, m_owner);
    dlg.exec();
}
