// Printing from the windows: the summaries of lists and rankings, and the
// record card's preview and print windows, caught at the printing seam and
// rendered to PDF through the printer's renderer.
#include "FaultFixtures.h"
#include "TestSupport.h"
#include "core/archive/Card.h"
#include "reports/ReportRenderer.h"
#include "ui/forms/AnteprimaPagina.h"
#include "ui/forms/StampaPagina.h"
#include "ui/forms/Torneo.h"
#include "ui/seams/Printing.h"
#include "ui/seams/ReportPreview.h"

#include <QAction>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolBar>

using namespace reports;

namespace {

// A rendering's result together with the record of what it put on paper.
struct Rendering : RenderResult, RenderRecord {};

Rendering renderJob(const PrintJob &job, const QString &name)
{
    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath(name + QStringLiteral(".pdf")));
    Rendering r;
    static_cast<RenderResult &>(r) = renderReport(job.report, &writer, QDate::currentDate(), &r);
    const QString keep = qEnvironmentVariable("BRIVELA_KEEP_PDF");
    if (!keep.isEmpty()) {
        QPdfWriter copy(keep + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        renderReport(job.report, &copy);
    }
    return r;
}

void keepScreenshot(QWidget *w, const QString &name)
{
    const QString keep = qEnvironmentVariable("BRIVELA_KEEP_PDF");
    if (!keep.isEmpty())
        w->grab().save(keep + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QStringList entries(int n)
{
    QStringList r;
    for (int i = 1; i <= n; ++i)
        r << QStringLiteral("%1  Squadra %2").arg(i, 3).arg(QChar(u'A' + (i - 1) % 26)) + QStringLiteral("   ");
    return r;
}

} // namespace

class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void rankingRefusedOrDeclined_data();
    void rankingRefusedOrDeclined();
    void rankingBodyAndTotal();
    void rankingLongerThanAPage();
    void listSummaryPrintedAsIs_data();
    void listSummaryPrintedAsIs();
    void longPrintShowsProgressWithAnnulla_data();
    void longPrintShowsProgressWithAnnulla();
    void printFailureTellsWhy_data();
    void printFailureTellsWhy();

    void cardWindows_data();
    void cardWindows();
    void cardPrintTakesTheEditorFields();
    void cardPreviewWindow();
    void cardAnnullaDoesNothing_data();
    void cardAnnullaDoesNothing();

private:
    void fillEditor();
    TestEnv *env = nullptr;
    PrintRecorder jobs;
};

void TestPrinting::initTestCase()
{
    env = new TestEnv;
}

void TestPrinting::cleanupTestCase()
{
    delete env;
}

void TestPrinting::init()
{
    jobs.clear();
    env->msgs.clear();
}

void TestPrinting::rankingRefusedOrDeclined_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("printed");
    const QString warning = QStringLiteral(
        "Operazione di stampa non applicabile: la classifica non contiene nessuna voce.");
    const QString question = QStringLiteral("Si vuole stampare la presente classifica?");
    QTest::newRow("empty list: warning only") << 0 << true << QStringList{warning} << 0;
    QTest::newRow("No to the confirmation") << 3 << false << QStringList{question} << 0;
    QTest::newRow("Yes to the confirmation") << 3 << true << QStringList{question} << 1;
}

void TestPrinting::rankingRefusedOrDeclined()
{
    QFETCH(int, count);
    QFETCH(bool, answerYes);
    QFETCH(QStringList, messages);
    QFETCH(int, printed);
    if (count > 0)
        env->msgs.setNextAnswer(answerYes);
    printRankingSummary(nullptr, QStringLiteral("Classifica alfabetica"), QStringLiteral("Classifica alfabetica T"),
                        entries(count), QString::number(count));
    QCOMPARE(env->msgs.texts(), messages);
    QCOMPARE(env->msgs.shown.first().kind, count == 0 ? Msg::Kind::Warning : Msg::Kind::Confirmation);
    QCOMPARE(jobs.size(), printed);
}

void TestPrinting::rankingBodyAndTotal()
{
    const QStringList list = entries(3);
    printRankingSummary(nullptr, QStringLiteral("Classifica di merito"),
                        QStringLiteral("  Classifica di merito Torneo [A] \t"), list, QStringLiteral(" 3 "));
    QCOMPARE(jobs.size(), 1);
    const PrintJob &job = jobs.first();
    QCOMPARE(job.reportName, QStringLiteral("Classifica di merito"));
    QCOMPARE(job.report.name, QStringLiteral("Classifica di merito"));
    QCOMPARE(job.title, QStringLiteral("Classifica di merito Torneo [A]"));
    const QStringList expected = list
                               + QStringList{QStringLiteral("- - - - - - - - - - - - - - - -"),
                                             QStringLiteral("TOTALE CONCORRENTI:          3")};
    QCOMPARE(everyLine(job.body), expected);
    QCOMPARE(expected[3].size(), 31);

    const Rendering r = renderJob(job, QStringLiteral("ranking_3"));
    QVERIFY(r.ok);
    QCOMPARE(r.pageCount, 1);
    QCOMPARE(r.itemsOf(QStringLiteral("txtTitolo")).first().text, QStringLiteral("Classifica di merito Torneo [A]"));
    const QList<PlacedItem> body = r.itemsOf(QStringLiteral("txtRiepilogo"));
    QCOMPARE(body.size(), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(body[i].text, expected[i]);
    QVERIFY(qAbs(job.report.object(QStringLiteral("txtRiepilogo"))->rect.height() - 64.11) < 1e-9);
    QVERIFY(qAbs(job.report.band(QStringLiteral("MasterData"))->height - 74.11) < 1e-9);
    QVERIFY(qAbs(body.last().rect.bottom() - body.first().rect.top() - 64.11) < 1e-9);
    const PlacedItem footer = r.itemsOf(QStringLiteral("txtPagina")).first();
    QCOMPARE(footer.text,
             QStringLiteral("Stampa eseguita in data ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

void TestPrinting::rankingLongerThanAPage()
{
    printRankingSummary(nullptr, QStringLiteral("Classifica alfabetica"), QStringLiteral("Classifica alfabetica T"),
                        entries(70), QStringLiteral("70"));
    QCOMPARE(jobs.size(), 1);
    const Rendering r = renderJob(jobs.first(), QStringLiteral("ranking_70"));
    QCOMPARE(r.pageCount, 2);
    QCOMPARE(r.itemsOf(QStringLiteral("txtTitolo")).size(), 1);
    QCOMPARE(r.itemsOf(QStringLiteral("txtTitolo")).first().page, 0);
    const QList<PlacedItem> body = r.itemsOf(QStringLiteral("txtRiepilogo"));
    QCOMPARE(body.size(), 72);
    QCOMPARE(body.last().page, 1);
    QCOMPARE(body.last().text, QStringLiteral("TOTALE CONCORRENTI:          70"));
    const QList<PlacedItem> footer = r.itemsOf(QStringLiteral("txtPagina"));
    QCOMPARE(footer.size(), 1);
    QCOMPARE(footer.first().page, 1);
    QVERIFY(footer.first().rect.top() > body.last().rect.bottom());
}

void TestPrinting::listSummaryPrintedAsIs_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("search, empty list") << QStringLiteral("Riepilogo concorrenti torneo") << QStringList();
    QTest::newRow("matches to play, one entry")
        << QStringLiteral("Concorrenti con gare da disputare") << QStringList{QStringLiteral("  [x] Squadra   ")};
}

void TestPrinting::listSummaryPrintedAsIs()
{
    QFETCH(QString, title);
    QFETCH(QStringList, lines);
    printListSummary(nullptr, QStringLiteral("Riepilogo dati"), title, lines);
    QVERIFY(env->msgs.shown.isEmpty()); // never refused, never asked
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs[0].reportName, QStringLiteral("Riepilogo dati"));
    QCOMPARE(jobs[0].title, title);
    QCOMPARE(everyLine(jobs[0].body), lines); // no separator, no total, nothing trimmed
    const Rendering r = renderJob(jobs[0], QStringLiteral("list_%1").arg(lines.size()));
    QCOMPARE(r.pageCount, 1);
    QCOMPARE(r.itemsOf(QStringLiteral("txtRiepilogo")).size(), lines.size());
    QVERIFY(qAbs(jobs[0].report.object(QStringLiteral("txtRiepilogo"))->rect.height() - lines.size() * 12.822) < 1e-9);
    QCOMPARE(r.itemsOf(QStringLiteral("txtPagina")).size(), 1);
}

namespace {
// Lines that, when line `pressAt` is made, look at the print's notice as a
// user would, and press its "Annulla" when asked to.
class WatchingLines : public LineSource {
public:
    WatchingLines(int n, int pressAt, bool press) : m_n(n), m_pressAt(pressAt), m_press(press) {}
    int count() const override { return m_n; }
    QStringView view(int i, LineRoom &room) const override
    {
        if (i == m_pressAt) {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *d = qobject_cast<QProgressDialog *>(w);
                if (!d || !d->isVisible())
                    continue;
                label = d->labelText();
                auto *annulla = d->findChild<QPushButton *>();
                button = annulla ? annulla->text() : QString();
                if (annulla && m_press)
                    QTest::mouseClick(annulla, Qt::LeftButton);
            }
        }
        const QString l = QStringLiteral("%1  Squadra").arg(i, 5);
        std::copy(l.utf16(), l.utf16() + l.size(), room.text);
        return QStringView(room.text, l.size());
    }
    mutable QString label, button;

private:
    int m_n, m_pressAt;
    bool m_press;
};
} // namespace

void TestPrinting::longPrintShowsProgressWithAnnulla_data()
{
    QTest::addColumn<bool>("press");
    QTest::newRow("printed to the end") << false;
    QTest::newRow("Annulla pressed on page 6") << true;
}

// A print of many pages shows its progress with "Annulla"; pressing it stops
// the print, and a print to a file then leaves no file.
void TestPrinting::longPrintShowsProgressWithAnnulla()
{
    QFETCH(bool, press);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Classifica.pdf"));
    auto lines = std::make_shared<WatchingLines>(1000, 300, press);
    const ReportTemplate report = summaryReport(QStringLiteral("Classifica di merito"),
                                                QStringLiteral("Classifica di merito T"), lines);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    const PrintOutcome outcome = printOn(nullptr, report, printer);
    QCOMPARE(lines->label, QStringLiteral("Stampa in corso. Attendere..."));
    QCOMPARE(lines->button, QStringLiteral("Annulla"));
    QVERIFY(env->msgs.shown.isEmpty());
    if (press) {
        QCOMPARE(outcome, PrintOutcome::Cancelled);
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    } else {
        QCOMPARE(outcome, PrintOutcome::Printed);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().count("/Type /Page ") == countPages(report));
    }
    // The notice is gone once the print ends.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QProgressDialog *>(w) || !w->isVisible());
}

void TestPrinting::printFailureTellsWhy_data()
{
    QTest::addColumn<bool>("toFile");
    QTest::newRow("a PDF file in a folder that cannot be written") << true;
    QTest::newRow("a printer that cannot print") << false;
}

// A print to a PDF file in a folder that cannot be written names the file
// and the cause, in Italian, and leaves nothing; only a printer that cannot
// print is said to be unavailable.
void TestPrinting::printFailureTellsWhy()
{
    QFETCH(bool, toFile);
    QTemporaryDir dir;
    const QString folder = dir.path();
    const faults::ReadOnlyFolder readOnly(folder);
    const QString cause = readOnly.cause();
    if (cause.isEmpty())
        QSKIP("the folder could not be made read-only");
    const QString path = folder + QStringLiteral("/Classifica.pdf");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat); // a printer without a file cannot begin a page
    printer.setOutputFileName(toFile ? path : QString());
    const ReportTemplate report = summaryReport(QStringLiteral("Classifica di merito"),
                                                QStringLiteral("Classifica di merito T"), entries(3));
    QCOMPARE(printOn(nullptr, report, printer), PrintOutcome::Failed);
    QCOMPARE(env->msgs.texts(),
             QStringList{
                 toFile ? QStringLiteral("Stampa non riuscita: impossibile scrivere il file %1: %2.").arg(path, cause)
                        : QStringLiteral("Stampa non riuscita: la stampante scelta non \u00e8 disponibile.")});
    QCOMPARE(env->msgs.shown.first().kind, Msg::Kind::Plain);
    QVERIFY(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A new card typed into the editor of the tournament "Coppa d'autunno".
void TestPrinting::fillEditor()
{
    forms().frmTorneo->openTournament(QString(), QStringLiteral("Coppa d'autunno"));
    press(forms().frmTorneo, "cmdNuovo");
    control<FocusField>(forms().frmTorneo, "txtConcorrente")->setText(QStringLiteral("  Atletico [Nord]  "));
    control<FocusField>(forms().frmTorneo, "txtResponsabile")->setText(QStringLiteral("Anna Bianchi "));
    control<FocusField>(forms().frmTorneo, "txtTelefono")->setText(QStringLiteral(" 333 1234567"));
    control<FocusField>(forms().frmTorneo, "txtEmail")->setText(QStringLiteral("nord@example.it"));
    control<QPlainTextEdit>(forms().frmTorneo, "txtGare")
        ->setPlainText(QStringLiteral("Prima gara vinta\nSeconda gara persa\n\n"));
    control<FocusField>(forms().frmTorneo, "txtPunteggio")->setText(QStringLiteral("7"));
    control<FocusField>(forms().frmTorneo, "txtNote")->setText(QStringLiteral("[riserva]"));
    control<QCheckBox>(forms().frmTorneo, "chkCompletato")->setChecked(true);
}

void TestPrinting::cardWindows_data()
{
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QRect>("pictureRect");
    QTest::newRow("TfrmAnteprimaPagina") << true << QStringLiteral(" Anteprima di stampa")
                                         << QStringLiteral("Mostra anteprima") << QStringLiteral("icoInf01")
                                         << QRect(24, 32, 315, 182);
    QTest::newRow("TfrmStampaPagina") << false << QStringLiteral(" Stampa scheda") << QStringLiteral("Stampa")
                                      << QStringLiteral("imgLogo01") << QRect(22, 26, 317, 198);
}

void TestPrinting::cardWindows()
{
    QFETCH(bool, preview);
    QFETCH(QString, caption);
    QFETCH(QString, action);
    QFETCH(QString, picture);
    QFETCH(QRect, pictureRect);
    std::unique_ptr<CardReportDialog> dlg;
    if (preview)
        dlg.reset(new TfrmAnteprimaPagina(forms().frmTorneo->cardValues(), forms().frmTorneo));
    else
        dlg.reset(new TfrmStampaPagina(forms().frmTorneo->cardValues(), forms().frmTorneo));
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    QCOMPARE(dlg->windowTitle(), caption);
    QCOMPARE(dlg->size(), QSize(362, 287));
    QCOMPARE(dlg->minimumSize(), dlg->maximumSize());
    QVERIFY(!(dlg->windowFlags() & Qt::WindowCloseButtonHint));
    auto *shp = dlg->findChild<QWidget *>(QStringLiteral("shpSfondo"));
    QVERIFY(shp);
    QCOMPARE(shp->geometry(), QRect(18, 18, 327, 215));
    auto *pic = dlg->findChild<QWidget *>(picture);
    QVERIFY(pic);
    QCOMPARE(pic->geometry(), pictureRect);
    auto *annulla = dlg->findChild<QPushButton *>(QStringLiteral("btnAnnulla"));
    auto *stampa = dlg->findChild<QPushButton *>(QStringLiteral("btnStampa"));
    QVERIFY(annulla && stampa);
    QCOMPARE(annulla->text(), QStringLiteral("Annulla"));
    QCOMPARE(stampa->text(), action);
    QCOMPARE(annulla->geometry(), QRect(18, 243, 137, 28));
    QCOMPARE(stampa->geometry(), QRect(208, 243, 137, 28));
    QCOMPARE(stampa->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(stampa->cursor().shape(), Qt::PointingHandCursor);
    keepScreenshot(dlg.get(), QString::fromLatin1(QTest::currentDataTag()));
}

void TestPrinting::cardPrintTakesTheEditorFields()
{
    fillEditor();
    TfrmStampaPagina dlg(forms().frmTorneo->cardValues(), forms().frmTorneo);
    dlg.show();
    dlg.findChild<QPushButton *>(QStringLiteral("btnStampa"))->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(!dlg.isVisible());
    QCOMPARE(jobs.size(), 1);
    const PrintJob &job = jobs.first();
    QCOMPARE(job.reportName, QStringLiteral("Concorrente e gare disputate"));
    const Rendering r = renderJob(job, QStringLiteral("card_from_editor"));
    QCOMPARE(r.pageCount, 1);
    auto printed = [&](const char *name) {
        QStringList t;
        for (const PlacedItem &i : r.itemsOf(QString::fromLatin1(name)))
            t << i.text;
        return t.join(QLatin1Char('|'));
    };
    QCOMPARE(printed("lblNome"), QStringLiteral("Coppa d'autunno"));
    QCOMPARE(printed("txtPagina"), QStringLiteral("p. "));
    QCOMPARE(printed("txtConcorrente"), QStringLiteral("Atletico [Nord]"));
    QCOMPARE(printed("txtResponsabile"), QStringLiteral("Anna Bianchi"));
    QCOMPARE(printed("txtTelefono"), QStringLiteral("333 1234567"));
    QCOMPARE(printed("txtEmail"), QStringLiteral("nord@example.it"));
    QCOMPARE(printed("txtGare"), QStringLiteral("Prima gara vinta|Seconda gara persa"));
    QCOMPARE(printed("txtPunteggio"), QStringLiteral("7"));
    QCOMPARE(printed("txtNote"), QStringLiteral("[riserva]"));
    // The editor is left as it was.
    QCOMPARE(textOf(forms().frmTorneo, "txtConcorrente"), QStringLiteral("  Atletico [Nord]  "));
    QCOMPARE(textOf(forms().frmTorneo, "lblPosizione"), QString());
}

void TestPrinting::cardPreviewWindow()
{
    fillEditor();
    forms().frmTorneo->showCard(forms().frmTorneo->screenFields(), 5); // as card 5 of the archive
    TfrmAnteprimaPagina dlg(forms().frmTorneo->cardValues(), forms().frmTorneo);
    dlg.show();
    bool seen = false;
    const NextModal nextModal([&](QWidget *w) {
        auto closer = qScopeGuard([w] { w->close(); }); // whatever fails below
        auto *pv = qobject_cast<ReportPreview *>(w);
        QVERIFY(pv);
        seen = true;
        QCOMPARE(pv->windowTitle(), QStringLiteral("Concorrente e gare disputate"));
        QVERIFY(pv->windowState() & Qt::WindowMaximized);
        QCOMPARE(pv->preview->zoomFactor(), 1.0);
        QCOMPARE(pv->preview->pageCount(), 1);
        // Print, zoom, full screen and close, and nothing else.
        QStringList actions;
        for (QAction *a : pv->toolbar->actions())
            if (!a->isSeparator() && !a->text().isEmpty())
                actions << a->text();
        QCOMPARE(actions,
                 (QStringList{QStringLiteral("Stampa..."), QStringLiteral("Riduci"), QStringLiteral("Ingrandisci"),
                              QStringLiteral("Schermo intero"), QStringLiteral("Chiudi")}));
        pv->actZoomAvanti->trigger();
        QVERIFY(pv->preview->zoomFactor() > 1.0);
        keepScreenshot(pv, QStringLiteral("preview"));
        pv->actStampa->trigger(); // through the print seam, one job
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs.first().report.object(QStringLiteral("txtPagina"))->text, QStringLiteral("p. 5"));
        pv->actChiudi->trigger();
    });
    dlg.findChild<QPushButton *>(QStringLiteral("btnStampa"))->click();
    QVERIFY(seen);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(!dlg.isVisible());
    QCOMPARE(jobs.size(), 1);
}

void TestPrinting::cardAnnullaDoesNothing_data()
{
    QTest::addColumn<bool>("preview");
    QTest::newRow("TfrmAnteprimaPagina") << true;
    QTest::newRow("TfrmStampaPagina") << false;
}

void TestPrinting::cardAnnullaDoesNothing()
{
    QFETCH(bool, preview);
    std::unique_ptr<CardReportDialog> dlg;
    if (preview)
        dlg.reset(new TfrmAnteprimaPagina(forms().frmTorneo->cardValues(), forms().frmTorneo));
    else
        dlg.reset(new TfrmStampaPagina(forms().frmTorneo->cardValues(), forms().frmTorneo));
    dlg->show();
    // A window that "Annulla" opened would be modal, shown before the click returns.
    bool modal = false;
    const NextModal nextModal([&](QWidget *w) {
        modal = true;
        w->close();
    });
    dlg->findChild<QPushButton *>(QStringLiteral("btnAnnulla"))->click();
    QVERIFY(!modal);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->result(), int(QDialog::Rejected));
    QVERIFY(jobs.isEmpty());
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
