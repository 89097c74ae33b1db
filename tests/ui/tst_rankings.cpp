// The ranking chooser and the two rankings, opened through the chooser as a
// user would.
#include "ListFixtures.h"
#include "ReferenceLines.h"
#include "TestSupport.h"
#include "core/base/Text.h"
#include "ui/forms/ApriClassifica.h"
#include "ui/forms/Avvio.h"
#include "ui/forms/Classifica.h"
#include "ui/forms/ExpClassifica.h"
#include "ui/seams/Printing.h"

#include <QListWidget>

namespace {
struct Seen {
    QString caption, title, total;
    QStringList lines;    // as the list shows them, entry by entry
    QStringList allLines; // as find and print take them, all at once
    bool gridHidden = true;
    int gridRows = 0;
    QStringList gridHeaders;
    QList<QStringList> gridCells; // row by row
    QString remembered;
};

// Opens the ranking with `button`, records what its window shows, runs
// `more` on it and closes it.
Seen openRanking(QAbstractButton *button, std::function<void(QWidget *)> more = {})
{
    Seen seen;
    bool ran = false;
    const NextModal nextModal([&](QWidget *w) {
        ran = true;
        seen.caption = w->windowTitle();
        seen.title = w->findChild<QLabel *>("titClassifica")->text();
        seen.total = w->findChild<QLabel *>("lblTotConcorrenti")->text();
        const auto *list = w->findChild<SummaryList *>("lstRecords");
        for (int r = 0; r < list->model()->rowCount(); ++r)
            seen.lines << list->model()->index(r, 0).data().toString();
        seen.allLines = everyLine(list->lines());
        if (auto *grid = w->findChild<QTableView *>("grdRecords")) {
            seen.gridHidden = !grid->isVisible();
            seen.gridRows = grid->model()->rowCount();
            const QAbstractItemModel *m = grid->model();
            for (int c = 0; c < m->columnCount(); ++c)
                seen.gridHeaders << m->headerData(c, Qt::Horizontal).toString();
            for (int r = 0; r < m->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < m->columnCount(); ++c)
                    cells << m->index(r, c).data().toString();
                seen.gridCells << cells;
            }
        }
        if (more)
            more(w);
        w->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    if (!ran)
        qWarning("no ranking window opened");
    return seen;
}

QStringList namesAt(const QStringList &lines, int from)
{
    QStringList r;
    for (const QString &l : lines)
        r << text::trimmed(l.mid(from, 30));
    return r;
}

void select(QListWidget *list, const QString &entry)
{
    const auto items = list->findItems(entry, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    list->setCurrentItem(items.first());
}
} // namespace

class TestRankings : public QObject {
    Q_OBJECT
    TestEnv *env = nullptr;
    PrintRecorder printed;

private slots:
    void initTestCase() { env = new TestEnv; }
    void cleanupTestCase() { delete env; }
    void init()
    {
        env->msgs.clear();
        printed.clear();
    }

    void chooserWarnings();
    void alphabeticalRanking();
    void meritRanking();
    void meritFindKeepsRememberedText();
    void emptyAndVanishedArchives();
    void chooserClosesToMainMenu();
    void longListIsLaidOutInBatches();
};

void TestRankings::chooserWarnings()
{
    handOver(forms().frmAvvio, forms().frmApriClassifica);
    QCOMPARE(control<QListWidget>(forms().frmApriClassifica, "lstFiles")->count(), 0);
    QCOMPARE(textOf(forms().frmApriClassifica, "lblCreati"), QStringLiteral("Sono stati creati 0 tornei."));
    QTest::mouseClick(control<PictureButton>(forms().frmApriClassifica, "btnApri"), Qt::LeftButton);
    QTest::mouseClick(control<PictureButton>(forms().frmApriClassifica, "btnExcel"), Qt::LeftButton);
    const QString empty = QStringLiteral("Attenzione: l'elenco non contiene nessun torneo.");
    QCOMPARE(env->msgs.texts(), (QStringList{empty, empty}));
    QCOMPARE(env->msgs.shown.first().kind, Msg::Kind::Warning);

    writeTestArchive(env->folder() + "Coppa estiva.vai", {});
    writeTestArchive(env->folder() + "alfa.vai", {});
    forms().frmApriClassifica->hide();
    forms().frmApriClassifica->show();
    QCOMPARE(control<QListWidget>(forms().frmApriClassifica, "lstFiles")->count(), 2);
    QCOMPARE(control<QListWidget>(forms().frmApriClassifica, "lstFiles")->item(0)->text(), QStringLiteral("alfa.vai"));
    QCOMPARE(textOf(forms().frmApriClassifica, "lblCreati"), QStringLiteral("Sono stati creati 2 tornei."));
    env->msgs.clear();
    QTest::mouseClick(control<PictureButton>(forms().frmApriClassifica, "btnExcel"), Qt::LeftButton);
    QCOMPARE(env->msgs.texts(),
             QStringList{"Attenzione: selezionare il torneo dall'elenco prima di premere il pulsante per "
                         "visualizzare la classifica corrispondente."});
    QVERIFY(textOf(forms().frmApriClassifica, "lblFile").isEmpty());
}

void TestRankings::alphabeticalRanking()
{
    const QString path = env->folder() + "Coppa estiva.vai";
    writeTestArchive(path, {{"zeta", "", "", "1,00"},
                            {"Alfa", "Rossi", "", "12,50"},
                            {"senza punti", "", "", " "},
                            {"beta", "", "", "3,00"},
                            {"\u00c9lite", "", "", "4,00"},
                            {"9 Club", "", "", "5,00"}});
    forms().frmApriClassifica->hide();
    forms().frmApriClassifica->show();
    select(control<QListWidget>(forms().frmApriClassifica, "lstFiles"), "Coppa estiva.vai");
    const Seen seen = openRanking(control<PictureButton>(forms().frmApriClassifica, "btnApri"), [](QWidget *w) {
        auto *list = w->findChild<SummaryList *>("lstRecords");
        QCOMPARE(list->itemWidth(), 1600);
        QTest::mouseClick(w->findChild<QPushButton *>("btnStampa"), Qt::LeftButton);
    });
    QCOMPARE(seen.caption, QStringLiteral(" Brivela - Classifica alfabetica"));
    QCOMPARE(seen.title, QStringLiteral("Classifica alfabetica Coppa estiva"));
    QCOMPARE(namesAt(seen.lines, 0), (QStringList{"9 Club", "Alfa", "beta", "zeta", "\u00c9lite"}));
    QCOMPARE(seen.lines.at(1), SummaryLine("Alfa", "Rossi", "", "12,50"));
    QCOMPARE(seen.allLines, seen.lines);
    QCOMPARE(seen.total, QStringLiteral("5"));
    QCOMPARE(textOf(forms().frmApriClassifica, "lblFile"), path);
    // Printing: confirmation asked, then the job with its total.
    QCOMPARE(env->msgs.texts(), QStringList{"Si vuole stampare la presente classifica?"});
    QCOMPARE(printed.size(), 1);
    QCOMPARE(printed.first().reportName, QStringLiteral("Classifica alfabetica"));
    QCOMPARE(printed.first().title, QStringLiteral("Classifica alfabetica Coppa estiva"));
    QVERIFY(everyLine(printed.first().body).last().endsWith(QStringLiteral("          5")));
    // The same content on a second opening.
    QCOMPARE(openRanking(control<PictureButton>(forms().frmApriClassifica, "btnApri")).lines, seen.lines);
}

void TestRankings::meritRanking()
{
    writeTestArchive(env->folder() + "Coppa estiva.vai", {{"Dodici", QString(30, 'R'), "", "12,50"},
                                                          {"Sette", "", "", "7,00"},
                                                          {"Cento", "", "", "100,00", "S\u00ec"},
                                                          {"Vuoto", "", "", ""},
                                                          {"Zero99", "", "", "0,99"},
                                                          {"Uno", "", "", "1,00"},
                                                          {"Testo", "", "", "12"},
                                                          {"Nove", "", "", "9,00"},
                                                          {"Pari", "", "", "7,00"}});
    forms().frmApriClassifica->hide();
    forms().frmApriClassifica->show();
    select(control<QListWidget>(forms().frmApriClassifica, "lstFiles"), "Coppa estiva.vai");
    const Seen seen = openRanking(control<PictureButton>(forms().frmApriClassifica, "btnExcel"));
    QCOMPARE(seen.caption, QStringLiteral(" Brivela - Classifica di merito"));
    QCOMPARE(seen.title, QStringLiteral("Classifica di merito Coppa estiva"));
    QCOMPARE(seen.total, QStringLiteral("9"));
    QVERIFY(seen.gridHidden);
    QCOMPARE(seen.gridRows, 9);
    QCOMPARE(seen.lines.size(), 9);
    QVERIFY(seen.lines.at(0).startsWith(QStringLiteral("1      Cento")));
    QVERIFY(seen.lines.at(1).startsWith(QStringLiteral("2      Dodici")));
    QVERIFY(seen.lines.at(2).startsWith(QStringLiteral("3      Nove")));
    QCOMPARE(seen.lines.at(1), MeritLine(2, "Dodici", QString(25, 'R'), "", "12,50"));
    // Equal scores in alphabetical order.
    QCOMPARE(namesAt(seen.lines.mid(3, 2), 7), (QStringList{"Pari", "Sette"}));
    QVERIFY(seen.lines.at(3).startsWith(QStringLiteral("4  ")) && seen.lines.at(4).startsWith(QStringLiteral("5  ")));
    // "12" without decimals below 1,00; the empty score between 1,00 and 0,99.
    QCOMPARE(namesAt(seen.lines.mid(5), 7), (QStringList{"Uno", "Testo", "Vuoto", "Zero99"}));
    QCOMPARE(seen.allLines, seen.lines);
    // The hidden work table holds the same ranking from its last row up,
    // with its nine columns.
    QCOMPARE(seen.gridHeaders, (QStringList{"N.", "Concorrente o squadra", "Responsabile", "Telefono", "E-mail",
                                            "Punteggio totale", "Note", "Torneo completato", "Ordine"}));
    QCOMPARE(seen.gridCells.last(),
             (QStringList{"3", "Cento", "", "", "", "100,00", "", "S\u00ec", "000000000100,00"}));
    QStringList numbers;
    for (auto row = seen.gridCells.crbegin(); row != seen.gridCells.crend(); ++row)
        numbers << row->first();
    QCOMPARE(numbers, (QStringList{"3", "1", "8", "9", "2", "6", "7", "4", "5"}));
}

void TestRankings::meritFindKeepsRememberedText()
{
    select(control<QListWidget>(forms().frmApriClassifica, "lstFiles"), "Coppa estiva.vai");
    forms().session().finds.merit.clear();
    int firstFind = -2, secondFind = -2;
    openRanking(control<PictureButton>(forms().frmApriClassifica, "btnExcel"), [&](QWidget *w) {
        auto *field = w->findChild<QLineEdit *>("txtTrova");
        QTest::keyClicks(field, QStringLiteral("PUNTI"));
        QTest::mouseClick(w->findChild<QPushButton *>("btnTrova"), Qt::LeftButton);
        firstFind = w->findChild<SummaryList *>("lstRecords")->selectedRow();
    });
    QCOMPARE(firstFind, 0);
    // Next opening: the same text counts as a repeated search, so it steps
    // from the first entry to the second.
    openRanking(control<PictureButton>(forms().frmApriClassifica, "btnExcel"), [&](QWidget *w) {
        QTest::keyClicks(w->findChild<QLineEdit *>("txtTrova"), QStringLiteral("punti"));
        QTest::mouseClick(w->findChild<QPushButton *>("btnTrova"), Qt::LeftButton);
        secondFind = w->findChild<SummaryList *>("lstRecords")->selectedRow();
    });
    QCOMPARE(secondFind, 1);
    // The alphabetical ranking forgets its text on every showing.
    forms().session().finds.alphabetical = QStringLiteral("vecchio");
    openRanking(control<PictureButton>(forms().frmApriClassifica, "btnApri"));
    QVERIFY(forms().session().finds.alphabetical.isEmpty());
}

void TestRankings::emptyAndVanishedArchives()
{
    writeTestArchive(env->folder() + "Vuoto.vai", {});
    forms().frmApriClassifica->hide();
    forms().frmApriClassifica->show();
    select(control<QListWidget>(forms().frmApriClassifica, "lstFiles"), "Vuoto.vai");
    for (QAbstractButton *b :
         {static_cast<QAbstractButton *>(control<PictureButton>(forms().frmApriClassifica, "btnApri")),
          static_cast<QAbstractButton *>(control<PictureButton>(forms().frmApriClassifica, "btnExcel"))}) {
        const Seen seen = openRanking(b, [](QWidget *w) {
            QTest::mouseClick(w->findChild<QPushButton *>("btnStampa"), Qt::LeftButton);
        });
        QVERIFY(seen.lines.isEmpty());
        QCOMPARE(seen.total, QStringLiteral("0"));
    }
    // No message but the print refusal of each window.
    const QString refusal = QStringLiteral(
        "Operazione di stampa non applicabile: la classifica non contiene nessuna voce.");
    QCOMPARE(env->msgs.texts(), (QStringList{refusal, refusal}));
    QVERIFY(printed.isEmpty());

    // The file vanished after the list was built (another workstation
    // deleted it): an empty ranking, the user told, no file made again.
    writeTestArchive(env->folder() + "Sparito.vai", {{"Uno", "", "", "1,00"}});
    forms().frmApriClassifica->hide();
    forms().frmApriClassifica->show();
    select(control<QListWidget>(forms().frmApriClassifica, "lstFiles"), "Sparito.vai");
    QFile::remove(env->folder() + "Sparito.vai");
    env->msgs.clear();
    const Seen seen = openRanking(control<PictureButton>(forms().frmApriClassifica, "btnExcel"));
    QVERIFY(seen.lines.isEmpty());
    QCOMPARE(seen.total, QStringLiteral("0"));
    QCOMPARE(seen.title, QStringLiteral("Classifica di merito Sparito"));
    QVERIFY(!QFile::exists(env->folder() + "Sparito.vai"));
    QCOMPARE(env->msgs.texts(), QStringList{QStringLiteral(
                                    "Attenzione: il torneo \"Sparito\" non si trova pi\u00f9 nella cartella dei "
                                    "tornei: potrebbe essere stato eliminato o rinominato da un'altra postazione.")});
}

void TestRankings::chooserClosesToMainMenu()
{
    forms().frmApriClassifica->hide();
    forms().frmAvvio->hide();
    handOver(forms().frmAvvio, forms().frmApriClassifica);
    QVERIFY(forms().frmApriClassifica->isVisible());
    QTest::mouseClick(control<QAbstractButton>(forms().frmApriClassifica, "btnAnnulla"), Qt::LeftButton);
    QVERIFY(!forms().frmApriClassifica->isVisible());
    QVERIFY(forms().frmAvvio->isVisible());
    handOver(forms().frmAvvio, forms().frmApriClassifica);
    forms().frmApriClassifica->close();
    QVERIFY(forms().frmAvvio->isVisible());
    QVERIFY(!forms().frmApriClassifica->isVisible());
    QVERIFY(textOf(forms().frmApriClassifica, "lblFile").isEmpty());
    QCOMPARE(env->endCalls, 0);
}

// A list of a whole archive is laid out a batch of rows at a time, so that
// the window is not frozen while it lays out every row; a row selected past
// the rows laid out so far (a find right after the list is shown) is still
// brought into view.
void TestRankings::longListIsLaidOutInBatches()
{
    QStringList lines;
    for (int i = 0; i < 20000; ++i)
        lines << SummaryLine(QStringLiteral("Squadra %1").arg(i, 5, 10, QLatin1Char('0')), {}, {}, "1,00");
    SummaryList list;
    list.resize(800, 400);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setLines(lines);
    const QModelIndex last = list.model()->index(19990, 0);
    QVERIFY(list.visualRect(list.model()->index(0, 0)).isValid());
    QVERIFY(!list.visualRect(last).isValid()); // not laid out yet
    list.selectRow(19990);
    QCOMPARE(list.selectedRow(), 19990);
    QVERIFY(list.viewport()->rect().intersects(list.visualRect(last)));
    // The rest of the rows is laid out as the events go on.
    QTRY_VERIFY(list.visualRect(list.model()->index(19999, 0)).isValid());
}

QTEST_MAIN(TestRankings)
#include "tst_rankings.moc"
