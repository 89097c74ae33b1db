// bench_emptywindow: the start-up reference for startupcompare. A plain Qt
// Widgets program that shows one empty window and ends as soon as that
// window has been painted for the first time. With --label the window is a
// QLabel with one line of text, so the start also loads the system's fonts.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstring>
#include <unistd.h>

namespace {
template <class Base> class FirstPaintExits : public Base {
public:
    using Base::Base;

protected:
    void paintEvent(QPaintEvent *e) override
    {
        Base::paintEvent(e);
        // Leave once this paint has reached the screen; no tear-down.
        QTimer::singleShot(0, [] { _exit(0); });
    }
};
} // namespace

int main(int argc, char *argv[])
{
    const bool label = argc >= 2 && std::strcmp(argv[1], "--label") == 0;
    QApplication app(argc, argv);
    QWidget *w = nullptr;
    if (label)
        w = new FirstPaintExits<QLabel>(QStringLiteral("Immetti la password e premi OK."));
    else
        w = new FirstPaintExits<QWidget>();
    w->resize(400, 300);
    w->show();
    return app.exec();
}
