#pragma once
#include "core/importing/CardImport.h"
#include "core/importing/ColumnMapping.h"
#include "core/sheets/SpreadsheetFile.h"
#include "ui/kit/Windows.h"
#include "ui/seams/Recorder.h"

#include <QPointer>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TfrmImporta;
}
class QComboBox;
class QProgressDialog;
class WorkInBackground;
class ProblemRows;

// The import of competitors from a spreadsheet into the open tournament. The
// first page shows the first rows of the file and, above each column, the
// field it fills (guessed from the titles, changeable); a CSV file's
// separator and encoding and a workbook's sheet can be changed, and the file
// is read again. The file is read off the window's thread: the window opens
// at once, shows the first rows as soon as they are read and the whole
// sheet once it is; meanwhile the progress notice offers "Annulla", which
// stops the read and gives back the window as it was, and nothing else can
// be done. The second page, shown only when there are any, lists the rows
// that cannot be stored as typed and the competitors already in the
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

    // The reads of the file: its first rows (the preview), then the whole sheet.
    enum class Read { FirstRows, Whole };
    // For tests: while one lives, each read is told to `reading` just before
    // it begins, on the thread that reads, and waits for it to return (a
    // gate the test opens). The recorder outlives the reads it watches.
    class ReadWatch : public Recorder<ReadWatch> {
    public:
        std::function<void(Read)> reading;
    };
    // True while the file is being read.
    bool reading() const { return !m_read.isNull(); }
    // The notice of the read going on, once it shows; nullptr otherwise.
    QProgressDialog *readNotice() const;

    // What the import did; meaningful once the window was accepted.
    const importing::ImportOutcome &outcome() const { return m_outcome; }

private slots:
    void btnImportaClick();
    void btnIndietroClick();
    void btnAnnullaClick();
    // The separator, encoding or sheet changed: the file is read again
    // (never while it is being read).
    void readAgain();
    void chkIntestazioneClick();

private:
    // What the window shows of a sheet read, given back when a read the
    // user asked for is stopped.
    struct Shown {
        sheets::Sheet sheet;
        bool readable = false;
        importing::ColumnMapping mapping;
        sheets::CsvFormat csv;
        QString sheetName;
        QString rows; // lblRighe
    };
    // Reads the file with the separator, encoding and sheet chosen, off the
    // window's thread.
    void startRead();
    void firstRowsRead(quint64 generation, sheets::Sheet rows);
    void readEnded(quint64 generation, sheets::Sheet sheet, std::exception_ptr failure);
    // The separator, encoding and sheet of the read file into their choices.
    void showReadChoices();
    // The sheet into the preview, and a field choice above each column.
    void showSheet();
    void fieldChosen(int column, QComboBox *combo);
    void showProblems();
    // The rows of the problems' list in view, each as tall as its texts
    // need, sized as they come into view: sizing a list of 100,000
    // duplicates at once would hold the window over a second.
    void sizeProblemRowsInView();
    void runImport();
    // The text of the button that goes on ("Prosegui", "Importa"), its key kept.
    void setGoOnText(const QString &text);

    std::unique_ptr<Ui::TfrmImporta> ui;
    QString m_archivePath;
    sheets::SpreadsheetFile m_file; // its CSV format: that of the last read
    QString m_sheetName;            // the sheet of the last read
    sheets::Sheet m_sheet;
    bool m_readable = false; // the whole sheet read
    QPointer<WorkInBackground> m_read;
    quint64 m_generation = 0;      // of the last read: what an earlier one gives is dropped
    std::optional<Shown> m_before; // while a read the user asked for goes on
    importing::ColumnMapping m_mapping;
    importing::ImportCheck m_check;
    ProblemRows *m_problems; // the model of the problems' list
    QList<bool> m_sized;     // each of its rows, sized to its texts
    importing::ImportOutcome m_outcome;
};
