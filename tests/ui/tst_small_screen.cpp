// Small screens (run on an offscreen screen of 1366 x 768 and of 1280 x 720):
// both rankings show every column of their lines, the score's included, maximised
// and restored, in a font still readable; restored, every working window keeps
// its title bar on screen; the working windows come back maximised every
// time, however often the user goes round them; a long tournament name is
// read whole in the open-tournament window.
#include "TestSupport.h"

#include "CardFixtures.h"
#include "core/tournament/Catalogue.h"
#include "ui/forms/ApriArchivio.h"
#include "ui/forms/Avvio.h"
#include "ui/forms/CreaArchivio.h"
#include "ui/forms/Password.h"
#include "ui/kit/Art.h"
#include "ui/kit/Fields.h"
#include "ui/kit/SummaryList.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QScreen>

class TestSmallScreen : public QObject {
    Q_OBJECT
    TestEnv *env = nullptr;
    QString archive;

    // Every line the list shows ends, score included, inside the list and
    // inside the window.
    static void wholeLinesShown(QWidget *w)
    {
        auto *list = w->findChild<SummaryList *>(QStringLiteral("lstRecords"));
        QVERIFY(list);
        QTRY_VERIFY(list->count() > 0);
        const QRect viewport(list->viewport()->mapTo(w, QPoint()), list->viewport()->size());
        QVERIFY2(w->rect().contains(viewport), qPrintable(QStringLiteral("the list reaches past the window")));
        for (int row = 0; row < list->count(); ++row) {
            const QModelIndex i = list->model()->index(row, 0);
            const QFont font = i.data(Qt::FontRole).value<QFont>();
            QVERIFY2(QFontInfo(font).pixelSize() >= SummaryList::kSmallestPixelSize, "a font too small to read");
            const QString line = i.data(Qt::DisplayRole).toString();
            QVERIFY(line.contains(QLatin1String("Punti: ")));
            // The text begins a few pixels in from the item's left edge.
            const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
            const int right = list->visualRect(i).left() + margin + QFontMetrics(font).horizontalAdvance(line);
            QVERIFY2(right <= list->viewport()->width(), qPrintable(QStringLiteral("%1 x %2, line %3 ends at %4 of %5")
                                                                        .arg(w->width())
                                                                        .arg(w->height())
                                                                        .arg(row)
                                                                        .arg(right)
                                                                        .arg(list->viewport()->width())));
        }
    }

private slots:
    void initTestCase()
    {
        env = new TestEnv;
        archive = env->folder() + QStringLiteral("Coppa.vai");
        // Every column as full as a card holds it, a score of ten characters.
        writeTestArchive(archive,
                         {{QString(30, QLatin1Char('N')), QString(30, QLatin1Char('R')), QString(58, QLatin1Char('n')),
                           QStringLiteral("1234567,50")},
                          {QStringLiteral("Rossi"), QStringLiteral("Bianchi"), QString(), QStringLiteral("12,50")}});
        const QSize screen = QGuiApplication::primaryScreen()->size();
        QVERIFY2(screen.width() >= 1280 && screen.width() <= 1366 && screen.height() >= 720 && screen.height() <= 768,
                 qPrintable(QStringLiteral("a screen of %1 x %2").arg(screen.width()).arg(screen.height())));
    }
    void cleanupTestCase() { delete env; }

    void rankingsShowWholeLines_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("alphabetical") << "TfrmClassifica";
        QTest::newRow("merit") << "TfrmExpClassifica";
    }
    void rankingsShowWholeLines()
    {
        QFETCH(QString, window);
        forms().frmApriClassifica->show();
        std::unique_ptr<QDialog> w = makeWindow(window, archive);
        QVERIFY(w);
        // As the chooser opens it (exec): modal and maximised.
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        const QRect area = w->screen()->availableGeometry();
        QTRY_VERIFY(w->isMaximized());
        QTRY_COMPARE(w->frameGeometry(), area);
        wholeLinesShown(w.get());
        // Restored: its designed size, its title bar on screen, still whole lines.
        w->showNormal();
        QTRY_COMPARE(w->size(), QSize(1016, 713));
        QVERIFY2(w->frameGeometry().top() >= area.top() && w->frameGeometry().left() >= area.left(),
                 qPrintable(
                     QStringLiteral("frame at %1, %2").arg(w->frameGeometry().left()).arg(w->frameGeometry().top())));
        wholeLinesShown(w.get());
        // Maximised again, the font grows back.
        w->showMaximized();
        QTRY_COMPARE(w->frameGeometry(), area);
        wholeLinesShown(w.get());
        w->close();
        forms().frmApriClassifica->hide();
    }

    // Logged in, a new tournament made from another's competitors (Alt+C),
    // its message answered, then the open-tournament window and back: twenty
    // times over, the main menu and the open-tournament window each come
    // back maximised, on the screen and no larger than it.
    void workingWindowsComeBackMaximised()
    {
        Forms &f = forms();
        writeTestStore(QStringLiteral("Segreto"));
        auto maximised = [](QWidget *w) {
            return w->isVisible() && w->isMaximized() && w->frameGeometry() == w->screen()->availableGeometry();
        };
        // The window manager makes the window shown the active one (the
        // offscreen platform has none to do it).
        auto active = [](QWidget *w) {
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
        };
        auto keys = [](const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); };
        auto key = [](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
        };
        QVERIFY(env->openWindow(QStringLiteral("TfrmPassword")));
        keys(QStringLiteral("segreto"));
        key(Qt::Key_Return);
        for (int round = 1; round <= 20; ++round) {
            const QString where = QStringLiteral("round %1").arg(round);
            QTRY_VERIFY2(maximised(f.frmAvvio), qPrintable(where + QStringLiteral(": the main menu")));
            active(f.frmAvvio);
            control<PictureButton>(f.frmAvvio, "imgCreazione")->setFocus();
            key(Qt::Key_Return);
            QTRY_VERIFY2(maximised(f.frmCreaArchivio), qPrintable(where + QStringLiteral(": the new tournament")));
            active(f.frmCreaArchivio);
            QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(f.frmCreaArchivio, "txtFile"));
            keys(QStringLiteral("Torneo %1").arg(round));
            key(Qt::Key_C, Qt::AltModifier);
            QTRY_VERIFY(control<QCheckBox>(f.frmCreaArchivio, "chkCopia")->isChecked());
            press(f.frmCreaArchivio, "btnApplica");
            QCOMPARE(env->msgs.shown.size(), 1);
            env->msgs.clear();
            QTRY_VERIFY2(maximised(f.frmAvvio), qPrintable(where + QStringLiteral(": the main menu once created")));
            active(f.frmAvvio);
            press(f.frmAvvio, "imgApertura");
            QTRY_VERIFY2(maximised(f.frmApriArchivio), qPrintable(where + QStringLiteral(": the open tournament")));
            QCOMPARE(control<QListWidget>(f.frmApriArchivio, "lstFiles")->count(), round + 1);
            press(f.frmApriArchivio, "btnAnnulla");
        }
        f.frmAvvio->hide();
    }

    // A tournament name too long for the list: the list shows it whole, or
    // its tool tip and, once it is selected, the status line do.
    void longTournamentNameReadWhole()
    {
        const QString longName = QStringLiteral("Torneo dell'amicizia di Forl\u00ec \u2013 edizione 2026");
        QFile file(env->folder() + longName + QStringLiteral(".vai"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QWidget *w = env->openWindow(QStringLiteral("TfrmApriArchivio"));
        QVERIFY(w);
        auto *list = control<QListWidget>(w, "lstFiles");
        for (const QString &name : {QStringLiteral("Coppa"), longName}) {
            const QList<QListWidgetItem *> found = list->findItems(name + QStringLiteral(".vai"), Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            QListWidgetItem *item = found.first();
            const bool whole = list->visualItemRect(item).left()
                                 + QFontMetrics(item->font()).horizontalAdvance(item->text())
                            <= list->viewport()->width();
            if (name == QLatin1String("Coppa"))
                QVERIFY(whole);
            if (!whole)
                QCOMPARE(item->toolTip(), item->text());
            else
                QCOMPARE(item->toolTip(), QString());
            list->setCurrentItem(item);
            QCOMPARE(textOf(w, "panInfo"), QStringLiteral("Torneo selezionato: ") + name);
        }
        list->clearSelection();
        QCOMPARE(textOf(w, "panInfo"), QString());
        w->hide();
        QVERIFY(file.remove());
    }

    void restoredTitleBarOnScreen_data()
    {
        QTest::addColumn<QString>("window");
        for (const ProgramWindow &w : programWindows())
            if (w.kind == ProgramWindow::Working)
                QTest::newRow(w.className) << QString::fromLatin1(w.className);
    }
    void restoredTitleBarOnScreen()
    {
        QFETCH(QString, window);
        QWidget *w = env->openWindow(window);
        QVERIFY(w);
        const QRect area = w->screen()->availableGeometry();
        w->showNormal();
        QTRY_COMPARE(w->size(), QSize(1016, 713));
        QVERIFY(w->frameGeometry().top() >= area.top());
        QVERIFY(w->frameGeometry().left() >= area.left());
        w->hide();
    }
};

QTEST_MAIN(TestSmallScreen)
#include "tst_small_screen.moc"
