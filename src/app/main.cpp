#include "Forms.h"
#include "PasswordStore.h"
#include "ProgramFolder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brivela"));
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Brivela - gestione tornei"));
    parser.addHelpOption();
    QCommandLineOption folder(QStringLiteral("folder"),
                              QStringLiteral("Cartella del programma (archivi, password, guida)."), QStringLiteral("dir"));
    QCommandLineOption initStore(QStringLiteral("init-store"),
                                 QStringLiteral("Scrive la password iniziale se manca l'archivio password, poi esce."));
    parser.addOption(folder);
    parser.addOption(initStore);
    parser.process(app);
    if (parser.isSet(folder))
        setProgramFolder(parser.value(folder));

    if (parser.isSet(initStore)) {
        try {
            pwstore::ensureInitialStore();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "brivela: %s\n", e.what());
            return 1;
        }
        return 0;
    }

    Forms forms;
    forms.startForms();
    return app.exec();
}
