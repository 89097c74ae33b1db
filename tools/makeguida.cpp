// Writes the user manual "Guida.pdf": a cover, the contents, one chapter per
// task with pictures of the program's own windows, page numbers and bookmarks.
//   makeguida <path of Guida.pdf>
#include "Manual.h"
#include "Shots.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "uso: makeguida <percorso di Guida.pdf>\n";
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);

    // The windows are grabbed first, on a sample folder of their own.
    const guida::Shots shots = guida::takeShots();
    for (const QString &m : shots.messages)
        QTextStream(stderr) << "messaggio inatteso durante le immagini: " << m << "\n";
    const guida::ManualText text = guida::manualText(shots);
    QString error;
    if (!guida::writeManual(out, text, &error)) {
        QTextStream(stderr) << "impossibile scrivere " << out << ": " << error << "\n";
        return 1;
    }
    return 0;
}
