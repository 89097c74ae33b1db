// The spreadsheet export window driven as the user does: the grid filled
// from the editor's archive, the two questions, the file, the error box,
// typing in the grid, the status line and the help button.
#include "CardFixtures.h"
#include "FaultFixtures.h"
#include "TestSupport.h"

#include "core/archive/ArchiveFile.h"
#include "ui/forms/ExpTorneo.h"
#include "ui/forms/Guida.h"
#include "ui/forms/Torneo.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

namespace {

const QString kAsk = QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del "
                                    "numero di schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString kDone = QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire "
                                     "il file di Excel?");

QString makeArchive(const QString &folder, const QString &name, int cards)
{
    const QString path = folder + name;
    QList<TestCard> list;
    for (int i = 0; i < cards; ++i)
        list << TestCard(QStringLiteral("Squadra %1 ").arg(i + 1), QStringLiteral("Responsabile %1").arg(i + 1),
                         QStringLiteral("nota %1").arg(i + 1), QStringLiteral("%1,00").arg(i + 1),
                         i == 0 ? kMarkSi : kMarkNo, QStringLiteral("0%1").arg(i + 1),
                         QStringLiteral("s%1@esempio.it").arg(i + 1), QStringLiteral("gare della squadra"));
    writeTestArchive(path, list);
    return path;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The export window's grid, and what one of its cells shows.
QAbstractItemModel *gridModel(const QWidget *w)
{
    return control<QTableView>(w, "grdRecords")->model();
}
QString cell(const QWidget &w, int row, int column)
{
    return gridModel(&w)->index(row, column).data().toString();
}

} // namespace

class TestExpTorneo : public QObject {
    Q_OBJECT
private slots:

    void gridShowsTheCards();
    void emptyArchiveShowsTenEmptyRows();
    void exportAndOpen_data();
    void exportAndOpen();
    void exportedFileWithoutASpreadsheet();
    void workbookBesideTheExport_data();
    void workbookBesideTheExport();
    void noToTheFirstQuestionLeavesTheFileUntouched();
    void stoppedExportLeavesBothFiles();
    void unwritableFileShowsTheErrorBox();
    void typedCellIsExportedArchiveUnchanged();
    void statusLineHints();
    void greetingOutlivesTheWindowAppearing();
    void helpButtonOpensTheExportTopic();
};

void TestExpTorneo::gridShowsTheCards()
{
    TestEnv env;
    forms().frmTorneo->openTournament(QStringLiteral("  ") + makeArchive(env.folder(), "Coppa.vai", 3)
                                          + QStringLiteral(" "),
                                      QStringLiteral("Coppa"));
    TfrmExpTorneo w(forms().frmTorneo->archivePath(), forms().frmTorneo);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral(" Esporta archivio torneo in Microsoft Excel"));
    QCOMPARE(textOf(&w, "panInfo"), QStringLiteral("Esportazione archivio in Microsoft Excel."));
    QTableView *grid = w.findChild<QTableView *>("grdRecords");
    QVERIFY(grid);
    QCOMPARE(grid->model()->rowCount(), 3);
    const QStringList titles = {"N.",     "Concorrente o squadra", "Responsabile", "Telefono",
                                "E-mail", "Punteggio totale",      "Note",         "Torneo completato"};
    const int widths[] = {60, 250, 250, 150, 200, 140, 350, 140};
    QCOMPARE(grid->model()->columnCount(), 8);
    for (int c = 0; c < 8; ++c) {
        QCOMPARE(grid->model()->headerData(c, Qt::Horizontal).toString(), titles[c]);
        QCOMPARE(grid->columnWidth(c), widths[c]);
        const bool editable = c == TfrmExpTorneo::column(CardField::Concorrente)
                           || c == TfrmExpTorneo::column(CardField::Responsabile)
                           || c == TfrmExpTorneo::column(CardField::Note);
        QCOMPARE(bool(grid->model()->index(0, c).flags() & Qt::ItemIsEditable), editable);
    }
    QCOMPARE(grid->rowHeight(0), 21);
    for (int r = 0; r < 3; ++r)
        QCOMPARE(cell(w, r, TfrmExpTorneo::colNum), QString::number(r + 1));
    QCOMPARE(cell(w, 0, TfrmExpTorneo::column(CardField::Concorrente)), QStringLiteral("Squadra 1")); // trimmed
    QCOMPARE(cell(w, 2, TfrmExpTorneo::column(CardField::Note)), QStringLiteral("nota 3"));
    QCOMPARE(cell(w, 0, TfrmExpTorneo::column(CardField::Completato)), QStringLiteral("S\u00ec"));
    QCOMPARE(cell(w, 1, TfrmExpTorneo::column(CardField::Completato)), QStringLiteral("No"));
}

void TestExpTorneo::emptyArchiveShowsTenEmptyRows()
{
    TestEnv env;
    forms().frmTorneo->openTournament(makeArchive(env.folder(), "Vuoto.vai", 0), QStringLiteral("Coppa"));
    TfrmExpTorneo w(forms().frmTorneo->archivePath(), forms().frmTorneo);
    w.show();
    QCOMPARE(gridModel(&w)->rowCount(), 10);
    for (int c = 0; c < TfrmExpTorneo::ColumnCount; ++c)
        QCOMPARE(cell(w, 9, c), QString());

    env.msgs.setNextAnswer(true);
    env.msgs.setNextAnswer(false);
    press(&w, "cmdEsporta");
    const QByteArray bytes = fileBytes(env.folder() + "Torneo.xls");
    QCOMPARE(bytes.count("<tr>"), 11); // the header row and ten empty rows
    QCOMPARE(bytes.count("<td style=\"text-align: left;\"></td>"), 70);
}

void TestExpTorneo::exportAndOpen_data()
{
    QTest::addColumn<bool>("open");
    QTest::newRow("yes, open it") << true;
    QTest::newRow("no, leave it") << false;
}

void TestExpTorneo::exportAndOpen()
{
    QFETCH(bool, open);
    TestEnv env;
    forms().frmTorneo->openTournament(makeArchive(env.folder(), "Coppa.vai", 3), QStringLiteral("Coppa"));
    TfrmExpTorneo w(forms().frmTorneo->archivePath(), forms().frmTorneo);
    w.show();
    env.msgs.setNextAnswer(true);
    env.msgs.setNextAnswer(open);
    press(&w, "cmdEsporta");
    QCOMPARE(env.msgs.texts(), QStringList({kAsk, kDone}));
    QCOMPARE(env.msgs.shown.at(0).kind, Msg::Kind::Confirmation);
    QCOMPARE(env.msgs.shown.at(1).kind, Msg::Kind::Confirmation);
    const QByteArray bytes = fileBytes(env.folder() + "Torneo.xls");
    QVERIFY(bytes.startsWith("<html xmlns:o="));
    QVERIFY(bytes.endsWith("</table></body></html>"));
    QCOMPARE(bytes.count("<tr>"), 4);
    QVERIFY(bytes.contains(
        "<td style=\"text-align: left; mso-number-format:'\\@';\" x:str sdnum=\"1033;0;@\">Squadra 3</td>"));
    QCOMPARE(env.opened,
             open ? QStringList{QLatin1Char('"') + env.folder() + "Torneo.xls" + QLatin1Char('"')} : QStringList());
}

// Yes to opening the exported file on a desktop with no spreadsheet: a plain
// message names the file and a spreadsheet to install.
void TestExpTorneo::exportedFileWithoutASpreadsheet()
{
    TestEnv env;
    forms().frmTorneo->openTournament(makeArchive(env.folder(), "Coppa.vai", 1), QStringLiteral("Coppa"));
    TfrmExpTorneo w(forms().frmTorneo->archivePath(), forms().frmTorneo);
    w.show();
    SystemOpener noSpreadsheet(3);
    env.msgs.setNextAnswer(true);
    env.msgs.setNextAnswer(true);
    press(&w, "cmdEsporta");
    QTRY_COMPARE(env.msgs.shown.size(), 3);
    QCOMPARE(env.msgs.shown.at(2).kind, Msg::Kind::Plain);
    const QString said = env.msgs.shown.at(2).text;
    QVERIFY2(said.contains(QLatin1Char('"') + env.folder() + "Torneo.xls\""), qPrintable(said));
    QVERIFY2(said.contains("un foglio di calcolo, ad esempio LibreOffice Calc o Gnumeric"), qPrintable(said));
    QCOMPARE(QUrl(noSpreadsheet.handed()).toLocalFile(), env.folder() + "Torneo.xls");
}

// The check box (off when the window opens) adds Torneo.xlsx beside
// Torneo.xls; a workbook that cannot be written is told with its cause,
// the HTML export staying written.
void TestExpTorneo::workbookBesideTheExport_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("placeTaken"); // a folder named Torneo.xlsx
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("opened"); // empty for none
    QTest::newRow("off: the HTML file only") << false << false << kDone << "Torneo.xls";
    QTest::newRow("on: both, the workbook opened")
        << true << false
        << QStringLiteral("Le schede in archivio sono state esportate con successo in Torneo.xls e "
                          "Torneo.xlsx.\r\n\r\nSi vuole aprire Torneo.xlsx?")
        << "Torneo.xlsx";
    QTest::newRow("on, the workbook's place taken")
        << true << true
        << QStringLiteral("Le schede in archivio sono state esportate in Torneo.xls, ma il sistema non permette di "
                          "scrivere Torneo.xlsx.\n\r\n\rMotivo: al suo posto si trova una cartella.")
        << "";
}

void TestExpTorneo::workbookBesideTheExport()
{
    QFETCH(bool, checked);
    QFETCH(bool, placeTaken);
    QFETCH(QString, said);
    QFETCH(QString, opened);
    TestEnv env;
    forms().frmTorneo->openTournament(makeArchive(env.folder(), "Coppa.vai", 2), QStringLiteral("Coppa"));
    if (placeTaken)
        QVERIFY(QDir(env.folder()).mkdir("Torneo.xlsx"));
    TfrmExpTorneo w(forms().frmTorneo->archivePath(), forms().frmTorneo);
    w.show();
    QApplication::setActiveWindow(&w); // the offscreen platform has no window manager to do it
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTRY_VERIFY(QApplication::focusWidget());
    auto *option = control<QCheckBox>(&w, "chkXlsx");
    QVERIFY(!option->isChecked());
    QVERIFY(!option->toolTip().isEmpty());
    if (checked)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier); // the box's own key
    QTRY_COMPARE(option->isChecked(), checked);
    env.msgs.setNextAnswer(true);
    env.msgs.setNextAnswer(true);
    press(&w, "cmdEsporta");
    QCOMPARE(env.msgs.texts(), QStringList({kAsk, said}));
    QVERIFY(fileBytes(env.folder() + "Torneo.xls").contains(">Squadra 2<"));
    QCOMPARE(QFileInfo(env.folder() + "Torneo.xlsx").isFile(), checked && !placeTaken);
    if (checked && !placeTaken)
        QVERIFY(fileBytes(env.folder() + "Torneo.xlsx").startsWith("PK"));
    QCOMPARE(env.opened, opened.isEmpty() ? QStringList() : QStringList{"\"" + env.folder() + opened + "\""});
    QCOMPARE(QDir(env.folder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(),
             2 + int(checked)); // nothing else left behind
}

void TestExpTorneo::noToTheFirstQuestionLeavesTheFileUntouched()
{
    TestEnv env;
    forms().frmTorneo->openTournament(makeArchive(env.folder(), "Coppa.vai", 2), QStringLiteral("Coppa"));
    QFile old(env.folder() + "Torneo.xls");
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("esportazione precedente");
    old.close();
    TfrmExpTorneo w(forms().frmTorneo->archivePath(), forms().frmTorneo);
    w.show();
    env.msgs.setNextAnswer(false);
    press(&w, "cmdEsporta");
    QCOMPARE(env.msgs.texts(), QStringList{kAsk});
    QCOMPARE(fileBytes(env.folder() + "Torneo.xls"), QByteArray("esportazione precedente"));
    QVERIFY(env.opened.isEmpty());
}

// A large export shows its notice, with "Annulla", while each file is
// written off the window's thread; meanwhile the export button takes no
// second click. Stopped while Torneo.xlsx is written, Torneo.xls (written
// already) and Torneo.xlsx are both as they were, nothing is left beside
// them, and no message follows.
void TestExpTorneo::stoppedExportLeavesBothFiles()
{
    TestEnv env;
    // 20,000 cards: the notice shows at once, and the workbook takes a while.
    const QString archive = env.folder() + QStringLiteral("Coppa.vai");
    {
        const TScheda one = makeTestCard(TestCard(QStringLiteral("Squadra"), QString(120, QLatin1Char('r')),
                                                  QString(500, QLatin1Char('n')), QStringLiteral("1,00")));
        QFile f(archive);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray bytes(reinterpret_cast<const char *>(&one), sizeof one);
        QByteArray block;
        for (int i = 0; i < 1000; ++i)
            block += bytes;
        for (int i = 0; i < 20; ++i)
            QCOMPARE(f.write(block), block.size());
    }
    QVERIFY(faults::writeFile(env.folder() + "Torneo.xls", "esportazione precedente"));
    QVERIFY(faults::writeFile(env.folder() + "Torneo.xlsx", "cartella precedente"));
    forms().frmTorneo->openTournament(archive, QStringLiteral("Coppa"));
    TfrmExpTorneo w(forms().frmTorneo->archivePath(), forms().frmTorneo);
    w.show();
    control<QCheckBox>(&w, "chkXlsx")->setChecked(true);
    const QMap<QString, QByteArray> before = faults::snapshot(env.folder());
    QStringList notices;
    QTimer meanwhile;
    QObject::connect(&meanwhile, &QTimer::timeout, [&] {
        QProgressDialog *notice = nullptr;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QProgressDialog *>(t); d && d->isVisible())
                notice = d;
        if (!notice || notices.contains(notice->labelText()))
            return;
        notices << notice->labelText();
        QTest::mouseClick(control<QAbstractButton>(&w, "cmdEsporta"), Qt::LeftButton);
        if (notice->labelText().contains(QLatin1String("xlsx")))
            QTest::mouseClick(notice->findChild<QPushButton *>(), Qt::LeftButton);
    });
    meanwhile.start(10);
    env.msgs.setNextAnswer(true);
    press(&w, "cmdEsporta");
    meanwhile.stop();
    // (Torneo.xls, written first, may be over before its notice is seen.)
    QVERIFY(notices.contains(QStringLiteral("Scrittura di Torneo.xlsx in corso...")));
    QCOMPARE(env.msgs.texts(), QStringList{kAsk});
    QCOMPARE(faults::snapshot(env.folder()), before);
    QVERIFY(env.opened.isEmpty());
    QVERIFY(w.isVisible());
}

void TestExpTorneo::unwritableFileShowsTheErrorBox()
{
    TestEnv env;
    forms().frmTorneo->openTournament(makeArchive(env.folder(), "Coppa.vai", 1), QStringLiteral("Coppa"));
    QVERIFY(QDir(env.folder()).mkdir("Torneo.xls")); // the file cannot be created
    TfrmExpTorneo w(forms().frmTorneo->archivePath(), forms().frmTorneo);
    w.show();
    env.msgs.setNextAnswer(true);
    press(&w, "cmdEsporta");
    // The cause, not a guess at an open file.
    QCOMPARE(env.msgs.texts(), QStringList({kAsk, QStringLiteral("Attenzione: il sistema non permette di esportare "
                                                                 "i dati.\n\r\n\rMotivo: al suo posto si trova una "
                                                                 "cartella.")}));
    QCOMPARE(env.msgs.shown.at(1).kind, Msg::Kind::Plain);
    QVERIFY(env.opened.isEmpty());
}

void TestExpTorneo::typedCellIsExportedArchiveUnchanged()
{
    TestEnv env;
    const QString archive = makeArchive(env.folder(), "Coppa.vai", 3);
    const QByteArray before = fileBytes(archive);
    forms().frmTorneo->openTournament(archive, QStringLiteral("Coppa"));
    TfrmExpTorneo w(forms().frmTorneo->archivePath(), forms().frmTorneo);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Type a new name into row 2 and click export while the cell is still being edited.
    const QModelIndex idx = gridModel(&w)->index(1, TfrmExpTorneo::column(CardField::Concorrente));
    control<QTableView>(&w, "grdRecords")->setCurrentIndex(idx);
    control<QTableView>(&w, "grdRecords")->edit(idx);
    auto *editor = qobject_cast<QLineEdit *>(control<QTableView>(&w, "grdRecords")->indexWidget(idx));
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Orsi <B> & C."));
    // The columns that are not editable refuse a change.
    QVERIFY(!gridModel(&w)->setData(gridModel(&w)->index(1, TfrmExpTorneo::column(CardField::Punteggio)), "99,00",
                                    Qt::EditRole));
    env.msgs.setNextAnswer(true);
    env.msgs.setNextAnswer(false);
    press(&w, "cmdEsporta");
    QCOMPARE(cell(w, 1, TfrmExpTorneo::column(CardField::Concorrente)), QStringLiteral("Orsi <B> & C."));
    const QByteArray bytes = fileBytes(env.folder() + "Torneo.xls");
    QVERIFY(bytes.contains("<td style=\"text-align: left; mso-number-format:'\\@';\" x:str sdnum=\"1033;0;@\">Orsi "
                           "&lt;B&gt; &amp; C.</td>"));
    QVERIFY(!bytes.contains(">Squadra 2<"));
    QVERIFY(bytes.contains("<td style=\"text-align: left;\">2,00</td>"));
    QCOMPARE(fileBytes(archive), before);
}

void TestExpTorneo::statusLineHints()
{
    TestEnv env;
    forms().frmTorneo->openTournament(makeArchive(env.folder(), "Coppa.vai", 1), QStringLiteral("Coppa"));
    TfrmExpTorneo w(forms().frmTorneo->archivePath(), forms().frmTorneo);
    w.show();
    auto moveOver = [](QWidget *target) {
        QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    const QString start = QStringLiteral("Esportazione archivio in Microsoft Excel.");
    moveOver(w.findChild<QWidget *>("imgLogo")); // a picture: unchanged
    QCOMPARE(textOf(&w, "panInfo"), start);
    moveOver(control<PictureButton>(&w, "cmdEsporta"));
    QCOMPARE(textOf(&w, "panInfo"), QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    moveOver(control<QTableView>(&w, "grdRecords")->viewport());
    QCOMPARE(textOf(&w, "panInfo"), QString());
    moveOver(control<PictureButton>(&w, "cmdGuida"));
    QCOMPARE(textOf(&w, "panInfo"), QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    moveOver(w.findChild<QWidget *>("icoHand"));
    QCOMPARE(textOf(&w, "panInfo"), QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    for (const char *background : {"shpSfondo", "shpInfo", "panContainer"}) {
        moveOver(control<QAbstractButton>(&w, "cmdEsci"));
        QCOMPARE(textOf(&w, "panInfo"), QStringLiteral("Esci da questo ambiente di lavoro."));
        moveOver(w.findChild<QWidget *>(background));
        QCOMPARE(textOf(&w, "panInfo"), QString());
    }
    moveOver(control<QAbstractButton>(&w, "cmdEsci"));
    moveOver(&w);
    QCOMPARE(textOf(&w, "panInfo"), QString());
}

void TestExpTorneo::greetingOutlivesTheWindowAppearing()
{
    TestEnv env;
    forms().frmTorneo->openTournament(makeArchive(env.folder(), "Coppa.vai", 1), QStringLiteral("Coppa"));
    TfrmExpTorneo w(forms().frmTorneo->archivePath(), forms().frmTorneo);
    w.show();
    const QString greeting = QStringLiteral("Esportazione archivio in Microsoft Excel.");
    // The window appears under a pointer that does not move: every widget
    // under it is entered, none is moved over.
    for (QWidget *under :
         {static_cast<QWidget *>(&w), w.findChild<QWidget *>("panContainer"), w.findChild<QWidget *>("shpSfondo"),
          static_cast<QWidget *>(control<QTableView>(&w, "grdRecords")->viewport())}) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), under->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(under, &enter);
    }
    QCOMPARE(textOf(&w, "panInfo"), greeting);
    // Leaving the window from a button empties the line.
    QTest::mouseMove(control<PictureButton>(&w, "cmdEsporta"));
    QCOMPARE(textOf(&w, "panInfo"), QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    QCursor::setPos(w.mapToGlobal(QPoint(-50, -50)));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(control<PictureButton>(&w, "cmdEsporta"), &leave);
    QCOMPARE(textOf(&w, "panInfo"), QString());
}

void TestExpTorneo::helpButtonOpensTheExportTopic()
{
    TestEnv env;
    forms().frmTorneo->openTournament(makeArchive(env.folder(), "Coppa.vai", 1), QStringLiteral("Coppa"));
    TfrmExpTorneo w(forms().frmTorneo->archivePath(), forms().frmTorneo);
    w.show();
    QString title, text;
    QWidget *owner = nullptr;
    const NextModal nextModal([&](QWidget *dlg) {
        auto *g = qobject_cast<TfrmGuida *>(dlg);
        if (g) {
            title = textOf(g, "lblTitolo");
            text = textOf(g, "txtGuida");
            owner = g->parentWidget();
        }
        dlg->close();
    });
    press(&w, "cmdGuida");
    QCOMPARE(title, QStringLiteral("Esportazione archivio torneo in Microsoft Excel"));
    QCOMPARE(text, helpText(HelpTopic::Esportazione).replace("\r\n", "\n"));
    QCOMPARE(owner, &w);
    press(&w, "cmdEsci");
    QVERIFY(!w.isVisible());
}

QTEST_MAIN(TestExpTorneo)
#include "tst_exp_torneo.moc"
