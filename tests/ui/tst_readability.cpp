// Readable at a glance: every text of every window stands out from what it is
// painted on (contrast of at least 4.5:1, measured on the window as painted),
// long names are cut with "…" and shown whole in the tool tip, a row that is
// not selected does not look selected, and the list windows' lists grow with
// the window.
#include "TestSupport.h"

#include "ListFixtures.h"
#include "core/calendar/TournamentCalendar.h"
#include "ui/forms/AnteprimaPagina.h"
#include "ui/forms/ApriArchivio.h"
#include "ui/forms/ApriClassifica.h"
#include "ui/forms/Avvio.h"
#include "ui/forms/Calcolatrice_Scientifica.h"
#include "ui/forms/CambiaPassword.h"
#include "ui/forms/Classifica.h"
#include "ui/forms/CreaArchivio.h"
#include "ui/forms/ExpClassifica.h"
#include "ui/forms/ExpTorneo.h"
#include "ui/forms/Guida.h"
#include "ui/forms/Importa.h"
#include "ui/forms/Info.h"
#include "ui/forms/Password.h"
#include "ui/forms/Segnalati.h"
#include "ui/forms/Splash.h"
#include "ui/forms/StampaPagina.h"
#include "ui/forms/Torneo.h"
#include "ui/forms/TrovaPagina.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/SummaryList.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHelpEvent>
#include <QListWidget>
#include <QPushButton>
#include <QStyleOptionButton>
#include <cmath>
#include <functional>

namespace {

double luminance(QColor c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(QColor a, QColor b)
{
    double la = luminance(a), lb = luminance(b);
    if (la < lb)
        std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

// A text of a window: the widget that paints it, the colour it is painted in,
// and how to make it paint no text (and back).
struct PaintedText {
    QWidget *widget;
    QColor ink;
    std::function<void(bool shown)> show;
};

QList<PaintedText> textsOf(QWidget *window)
{
    QList<PaintedText> all;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Controls that cannot be used now (a greyed-out OK) are meant to recede.
        if (!w->isVisibleTo(window) || !w->isEnabled() || w->width() <= 0 || w->height() <= 0)
            continue;
        if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->text().isEmpty())
                continue;
            const QString text = l->text();
            all.append({l, l->palette().color(l->foregroundRole()),
                        [l, text](bool shown) { l->setText(shown ? text : QString()); }});
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (b->text().isEmpty())
                continue;
            const QString text = b->text();
            const QColor ink = qobject_cast<PictureButton *>(b)
                                 ? QColor(Qt::white)
                                 : b->palette().color(qobject_cast<QPushButton *>(b) ? QPalette::ButtonText
                                                                                     : b->foregroundRole());
            all.append({b, ink, [b, text](bool shown) { b->setText(shown ? text : QString()); }});
        }
    }
    return all;
}

// The lowest contrast between a text's ink and what lies under its letters:
// the window is painted with and without the text, and the background is
// read where the two differ.
double lowestContrast(QWidget *window, const PaintedText &t)
{
    const QRect area(t.widget->mapTo(window, QPoint(0, 0)), t.widget->size());
    const QImage with = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    t.show(false);
    const QImage without = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    t.show(true);
    double lowest = 21;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                lowest = std::min(lowest, contrast(t.ink, QColor(without.pixel(x, y))));
    return lowest;
}

QWidget *shown(QWidget *w)
{
    if (!(w->minimumSize() == w->maximumSize())) {
        w->setWindowState(Qt::WindowNoState);
        w->setGeometry(0, 0, 1016, 713);
    }
    w->show();
    QCoreApplication::processEvents();
    return w;
}

} // namespace

class TestReadability : public QObject {
    Q_OBJECT
    TestEnv *env = nullptr;
    QString archive;
    QString league; // a tournament with a calendar

    // The window of a row of programWindows() ("search results": the search
    // once it has searched; "calendar made": the calendar of a tournament that
    // has one), made for one use into `owned` when it is none of the
    // registry's.
    QWidget *windowOf(const QString &row, std::unique_ptr<QDialog> &owned);

private slots:
    void initTestCase()
    {
        env = new TestEnv;
        archive = env->folder() + QStringLiteral("Coppa.vai");
        writeTestArchive(archive, {{"Rossi", "Bianchi", "capitano", "10,00", "No"}});
        forms().frmTorneo->openTournament(archive, QStringLiteral("Coppa"));
        league = env->folder() + QStringLiteral("Lega.vai");
        writeTestArchive(league, {{"Aurora", "", "", "0,00", "No"},
                                  {"Virtus", "", "", "0,00", "No"},
                                  {"Stella Azzurra", "", "", "0,00", "No"}});
        calendar::CalendarPlan plan;
        plan.start = QDate(2024, 9, 1);
        calendar::TournamentCalendar(league).create(plan);
    }
    void cleanupTestCase() { delete env; }

    void everyTextStandsOut_data();
    void everyTextStandsOut();
    void everyTickStandsOut_data();
    void everyTickStandsOut();
    void longNamesAreCut_data();
    void longNamesAreCut();
    void onlySelectedRowsLookSelected_data();
    void onlySelectedRowsLookSelected();
    void rankingListsGrowWithTheWindow_data();
    void rankingListsGrowWithTheWindow();
};

void TestReadability::everyTextStandsOut_data()
{
    QTest::addColumn<QString>("window");
    for (const ProgramWindow &w : programWindows())
        QTest::newRow(w.row) << QString::fromLatin1(w.row);
    QTest::newRow("search results") << QStringLiteral("search results");
    QTest::newRow("calendar made") << QStringLiteral("calendar made");
}

// The window of a row, on screen: the registry's own or one made for one use.
QWidget *TestReadability::windowOf(const QString &row, std::unique_ptr<QDialog> &owned)
{
    const bool searched = row == QLatin1String("search results");
    const bool made = row == QLatin1String("calendar made"); // on a tournament with a calendar
    const ProgramWindow &w = programWindow(searched ? QStringLiteral("search")
                                           : made   ? QStringLiteral("calendar")
                                                    : row);
    QWidget *window = longLivedWindow(QLatin1String(w.className));
    if (!window) {
        owned = makeWindow(QLatin1String(w.className), made ? league : archive);
        window = owned.get();
    }
    if (window && searched) { // the search once it has searched
        shown(window);
        press(window, "btnCerca");
    }
    return window;
}

void TestReadability::everyTextStandsOut()
{
    QFETCH(QString, window);
    std::unique_ptr<QDialog> owned;
    QWidget *w = windowOf(window, owned);
    QVERIFY(w);
    shown(w);
    if (auto *import = qobject_cast<TfrmImporta *>(w)) // once it has read its file, off its thread
        QTRY_VERIFY(!import->reading());
    QStringList poor;
    for (const PaintedText &t : textsOf(w)) {
        const double c = lowestContrast(w, t);
        if (c < 4.5)
            poor << QStringLiteral("%1 (%2:1)").arg(t.widget->objectName()).arg(c, 0, 'f', 2);
    }
    w->hide();
    QVERIFY2(poor.isEmpty(), qPrintable(poor.join(QStringLiteral(", "))));
}

void TestReadability::everyTickStandsOut_data()
{
    QTest::addColumn<QString>("window");
    for (const ProgramWindow &w : programWindows())
        QTest::newRow(w.row) << QString::fromLatin1(w.row);
}

// The tick of every check box reads against its box as a text does: the
// pixels it changes, once ticked, include a stroke (at least as many pixels
// as the box is wide) at 4.5:1 or more against what the box showed there.
void TestReadability::everyTickStandsOut()
{
    QFETCH(QString, window);
    std::unique_ptr<QDialog> owned;
    QWidget *w = windowOf(window, owned);
    QVERIFY(w);
    shown(w);
    if (auto *import = qobject_cast<TfrmImporta *>(w)) // once it has read its file, off its thread
        QTRY_VERIFY(!import->reading());
    QStringList boxes, poor;
    for (QCheckBox *box : w->findChildren<QCheckBox *>()) {
        if (!box->isVisibleTo(w) || !box->isEnabled())
            continue;
        boxes << box->objectName();
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const QRect area(box->mapTo(w, indicator.topLeft()), indicator.size());
        const bool was = box->isChecked();
        const QSignalBlocker quiet(box);
        auto paintedAs = [&](bool ticked) {
            box->setChecked(ticked);
            return w->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage plain = paintedAs(false), ticked = paintedAs(true);
        box->setChecked(was);
        int strong = 0;
        double best = 1;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                const double c = contrast(QColor(plain.pixel(x, y)), QColor(ticked.pixel(x, y)));
                best = std::max(best, c);
                if (c >= 4.5)
                    ++strong;
            }
        if (strong < indicator.width())
            poor << QStringLiteral("%1 (%2 pixels at 4.5:1, at best %3:1)")
                        .arg(box->objectName())
                        .arg(strong)
                        .arg(best, 0, 'f', 2);
    }
    w->hide();
    // The windows with check boxes are known: none loses its boxes unseen.
    QVERIFY2(!boxes.isEmpty() || !programWindow(window).ticks, "no check box to look at");
    QVERIFY2(boxes.isEmpty() || programWindow(window).ticks, "check boxes where the list of windows has none");
    QVERIFY2(poor.isEmpty(), qPrintable(poor.join(QStringLiteral(", "))));
}

void TestReadability::longNamesAreCut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("cut");
    QTest::newRow("short") << QStringLiteral("Coppa") << false;
    QTest::newRow("250 characters")
        << QStringLiteral("Torneo Provinciale Amatori di Calcio a Cinque ").repeated(6).left(250) << true;
}

void TestReadability::longNamesAreCut()
{
    QFETCH(QString, name);
    QFETCH(bool, cut);
    TfrmTorneo *editor = forms().frmTorneo;
    editor->openTournament(archive, name);
    shown(editor);
    TfrmClassifica ranking(archive, name, forms().session().finds.alphabetical, forms().frmApriClassifica);
    shown(&ranking);
    for (ElidedLabel *label :
         {control<ElidedLabel>(editor, "lblNome"), control<ElidedLabel>(&ranking, "titClassifica")}) {
        QVERIFY(label->text().endsWith(name)); // the whole text is kept
        const QString painted = label->shownText();
        QCOMPARE(painted.endsWith(QChar(0x2026)), cut);
        QVERIFY(label->fontMetrics().horizontalAdvance(painted) <= label->contentsRect().width());
        QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(label, &tip);
        QCOMPARE(label->toolTip(), cut ? label->text() : QString());
    }
    ranking.hide();
    editor->openTournament(archive, QStringLiteral("Coppa"));
}

void TestReadability::onlySelectedRowsLookSelected_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("open") << QStringLiteral("ApriArchivio");
    QTest::newRow("chooser") << QStringLiteral("ApriClassifica");
}

// The colour a row is filled with, away from its text.
QColor rowFill(QListWidget *list, int row)
{
    const QImage img = list->viewport()->grab().toImage();
    const QRect r = list->visualItemRect(list->item(row));
    return QColor(img.pixel(r.right() - 4, r.center().y()));
}

void TestReadability::onlySelectedRowsLookSelected()
{
    QFETCH(QString, window);
    for (const char *name : {"Alfa.vai", "Beta.vai", "Gamma.vai"})
        writeTestArchive(env->folder() + QLatin1String(name), {});
    QWidget *w = window == QLatin1String("ApriArchivio") ? static_cast<QWidget *>(forms().frmApriArchivio)
                                                         : static_cast<QWidget *>(forms().frmApriClassifica);
    shown(w);
    w->activateWindow();
    auto *list = w->findChild<QListWidget *>(QStringLiteral("lstFiles"));
    QVERIFY(list && list->count() >= 3);
    list->setFocus();
    QCoreApplication::processEvents();
    QVERIFY(list->selectedItems().isEmpty());
    // The current row, not selected, is painted as the others are.
    const QColor plain = rowFill(list, 2);
    QCOMPARE(rowFill(list, 0), plain);
    QCOMPARE(rowFill(list, 1), plain);
    // A selected row is unmistakable, with the list focused or not.
    list->setCurrentRow(1);
    QVERIFY(list->item(1)->isSelected());
    for (bool focused : {true, false}) {
        if (!focused)
            w->findChild<QAbstractButton *>()->setFocus();
        QCoreApplication::processEvents();
        const QColor fill = rowFill(list, 1);
        QVERIFY2(contrast(fill, plain) >= 3.0,
                 qPrintable(QStringLiteral("%1 against %2").arg(fill.name(), plain.name())));
        QCOMPARE(rowFill(list, 0), plain);
    }
    // After a fresh listing the first arrow key selects the first row.
    w->hide();
    shown(w);
    list->setFocus();
    QVERIFY(list->selectedItems().isEmpty());
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->selectedItems(), QList<QListWidgetItem *>{list->item(0)});
    w->hide();
    for (const char *name : {"Alfa.vai", "Beta.vai", "Gamma.vai"})
        QFile::remove(env->folder() + QLatin1String(name));
}

void TestReadability::rankingListsGrowWithTheWindow_data()
{
    QTest::addColumn<bool>("merit");
    QTest::newRow("alphabetical") << false;
    QTest::newRow("merit") << true;
}

void TestReadability::rankingListsGrowWithTheWindow()
{
    QFETCH(bool, merit);
    std::unique_ptr<QWidget> w;
    w = makeWindow(merit ? QStringLiteral("TfrmExpClassifica") : QStringLiteral("TfrmClassifica"), archive);
    auto *list = w->findChild<SummaryList *>(QStringLiteral("lstRecords"));
    auto *find = w->findChild<QWidget *>(QStringLiteral("txtTrova"));
    auto *trova = w->findChild<QWidget *>(QStringLiteral("btnTrova"));
    auto *print = w->findChild<QWidget *>(QStringLiteral("btnStampa"));
    auto *exit = w->findChild<QWidget *>(QStringLiteral("btnEsci"));
    QVERIFY(list && find && trova && print && exit);
    w->setWindowState(Qt::WindowNoState);
    w->setGeometry(0, 0, 1016, 713);
    w->show();
    QCoreApplication::processEvents();
    auto fromRight = [&](QWidget *c) { return w->width() - c->mapTo(w.get(), QPoint(c->width(), 0)).x(); };
    auto fromBottom = [&](QWidget *c) { return w->height() - c->mapTo(w.get(), QPoint(0, c->height())).y(); };
    const QPoint findAt = find->mapTo(w.get(), QPoint());
    const QRect trovaAt(trova->mapTo(w.get(), QPoint()), trova->size());
    const int printRight = fromRight(print), printBottom = fromBottom(print), exitRight = fromRight(exit);
    const int listRight = fromRight(list), listBottom = fromBottom(list);

    w->resize(1920, 1050); // maximised on a 1920 x 1080 screen
    QCoreApplication::processEvents();
    QCOMPARE(find->mapTo(w.get(), QPoint()), findAt);
    QCOMPARE(QRect(trova->mapTo(w.get(), QPoint()), trova->size()), trovaAt);
    QCOMPARE(fromRight(print), printRight);
    QCOMPARE(fromBottom(print), printBottom);
    QCOMPARE(fromRight(exit), exitRight);
    QCOMPARE(fromRight(list), listRight);
    QCOMPARE(fromBottom(list), listBottom);
    // A whole line of the list (160 characters of its font) shows.
    const int line = list->fontMetrics().horizontalAdvance(QString(160, QLatin1Char('M')));
    QVERIFY2(list->viewport()->width() >= line,
             qPrintable(QStringLiteral("%1 < %2").arg(list->viewport()->width()).arg(line)));
    w->hide();
}

QTEST_MAIN(TestReadability)
#include "tst_readability.moc"
