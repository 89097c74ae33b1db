// Readable at a glance: every text of every window stands out from what it is
// painted on (contrast of at least 4.5:1, measured on the window as painted),
// every check box's frame, on a window or in a list's row, and every radio
// button's ring, from what it is painted on (3:1),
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
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <cmath>
#include <functional>

namespace {

// Relative luminance as the web accessibility guidelines define it, from 0 for black to 1 for
// white. A mid grey of 128 gives about 0.22, not 0.5, because the channels are made linear before
// they are added.
double luminance(QColor c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        // The straight part covers channel values up to 10 (10 / 255 is about 0.0392); from 11 on
        // the power curve applies.
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so pure white comes out as exactly 1; green counts the most and
    // blue the least.
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The order of the two colours does not matter, as the lighter one is put on top. The result runs
// from 1 for equal colours to 21 for black on white: (1 + 0.05) / (0 + 0.05).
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
    // Belongs to the window, so an entry must not be used after its window is gone.
    QWidget *widget;
    QColor ink;
    // Changes the widget's real text, so a call with false must be followed by one with true, or
    // the window stays without it.
    std::function<void(bool shown)> show;
};

// Gathers the labels and buttons that have a text and can be seen and used now. Texts inside lists
// and input fields are not covered.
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
            // Copied into the function below, because once the label has been blanked its text can
            // no longer be read back from it.
            const QString text = l->text();
            all.append({l, l->palette().color(l->foregroundRole()),
                        [l, text](bool shown) { l->setText(shown ? text : QString()); }});
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (b->text().isEmpty())
                continue;
            const QString text = b->text();
            // A PictureButton is measured with white ink whatever its palette says; push buttons
            // and the other buttons are measured with the colour their palette gives for the text.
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
    // The area is grabbed from the window and not from the widget, so that whatever lies behind a
    // transparent label is in the picture too.
    const QRect area(t.widget->mapTo(window, QPoint(0, 0)), t.widget->size());
    // Both pictures are brought to the same format, so that a difference between two pixels comes
    // from the text.
    const QImage with = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    t.show(false);
    const QImage without = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    // Put back before anything is measured, so the next text is compared on a complete window.
    t.show(true);
    // 21 is the highest contrast there is, so the first differing pixel can lower it. It is also
    // the result when the two pictures do not differ at all.
    double lowest = 21;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                lowest = std::min(lowest, contrast(t.ink, QColor(without.pixel(x, y))));
    return lowest;
}

// Shows a window at a known size and lets it settle before it is measured. A window whose smallest
// and largest sizes are equal has a fixed size and keeps it; the others are taken out of any
// maximised state and set to 1016 x 713.
QWidget *shown(QWidget *w)
{
    if (!(w->minimumSize() == w->maximumSize())) {
        w->setWindowState(Qt::WindowNoState);
        w->setGeometry(0, 0, 1016, 713);
    }
    w->show();
    // Handles the pending layout and paint events, without which positions and colours could be
    // read too early.
    QCoreApplication::processEvents();
    return w;
}

} // namespace

class TestReadability : public QObject {
    Q_OBJECT
    TestEnv *env = nullptr;
    QString archive;
    QString league;  // a tournament with a calendar
    QString friends; // one without, with competitors enough for one

    // The window of a row of programWindows() ("search results": the search
    // once it has searched; "calendar made", "calendar rules": the calendar
    // of a tournament that has one, on its page; "calendar participants",
    // "calendar points": its choices at that step; "import problems": the
    // import of a sheet with a row that cannot be stored as typed, at its
    // choices for it), made for one use into
    // `owned` when it is none of the registry's; shown, and ready (the import
    // once it has read its file).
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
        friends = env->folder() + QStringLiteral("Amici.vai");
        writeTestArchive(friends, {{"Aurora", "", "", "3,00", "No"},
                                   {"Virtus", "", "", "2,00", "No"},
                                   {"Stella Azzurra", "", "", "1,00", "No"}});
    }
    void cleanupTestCase() { delete env; }

    void everyTextStandsOut_data();
    void everyTextStandsOut();
    void everyTickStandsOut_data();
    void everyTickStandsOut();
    void everyBoxStandsOut_data();
    void everyBoxStandsOut();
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

// The calendar's choices a row shows (the steps past the first, by how many
// times Avanti is pressed) and its pages once a calendar is made.
const QHash<QString, int> &calendarSteps()
{
    static const QHash<QString, int> steps = {
        {QStringLiteral("calendar participants"), 1},
        {QStringLiteral("calendar points"), 3},
    };
    return steps;
}
const QHash<QString, QString> &calendarPages()
{
    static const QHash<QString, QString> pages = {
        {QStringLiteral("calendar made"), QStringLiteral("tabGiornate")},
        {QStringLiteral("calendar rules"), QStringLiteral("tabRegole")},
    };
    return pages;
}

// The window of a row, on screen and ready to be looked at: the registry's
// own or one made for one use; nullptr when there is none or it never got
// ready.
QWidget *TestReadability::windowOf(const QString &row, std::unique_ptr<QDialog> &owned)
{
    const bool searched = row == QLatin1String("search results");
    const bool made = calendarPages().contains(row); // on a tournament with a calendar
    const bool problems = row == QLatin1String("import problems");
    const ProgramWindow &w = programWindow(searched                                ? QStringLiteral("search")
                                           : made || calendarSteps().contains(row) ? QStringLiteral("calendar")
                                           : problems                              ? QStringLiteral("import")
                                                                                   : row);
    QWidget *window = longLivedWindow(QLatin1String(w.className));
    if (problems) { // a competitor's name a character too long for its card
        const QString csv = env->folder() + QStringLiteral("troppo lunghi.csv");
        QFile out(csv);
        if (!out.open(QIODevice::WriteOnly) || out.write("Nome;Telefono\r\n" + QByteArray(121, 'n') + ";0585\r\n") < 0)
            return nullptr;
        out.close();
        owned.reset(new TfrmImporta(archive, sheets::SpreadsheetFile::open(csv), csv, forms().frmTorneo));
        window = owned.get();
    } else if (!window) {
        owned = makeWindow(QLatin1String(w.className), made                            ? league
                                                       : calendarSteps().contains(row) ? friends
                                                                                       : archive);
        window = owned.get();
    }
    if (window && searched) { // the search once it has searched
        shown(window);
        press(window, "btnCerca");
    }
    if (window && (made || calendarSteps().contains(row))) {
        shown(window);
        for (int i = 0; i < calendarSteps().value(row); ++i)
            press(window, "btnAvanti");
        if (made)
            control<QTabWidget>(window, "tabCalendario")
                ->setCurrentWidget(control<QWidget>(window, calendarPages().value(row)));
    }
    if (!window)
        return nullptr;
    shown(window);
    if (auto *import = qobject_cast<TfrmImporta *>(window); // once it has read its file, off its thread
        import && !QTest::qWaitFor([import] { return !import->reading(); }))
        return nullptr;
    if (problems) { // "Prosegui": the rows are checked, the choices shown
        press(window, "btnImporta");
        if (!QTest::qWaitFor([window] { return control<QRadioButton>(window, "optSalta")->isVisible(); }))
            return nullptr;
    }
    return window;
}

void TestReadability::everyTextStandsOut()
{
    QFETCH(QString, window);
    std::unique_ptr<QDialog> owned;
    QWidget *w = windowOf(window, owned);
    QVERIFY(w);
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

void TestReadability::everyBoxStandsOut_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("known"); // to have check boxes
    for (const ProgramWindow &w : programWindows())
        QTest::newRow(w.row) << QString::fromLatin1(w.row) << w.ticks;
    // the lists whose rows are ticked: the participants, the tie-break rules;
    // the import's choices for the rows it cannot store as typed
    for (const char *row : {"calendar participants", "calendar points", "calendar rules", "import problems"})
        QTest::newRow(row) << QString::fromLatin1(row) << true;
}

namespace {

// How a check box's frame reads against what it is painted on: along the
// middle half of every side of the box, each pixel of its edge meets, within
// a quarter of the box inwards, a pixel at that contrast to the background
// (the frame's line, or the box's own fill); the lowest such contrast of the
// four sides is the frame's.
double frameContrast(const QImage &box, QColor background)
{
    const int depth = std::max(2, std::min(box.width(), box.height()) / 4);
    auto side = [&](QPoint from, QPoint along, QPoint inwards, int length) {
        double lowest = 21;
        for (int i = length / 4; i < length - length / 4; ++i) {
            double best = 1;
            for (int d = 0; d < depth; ++d)
                best = std::max(best, contrast(background, QColor(box.pixel(from + along * i + inwards * d))));
            lowest = std::min(lowest, best);
        }
        return lowest;
    };
    const QRect r = box.rect();
    return std::min({side(r.topLeft(), {1, 0}, {0, 1}, r.width()), side(r.bottomLeft(), {1, 0}, {0, -1}, r.width()),
                     side(r.topLeft(), {0, 1}, {1, 0}, r.height()), side(r.topRight(), {0, 1}, {-1, 0}, r.height())});
}

// A check box of a window, wherever it is drawn, or a radio button's ring:
// its place in the window, a point of the window that shows what it is
// painted on (just left of a check box or a ring, half-way down; a list's row
// away from its text), a name for it, whether it is ticked (chosen), and how
// to tick it or not.
struct PaintedBox {
    QRect place;
    QPoint ground;
    QString name;
    bool ticked;
    std::function<void(bool ticked)> tick;
    bool ring = false;
};

QList<PaintedBox> boxesOf(QWidget *window)
{
    QList<PaintedBox> all;
    // the check boxes and the radio buttons, a radio button chosen or not as
    // the test paints it (its group lets it be unchosen meanwhile)
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        const bool ring = qobject_cast<QRadioButton *>(button);
        if ((!ring && !qobject_cast<QCheckBox *>(button)) || !button->isVisibleTo(window) || !button->isEnabled())
            continue;
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect indicator = button->style()->subElementRect(ring ? QStyle::SE_RadioButtonIndicator
                                                                     : QStyle::SE_CheckBoxIndicator,
                                                                &option, button);
        all.append({QRect(button->mapTo(window, indicator.topLeft()), indicator.size()),
                    button->mapTo(window, QPoint(indicator.left() - 1, indicator.center().y())), button->objectName(),
                    button->isChecked(),
                    [button](bool ticked) {
                        const QSignalBlocker quiet(button);
                        const bool exclusive = button->autoExclusive();
                        button->setAutoExclusive(false);
                        button->setChecked(ticked);
                        button->setAutoExclusive(exclusive);
                    },
                    ring});
    }
    // the rows of a list that the user ticks
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        if (!view->isVisibleTo(window) || !view->isEnabled() || !view->model())
            continue;
        QAbstractItemModel *model = view->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            const QRect rect = view->visualRect(index);
            if (!(model->flags(index) & Qt::ItemIsUserCheckable) || !index.data(Qt::CheckStateRole).isValid()
                || !view->viewport()->rect().contains(rect))
                continue;
            QStyleOptionViewItem option;
            option.initFrom(view->viewport());
            option.rect = rect;
            option.font = view->font();
            option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
            option.text = index.data().toString();
            option.checkState = index.data(Qt::CheckStateRole).value<Qt::CheckState>();
            option.widget = view;
            const QRect indicator = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
            all.append({QRect(view->viewport()->mapTo(window, indicator.topLeft()), indicator.size()),
                        view->viewport()->mapTo(window, QPoint(rect.right() - 4, rect.center().y())),
                        QStringLiteral("%1 (%2)").arg(view->objectName(), option.text),
                        option.checkState == Qt::Checked, [model, index](bool ticked) {
                            const QSignalBlocker quiet(model);
                            model->setData(index, ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
                        }});
        }
    }
    return all;
}

} // namespace

// The frame of every check box, ticked or not, stands out from what the box
// is painted on (3:1, as for any control's outline): the check boxes, the
// ticked rows of the lists and the rings of the radio buttons, chosen or
// not, as the window paints them.
void TestReadability::everyBoxStandsOut()
{
    QFETCH(QString, window);
    QFETCH(bool, known);
    std::unique_ptr<QDialog> owned;
    QWidget *w = windowOf(window, owned);
    QVERIFY(w);
    const QList<PaintedBox> boxes = boxesOf(w);
    QStringList poor;
    for (const PaintedBox &box : boxes) {
        for (bool ticked : {false, true}) {
            box.tick(ticked);
            const QImage painted = w->grab(box.place).toImage().convertToFormat(QImage::Format_RGB32);
            const double c = frameContrast(painted, w->grab(QRect(box.ground, QSize(1, 1))).toImage().pixel(0, 0));
            if (c < 3)
                poor << QStringLiteral("%1 %2 (%3:1)")
                            .arg(box.name, QLatin1String(box.ring ? (ticked ? "chosen" : "not chosen")
                                                                  : (ticked ? "ticked" : "not ticked")))
                            .arg(c, 0, 'f', 2);
        }
        box.tick(box.ticked);
    }
    w->hide();
    QVERIFY2(!boxes.isEmpty() || !known, "no check box to look at");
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
    // The name is passed apart from the path, so the same archive can be opened under a long name
    // without a file of that name.
    editor->openTournament(archive, name);
    shown(editor);
    TfrmClassifica ranking(archive, name, forms().session().finds.alphabetical, forms().frmApriClassifica);
    shown(&ranking);
    for (ElidedLabel *label :
         {control<ElidedLabel>(editor, "lblNome"), control<ElidedLabel>(&ranking, "titClassifica")}) {
        // endsWith and not equality, because the ranking's title puts its own words before the
        // name.
        QVERIFY(label->text().endsWith(name)); // the whole text is kept
        const QString painted = label->shownText();
        // 0x2026 is the single character "…"; a short name must be painted without it.
        QCOMPARE(painted.endsWith(QChar(0x2026)), cut);
        QVERIFY(label->fontMetrics().horizontalAdvance(painted) <= label->contentsRect().width());
        // The tool tip event is sent straight to the label, so the test does not depend on the
        // mouse resting there. The label's tool tip is read after the event has been handled.
        QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(label, &tip);
        QCOMPARE(label->toolTip(), cut ? label->text() : QString());
    }
    ranking.hide();
    // Gives the shared editor its short name back for the tests that follow.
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
    // Written before the window is shown, as it is on showing that it lists the folder.
    for (const char *name : {"Alfa.vai", "Beta.vai", "Gamma.vai"})
        writeTestArchive(env->folder() + QLatin1String(name), {});
    // The casts give both branches the same type; pointers to two different window classes could
    // not be mixed in one conditional.
    QWidget *w = window == QLatin1String("ApriArchivio") ? static_cast<QWidget *>(forms().frmApriArchivio)
                                                         : static_cast<QWidget *>(forms().frmApriClassifica);
    shown(w);
    // A list in an inactive window does not get the keyboard focus, and the focused and unfocused
    // looks are compared below.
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
        // Any button will do: the focus just has to leave the list while its row stays selected.
        if (!focused)
            w->findChild<QAbstractButton *>()->setFocus();
        QCoreApplication::processEvents();
        const QColor fill = rowFill(list, 1);
        // Two fills are compared here, not a text with its background, so the limit is 3.0 and not
        // 4.5.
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
    // Row 0 is expected, not row 1: the key must not step on from a first row that was never
    // selected.
    QCOMPARE(list->selectedItems(), QList<QListWidgetItem *>{list->item(0)});
    w->hide();
    // Removes its own files, so that the next data row and the later tests find the folder as it
    // was.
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
    // The gap between a control's right edge and the window's. A button from 900 to 1000 in a
    // window 1016 wide gives 16. mapTo makes this hold for controls nested in other widgets too;
    // fromBottom does the same downwards.
    auto fromRight = [&](QWidget *c) { return w->width() - c->mapTo(w.get(), QPoint(c->width(), 0)).x(); };
    auto fromBottom = [&](QWidget *c) { return w->height() - c->mapTo(w.get(), QPoint(0, c->height())).y(); };
    // Everything is measured before the window grows, to be compared afterwards. The search field
    // and its button are held to the top left, the print button to the bottom right, and the list
    // to its gaps on the right and at the bottom.
    const QPoint findAt = find->mapTo(w.get(), QPoint());
    const QRect trovaAt(trova->mapTo(w.get(), QPoint()), trova->size());
    const int printRight = fromRight(print), printBottom = fromBottom(print), exitRight = fromRight(exit);
    const int listRight = fromRight(list), listBottom = fromBottom(list);

    w->resize(1920, 1050); // maximised on a 1920 x 1080 screen
    QCoreApplication::processEvents();
    QCOMPARE(find->mapTo(w.get(), QPoint()), findAt);
    // The rectangle covers the size as well, so the button may neither move nor stretch; of the
    // search field just the corner is compared.
    QCOMPARE(QRect(trova->mapTo(w.get(), QPoint()), trova->size()), trovaAt);
    // An unchanged gap means that the button has moved with the edge: 1920 - 1016 = 904 pixels to
    // the right and 1050 - 713 = 337 down.
    QCOMPARE(fromRight(print), printRight);
    QCOMPARE(fromBottom(print), printBottom);
    QCOMPARE(fromRight(exit), exitRight);
    QCOMPARE(fromRight(list), listRight);
    QCOMPARE(fromBottom(list), listBottom);
    // A whole line of the list (160 characters of its font) shows.
    const int line = list->fontMetrics().horizontalAdvance(QString(160, QLatin1Char('M')));
    // The viewport is measured because the list's full width would include its frame and scroll
    // bar.
    QVERIFY2(list->viewport()->width() >= line,
             qPrintable(QStringLiteral("%1 < %2").arg(list->viewport()->width()).arg(line)));
    w->hide();
}

QTEST_MAIN(TestReadability)
#include "tst_readability.moc"
