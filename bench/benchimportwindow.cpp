// benchimportwindow xlsx|csv [rows] [runs] [--import | --duplicates]
//
// Choosing a workbook in the real record editor (TfrmTorneo, its import
// button, the file dialog answered by the test seam) and the import window
// it opens (TfrmImporta), as the user sees them: the time from the click to
// the window showing the first rows of the sheet (the preview painted), the
// time to the whole sheet read ("Righe da importare: N"), and the longest
// stall of the event loop from the click to the whole sheet shown (a 10 ms
// timer, as benchwindows watches the lists). The peer is the whole sheet read
// by the core alone in the same run (SpreadsheetFile::read, no window). The
// workbook is the test's fixture: `rows` competitors (default 100,000) under
// a row of titles, an .xlsx whose texts are shared as spreadsheets save
// them, or the same rows as a CSV file. Medians over `runs` runs (default 5).
// Then "Prosegui", timed from its click to its end with the window's
// longest stall meanwhile:
//   --import      every row checked and imported into the empty tournament
//                 (emptied again after each run);
//   --duplicates  every row checked and listed as a competitor already in
//                 the tournament (imported once before the runs), to the
//                 last row listed.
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
#include <QTest>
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

enum class Then { Leave, Import, ListDuplicates };

struct Chosen {
    double preview = 0;   // click to the first rows painted
    double whole = 0;     // click to the whole sheet read
    double stall = 0;     // the longest gap of the event loop meanwhile
    double goneOn = 0;    // "Prosegui" to its end
    double goOnStall = 0; // the longest gap meanwhile
};

[[noreturn]] void fail(const char *what, const Msg::Responder &msgs)
{
    std::fprintf(stderr, "%s; messages: %s\n", what, qPrintable(msgs.texts().join(QStringLiteral(" / "))));
    std::exit(1);
}

// "Prosegui" in the window `w`, timed to its end: the import's
// confirmation, or the last of `rows` rows listed.
void goOn(QWidget *w, Then then, int rows, Msg::Responder &msgs, Chosen &c)
{
    msgs.clear();
    StallWatch watch;
    watch.start();
    const double t0 = now();
    w->findChild<QAbstractButton *>(QStringLiteral("btnImporta"))->click();
    if (then == Then::ListDuplicates) {
        auto *list = w->findChild<QTableView *>(QStringLiteral("grdProblemi"));
        const QAbstractItemModel *m = list ? list->model() : nullptr;
        if (!m
            || !QTest::qWaitFor(
                [&] { return m->rowCount() == rows && !m->index(rows - 1, 2).data().toString().isEmpty(); }, 60000))
            fail("the duplicates were not all listed", msgs);
    }
    c.goneOn = now() - t0;
    c.goOnStall = watch.stop();
    if (then == Then::Import
        && (msgs.shown.isEmpty() || !msgs.shown.last().text.startsWith(QStringLiteral("L'importazione"))))
        fail("the import did not end as expected", msgs);
    if (then == Then::ListDuplicates)
        w->findChild<QAbstractButton *>(QStringLiteral("btnAnnulla"))->click();
}

// Clicks the editor's import button and watches the window it opens until
// the whole sheet of `rows` rows is read, then does what `then` says.
Chosen chooseOnce(TfrmTorneo *editor, int rows, Then then, Msg::Responder &msgs)
{
    const QString wholeText = QStringLiteral("Righe da importare: %1").arg(rows);
    Chosen c;
    double t0 = 0;
    bool previewSeen = false, wholeSeen = false;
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
            wholeSeen = true;
            if (then == Then::Leave)
                w->findChild<QAbstractButton *>(QStringLiteral("btnAnnulla"))->click();
            else
                goOn(w, then, rows, msgs, c);
        }
    });
    auto *button = editor->findChild<QAbstractButton *>(QStringLiteral("cmdImporta"));
    look.start();
    watch.start();
    t0 = now();
    button->click(); // returns once the window is closed
    if (!wholeSeen)
        fail("the import window did not show the whole sheet", msgs);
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
    const Then then = argc <= 4                                 ? Then::Leave
                    : std::strcmp(argv[4], "--import") == 0     ? Then::Import
                    : std::strcmp(argv[4], "--duplicates") == 0 ? Then::ListDuplicates
                                                                : Then::Leave;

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
    if (then == Then::ListDuplicates) {
        FileChooser::FileChooserRecorder chooser;
        chooser.setNextPath(file);
        chooseOnce(editor, rows, Then::Import, msgs);
    }

    std::vector<double> preview, whole, stall, peer, goneOn, goOnStall;
    for (int r = 0; r < runs; ++r) {
        FileChooser::FileChooserRecorder chooser;
        chooser.setNextPath(file);
        const Chosen c = chooseOnce(editor, rows, then, msgs);
        preview.push_back(c.preview);
        whole.push_back(c.whole);
        stall.push_back(c.stall);
        goneOn.push_back(c.goneOn);
        goOnStall.push_back(c.goOnStall);
        if (then == Then::Import) {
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
    if (then != Then::Leave) {
        std::printf("| \"Prosegui\": %s | %.3f | %.2f |\n",
                    then == Then::Import ? "every row checked and imported" : "every row checked and listed",
                    median(goneOn), median(goneOn) / p);
        std::printf("| longest stall of the event loop meanwhile | %.3f | %.2f |\n", median(goOnStall),
                    median(goOnStall) / p);
    }
    std::printf("(stalls of the runs:");
    for (double s : stall)
        std::printf(" %.3f", s);
    if (then != Then::Leave)
        for (double s : goOnStall)
            std::printf(" / %.3f", s);
    std::printf(")\n");
    msgs.clear();
    forms().destroyForms();
    return 0;
}
