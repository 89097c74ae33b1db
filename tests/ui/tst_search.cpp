// The multi-field search and the list of competitors with matches to play,
// driven as a user would, loading cards into the record editor.
#include "ListFixtures.h"
#include "TestSupport.h"
#include "core/base/Text.h"
#include "ui/forms/Segnalati.h"
#include "ui/forms/Torneo.h"
#include "ui/forms/TrovaPagina.h"
#include "ui/seams/Printing.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

namespace {
QStringList names(const SummaryList *l)
{
    QStringList r;
    for (const QString &line : everyLine(l->lines()))
        r << text::trimmed(line.left(30));
    return r;
}

void doubleClickRow(SummaryList *l, int row)
{
    const QRect r = l->visualRect(l->listModel()->index(row));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, r.center());
}
} // namespace

class TestSearch : public QObject {
    Q_OBJECT
    TestEnv *env = nullptr;
    QString archive;
    PrintRecorder printed;

private slots:
    void initTestCase() { env = new TestEnv; }
    void cleanupTestCase() { delete env; }
    void init()
    {
        archive = env->folder() + QStringLiteral("Coppa.vai");
        writeTestArchive(archive, {{"Rossi", "Bianchi", "capitano", "10,00", "S\u00ec", "0612345", "rossi@esempio.it"},
                                   {"Grossi", "Verdi", "", "8,50", "No", "555"},
                                   {"Zeta", "", "", "1,00", "No"},
                                   {"ROSSO", "Neri", "", "7,00", "", "", "", "andata\r\nfinale vinta\r\n"},
                                   {"alfa", "", "", "2,00", "No"},
                                   {"Beta", "Gialli", "", "3,00", "No", "999"}});
        forms().frmTorneo->openTournament(QStringLiteral("  ") + archive + QStringLiteral(" "),
                                          QStringLiteral("Coppa"));
        press(forms().frmTorneo, "cmdNuovo"); // a new card on screen
        control<QCheckBox>(forms().frmTorneo, "chkCompletato")->setChecked(true);
        env->msgs.clear();
        printed.clear();
    }

    void searchWithoutFilterListsAllInArchiveOrder();
    void searchFilters_data();
    void searchFilters();
    void searchKeysAndWaitNotice();
    void searchOfAVanishedTournament();
    void searchArchiveErrorKeepsFilters();
    void searchFindAndPrint();
    void searchDoubleClickLoadsCard();
    void searchEnterLoadsCard();
    void searchDoubleClickNeedsMarker();
    void toPlaySortedAndLoads();
    void toPlayRecallAsksFirst();
    void toPlayEmptyListFind();
};

void TestSearch::searchWithoutFilterListsAllInArchiveOrder()
{
    TfrmTrovaPagina dlg(forms().frmTorneo->archivePath(), forms().frmTorneo, TfrmTrovaPagina::kFromEditor,
                        forms().session().finds.search, forms().frmTorneo);
    dlg.show();
    QVERIFY(control<QWidget>(&dlg, "panAvvio")->isVisible());
    QVERIFY(!control<QWidget>(&dlg, "panContainer")->isVisible());
    QCOMPARE(textOf(&dlg, "lblTrovate"), QStringLiteral("Il presente riepilogo contiene 0 schede"));
    QTest::mouseClick(control<QPushButton>(&dlg, "btnCerca"), Qt::LeftButton);
    QVERIFY(control<QWidget>(&dlg, "panContainer")->isVisible());
    QVERIFY(!control<QWidget>(&dlg, "panAvvio")->isVisible());
    QCOMPARE(names(control<SummaryList>(&dlg, "lstRecords")),
             (QStringList{"Rossi", "Grossi", "Zeta", "ROSSO", "alfa", "Beta"}));
    QCOMPARE(textOf(&dlg, "lblTrovate"), QStringLiteral("Il presente riepilogo contiene 6 schede."));
    QCOMPARE(control<SummaryList>(&dlg, "lstRecords")->itemWidth(), 1600);
    QCOMPARE(control<SummaryList>(&dlg, "lstRecords")->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(control<SummaryList>(&dlg, "lstRecords")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const QModelIndex first = control<SummaryList>(&dlg, "lstRecords")->listModel()->index(0);
    const QFont f = first.data(Qt::FontRole).value<QFont>();
    QCOMPARE(f.family(), QStringLiteral("Courier New"));
    QCOMPARE(f.pointSize(), 12);
    QCOMPARE(first.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    // The results keep the bytes their lines show; each line is made as it is shown.
    QVERIFY(dynamic_cast<const SummaryLines *>(control<SummaryList>(&dlg, "lstRecords")->lines().get()));
    QCOMPARE(first.data().toString(), SummaryLine(makeTestCard({"Rossi", "Bianchi", "capitano", "10,00"})));
    QCOMPARE(textOf(&dlg, "lblConta"), QStringLiteral("0"));
    QVERIFY(env->msgs.shown.isEmpty());
}

void TestSearch::searchFilters_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field2");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("ross anywhere") << "txtConcorrente"
                                   << "ross"
                                   << ""
                                   << "" << QStringList{"Rossi", "Grossi", "ROSSO"};
    QTest::newRow("two filters AND") << "txtConcorrente"
                                     << "ross"
                                     << "txtTelefono"
                                     << "55" << QStringList{"Grossi"};
    QTest::newRow("blanks-only filter ignored") << "txtNote"
                                                << "    "
                                                << "txtConcorrente"
                                                << " ROSSO " << QStringList{"ROSSO"};
    QTest::newRow("any line of the matches") << "txtGare"
                                             << "FINALE"
                                             << ""
                                             << "" << QStringList{"ROSSO"};
    QTest::newRow("nothing found") << "txtEmail"
                                   << "nessuno"
                                   << ""
                                   << "" << QStringList{};
}

void TestSearch::searchFilters()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, field2);
    QFETCH(QString, text2);
    QFETCH(QStringList, expected);
    TfrmTrovaPagina dlg(forms().frmTorneo->archivePath(), forms().frmTorneo, QString(), forms().session().finds.search,
                        forms().frmTorneo);
    dlg.show();
    QTest::keyClicks(dlg.findChild<QLineEdit *>(field), text);
    if (!field2.isEmpty())
        QTest::keyClicks(dlg.findChild<QLineEdit *>(field2), text2);
    QTest::mouseClick(control<QPushButton>(&dlg, "btnCerca"), Qt::LeftButton);
    QCOMPARE(names(control<SummaryList>(&dlg, "lstRecords")), expected);
    QCOMPARE(textOf(&dlg, "lblTrovate"),
             QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(expected.size()));
}

void TestSearch::searchKeysAndWaitNotice()
{
    TfrmTrovaPagina dlg(forms().frmTorneo->archivePath(), forms().frmTorneo, QString(), forms().session().finds.search,
                        forms().frmTorneo);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QVERIFY(control<FocusField>(&dlg, "txtConcorrente")->hasFocus());
    QVERIFY(control<FocusHighlight>(&dlg, "effConcorrente")->isVisible());
    const QStringList cycle{"txtResponsabile", "txtTelefono", "txtEmail", "txtGare", "txtNote", "txtConcorrente"};
    for (const QString &next : cycle) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    QVERIFY(!control<FocusHighlight>(&dlg, "effNote")->isVisible());
    QVERIFY(control<QWidget>(&dlg, "panAvvio")->isVisible()); // Enter never starts the search
    QVERIFY(!control<QLabel>(&dlg, "lblAttendere")->isVisible());
    QTest::mousePress(control<QPushButton>(&dlg, "btnCerca"), Qt::RightButton);
    QVERIFY(control<QLabel>(&dlg, "lblAttendere")->isVisible());
    QTest::mouseRelease(control<QPushButton>(&dlg, "btnCerca"), Qt::RightButton);
    QVERIFY(control<QWidget>(&dlg, "panAvvio")->isVisible());
}

void TestSearch::searchOfAVanishedTournament()
{
    const QString missing = env->folder() + QStringLiteral("Nuovo.vai");
    QFile::remove(missing);
    forms().frmTorneo->openTournament(missing, QStringLiteral("Nuovo"));
    TfrmTrovaPagina dlg(forms().frmTorneo->archivePath(), forms().frmTorneo, QString(), forms().session().finds.search,
                        forms().frmTorneo);
    dlg.show();
    QTest::mouseClick(control<QPushButton>(&dlg, "btnCerca"), Qt::LeftButton);
    // Another workstation deleted the tournament: the search says so and
    // never makes it again.
    QVERIFY(!QFile::exists(missing));
    QCOMPARE(control<SummaryList>(&dlg, "lstRecords")->count(), 0);
    QCOMPARE(env->msgs.texts(), QStringList{QStringLiteral(
                                    "Attenzione: il torneo \"Nuovo\" non si trova pi\u00f9 nella cartella dei "
                                    "tornei: potrebbe essere stato eliminato o rinominato da un'altra postazione.")});
    QCOMPARE(env->msgs.shown.first().kind, Msg::Kind::Plain);
}

void TestSearch::searchArchiveErrorKeepsFilters()
{
    const QString folder = env->folder() + QStringLiteral("Cartella.vai");
    QVERIFY(QDir().mkpath(folder));
    forms().frmTorneo->openTournament(folder, QStringLiteral("Cartella"));
    TfrmTrovaPagina dlg(forms().frmTorneo->archivePath(), forms().frmTorneo, QString(), forms().session().finds.search,
                        forms().frmTorneo);
    dlg.show();
    QTest::keyClicks(control<FocusField>(&dlg, "txtConcorrente"), QStringLiteral("ross"));
    QTest::mouseClick(control<QPushButton>(&dlg, "btnCerca"), Qt::LeftButton);
    QCOMPARE(env->msgs.shown.size(), 1);
    QCOMPARE(env->msgs.shown.first().kind, Msg::Kind::Plain);
    QCOMPARE(env->msgs.shown.first().text, Msg::archiveError());
    QVERIFY(control<QWidget>(&dlg, "panAvvio")->isVisible());
    QVERIFY(!control<QWidget>(&dlg, "panContainer")->isVisible());
    QCOMPARE(textOf(&dlg, "txtConcorrente"), QStringLiteral("ross"));
    // Once the archive can be read, the same filters search again.
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(QFile::copy(archive, folder));
    QTest::mouseClick(control<QPushButton>(&dlg, "btnCerca"), Qt::LeftButton);
    QCOMPARE(names(control<SummaryList>(&dlg, "lstRecords")), (QStringList{"Rossi", "Grossi", "ROSSO"}));
}

void TestSearch::searchFindAndPrint()
{
    TfrmTrovaPagina dlg(forms().frmTorneo->archivePath(), forms().frmTorneo, QString(), forms().session().finds.search,
                        forms().frmTorneo);
    dlg.show();
    QTest::mouseClick(control<QPushButton>(&dlg, "btnCerca"), Qt::LeftButton);
    QVERIFY(textOf(&dlg, "txtTrova").isEmpty());
    QTest::keyClicks(control<FocusField>(&dlg, "txtTrova"), QStringLiteral("OSS"));
    QTest::mouseClick(control<QPushButton>(&dlg, "btnTrova"), Qt::LeftButton);
    QCOMPARE(control<SummaryList>(&dlg, "lstRecords")->selectedRow(), 0);
    QTest::mouseClick(control<QPushButton>(&dlg, "btnTrova"), Qt::LeftButton);
    QCOMPARE(control<SummaryList>(&dlg, "lstRecords")->selectedRow(), 1);
    QTest::mouseClick(control<QPushButton>(&dlg, "btnTrova"), Qt::LeftButton);
    QCOMPARE(control<SummaryList>(&dlg, "lstRecords")->selectedRow(), 3);
    QTest::mouseClick(control<QPushButton>(&dlg, "btnTrova"), Qt::LeftButton);
    QCOMPARE(control<SummaryList>(&dlg, "lstRecords")->selectedRow(), 0);
    QCOMPARE(forms().session().finds.search, QStringLiteral("oss"));
    QTest::mouseClick(control<QPushButton>(&dlg, "btnStampa"), Qt::LeftButton);
    QCOMPARE(printed.size(), 1);
    QCOMPARE(printed.first().reportName, QStringLiteral("Riepilogo dati"));
    QCOMPARE(printed.first().title, QStringLiteral("Riepilogo concorrenti torneo"));
    QCOMPARE(everyLine(printed.first().body), everyLine(control<SummaryList>(&dlg, "lstRecords")->lines()));
    // Enter in the find field moves the focus to "Trova".
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    control<FocusField>(&dlg, "txtTrova")->setFocus();
    QTest::keyClick(control<FocusField>(&dlg, "txtTrova"), Qt::Key_Return);
    QVERIFY(control<QPushButton>(&dlg, "btnTrova")->hasFocus());
    QTest::mouseClick(control<QAbstractButton>(&dlg, "btnChiudi"), Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(control<SummaryList>(&dlg, "lstRecords")->count(), 0);
    QVERIFY(textOf(forms().frmTorneo, "lblPosizione").isEmpty());
}

void TestSearch::searchDoubleClickLoadsCard()
{
    control<FocusField>(forms().frmTorneo, "txtTelefono")->setText(QStringLiteral("prima"));
    TfrmTrovaPagina dlg(forms().frmTorneo->archivePath(), forms().frmTorneo, TfrmTrovaPagina::kFromEditor,
                        forms().session().finds.search, forms().frmTorneo);
    dlg.show();
    QTest::keyClicks(control<FocusField>(&dlg, "txtConcorrente"), QStringLiteral("ross"));
    QTest::mouseClick(control<QPushButton>(&dlg, "btnCerca"), Qt::LeftButton);
    env->msgs.setNextChoice(Msg::Choice::No); // the card on screen was changed: given up
    doubleClickRow(control<SummaryList>(&dlg, "lstRecords"), 1);
    QCOMPARE(env->msgs.texts(), QStringList{QStringLiteral("Salvare le modifiche alla scheda?")});
    QVERIFY(!dlg.isVisible());
    QCOMPARE(textOf(forms().frmTorneo, "txtConcorrente"), QStringLiteral("Grossi"));
    QCOMPARE(textOf(forms().frmTorneo, "txtResponsabile"), QStringLiteral("Verdi"));
    QCOMPARE(textOf(forms().frmTorneo, "txtTelefono"), QStringLiteral("555"));
    QCOMPARE(textOf(forms().frmTorneo, "txtPunteggio"), QStringLiteral("8,50"));
    QCOMPARE(textOf(forms().frmTorneo, "lblPosizione"), QStringLiteral("2"));
    QVERIFY(!control<QCheckBox>(forms().frmTorneo, "chkCompletato")->isChecked());
}

void TestSearch::searchEnterLoadsCard()
{
    // The keyboard's way: into the list, the first arrow selects the first
    // result, the next one the second, Enter recalls it.
    TfrmTrovaPagina dlg(forms().frmTorneo->archivePath(), forms().frmTorneo, TfrmTrovaPagina::kFromEditor,
                        forms().session().finds.search, forms().frmTorneo);
    dlg.show();
    QTest::keyClicks(control<FocusField>(&dlg, "txtConcorrente"), QStringLiteral("ross"));
    QTest::mouseClick(control<QPushButton>(&dlg, "btnCerca"), Qt::LeftButton);
    control<SummaryList>(&dlg, "lstRecords")->setFocus();
    QTest::keyClick(control<SummaryList>(&dlg, "lstRecords"), Qt::Key_Down);
    QCOMPARE(control<SummaryList>(&dlg, "lstRecords")->selectedRow(), 0);
    QTest::keyClick(control<SummaryList>(&dlg, "lstRecords"), Qt::Key_Down);
    QCOMPARE(control<SummaryList>(&dlg, "lstRecords")->selectedRow(), 1);
    env->msgs.setNextChoice(Msg::Choice::No); // the ticked box on screen: given up
    QTest::keyClick(control<SummaryList>(&dlg, "lstRecords"), Qt::Key_Return);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(textOf(forms().frmTorneo, "txtConcorrente"), QStringLiteral("Grossi"));
    QCOMPARE(textOf(forms().frmTorneo, "lblPosizione"), QStringLiteral("2"));
}

void TestSearch::searchDoubleClickNeedsMarker()
{
    control<FocusField>(forms().frmTorneo, "txtConcorrente")->setText(QStringLiteral("invariato"));
    TfrmTrovaPagina dlg(forms().frmTorneo->archivePath(), forms().frmTorneo, QStringLiteral("altro"),
                        forms().session().finds.search, forms().frmTorneo);
    dlg.show();
    QTest::mouseClick(control<QPushButton>(&dlg, "btnCerca"), Qt::LeftButton);
    doubleClickRow(control<SummaryList>(&dlg, "lstRecords"), 0);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(textOf(forms().frmTorneo, "txtConcorrente"), QStringLiteral("invariato"));
    QVERIFY(textOf(forms().frmTorneo, "lblPosizione").isEmpty());
}

void TestSearch::toPlaySortedAndLoads()
{
    TfrmSegnalati dlg(forms().frmTorneo->archivePath(), forms().frmTorneo, forms().session().finds.toPlay,
                      forms().frmTorneo);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // Rossi is "Sì", ROSSO has an empty mark: both left out.
    QCOMPARE(names(control<SummaryList>(&dlg, "lstRecords")), (QStringList{"alfa", "Beta", "Grossi", "Zeta"}));
    QCOMPARE(control<SummaryList>(&dlg, "lstRecords")->itemWidth(), 1600);
    QVERIFY(control<FocusField>(&dlg, "txtTrova")->hasFocus());
    QTest::keyClicks(control<FocusField>(&dlg, "txtTrova"), QStringLiteral("zeta"));
    QTest::keyClick(control<FocusField>(&dlg, "txtTrova"), Qt::Key_Return);
    QVERIFY(control<QPushButton>(&dlg, "btnTrova")->hasFocus());
    QCOMPARE(control<SummaryList>(&dlg, "lstRecords")->selectedRow(), -1);
    QTest::mouseClick(control<QPushButton>(&dlg, "btnTrova"), Qt::LeftButton);
    QCOMPARE(control<SummaryList>(&dlg, "lstRecords")->selectedRow(), 3);
    QTest::mouseClick(control<QPushButton>(&dlg, "btnStampa"), Qt::LeftButton);
    QCOMPARE(printed.size(), 1);
    QCOMPARE(printed.first().reportName, QStringLiteral("Riepilogo dati"));
    QCOMPARE(printed.first().title, QStringLiteral("Concorrenti con gare da disputare"));
    QCOMPARE(everyLine(printed.first().body).size(), 4);
    env->msgs.clear();
    env->msgs.setNextChoice(Msg::Choice::No); // the ticked box on screen: given up
    doubleClickRow(control<SummaryList>(&dlg, "lstRecords"), 1);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(textOf(forms().frmTorneo, "txtConcorrente"), QStringLiteral("Beta"));
    QCOMPARE(textOf(forms().frmTorneo, "txtTelefono"), QStringLiteral("999"));
    QCOMPARE(textOf(forms().frmTorneo, "lblPosizione"), QStringLiteral("6"));
    QVERIFY(!control<QCheckBox>(forms().frmTorneo, "chkCompletato")->isChecked());
    QCOMPARE(env->msgs.texts(), QStringList{QStringLiteral("Salvare le modifiche alla scheda?")});
}

// A card recalled from the list takes the place of the one on screen only
// once its changes are saved or given up: Annulla keeps it.
void TestSearch::toPlayRecallAsksFirst()
{
    auto *name = control<QLineEdit>(forms().frmTorneo, "txtConcorrente");
    name->setText(QStringLiteral("Nuova squadra"));
    for (const Msg::Choice choice : {Msg::Choice::Cancel, Msg::Choice::No}) {
        TfrmSegnalati dlg(forms().frmTorneo->archivePath(), forms().frmTorneo, forms().session().finds.toPlay,
                          forms().frmTorneo);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        env->msgs.clear();
        env->msgs.setNextChoice(choice);
        doubleClickRow(control<SummaryList>(&dlg, "lstRecords"), 1);
        QCOMPARE(env->msgs.texts(), QStringList{QStringLiteral("Salvare le modifiche alla scheda?")});
        QCOMPARE(name->text(),
                 choice == Msg::Choice::Cancel ? QStringLiteral("Nuova squadra") : QStringLiteral("Beta"));
    }
}

void TestSearch::toPlayEmptyListFind()
{
    writeTestArchive(archive, {{"Tutti", "", "", "1,00", "S\u00ec"}});
    TfrmSegnalati dlg(forms().frmTorneo->archivePath(), forms().frmTorneo, forms().session().finds.toPlay,
                      forms().frmTorneo);
    dlg.show();
    QCOMPARE(control<SummaryList>(&dlg, "lstRecords")->count(), 0);
    QTest::mouseClick(control<QPushButton>(&dlg, "btnTrova"), Qt::LeftButton);
    QCOMPARE(env->msgs.texts(), QStringList{"Ricerca non applicabile: la lista non contiene nessuna voce."});
    // A vanished archive (another workstation deleted it) is said, never
    // made again, and the list stays empty.
    QFile::remove(archive);
    env->msgs.clear();
    TfrmSegnalati again(forms().frmTorneo->archivePath(), forms().frmTorneo, forms().session().finds.toPlay,
                        forms().frmTorneo);
    again.show();
    QCOMPARE(control<SummaryList>(&again, "lstRecords")->count(), 0);
    QVERIFY(!QFile::exists(archive));
    QCOMPARE(env->msgs.texts(), QStringList{QStringLiteral(
                                    "Attenzione: il torneo \"Coppa\" non si trova pi\u00f9 nella cartella dei "
                                    "tornei: potrebbe essere stato eliminato o rinominato da un'altra postazione.")});
}

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
