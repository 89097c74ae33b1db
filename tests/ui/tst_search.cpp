// The multi-field search and the list of competitors with matches to play,
// driven as a user would, loading cards into the record editor.
#include "ListFixtures.h"
#include "TestSupport.h"
#include "core/Text.h"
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
        forms().frmTorneo->lblFile->setText(QStringLiteral("  ") + archive + QStringLiteral(" "));
        forms().frmTorneo->lblPosizione->clear();
        forms().frmTorneo->chkCompletato->setChecked(true);
        env->msgs.clear();
        printed.clear();
    }

    void searchWithoutFilterListsAllInArchiveOrder();
    void searchFilters_data();
    void searchFilters();
    void searchKeysAndWaitNotice();
    void searchMissingArchiveIsCreated();
    void searchArchiveErrorKeepsFilters();
    void searchFindAndPrint();
    void searchDoubleClickLoadsCard();
    void searchEnterLoadsCard();
    void searchDoubleClickNeedsMarker();
    void toPlaySortedAndLoads();
    void toPlayEmptyListFind();
};

void TestSearch::searchWithoutFilterListsAllInArchiveOrder()
{
    TfrmTrovaPagina dlg(forms().frmTorneo->archivePath(), forms().frmTorneo, TfrmTrovaPagina::kFromEditor,
                        forms().session().finds.search, forms().frmTorneo);
    dlg.show();
    QVERIFY(dlg.panAvvio->isVisible());
    QVERIFY(!dlg.panContainer->isVisible());
    QCOMPARE(dlg.lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 0 schede"));
    QTest::mouseClick(dlg.btnCerca, Qt::LeftButton);
    QVERIFY(dlg.panContainer->isVisible());
    QVERIFY(!dlg.panAvvio->isVisible());
    QCOMPARE(names(dlg.lstRecords), (QStringList{"Rossi", "Grossi", "Zeta", "ROSSO", "alfa", "Beta"}));
    QCOMPARE(dlg.lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 6 schede."));
    QCOMPARE(dlg.lstRecords->itemWidth(), 1600);
    QCOMPARE(dlg.lstRecords->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(dlg.lstRecords->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const QModelIndex first = dlg.lstRecords->listModel()->index(0);
    const QFont f = first.data(Qt::FontRole).value<QFont>();
    QCOMPARE(f.family(), QStringLiteral("Courier New"));
    QCOMPARE(f.pointSize(), 12);
    QCOMPARE(first.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    // The results keep the bytes their lines show; each line is made as it is shown.
    QVERIFY(dynamic_cast<const SummaryLines *>(dlg.lstRecords->lines().get()));
    QCOMPARE(first.data().toString(), SummaryLine(makeTestCard({"Rossi", "Bianchi", "capitano", "10,00"})));
    QCOMPARE(dlg.lblConta->text(), QStringLiteral("0"));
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
    QTest::mouseClick(dlg.btnCerca, Qt::LeftButton);
    QCOMPARE(names(dlg.lstRecords), expected);
    QCOMPARE(dlg.lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(expected.size()));
}

void TestSearch::searchKeysAndWaitNotice()
{
    TfrmTrovaPagina dlg(forms().frmTorneo->archivePath(), forms().frmTorneo, QString(), forms().session().finds.search,
                        forms().frmTorneo);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QVERIFY(dlg.txtConcorrente->hasFocus());
    QVERIFY(dlg.effConcorrente->isVisible());
    const QStringList cycle{"txtResponsabile", "txtTelefono", "txtEmail", "txtGare", "txtNote", "txtConcorrente"};
    for (const QString &next : cycle) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    QVERIFY(!dlg.effNote->isVisible());
    QVERIFY(dlg.panAvvio->isVisible()); // Enter never starts the search
    QVERIFY(!dlg.lblAttendere->isVisible());
    QTest::mousePress(dlg.btnCerca, Qt::RightButton);
    QVERIFY(dlg.lblAttendere->isVisible());
    QTest::mouseRelease(dlg.btnCerca, Qt::RightButton);
    QVERIFY(dlg.panAvvio->isVisible());
}

void TestSearch::searchMissingArchiveIsCreated()
{
    const QString missing = env->folder() + QStringLiteral("Nuovo.vai");
    QFile::remove(missing);
    forms().frmTorneo->lblFile->setText(missing);
    TfrmTrovaPagina dlg(forms().frmTorneo->archivePath(), forms().frmTorneo, QString(), forms().session().finds.search,
                        forms().frmTorneo);
    dlg.show();
    QTest::mouseClick(dlg.btnCerca, Qt::LeftButton);
    QVERIFY(QFile::exists(missing));
    QCOMPARE(QFileInfo(missing).size(), 0);
    QCOMPARE(dlg.lstRecords->count(), 0);
    QCOMPARE(dlg.lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 0 schede."));
    QTest::mouseClick(dlg.btnTrova, Qt::LeftButton);
    QCOMPARE(env->msgs.texts(), QStringList{"Ricerca non applicabile: la lista non contiene nessuna voce."});
    QCOMPARE(env->msgs.shown.first().kind, Msg::Kind::Plain);
}

void TestSearch::searchArchiveErrorKeepsFilters()
{
    const QString folder = env->folder() + QStringLiteral("Cartella.vai");
    QVERIFY(QDir().mkpath(folder));
    forms().frmTorneo->lblFile->setText(folder);
    TfrmTrovaPagina dlg(forms().frmTorneo->archivePath(), forms().frmTorneo, QString(), forms().session().finds.search,
                        forms().frmTorneo);
    dlg.show();
    QTest::keyClicks(dlg.txtConcorrente, QStringLiteral("ross"));
    QTest::mouseClick(dlg.btnCerca, Qt::LeftButton);
    QCOMPARE(env->msgs.shown.size(), 1);
    QCOMPARE(env->msgs.shown.first().kind, Msg::Kind::Plain);
    QCOMPARE(env->msgs.shown.first().text, Msg::archiveError());
    QVERIFY(dlg.panAvvio->isVisible());
    QVERIFY(!dlg.panContainer->isVisible());
    QCOMPARE(dlg.txtConcorrente->text(), QStringLiteral("ross"));
    // Once the archive can be read, the same filters search again.
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(QFile::copy(archive, folder));
    QTest::mouseClick(dlg.btnCerca, Qt::LeftButton);
    QCOMPARE(names(dlg.lstRecords), (QStringList{"Rossi", "Grossi", "ROSSO"}));
}

void TestSearch::searchFindAndPrint()
{
    TfrmTrovaPagina dlg(forms().frmTorneo->archivePath(), forms().frmTorneo, QString(), forms().session().finds.search,
                        forms().frmTorneo);
    dlg.show();
    QTest::mouseClick(dlg.btnCerca, Qt::LeftButton);
    QVERIFY(dlg.txtTrova->text().isEmpty());
    QTest::keyClicks(dlg.txtTrova, QStringLiteral("OSS"));
    QTest::mouseClick(dlg.btnTrova, Qt::LeftButton);
    QCOMPARE(dlg.lstRecords->selectedRow(), 0);
    QTest::mouseClick(dlg.btnTrova, Qt::LeftButton);
    QCOMPARE(dlg.lstRecords->selectedRow(), 1);
    QTest::mouseClick(dlg.btnTrova, Qt::LeftButton);
    QCOMPARE(dlg.lstRecords->selectedRow(), 3);
    QTest::mouseClick(dlg.btnTrova, Qt::LeftButton);
    QCOMPARE(dlg.lstRecords->selectedRow(), 0);
    QCOMPARE(forms().session().finds.search, QStringLiteral("oss"));
    QTest::mouseClick(dlg.btnStampa, Qt::LeftButton);
    QCOMPARE(printed.size(), 1);
    QCOMPARE(printed.first().reportName, QStringLiteral("Riepilogo dati"));
    QCOMPARE(printed.first().title, QStringLiteral("Riepilogo concorrenti torneo"));
    QCOMPARE(everyLine(printed.first().body), everyLine(dlg.lstRecords->lines()));
    // Enter in the find field moves the focus to "Trova".
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    dlg.txtTrova->setFocus();
    QTest::keyClick(dlg.txtTrova, Qt::Key_Return);
    QVERIFY(dlg.btnTrova->hasFocus());
    QTest::mouseClick(dlg.btnChiudi, Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.lstRecords->count(), 0);
    QVERIFY(forms().frmTorneo->lblPosizione->text().isEmpty());
}

void TestSearch::searchDoubleClickLoadsCard()
{
    forms().frmTorneo->txtTelefono->setText(QStringLiteral("prima"));
    TfrmTrovaPagina dlg(forms().frmTorneo->archivePath(), forms().frmTorneo, TfrmTrovaPagina::kFromEditor,
                        forms().session().finds.search, forms().frmTorneo);
    dlg.show();
    QTest::keyClicks(dlg.txtConcorrente, QStringLiteral("ross"));
    QTest::mouseClick(dlg.btnCerca, Qt::LeftButton);
    doubleClickRow(dlg.lstRecords, 1);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(forms().frmTorneo->txtConcorrente->text(), QStringLiteral("Grossi"));
    QCOMPARE(forms().frmTorneo->txtResponsabile->text(), QStringLiteral("Verdi"));
    QCOMPARE(forms().frmTorneo->txtTelefono->text(), QStringLiteral("555"));
    QCOMPARE(forms().frmTorneo->txtPunteggio->text(), QStringLiteral("8,50"));
    QCOMPARE(forms().frmTorneo->lblPosizione->text(), QStringLiteral("2"));
    QVERIFY(!forms().frmTorneo->chkCompletato->isChecked());
}

void TestSearch::searchEnterLoadsCard()
{
    // The keyboard's way: into the list, the first arrow selects the first
    // result, the next one the second, Enter recalls it.
    TfrmTrovaPagina dlg(forms().frmTorneo->archivePath(), forms().frmTorneo, TfrmTrovaPagina::kFromEditor,
                        forms().session().finds.search, forms().frmTorneo);
    dlg.show();
    QTest::keyClicks(dlg.txtConcorrente, QStringLiteral("ross"));
    QTest::mouseClick(dlg.btnCerca, Qt::LeftButton);
    dlg.lstRecords->setFocus();
    QTest::keyClick(dlg.lstRecords, Qt::Key_Down);
    QCOMPARE(dlg.lstRecords->selectedRow(), 0);
    QTest::keyClick(dlg.lstRecords, Qt::Key_Down);
    QCOMPARE(dlg.lstRecords->selectedRow(), 1);
    QTest::keyClick(dlg.lstRecords, Qt::Key_Return);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(forms().frmTorneo->txtConcorrente->text(), QStringLiteral("Grossi"));
    QCOMPARE(forms().frmTorneo->lblPosizione->text(), QStringLiteral("2"));
}

void TestSearch::searchDoubleClickNeedsMarker()
{
    forms().frmTorneo->txtConcorrente->setText(QStringLiteral("invariato"));
    TfrmTrovaPagina dlg(forms().frmTorneo->archivePath(), forms().frmTorneo, QStringLiteral("altro"),
                        forms().session().finds.search, forms().frmTorneo);
    dlg.show();
    QTest::mouseClick(dlg.btnCerca, Qt::LeftButton);
    doubleClickRow(dlg.lstRecords, 0);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(forms().frmTorneo->txtConcorrente->text(), QStringLiteral("invariato"));
    QVERIFY(forms().frmTorneo->lblPosizione->text().isEmpty());
}

void TestSearch::toPlaySortedAndLoads()
{
    TfrmSegnalati dlg(forms().frmTorneo->archivePath(), forms().frmTorneo, forms().session().finds.toPlay,
                      forms().frmTorneo);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // Rossi is "Sì", ROSSO has an empty mark: both left out.
    QCOMPARE(names(dlg.lstRecords), (QStringList{"alfa", "Beta", "Grossi", "Zeta"}));
    QCOMPARE(dlg.lstRecords->itemWidth(), 1600);
    QVERIFY(dlg.txtTrova->hasFocus());
    QTest::keyClicks(dlg.txtTrova, QStringLiteral("zeta"));
    QTest::keyClick(dlg.txtTrova, Qt::Key_Return);
    QVERIFY(dlg.btnTrova->hasFocus());
    QCOMPARE(dlg.lstRecords->selectedRow(), -1);
    QTest::mouseClick(dlg.btnTrova, Qt::LeftButton);
    QCOMPARE(dlg.lstRecords->selectedRow(), 3);
    QTest::mouseClick(dlg.btnStampa, Qt::LeftButton);
    QCOMPARE(printed.size(), 1);
    QCOMPARE(printed.first().reportName, QStringLiteral("Riepilogo dati"));
    QCOMPARE(printed.first().title, QStringLiteral("Concorrenti con gare da disputare"));
    QCOMPARE(everyLine(printed.first().body).size(), 4);
    doubleClickRow(dlg.lstRecords, 1);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(forms().frmTorneo->txtConcorrente->text(), QStringLiteral("Beta"));
    QCOMPARE(forms().frmTorneo->txtTelefono->text(), QStringLiteral("999"));
    QCOMPARE(forms().frmTorneo->lblPosizione->text(), QStringLiteral("6"));
    QVERIFY(!forms().frmTorneo->chkCompletato->isChecked());
    QVERIFY(env->msgs.shown.isEmpty());
}

void TestSearch::toPlayEmptyListFind()
{
    writeTestArchive(archive, {{"Tutti", "", "", "1,00", "S\u00ec"}});
    TfrmSegnalati dlg(forms().frmTorneo->archivePath(), forms().frmTorneo, forms().session().finds.toPlay,
                      forms().frmTorneo);
    dlg.show();
    QCOMPARE(dlg.lstRecords->count(), 0);
    QTest::mouseClick(dlg.btnTrova, Qt::LeftButton);
    QCOMPARE(env->msgs.texts(), QStringList{"Ricerca non applicabile: la lista non contiene nessuna voce."});
    // A vanished archive is created empty and the list stays empty, silently.
    QFile::remove(archive);
    env->msgs.clear();
    TfrmSegnalati again(forms().frmTorneo->archivePath(), forms().frmTorneo, forms().session().finds.toPlay,
                        forms().frmTorneo);
    again.show();
    QCOMPARE(again.lstRecords->count(), 0);
    QVERIFY(QFile::exists(archive));
    QVERIFY(env->msgs.shown.isEmpty());
}

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
