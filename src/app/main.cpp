#include "app/Forms.h"
#include "core/access/PasswordStore.h"
#include "core/base/ProgramFolder.h"
#include "core/calendar/StoreCheck.h"
#include "ui/kit/Windows.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <csignal>
#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    // A write past the file-size limit fails like any refused write and is
    // reported by the window that made it; it does not end the program.
    std::signal(SIGXFSZ, SIG_IGN);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Brivela - gestione tornei"));
    const QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption folder(QStringLiteral("folder"),
                              QStringLiteral("Cartella del programma (archivi, password, guida)."),
                              QStringLiteral("dir"));
    QCommandLineOption initStore(QStringLiteral("init-store"),
                                 QStringLiteral("Scrive la password iniziale se manca l'archivio password, poi esce."));
    parser.addOption(folder);
    parser.addOption(initStore);

    // What ends without a window (the set-up's store, the help, a wrong
    // option) needs no display: it runs without the window system.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const bool windowless = !parser.parse(args) || parser.isSet(initStore) || parser.isSet(help)
                         || parser.isSet(QStringLiteral("help-all"));
    std::unique_ptr<QCoreApplication> app(windowless ? new QCoreApplication(argc, argv) : new QApplication(argc, argv));
    QCoreApplication::setApplicationName(QStringLiteral("Brivela"));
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
        try {
            pwstore::ensureInitialStore();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "brivela: %s\n", e.what());
            return 1;
        }
        return 0;
    }

    // The desktop's menu entry and icon are the program's windows' too.
    QGuiApplication::setDesktopFileName(QStringLiteral("it.brivela.Brivela"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("it.brivela.Brivela")));
    // Qt's own dialogs, menus and buttons in Italian, as the program is.
    if (!loadToolkitTranslations())
        std::fprintf(stderr, "brivela: Qt's Italian translations are not installed (qt6-translations-l10n)\n");
    QApplication::setQuitOnLastWindowClosed(false);
    // The windows' dates and numbers (dd/mm/yyyy, the decimal comma), for the whole run.
    applyLocaleSettings();
    // The tournament's check (Verifica) checks its calendar too.
    calendar::registerStoreCheck();
    Forms forms;
    forms.startForms();
    return app->exec();
}
