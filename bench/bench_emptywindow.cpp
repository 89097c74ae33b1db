// bench_emptywindow: the start-up reference for benchwindows --startup-only.
// A plain Qt Widgets program that shows one empty window and ends as soon as
// that window has been painted for the first time.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <unistd.h>

namespace {
class EmptyWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        // Leave once this paint has reached the screen; no tear-down.
        QTimer::singleShot(0, [] { _exit(0); });
    }
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    EmptyWindow w;
    w.resize(400, 300);
    w.show();
    return app.exec();
}
