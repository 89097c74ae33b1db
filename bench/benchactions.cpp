// benchactions ARCHIVE [runs] [--only NAME] [--pause MS]
//
// The long actions of the real windows on a copy of ARCHIVE, each timed from
// the click of its button to the end of its handler (its confirmation shown,
// the message boxes answered by the test seam), with the longest stall of
// the window's event loop meanwhile (a 10 ms timer, as benchwindows watches
// the lists), against `cp` of the same file and `cp` followed by `sync` of
// the copy, timed in the same runs as whole processes. Medians over `runs`
// runs (default 3); every action starts with the disk synced.
//
// The actions (NAME for --only):
// - save-now: the day's first save over card 1 of the record editor
//   (TfrmTorneo), pressed as soon as the tournament is open and its first
//   card shown (the archive unchanged for 2.5 s before it is opened);
// - save: the same after a pause of MS milliseconds (default 3000), as a
//   user takes to change a card;
// - plain: a save over card 1 once the day's copy is there, the same pause
//   after the card was changed (a save after a pause, as a user saves, takes
//   longer than one right after another: the processor's caches are cold);
// - restore: a copy brought back from the open-tournament window
//   (TfrmApriArchivio, "Ripristina");
// - carryover: a new tournament with the competitors of this one
//   (TfrmCreaArchivio, "Copia i concorrenti dal torneo");
// - xls, xlsx: the export window's "Esporta" (TfrmExpTorneo), Torneo.xls
//   alone and with Torneo.xlsx, the grid filled before the clock starts.
// The program folder is a folder beside ARCHIVE (on its file system, where
// the copies lie and are renamed), removed at the end.
#include "BenchClock.h"
#include "StallWatch.h"
#include "app/Forms.h"
#include "core/base/ProgramFolder.h"
#include "core/copies/Copies.h"
#include "ui/forms/ApriArchivio.h"
#include "ui/forms/CreaArchivio.h"
#include "ui/forms/ExpTorneo.h"
#include "ui/forms/Torneo.h"
#include "ui/seams/Messages.h"
#include "ui/seams/OpenURL.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
using namespace bench;

Forms &forms()
{
    static Forms *registry = new Forms;
    return *registry;
}

template <class T> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c) {
        std::fprintf(stderr, "%s has no %s\n", qPrintable(w->objectName()), name);
        std::exit(1);
    }
    return c;
}

struct Timed {
    double seconds = 0;
    double stall = 0;
};

// Clicks the button and times it to the end of its handler, watching the
// event loop meanwhile; the last message shown must begin with `expected`.
Timed clickAndTime(QAbstractButton *button, Msg::Responder &msgs, const QString &expected)
{
    msgs.clear();
    StallWatch watch;
    watch.start();
    const double t0 = now();
    button->click();
    Timed t;
    t.seconds = now() - t0;
    t.stall = watch.stop();
    if (msgs.shown.isEmpty() || !msgs.shown.last().text.startsWith(expected)) {
        std::fprintf(stderr, "%s: unexpected messages:\n%s\n", qPrintable(button->objectName()),
                     qPrintable(msgs.texts().join(QStringLiteral("\n---\n"))));
        std::exit(1);
    }
    return t;
}

void syncAll()
{
    ::sync();
}

void run(const std::vector<std::string> &args)
{
    timeProcess(args);
}

struct Case {
    const char *name;
    const char *title;
    std::function<Timed()> once;
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s ARCHIVE [runs] [--only NAME] [--pause MS]\n", argv[0]);
        return 2;
    }
    const QString source = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    int runs = 3;
    int pauseMs = 3000;
    std::vector<std::string> only;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only.push_back(argv[++i]);
        else if (std::strcmp(argv[i], "--pause") == 0 && i + 1 < argc)
            pauseMs = std::max(0, std::atoi(argv[++i]));
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    const qint64 bytes = QFileInfo(source).size();
    const QString folder = QFileInfo(source).absolutePath() + QStringLiteral("/actions-%1/").arg(bytes / 5865);
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString archive = folder + QStringLiteral("Coppa.vai");
    const QString copiesFolder = folder + QStringLiteral("Copie/Coppa.vai/");
    const QString chosen = copiesFolder + QStringLiteral("2020-01-01 00.00.00.copia");
    const std::string cp = "/bin/cp", syncCmd = "/bin/sync";
    run({cp, source.toStdString(), archive.toStdString()});
    QDir().mkpath(copiesFolder);
    // The copy brought back is only read: a second name of the source file,
    // where the file system allows, takes no room (the disk is shared).
    if (::link(QFile::encodeName(source).constData(), QFile::encodeName(chosen).constData()) != 0)
        run({cp, source.toStdString(), chosen.toStdString()});
    syncAll();

    setProgramFolder(folder);
    applyLocaleSettings();
    forms().createForms();
    Msg::Responder msgs;
    OpenRecorder opened;
    QDateTime day(QDate(2030, 1, 1), QTime(9, 0));
    copies::setClock([&day] { return day; });
    TfrmTorneo *editor = forms().frmTorneo;
    // Every copy but the one a restore brings back goes.
    const auto clearCopies = [&] {
        for (const copies::Copy &c : copies::TournamentCopies(archive).list())
            if (c.path != chosen)
                QFile::remove(c.path);
        syncAll();
    };
    QString firstName;

    // The editor opened on the tournament at a new day, `pause` ms before
    // its first card is saved again with a changed name. The archive's last
    // change is let lie 2.5 s first (not timed), as a tournament's first
    // change of a day finds it: a copy made ahead within two seconds of a
    // change is not kept (CopyAhead.h), and this benchmark changes it often.
    const auto firstSave = [&](int pause) {
        day = day.addDays(1);
        clearCopies();
        const qint64 changed = QFileInfo(archive).lastModified().msecsTo(QDateTime::currentDateTime());
        if (changed < 2500)
            QTest::qWait(int(2500 - changed));
        editor->openTournament(archive, QStringLiteral("Coppa"));
        editor->show();
        QApplication::processEvents();
        child<QAbstractButton>(editor, "cmdPrimo")->click();
        auto *name = child<QLineEdit>(editor, "txtConcorrente");
        firstName = name->text();
        name->setText(firstName + QStringLiteral(" X"));
        if (pause > 0)
            QTest::qWait(pause);
        const Timed t = clickAndTime(child<QAbstractButton>(editor, "cmdSalva"), msgs,
                                     QStringLiteral("Le modifiche apportate"));
        if (copies::TournamentCopies(archive).list().size() != 2) {
            std::fprintf(stderr, "the day's first save made no copy\n");
            std::exit(1);
        }
        return t;
    };
    std::vector<Case> cases = {
        {"save-now", "the day's first save, as soon as the card is shown", [&] { return firstSave(0); }},
        {"save", "the day's first save, a pause after the card is shown", [&] { return firstSave(pauseMs); }},
        {"plain", "a save once the day's copy is there, the same pause after the change",
         [&] {
             child<QLineEdit>(editor, "txtConcorrente")->setText(firstName);
             QTest::qWait(pauseMs);
             const Timed t = clickAndTime(child<QAbstractButton>(editor, "cmdSalva"), msgs,
                                          QStringLiteral("Le modifiche apportate"));
             editor->hide();
             clearCopies();
             return t;
         }},
        {"restore", "restore of a copy (TfrmApriArchivio)",
         [&] {
             day = day.addDays(1);
             TfrmApriArchivio *w = forms().frmApriArchivio;
             w->show();
             QApplication::processEvents();
             auto *files = child<QListWidget>(w, "lstFiles");
             files->setCurrentRow(0);
             auto *list = child<QListWidget>(w, "lstCopie");
             for (int i = 0; i < list->count(); ++i)
                 if (list->item(i)->text().startsWith(QStringLiteral("01/01/2020")))
                     list->setCurrentRow(i);
             msgs.setNextAnswer(true);
             const Timed t = clickAndTime(child<QAbstractButton>(w, "btnRipristina"), msgs,
                                          QStringLiteral("Il torneo \"Coppa\" \u00e8 stato riportato"));
             w->hide();
             clearCopies();
             return t;
         }},
        {"carryover", "new tournament from this one (TfrmCreaArchivio)",
         [&] {
             TfrmCreaArchivio *w = forms().frmCreaArchivio;
             w->show();
             QApplication::processEvents();
             child<QLineEdit>(w, "txtFile")->setText(QStringLiteral("Nuovo"));
             child<QCheckBox>(w, "chkCopia")->click();
             auto *earlier = child<QComboBox>(w, "cboTorneo");
             earlier->setCurrentIndex(earlier->findText(QStringLiteral("Coppa")));
             const Timed t = clickAndTime(child<QAbstractButton>(w, "btnApplica"), msgs,
                                          QStringLiteral("Il file di archivio relativo al nuovo torneo"));
             w->hide();
             QFile::remove(folder + QStringLiteral("Nuovo.vai"));
             syncAll();
             return t;
         }},
    };
    for (const bool xlsx : {false, true}) {
        cases.push_back({xlsx ? "xlsx" : "xls",
                         xlsx ? "Torneo.xls and Torneo.xlsx (TfrmExpTorneo)" : "Torneo.xls (TfrmExpTorneo)", [&, xlsx] {
                             TfrmExpTorneo w(archive, editor);
                             w.show();
                             QApplication::processEvents();
                             child<QCheckBox>(&w, "chkXlsx")->setChecked(xlsx);
                             msgs.setNextAnswer(true);
                             msgs.setNextAnswer(false);
                             const Timed t = clickAndTime(child<QAbstractButton>(&w, "cmdEsporta"), msgs,
                                                          QStringLiteral("Le schede in archivio sono state esportate"));
                             QFile::remove(folder + QStringLiteral("Torneo.xls"));
                             QFile::remove(folder + QStringLiteral("Torneo.xlsx"));
                             syncAll();
                             return t;
                         }});
    }
    if (!only.empty()) {
        std::vector<Case> kept;
        for (const Case &c : cases)
            if (std::find(only.begin(), only.end(), c.name) != only.end())
                kept.push_back(c);
        cases = kept;
    }

    std::vector<double> cpTimes, cpSyncTimes;
    std::vector<std::vector<Timed>> timed(cases.size());
    const std::string yard = (folder + QStringLiteral("yardstick.vai")).toStdString();
    for (int r = 0; r < runs; ++r) {
        syncAll();
        double t0 = now();
        run({cp, archive.toStdString(), yard});
        const double c = now() - t0;
        t0 = now();
        run({syncCmd, yard});
        cpTimes.push_back(c);
        cpSyncTimes.push_back(c + now() - t0);
        QFile::remove(QString::fromStdString(yard));
        for (size_t i = 0; i < cases.size(); ++i) {
            syncAll();
            timed[i].push_back(cases[i].once());
        }
    }
    copies::setClock({});

    const double cpMed = median(cpTimes), cpSyncMed = median(cpSyncTimes);
    std::printf("archive: %s, %lld cards, %d runs, pause %d ms, platform %s\n", argv[1],
                static_cast<long long>(bytes / 5865), runs, pauseMs, qPrintable(QApplication::platformName()));
    std::printf("\n| action | median (s) | ratio to cp | ratio to cp + sync | longest stall, median (s) | "
                "longest stall, worst (s) |\n|---|---:|---:|---:|---:|---:|\n");
    std::printf("| cp of the archive | %.3f | 1.00 | | | |\n", cpMed);
    std::printf("| cp of the archive, then sync of the copy | %.3f | | 1.00 | | |\n", cpSyncMed);
    for (size_t i = 0; i < cases.size(); ++i) {
        std::vector<double> s, stalls;
        for (const Timed &t : timed[i]) {
            s.push_back(t.seconds);
            stalls.push_back(t.stall);
        }
        const double m = median(s);
        std::printf("| %s | %.6f | %.4f | %.4f | %.3f | %.3f |\n", cases[i].title, m, m / cpMed, m / cpSyncMed,
                    median(stalls), *std::max_element(stalls.begin(), stalls.end()));
    }
    std::fflush(stdout);
    forms().destroyForms();
    QDir(folder).removeRecursively();
    return 0;
}
