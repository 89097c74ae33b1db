#pragma once
#include "core/importing/CardImport.h"
#include "core/importing/ColumnMapping.h"
#include "core/sheets/SpreadsheetFile.h"
#include "ui/kit/Windows.h"

#include <memory>

namespace Ui {
class TfrmImporta;
}
class QComboBox;

// The import of competitors from a spreadsheet into the open tournament. The
// first page shows the first rows of the file and, above each column, the
// field it fills (guessed from the titles, changeable); a CSV file's
// separator and encoding and a workbook's sheet can be changed, and the file
// is read again. The second page, shown only when there are any, lists the
// rows that cannot be stored as typed and the competitors already in the
// tournament, with the choices for them. Then the cards are added in one go.
class TfrmImporta : public FixedDialog {
    Q_OBJECT
public:
    // Imports from `file` (read already) into the archive at `archivePath`;
    // `fileName` is the file's path as the window shows it.
    TfrmImporta(const QString &archivePath, sheets::SpreadsheetFile file, const QString &fileName,
                QWidget *owner = nullptr);
    ~TfrmImporta() override;

    // How many rows the first page shows.
    static constexpr int kPreviewRows = 20;

    // What the import did; meaningful once the window was accepted.
    const importing::ImportOutcome &outcome() const { return m_outcome; }

private slots:
    void btnImportaClick();
    void btnIndietroClick();
    void btnAnnullaClick();
    // The separator, encoding or sheet changed: the file is read again.
    void readAgain();
    void chkIntestazioneClick();

private:
    // The sheet into the preview, and a field choice above each column.
    void showSheet();
    void fieldChosen(int column, QComboBox *combo);
    void showProblems();
    void runImport();
    // The text of the button that goes on ("Prosegui", "Importa"), its key kept.
    void setGoOnText(const QString &text);

    std::unique_ptr<Ui::TfrmImporta> ui;
    QString m_archivePath;
    sheets::SpreadsheetFile m_file;
    sheets::Sheet m_sheet;
    bool m_readable = false;
    importing::ColumnMapping m_mapping;
    importing::ImportCheck m_check;
    importing::ImportOutcome m_outcome;
};
