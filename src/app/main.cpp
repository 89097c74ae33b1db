#include "app/Forms.h"
#include "core/access/PasswordStore.h"
#include "core/base/CoreError.h"
#include "core/base/ProgramFolder.h"
#include "core/tournament/Catalogue.h"
#include "core/tournament/SampleTournament.h"
#include "ui/kit/Windows.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <csignal>
#include <cstdio>
#include <memory>

namespace {
// Whether the window system the toolkit will choose has a session to talk
// to: a platform named in QT_QPA_PLATFORM other than X11 or Wayland (the
// offscreen one, say) needs none; X11 needs DISPLAY, Wayland WAYLAND_DISPLAY.
bool graphicalSessionAvailable()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0);
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (platform.isEmpty())
        return x11 || wayland;
    if (platform == QLatin1String("xcb"))
        return x11;
    if (platform.startsWith(QLatin1String("wayland")))
        return wayland;
    return true;
}

QString noGraphicalSessionMessage()
{
    return QStringLiteral("brivela: il programma ha bisogno di una sessione grafica (un desktop); da un terminale "
                          "senza desktop si avvia con xvfb-run brivela.");
}
// The program's options; the help's own among them (its texts Qt's, in the
// language of the translations installed when it is made).
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption folder{QStringLiteral("folder"),
                              QStringLiteral("Cartella del programma (archivi, password, guida)."),
                              QStringLiteral("cartella")};
    QCommandLineOption initStore{QStringLiteral("init-store"),
                                 QStringLiteral("Scrive la password iniziale se manca l'archivio password, poi esce.")};
    QCommandLineOption sampleTournament{
        QStringLiteral("sample-tournament"),
        QStringLiteral("Scrive nella cartella del programma il \"Torneo di esempio\" (36 squadre), poi esce.")};
    CommandLine()
    {
        parser.setApplicationDescription(QStringLiteral("Brivela - gestione tornei"));
        parser.addOption(folder);
        parser.addOption(initStore);
        parser.addOption(sampleTournament);
    }
};
} // namespace

int main(int argc, char *argv[])
{
    // A write past the file-size limit fails like any refused write and is
    // reported by the window that made it; it does not end the program.
    std::signal(SIGXFSZ, SIG_IGN);

    // What ends without a window (the set-up's store, the help, a wrong
    // option) needs no display: it runs without the window system. Which it
    // is, the command line says before the program starts.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    bool windowless = false;
    {
        CommandLine early;
        windowless = !early.parser.parse(args) || early.parser.isSet(early.initStore)
                  || early.parser.isSet(early.sampleTournament) || early.parser.isSet(early.help)
                  || early.parser.isSet(QStringLiteral("help-all"));
    }
    // Without a graphical session the window system cannot start: one plain
    // line, rather than the toolkit's abort.
    if (!windowless && !graphicalSessionAvailable()) {
        std::fprintf(stderr, "%s\n", qPrintable(noGraphicalSessionMessage()));
        return 1;
    }
    std::unique_ptr<QCoreApplication> app(windowless ? new QCoreApplication(argc, argv) : new QApplication(argc, argv));
    QCoreApplication::setApplicationName(QStringLiteral("Brivela"));
    // Qt's own texts in Italian, as the program is: the command line's help
    // (its heading and options, made with the parser), the dialogs, menus and
    // buttons.
    const bool translated = loadToolkitTranslations();
    CommandLine line;
    QCommandLineParser &parser = line.parser;
    const QCommandLineOption &folder = line.folder, &initStore = line.initStore,
                             &sampleTournament = line.sampleTournament;
    parser.process(*app);
    if (parser.isSet(folder))
        setProgramFolder(parser.value(folder));

    // An installed program keeps each user's archives in the user's data
    // location: made, the user's own, at the first start, with the initial
    // password store.
    if (programFolderKind() == ProgramFolderKind::UserData) {
        try {
            if (!makePrivateDataFolder())
                std::fprintf(stderr, "brivela: cannot create %s\n", qPrintable(programFolder()));
            else
                pwstore::ensureInitialStore();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "brivela: %s\n", e.what());
        }
    }

    if (parser.isSet(initStore)) {
        // A folder named with --folder that is not there yet is made.
        QString failure;
        if (!QDir().mkpath(programFolder()))
            failure = QStringLiteral("non \u00e8 possibile creare la cartella %1")
                          .arg(QDir::toNativeSeparators(QDir::cleanPath(programFolder())));
        else
            try {
                pwstore::ensureInitialStore();
            } catch (const CoreError &e) {
                failure = QStringLiteral("non \u00e8 possibile scrivere la password iniziale in %1")
                              .arg(QDir::toNativeSeparators(pwstore::storePath()));
                if (!e.italianDetail().isEmpty())
                    failure += QStringLiteral(": ") + e.italianDetail();
            }
        if (!failure.isEmpty()) {
            std::fprintf(stderr, "brivela: %s.\n", qPrintable(failure));
            return 1;
        }
        return 0;
    }

    if (parser.isSet(sampleTournament)) {
        const QString where = QDir::toNativeSeparators(QDir::cleanPath(programFolder()));
        try {
            if (sample::writeSampleTournament(Catalogue()))
                std::printf("brivela: il torneo \"%s\" (%lld schede) \u00e8 pronto in %s.\n",
                            qPrintable(sample::tournamentName()), qlonglong(sample::cards().size()), qPrintable(where));
            else
                std::printf("brivela: il torneo \"%s\" c'\u00e8 gi\u00e0 in %s: lasciato com'\u00e8.\n",
                            qPrintable(sample::tournamentName()), qPrintable(where));
        } catch (const CoreError &e) {
            std::fprintf(stderr, "brivela: non \u00e8 possibile scrivere il torneo \"%s\" in %s%s.\n",
                         qPrintable(sample::tournamentName()), qPrintable(where),
                         qPrintable(e.italianDetail().isEmpty() ? QString()
                                                                : QStringLiteral(": ") + e.italianDetail()));
            return 1;
        }
        return 0;
    }

    // The desktop's menu entry and icon are the program's windows' too.
    QGuiApplication::setDesktopFileName(QStringLiteral("it.brivela.Brivela"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("it.brivela.Brivela")));
    if (!translated)
        std::fprintf(stderr, "brivela: Qt's Italian translations are not installed (qt6-translations-l10n)\n");
    QApplication::setQuitOnLastWindowClosed(false);
    // The windows' dates and numbers (dd/mm/yyyy, the decimal comma), for the whole run.
    applyLocaleSettings();
    Forms forms;
    forms.startForms();
    return app->exec();
}
