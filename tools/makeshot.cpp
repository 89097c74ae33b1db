// Writes the picture of the main menu that the desktop's software centre
// shows (the program's AppStream metainfo names it):
//   makeshot <path of the PNG>
// The window is drawn offscreen at its designed size, as the program draws it.
#include "ui/forms/Avvio.h"

#include <QApplication>
#include <QTest>
#include <QTextStream>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "uso: makeshot <percorso del PNG>\n";
        return 2;
    }
    applyLocaleSettings(); // as the program sets it at start
    TfrmAvvio menu;
    menu.setWindowState(Qt::WindowNoState);
    menu.resize(WorkingWindow::designedSize);
    menu.show();
    if (!QTest::qWaitForWindowExposed(&menu))
        return 1;
    const QImage shot = menu.grab().toImage();
    if (shot.size() != WorkingWindow::designedSize || !shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        QTextStream(stderr) << "makeshot: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
