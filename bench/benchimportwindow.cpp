// benchimportwindow xlsx|csv [rows] [runs] [--import]
//
// Choosing a workbook in the real record editor (TfrmTorneo, its import
// button, the file dialog answered by the test seam) and the import window
// it opens (TfrmImporta), as the user sees them: the time from the click to
// the window showing the first rows of the sheet (the preview painted), the
// time to the whole sheet read ("Righe da importare: N"), and the longest
// stall of the event loop from the click to the whole sheet shown (a 10 ms
// timer, as benchwindows watches the lists). The peer is the whole sheet read by
// the core alone in the same run (SpreadsheetFile::read, no window). The
// workbook is the test's fixture: `rows` competitors (default 100,000) under
// a row of titles, an .xlsx whose texts are shared as spreadsheets save
// them, or the same rows as a CSV file. Medians over `runs` runs (default 5).
// With --import, once the whole sheet is read, "Prosegui" imports every row
// into the empty tournament (the rows checked, then the cards appended),
// and that is timed too, from the click to the confirmation, with the
// window's longest stall meanwhile; the tournament is emptied after each run.
#include "BenchClock.h"
#include "SheetFixtures.h"
#include "StallWatch.h"
#include "app/Forms.h"
#include "core/base/ProgramFolder.h"
#include "core/sheets/SpreadsheetFile.h"
#include "ui/forms/Torneo.h"
#include "ui/seams/FileChooser.h"
#include "ui/seams/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
using namespace bench;

Forms &forms()
{
    static Forms *registry = new Forms;
    return *registry;
}

QWidget *importWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("TfrmImporta"))
            return w;
    return nullptr;
}

struct Chosen {
    double preview = 0;     // click to the first rows painted
    double whole = 0;       // click to the whole sheet read
    double stall = 0;       // the longest gap of the event loop meanwhile
    double imported = 0;    // "Prosegui" to the confirmation (with --import)
    double importStall = 0; // the longest gap meanwhile
};

// Clicks the editor's import button and watches the window it opens until
// the whole sheet of `rows` rows is read, then leaves it with "Annulla", or
// imports it with "Prosegui".
Chosen chooseOnce(TfrmTorneo *editor, int rows, bool import, Msg::Responder &msgs)
{
    const QString wholeText = QStringLiteral("Righe da importare: %1").arg(rows);
    Chosen c;
    double t0 = 0;
    bool previewSeen = false;
    StallWatch watch;
    QTimer look;
    look.setTimerType(Qt::PreciseTimer);
    look.setInterval(1);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QWidget *w = importWindow();
        if (!w)
            return;
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("grdAnteprima"));
        if (!previewSeen && grid && grid->rowCount() > 2 && grid->item(2, 0)
            && grid->item(2, 0)->text() == QLatin1String("Squadra 1")) {
            grid->viewport()->repaint();
            c.preview = now() - t0;
            previewSeen = true;
        }
        auto *label = w->findChild<QLabel *>(QStringLiteral("lblRighe"));
        if (previewSeen && label && label->text() == wholeText) {
            c.whole = now() - t0;
            c.stall = watch.stop();
            look.stop();
            if (!import) {
                w->findChild<QAbstractButton *>(QStringLiteral("btnAnnulla"))->click();
                return;
            }
            msgs.clear();
            StallWatch importWatch;
            importWatch.start();
            const double t1 = now();
            w->findChild<QAbstractButton *>(QStringLiteral("btnImporta"))->click();
            c.imported = now() - t1;
            c.importStall = importWatch.stop();
            if (msgs.shown.isEmpty() || !msgs.shown.last().text.startsWith(QStringLiteral("L'importazione"))) {
                std::fprintf(stderr, "the import did not end as expected: %s\n",
                             qPrintable(msgs.texts().join(QStringLiteral(" / "))));
                std::exit(1);
            }
        }
    });
    auto *button = editor->findChild<QAbstractButton *>(QStringLiteral("cmdImporta"));
    look.start();
    watch.start();
    t0 = now();
    button->click(); // returns once the window is closed
    if (c.whole == 0) {
        std::fprintf(stderr, "the import window did not show the whole sheet\n");
        std::exit(1);
    }
    return c;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool csv = argc > 1 && std::strcmp(argv[1], "csv") == 0;
    const int rows = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100000;
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    const bool import = argc > 4 && std::strcmp(argv[4], "--import") == 0;

    QTemporaryDir folder;
    setProgramFolder(folder.path());
    applyLocaleSettings();
    forms().createForms();
    Msg::Responder msgs;
    const QString archive = folder.filePath(QStringLiteral("Coppa.vai"));
    const QString file = folder.filePath(csv ? QStringLiteral("iscritti.csv") : QStringLiteral("iscritti.xlsx"));
    {
        QFile a(archive);
        if (!a.open(QIODevice::WriteOnly) || a.write(QByteArray(3 * 5865, '\0')) != 3 * 5865)
            return 1;
        const QByteArray bytes = csv ? sheetfiles::csvOfRows(rows) : sheetfiles::xlsxOfRows(rows);
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return 1;
    }
    TfrmTorneo *editor = forms().frmTorneo;
    editor->openTournament(archive, QStringLiteral("Coppa"));
    editor->show();
    QApplication::processEvents();

    std::vector<double> preview, whole, stall, peer, imported, importStall;
    for (int r = 0; r < runs; ++r) {
        FileChooser::FileChooserRecorder chooser;
        chooser.setNextPath(file);
        const Chosen c = chooseOnce(editor, rows, import, msgs);
        preview.push_back(c.preview);
        whole.push_back(c.whole);
        stall.push_back(c.stall);
        if (import) {
            imported.push_back(c.imported);
            importStall.push_back(c.importStall);
            editor->openTournament(archive, QStringLiteral("Coppa"));
            QFile::resize(archive, 3 * 5865);
        }
        const double t0 = now();
        const qsizetype read = sheets::SpreadsheetFile::open(file).read().rows.size();
        peer.push_back(now() - t0);
        if (read != rows + 1)
            return 1;
    }
    const double p = median(peer);
    std::printf("%d rows, %s, %lld bytes; medians of %d runs\n\n", rows, csv ? "CSV" : ".xlsx, shared texts",
                QFileInfo(file).size(), runs);
    std::printf("| what | seconds | ratio to the core's whole read |\n|---|---:|---:|\n");
    std::printf("| the core reads the whole sheet (peer) | %.3f | 1.00 |\n", p);
    std::printf("| click to the preview painted | %.3f | %.2f |\n", median(preview), median(preview) / p);
    std::printf("| click to the whole sheet read | %.3f | %.2f |\n", median(whole), median(whole) / p);
    std::printf("| longest stall of the event loop | %.3f | %.2f |\n", median(stall), median(stall) / p);
    if (import) {
        std::printf("| \"Prosegui\": every row checked and imported | %.3f | %.2f |\n", median(imported),
                    median(imported) / p);
        std::printf("| longest stall of the event loop meanwhile | %.3f | %.2f |\n", median(importStall),
                    median(importStall) / p);
    }
    std::printf("(stalls of the runs:");
    for (double s : stall)
        std::printf(" %.3f", s);
    for (double s : importStall)
        std::printf(" import %.3f", s);
    std::printf(")\n");
    msgs.clear();
    forms().destroyForms();
    return 0;
}
