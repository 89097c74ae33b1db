// Competitors imported into the open tournament through the editor's button
// and the import window, as the user does it: the file chosen, the preview
// with its guessed fields, the separator, encoding and sheet changed, the
// rows that cannot be stored as typed listed before anything is written,
// and the cards compared field by field with what the file holds. A failure
// part-way leaves the tournament's folder as it was, to the byte.
#include "CardFixtures.h"
#include "FaultFixtures.h"
#include "ImportFixture.h"
#include "SheetFixtures.h"
#include "TestSupport.h"

#include "core/archive/Score.h"
#include "core/base/Text.h"
#include "core/copies/ArchiveCheck.h"
#include "ui/forms/Importa.h"
#include "ui/seams/FileChooser.h"

#include <QComboBox>
#include <QHeaderView>
#include <QProgressDialog>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTableWidget>
#include <condition_variable>
#include <mutex>

using namespace faults;
using importfixture::csvText;
using importfixture::entries;
using importfixture::Entry;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<CardFields> cardsOf(const QString &archive)
{
    QList<CardFields> cards;
    TArchivio a;
    a.OpenArchive(archive, TArchivio::IfMissing::Fail);
    while (!a.AtEnd())
        cards << cardToFields(a.ReadCard());
    a.CloseArchive();
    return cards;
}

TfrmTorneo *ed()
{
    return forms().frmTorneo;
}

QString cellText(QWidget *w, const char *table, int row, int column)
{
    const QAbstractItemModel *m = control<QTableView>(w, table)->model();
    return m->index(row, column).data().toString();
}

int rowsOf(QWidget *w, const char *table)
{
    return control<QTableView>(w, table)->model()->rowCount();
}

QComboBox *fieldChoice(QWidget *w, int column)
{
    return control<QComboBox>(w, QStringLiteral("cboCampo%1").arg(column));
}

void choose(QComboBox *combo, const QString &text)
{
    const int i = combo->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    combo->setCurrentIndex(i);
}

// How long a whole read of 100,000 rows may take, on a busy machine and
// under the sanitizers (about a second here).
constexpr int kWholeReadMs = 120000;

// Waits until the import window has read its file (off its thread).
void waitForRead(QWidget *w)
{
    auto *window = qobject_cast<TfrmImporta *>(w);
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(!window->reading(), kWholeReadMs);
}

const QString kTwoCards = QStringLiteral("Coppa.vai");

// The import window's reads of its file, counted; while closed, the gate
// holds each whole-sheet read before it begins (the first rows go through).
class ReadGate {
public:
    ReadGate()
    {
        m_watch.reading = [this](TfrmImporta::Read r) {
            std::unique_lock<std::mutex> guard(m_lock);
            m_reads.append(r);
            if (r == TfrmImporta::Read::Whole)
                m_changed.wait(guard, [this] { return m_open; });
        };
    }
    void close()
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_open = false;
    }
    void open()
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_open = true;
        m_changed.notify_all();
    }
    QList<TfrmImporta::Read> reads()
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        return m_reads;
    }

private:
    TfrmImporta::ReadWatch m_watch;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_open = true;
    QList<TfrmImporta::Read> m_reads;
};

using Reads = QList<TfrmImporta::Read>;
const Reads kOneRead = {TfrmImporta::Read::FirstRows, TfrmImporta::Read::Whole};

// What the first page shows: the choices, the label and every cell of the
// preview, the field chosen above each column.
QStringList pageShown(QWidget *w)
{
    QStringList shown = {control<QComboBox>(w, "cboSeparatore")->currentText(),
                         control<QComboBox>(w, "cboCodifica")->currentText(),
                         control<QComboBox>(w, "cboFoglio")->currentText(), textOf(w, "lblRighe"),
                         control<QCheckBox>(w, "chkIntestazione")->isChecked() ? "titoli" : "dati"};
    const auto *grid = control<QTableWidget>(w, "grdAnteprima");
    for (int c = 0; c < grid->columnCount(); ++c)
        shown << fieldChoice(w, c)->currentText();
    for (int r = 1; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            shown << cellText(w, "grdAnteprima", r, c);
    return shown;
}

// The notice's "Annulla" pressed as the user presses it.
void pressNoticeCancel(TfrmImporta *w)
{
    QTRY_VERIFY(w->readNotice() && w->readNotice()->isVisible());
    QProgressDialog *notice = w->readNotice();
    QCOMPARE(notice->labelText(), QStringLiteral("Lettura del foglio in corso. Attendere..."));
    QPushButton *cancel = nullptr;
    for (QPushButton *b : notice->findChildren<QPushButton *>())
        if (b->text() == QLatin1String("Annulla"))
            cancel = b;
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
}

QString imported(int added, int skipped)
{
    return QStringLiteral("L'importazione \u00e8 stata completata.\r\n\r\nSchede aggiunte al torneo: %1.\r\nRighe "
                          "del file saltate: %2.")
        .arg(added)
        .arg(skipped);
}

} // namespace

class TestImportWindow : public QObject {
    Q_OBJECT
    QTemporaryDir m_files;
    QString m_ods, m_xlsx;
    QByteArray m_conversionLog;

    // The editor on the tournament `archive` (numbered cards), its import
    // button pressed with `file` chosen, and `inWindow` done in the import
    // window.
    void importThroughEditor(const QString &archive, const QString &file,
                             const std::function<void(QWidget *)> &inWindow)
    {
        ed()->openTournament(archive, QStringLiteral("Coppa"));
        presentWindow(ed());
        FileChooser::FileChooserRecorder chooser;
        chooser.setNextPath(file);
        const NextModal modal("TfrmImporta", [&](QWidget *w) {
            waitForRead(w);
            inWindow(w);
        });
        QApplication::setActiveWindow(ed());
        QTRY_VERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier); // the button's key
        QVERIFY(modal.acted());
        QCOMPARE(chooser.asked, QStringList{"Importa concorrenti da un foglio di calcolo"});
    }

private slots:
    void initTestCase()
    {
        const QString csv = m_files.filePath(QStringLiteral("iscritti.csv"));
        QVERIFY(writeFile(csv, csvText(QLatin1Char(','), QStringLiteral("\n")).toUtf8()));
        const sheetfiles::LibreOffice lo;
        if (!lo.installed())
            return;
        // Comma, double quotes, UTF-8, titles on line 1; every column text
        // but the score.
        const QString in = QStringLiteral(
            "Text - txt - csv (StarCalc):44,34,76,1,1/2/2/2/3/2/4/2/5/1/6/2,1040,false,false");
        m_ods = lo.convert(csv, QStringLiteral("ods"), m_files.path(), in, &m_conversionLog);
        m_xlsx = lo.convert(csv, QStringLiteral("xlsx"), m_files.path(), in, &m_conversionLog);
    }

    void everyCardFromEachFormat_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("separator"); // as found; 0 for a workbook
        QTest::addColumn<QString>("encoding");
        QTest::newRow("CSV, comma, UTF-8") << "csv-comma" << int(',') << "UTF-8";
        QTest::newRow("CSV, semicolon, Windows-1252, CR LF") << "csv-1252" << int(';') << "Windows-1252";
        QTest::newRow("CSV, semicolon, UTF-8 with byte order mark") << "csv-bom" << int(';') << "UTF-8";
        QTest::newRow(".ods made by LibreOffice") << "ods" << 0 << "";
        QTest::newRow(".xlsx made by LibreOffice") << "xlsx" << 0 << "";
    }
    void everyCardFromEachFormat()
    {
        QFETCH(QString, kind);
        QFETCH(int, separator);
        QFETCH(QString, encoding);
        TestEnv env;
        QString file = env.folder() + QStringLiteral("iscritti.csv");
        if (kind == QLatin1String("csv-comma"))
            QVERIFY(writeFile(file, csvText(QLatin1Char(','), QStringLiteral("\n")).toUtf8()));
        else if (kind == QLatin1String("csv-1252"))
            QVERIFY(writeFile(file, text::toCp1252(csvText(QLatin1Char(';'), QStringLiteral("\r\n")))));
        else if (kind == QLatin1String("csv-bom"))
            QVERIFY(writeFile(file, "\xEF\xBB\xBF" + csvText(QLatin1Char(';'), QStringLiteral("\n")).toUtf8()));
        else
            file = kind == QLatin1String("ods") ? m_ods : m_xlsx;
        if (file.isEmpty()) {
            if (!sheetfiles::LibreOffice().installed())
                QSKIP("LibreOffice (soffice) is not installed; scripts/test.sh installs libreoffice-calc-nogui");
            QFAIL(m_conversionLog.constData());
        }
        const QString archive = env.folder() + kTwoCards;
        QVERIFY(writeFile(archive, numberedCards(2)));

        importThroughEditor(archive, file, [&](QWidget *w) {
            QCOMPARE(textOf(w, "lblFile"), file);
            QCOMPARE(control<QComboBox>(w, "cboSeparatore")->isEnabled(), separator != 0);
            QCOMPARE(control<QComboBox>(w, "cboFoglio")->isEnabled(), separator == 0);
            if (separator != 0) {
                QCOMPARE(control<QComboBox>(w, "cboSeparatore")->currentData().toInt(), separator);
                QCOMPARE(control<QComboBox>(w, "cboCodifica")->currentText(), encoding);
            }
            QVERIFY(control<QCheckBox>(w, "chkIntestazione")->isChecked());
            const QStringList guessed
                = {"Concorrente o squadra", "Responsabile", "Telefono", "E-mail", "Punteggio", "Note"};
            for (int c = 0; c < guessed.size(); ++c)
                QCOMPARE(fieldChoice(w, c)->currentText(), guessed[c]);
            QCOMPARE(cellText(w, "grdAnteprima", 2, 0), entries()[0].name);
            QCOMPARE(textOf(w, "lblRighe"), QStringLiteral("Righe da importare: 5"));
            press(w, "btnImporta");
        });
        QCOMPARE(env.msgs.texts(), QStringList{imported(5, 0)});

        const QList<CardFields> cards = cardsOf(archive);
        QCOMPARE(cards.size(), 2 + entries().size());
        for (qsizetype i = 0; i < entries().size(); ++i) {
            const Entry &e = entries()[i];
            const CardFields &got = cards[2 + i];
            QCOMPARE(got.concorrente, e.name);
            QCOMPARE(got.responsabile, e.resp);
            QCOMPARE(got.telefono, e.tel);
            QCOMPARE(got.email, e.email);
            QCOMPARE(got.punteggio, normaliseScore(e.score));
            QCOMPARE(got.note, e.note);
            QCOMPARE(got.gare, QString());
            QCOMPARE(got.mark, Mark::No);
        }
        QCOMPARE(fileBytes(archive).left(2 * kCardSize), numberedCards(2));
        // The editor shows the first card added.
        QCOMPARE(textOf(ed(), "lblPosizione"), QStringLiteral("3"));
        QCOMPARE(control<QLineEdit>(ed(), "txtConcorrente")->text(), entries()[0].name);
    }

    // The separator and encoding found can be changed, the file read again;
    // a column's field can be changed.
    void readAgainAndFieldsChanged()
    {
        TestEnv env;
        const QString file = env.folder() + QStringLiteral("iscritti.csv");
        QVERIFY(writeFile(file, text::toCp1252(csvText(QLatin1Char(';'), QStringLiteral("\r\n")))));
        const QString archive = env.folder() + kTwoCards;
        QVERIFY(writeFile(archive, numberedCards(2)));
        importThroughEditor(archive, file, [&](QWidget *w) {
            auto *grid = control<QTableWidget>(w, "grdAnteprima");
            QCOMPARE(grid->columnCount(), 6);
            choose(control<QComboBox>(w, "cboCodifica"), QStringLiteral("UTF-8"));
            waitForRead(w);
            QCOMPARE(cellText(w, "grdAnteprima", 2, 0), QStringLiteral("Polisportiva Citt\ufffd"));
            choose(control<QComboBox>(w, "cboCodifica"), QStringLiteral("Windows-1252"));
            waitForRead(w);
            QCOMPARE(cellText(w, "grdAnteprima", 2, 0), QStringLiteral("Polisportiva Citt\u00e0"));
            choose(control<QComboBox>(w, "cboSeparatore"), QStringLiteral("Virgola"));
            waitForRead(w);
            QVERIFY(grid->columnCount() != 6);
            choose(control<QComboBox>(w, "cboSeparatore"), QStringLiteral("Punto e virgola"));
            waitForRead(w);
            QCOMPARE(grid->columnCount(), 6);
            // The second column into the notes: the notes' column has no field now.
            choose(fieldChoice(w, 1), QStringLiteral("Note"));
            QCOMPARE(fieldChoice(w, 5)->currentText(), QStringLiteral("Nessuno"));
            press(w, "btnImporta");
        });
        QCOMPARE(env.msgs.texts(), QStringList{imported(5, 0)});
        const QList<CardFields> cards = cardsOf(archive);
        QCOMPARE(cards.size(), 7);
        QCOMPARE(cards[2].note, QStringLiteral("Mario Rossi"));
        QCOMPARE(cards[2].responsabile, QString());
        QCOMPARE(cards[6].note, QStringLiteral("Luca; Verdi"));
    }

    // A file separated by vertical bars: its titles are the titles, not a competitor.
    void verticalBarSeparator()
    {
        TestEnv env;
        const QString file = env.folder() + QStringLiteral("iscritti.csv");
        QVERIFY(writeFile(file, "Nome|Note|Punteggio\nAlfa|prima|3\nBeta|seconda|4,5\n"));
        const QString archive = env.folder() + kTwoCards;
        QVERIFY(writeFile(archive, numberedCards(2)));
        importThroughEditor(archive, file, [&](QWidget *w) {
            QCOMPARE(control<QComboBox>(w, "cboSeparatore")->currentText(), QStringLiteral("Barra verticale"));
            QVERIFY(control<QCheckBox>(w, "chkIntestazione")->isChecked());
            QCOMPARE(textOf(w, "lblRighe"), QStringLiteral("Righe da importare: 2"));
            press(w, "btnImporta");
        });
        QCOMPARE(env.msgs.texts(), QStringList{imported(2, 0)});
        const QList<CardFields> cards = cardsOf(archive);
        QCOMPARE(cards.size(), 4);
        QCOMPARE(cards[2].concorrente, QStringLiteral("Alfa"));
        QCOMPARE(cards[3].note, QStringLiteral("seconda"));
        QCOMPARE(cards[3].punteggio, QStringLiteral("4,50"));
    }

    // A workbook's sheet is chosen from its list.
    void sheetChosen()
    {
        TestEnv env;
        const QString file = env.folder() + QStringLiteral("iscritti.xlsx");
        const auto sheet = [](const char *name) {
            return QByteArray("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Squadra</t></is></c></row>"
                              "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>")
                 + name + "</t></is></c></row>";
        };
        QVERIFY(
            writeFile(file, sheetfiles::xlsxOf({{"Iscritti 2025", sheet("Alfa")}, {"Iscritti 2026", sheet("Beta")}})));
        const QString archive = env.folder() + kTwoCards;
        QVERIFY(writeFile(archive, numberedCards(2)));
        importThroughEditor(archive, file, [&](QWidget *w) {
            auto *sheets = control<QComboBox>(w, "cboFoglio");
            QCOMPARE(sheets->count(), 2);
            QCOMPARE(cellText(w, "grdAnteprima", 2, 0), QStringLiteral("Alfa"));
            choose(sheets, QStringLiteral("Iscritti 2026"));
            waitForRead(w);
            QCOMPARE(cellText(w, "grdAnteprima", 2, 0), QStringLiteral("Beta"));
            press(w, "btnImporta");
        });
        QCOMPARE(env.msgs.texts(), QStringList{imported(1, 0)});
        QCOMPARE(cardsOf(archive).last().concorrente, QStringLiteral("Beta"));
    }

    // The rows that cannot be stored as typed, and the competitors already
    // there, are listed before anything is written; the user adjusts them,
    // skips them, adds the duplicates too, or stops.
    void problemRowsListedBeforeWriting_data()
    {
        QTest::addColumn<QString>("choice"); // adjust, skip, duplicates, stop
        QTest::addColumn<QStringList>("added");
        const QString n120(120, QLatin1Char('n'));
        QTest::newRow("adjusted as the editor would") << "adjust" << QStringList{"Nuova squadra", n120, "Rossi"};
        QTest::newRow("skipped") << "skip" << QStringList{"Nuova squadra"};
        QTest::newRow("skipped, the duplicate added") << "duplicates" << QStringList{"Nuova squadra", "squadra 1"};
        QTest::newRow("stopped") << "stop" << QStringList{};
    }
    void problemRowsListedBeforeWriting()
    {
        QFETCH(QString, choice);
        QFETCH(QStringList, added);
        TestEnv env;
        const QString file = env.folder() + QStringLiteral("iscritti.csv");
        QVERIFY(writeFile(file, "Nome;Responsabile;Telefono;E-mail;Punti;Note\n"
                                "Nuova squadra;Anna;;;3;\n"
                                    + QByteArray(121, 'n')
                                    + ";;;;;\n"
                                      "Rossi;;;;;Forza \xF0\x9F\x98\x80 \xCE\xB1\xCE\xB2.\n"
                                      ";Senza nome;0543;;;\n"
                                      "squadra 1;;;;;\n"));
        const QString archive = env.folder() + kTwoCards;
        QVERIFY(writeFile(archive, numberedCards(2)));
        const QByteArray before = fileBytes(archive);
        importThroughEditor(archive, file, [&](QWidget *w) {
            press(w, "btnImporta");
            QCOMPARE(control<QStackedWidget>(w, "stkPagine")->currentWidget()->objectName(),
                     QStringLiteral("pagProblemi"));
            QCOMPARE(fileBytes(archive), before); // nothing written yet
            QCOMPARE(textOf(w, "lblProblemi"),
                     QStringLiteral(
                         "Nulla \u00e8 stato ancora scritto nell'archivio. Righe che non possono essere memorizzate "
                         "come sono scritte: 3. Righe con un concorrente gi\u00e0 presente: 1. "
                         "Scegliere come proseguire."));
            QCOMPARE(rowsOf(w, "grdProblemi"), 4);
            const QStringList rows = {"3", "4", "5", "6"};
            const QStringList what
                = {"Concorrente o squadra: testo di 121 caratteri, il campo ne contiene 120",
                   "Note: caratteri che l'archivio non pu\u00f2 memorizzare: \U0001F600 (U+1F600), \u03b1 (U+03B1), "
                   "\u03b2 (U+03B2)",
                   "manca il nome del concorrente: la riga non verr\u00e0 importata",
                   "concorrente gi\u00e0 presente nel torneo"};
            const QStringList stored = {"Concorrente o squadra: " + QString(120, QLatin1Char('n')), "Note: Forza ? ??.",
                                        "", ""};
            for (int r = 0; r < 4; ++r) {
                QCOMPARE(cellText(w, "grdProblemi", r, 0), rows[r]);
                QCOMPARE(cellText(w, "grdProblemi", r, 2), what[r]);
                QCOMPARE(cellText(w, "grdProblemi", r, 3), stored[r]);
            }
            QVERIFY(control<QRadioButton>(w, "optSalta")->isChecked());
            QVERIFY(!control<QCheckBox>(w, "chkDuplicati")->isChecked());
            if (choice == QLatin1String("adjust"))
                control<QRadioButton>(w, "optAdatta")->click();
            if (choice == QLatin1String("duplicates"))
                control<QCheckBox>(w, "chkDuplicati")->click();
            if (choice == QLatin1String("stop"))
                press(w, "btnAnnulla");
            else // the button's key, which its new text ("Importa") keeps
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
        });
        if (choice != QLatin1String("stop"))
            QTRY_VERIFY(!env.msgs.shown.isEmpty());
        if (choice == QLatin1String("stop")) {
            QVERIFY(env.msgs.shown.isEmpty());
            QCOMPARE(fileBytes(archive), before);
            return;
        }
        QCOMPARE(env.msgs.texts(), QStringList{imported(int(added.size()), 5 - int(added.size()))});
        QStringList names;
        const QList<CardFields> cards = cardsOf(archive);
        for (qsizetype i = 2; i < cards.size(); ++i)
            names << cards[i].concorrente;
        QCOMPARE(names, added);
        QCOMPARE(fileBytes(archive).left(2 * kCardSize), before);
        if (choice == QLatin1String("adjust"))
            QCOMPARE(cards[4].note, QStringLiteral("Forza ? ??."));
    }

    // A long list of problems: every row listed, in order, each with what
    // is wrong; the rows in view as tall as their texts need, those further
    // down sized as they come into view.
    void longProblemList()
    {
        TestEnv env;
        const QString file = env.folder() + QStringLiteral("iscritti.csv");
        QByteArray csv = "Nome;Note\n";
        for (int i = 0; i < 1000; ++i)
            csv += "Squadra;riga " + QByteArray::number(i + 2) + "\n";
        csv += QByteArray(130, 'n') + ";l'ultima \xF0\x9F\x98\x80 \xCE\xB1\xCE\xB2\n";
        QVERIFY(writeFile(file, csv));
        const QString archive = env.folder() + kTwoCards;
        QVERIFY(writeFile(archive, numberedCards(2)));
        importThroughEditor(archive, file, [&](QWidget *w) {
            press(w, "btnImporta");
            QCOMPARE(control<QStackedWidget>(w, "stkPagine")->currentWidget()->objectName(),
                     QStringLiteral("pagProblemi"));
            QCOMPARE(rowsOf(w, "grdProblemi"), 1000);
            for (int r = 0; r < 999; ++r) {
                QCOMPARE(cellText(w, "grdProblemi", r, 0), QString::number(r + 3));
                QCOMPARE(cellText(w, "grdProblemi", r, 2), QStringLiteral("concorrente gi\u00e0 presente alla riga 2"));
            }
            QCOMPARE(cellText(w, "grdProblemi", 999, 0), QStringLiteral("1002"));
            QCOMPARE(cellText(w, "grdProblemi", 999, 2),
                     QStringLiteral("Concorrente o squadra: testo di 130 caratteri, il campo ne contiene 120; Note: "
                                    "caratteri che l'archivio non pu\u00f2 memorizzare: \U0001F600 (U+1F600), "
                                    "\u03b1 (U+03B1), \u03b2 (U+03B2)"));
            // The last row's texts take lines: it is sized once in view.
            auto *list = control<QTableView>(w, "grdProblemi");
            const int oneLine = list->rowHeight(0), unsized = list->verticalHeader()->defaultSectionSize();
            QCOMPARE(list->rowHeight(999), unsized);
            list->scrollToBottom();
            QTRY_VERIFY2(list->rowHeight(999) >= 3 * oneLine, qPrintable(QString::number(list->rowHeight(999))));
            QCOMPARE(list->rowHeight(500), unsized);
            press(w, "btnAnnulla");
        });
        QCOMPARE(fileBytes(archive), numberedCards(2));
    }

    // Quoted line breaks in one-line fields are listed before anything is
    // written, with what the card would hold, and stored as blanks: every
    // card added reads as text to Verifica.
    void lineBreaksInOneLineFields()
    {
        TestEnv env;
        const QString file = env.folder() + QStringLiteral("iscritti.csv");
        QVERIFY(writeFile(file, "Nome;Note\n"
                                "\"Riga\nspezzata\";\n"
                                "Alfa;\"nota\r\ncon a capo\"\n"
                                "Beta;ok\n"));
        const QString archive = env.folder() + kTwoCards;
        QVERIFY(writeFile(archive, numberedCards(2)));
        const QByteArray before = fileBytes(archive);
        importThroughEditor(archive, file, [&](QWidget *w) {
            QCOMPARE(textOf(w, "lblRighe"), QStringLiteral("Righe da importare: 3"));
            press(w, "btnImporta");
            QCOMPARE(control<QStackedWidget>(w, "stkPagine")->currentWidget()->objectName(),
                     QStringLiteral("pagProblemi"));
            QCOMPARE(fileBytes(archive), before);
            QCOMPARE(rowsOf(w, "grdProblemi"), 2);
            QCOMPARE(cellText(w, "grdProblemi", 0, 0), QStringLiteral("2"));
            QCOMPARE(cellText(w, "grdProblemi", 0, 2),
                     QStringLiteral("Concorrente o squadra: a capo o caratteri di controllo in un campo di una riga: "
                                    "U+000A"));
            QCOMPARE(cellText(w, "grdProblemi", 0, 3), QStringLiteral("Concorrente o squadra: Riga spezzata"));
            QCOMPARE(cellText(w, "grdProblemi", 1, 2),
                     QStringLiteral("Note: a capo o caratteri di controllo in un campo di una riga: U+000D, U+000A"));
            QCOMPARE(cellText(w, "grdProblemi", 1, 3), QStringLiteral("Note: nota con a capo"));
            control<QRadioButton>(w, "optAdatta")->click();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
        });
        QTRY_COMPARE(env.msgs.texts(), QStringList{imported(3, 0)});
        const QList<CardFields> cards = cardsOf(archive);
        QCOMPARE(cards.size(), 5);
        QCOMPARE(cards[2].concorrente, QStringLiteral("Riga spezzata"));
        QCOMPARE(cards[3].note, QStringLiteral("nota con a capo"));
        QVERIFY(archivecheck::check(archive).good());
    }

    // The file-size limit reached part-way: the reason told, the folder as
    // it was to the byte, the window still open for another try.
    void failurePartWayLeavesTheArchive()
    {
        TestEnv env;
        const QString file = env.folder() + QStringLiteral("iscritti.csv");
        QByteArray csv = "Nome;Telefono\n";
        for (int i = 1; i <= 20; ++i)
            csv += "Nuova squadra " + QByteArray::number(i) + ";0543 " + QByteArray::number(i) + "\n";
        QVERIFY(writeFile(file, csv));
        const QString archive = env.folder() + kTwoCards;
        QVERIFY(writeFile(archive, numberedCards(30)));
        QMap<QString, QByteArray> before;
        importThroughEditor(archive, file, [&](QWidget *w) {
            before = snapshot(env.folder());
            {
                SizeLimit limit(33 * kCardSize + 2000);
                press(w, "btnImporta");
            }
            QVERIFY(w->isVisible());
            press(w, "btnAnnulla");
        });
        QCOMPARE(env.msgs.texts(),
                 QStringList{"Attenzione: l'importazione non \u00e8 stata completata.\r\n\r\nMotivo: il file supera "
                             "la dimensione massima consentita.\r\n\r\nL'archivio \u00e8 rimasto com'era: nessuna "
                             "scheda \u00e8 stata aggiunta."});
        QCOMPARE(snapshot(env.folder()), before);
        QCOMPARE(fileBytes(archive), numberedCards(30));
    }

    // Malformed and hostile workbooks chosen with the editor's key: the
    // reason in Italian, the program running on, the archive untouched and
    // the editor usable again.
    void hostileWorkbooks_data()
    {
        using sheetfiles::HugePart;
        using sheetfiles::odsContentHead;
        using sheetfiles::odsContentTail;
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason"); // what the message names, in part
        const QByteArray mime = "application/vnd.oasis.opendocument.spreadsheet";
        const auto ods = [&](const QByteArray &content) {
            return sheetfiles::zipOf({{QStringLiteral("mimetype"), mime}, {QStringLiteral("content.xml"), content}});
        };
        const QByteArray row = "<table:table table:name=\"Iscritti\"><table:table-row><table:table-cell><text:p>"
                               "Squadra</text:p></table:table-cell></table:table-row>";
        const QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
                                  "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
                                  "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]>";
        const QByteArray external = "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>";
        const QByteArray sheet = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Squadra</t></is></c></row>";
        const QByteArray xlsx = sheetfiles::xlsxOf({{QStringLiteral("Iscritti"), sheet}});
        const auto xlsxWith = [&](const QString &part, const QByteArray &bytes) {
            // The workbook with one part in place of its own.
            sheetfiles::Parts parts;
            zip_error_t err;
            zip_error_init(&err);
            zip_source_t *src = zip_source_buffer_create(xlsx.constData(), zip_uint64_t(xlsx.size()), 0, &err);
            zip_t *z = zip_open_from_source(src, ZIP_RDONLY, &err);
            for (zip_int64_t i = 0; z && i < zip_get_num_entries(z, 0); ++i) {
                const QString n = QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
                zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
                QByteArray b(1 << 16, '\0');
                const zip_int64_t got = zip_fread(f, b.data(), zip_uint64_t(b.size()));
                zip_fclose(f);
                parts.append({n, n == part ? bytes : b.left(qsizetype(got))});
            }
            zip_discard(z);
            zip_error_fini(&err);
            return sheetfiles::zipOf(parts);
        };
        const QByteArray worksheetHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                                         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                         "<sheetData>"
                                       + sheet;
        const QByteArray spaces(1 << 16, ' ');

        QTest::newRow(".ods, content.xml not XML") << ods("questo non \xC3\xA8 XML <<<") << "iscritti.ods"
                                                   << "la parte content.xml non \u00e8 XML valido";
        QTest::newRow(".ods, a document type") << ods("<?xml version=\"1.0\"?><!DOCTYPE office:document-content>"
                                                      + odsContentHead() + row + "</table:table>" + odsContentTail())
                                               << "iscritti.ods"
                                               << "la parte content.xml dichiara un tipo di documento";
        QTest::newRow(".ods, billion laughs")
            << ods(laughs + odsContentHead() + row + "</table:table>" + odsContentTail()) << "iscritti.ods"
            << "la parte content.xml dichiara un tipo di documento";
        QTest::newRow(".ods, an external entity")
            << ods(external + odsContentHead() + row + "&e;</table:table>" + odsContentTail()) << "iscritti.ods"
            << "la parte content.xml dichiara un tipo di documento";
        QTest::newRow(".ods, an entity never declared")
            << ods(odsContentHead() + row + "<table:table-row><table:table-cell><text:p>&e;</text:p>"
                   + "</table:table-cell></table:table-row></table:table>" + odsContentTail())
            << "iscritti.ods"
            << "la parte content.xml non \u00e8 XML valido";
        QTest::newRow(".ods, unpacks to 600 MB")
            << sheetfiles::zipWithHuge({{QStringLiteral("mimetype"), mime}},
                                       {HugePart{QStringLiteral("content.xml"), odsContentHead() + row, spaces,
                                                 (qint64(600) << 20) / spaces.size(),
                                                 "</table:table>" + odsContentTail()}})
            << "iscritti.ods"
            << "supera";
        QTest::newRow(".ods, a cell repeated a billion times")
            << ods(odsContentHead() + row
                   + "<table:table-row table:number-rows-repeated=\"1000000000\"><table:table-cell><text:p>Sempre"
                     "</text:p></table:table-cell></table:table-row></table:table>"
                   + odsContentTail())
            << "iscritti.ods"
            << "il foglio ha pi\u00f9 di";
        QTest::newRow(".ods, cut short") << ods(odsContentHead() + row + "</table:table>" + odsContentTail()).left(120)
                                         << "iscritti.ods"
                                         << "zip";
        QTest::newRow(".xlsx, the workbook with a document type")
            << xlsxWith(QStringLiteral("xl/workbook.xml"),
                        "<?xml version=\"1.0\"?><!DOCTYPE workbook><workbook "
                        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"/>")
            << "iscritti.xlsx"
            << "la parte xl/workbook.xml dichiara un tipo di documento";
        QTest::newRow(".xlsx, the workbook not XML")
            << xlsxWith(QStringLiteral("xl/workbook.xml"), "<workbook><sheets>") << "iscritti.xlsx"
            << "la parte xl/workbook.xml non \u00e8 XML valido";
        QTest::newRow(".xlsx, billion laughs in the shared texts")
            << xlsxWith(QStringLiteral("xl/sharedStrings.xml"), laughs + "<sst><si><t>&lol3;</t></si></sst>")
            << "iscritti.xlsx"
            << "la parte xl/sharedStrings.xml dichiara un tipo di documento";
        QTest::newRow(".xlsx, an external entity in the sheet")
            << xlsxWith(QStringLiteral("xl/worksheets/sheet1.xml"), external + worksheetHead + "</sheetData>&e;")
            << "iscritti.xlsx"
            << "la parte xl/worksheets/sheet1.xml dichiara un tipo di documento";
        QTest::newRow(".xlsx, the sheet unpacks to 600 MB") << sheetfiles::zipWithHuge(
            {{QStringLiteral("[Content_Types].xml"), "<Types/>"},
             {QStringLiteral("xl/workbook.xml"),
              "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
              "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
              "<sheet name=\"Iscritti\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
             {QStringLiteral("xl/_rels/workbook.xml.rels"),
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
              "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"}},
            {HugePart{QStringLiteral("xl/worksheets/sheet1.xml"), worksheetHead, spaces,
                      (qint64(600) << 20) / spaces.size(), "</sheetData></worksheet>"}})
                                                            << "iscritti.xlsx"
                                                            << "supera";
        QTest::newRow(".xlsx, a sheet outside the container")
            << xlsxWith(QStringLiteral("xl/_rels/workbook.xml.rels"),
                        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rIdS1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                        "relationships/worksheet\" Target=\"../../../../etc/passwd\"/></Relationships>")
            << "iscritti.xlsx"
            << "manca il foglio Iscritti";
        QTest::newRow(".xlsx, cut short") << xlsx.left(xlsx.size() / 2) << "iscritti.xlsx"
                                          << "zip";
    }
    void hostileWorkbooks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QVERIFY(!bytes.isEmpty());
        TestEnv env;
        const QString file = env.folder() + name;
        QVERIFY(writeFile(file, bytes));
        const QString archive = env.folder() + kTwoCards;
        QVERIFY(writeFile(archive, numberedCards(2)));
        ed()->openTournament(archive, QStringLiteral("Coppa"));
        presentWindow(ed());
        FileChooser::FileChooserRecorder chooser;
        chooser.setNextPath(file);
        // Where the window opens at all, it shows the reason and is closed.
        const NextModal modal("TfrmImporta", [&](QWidget *w) {
            // (The window reads off its thread: a bomb takes a moment to refuse.)
            QTRY_VERIFY_WITH_TIMEOUT(!env.msgs.shown.isEmpty() || !w->isVisible(), kWholeReadMs);
            if (w->isVisible())
                press(w, "btnAnnulla");
        });
        QApplication::setActiveWindow(ed());
        QTRY_VERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(env.msgs.shown.size(), 1, kWholeReadMs);
        const QString text = env.msgs.shown[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("Attenzione: ")) && text.contains(QStringLiteral("Motivo: "))
                     && text.contains(reason),
                 qPrintable(text));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(fileBytes(archive), numberedCards(2));
        // The editor goes on: the next card is browsed to.
        press(ed(), "cmdPrimo");
        QCOMPARE(textOf(ed(), "lblPosizione"), QStringLiteral("1"));
    }

    // A large sheet: the window opens with its first rows while the rest
    // is read off its thread (the test's gate holds that read), with the
    // notice; nothing else can be done meanwhile, by key, click or choice.
    // Then the whole sheet is there. A column's field or the titles' box
    // read nothing again; a CSV file's separator or encoding does.
    void largeSheetFirstRowsThenWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("100,000 rows, .xlsx with shared texts") << "iscritti.xlsx";
        QTest::newRow("100,000 rows, CSV") << "iscritti.csv";
    }
    void largeSheetFirstRowsThenWhole()
    {
        QFETCH(QString, name);
        const bool csv = name.endsWith(QLatin1String(".csv"));
        TestEnv env;
        const QString file = env.folder() + name;
        QVERIFY(writeFile(file, csv ? sheetfiles::csvOfRows(100000) : sheetfiles::xlsxOfRows(100000)));
        const QString archive = env.folder() + kTwoCards;
        QVERIFY(writeFile(archive, numberedCards(2)));
        ReadGate gate;
        gate.close();
        auto w = std::make_unique<TfrmImporta>(archive, sheets::SpreadsheetFile::open(file), file, ed());
        const auto opened = qScopeGuard([&] { gate.open(); });
        w->show();
        QApplication::setActiveWindow(w.get());

        QTRY_COMPARE(cellText(w.get(), "grdAnteprima", 2, 0), QStringLiteral("Squadra 1"));
        QVERIFY(w->reading());
        QCOMPARE(control<QTableWidget>(w.get(), "grdAnteprima")->rowCount(), 1 + TfrmImporta::kPreviewRows);
        QCOMPARE(cellText(w.get(), "grdAnteprima", TfrmImporta::kPreviewRows, 5),
                 QStringLiteral("nota della riga %1").arg(TfrmImporta::kPreviewRows - 1));
        QCOMPARE(fieldChoice(w.get(), 5)->currentText(), QStringLiteral("Note"));
        QCOMPARE(textOf(w.get(), "lblRighe"), QStringLiteral("Lettura del foglio in corso. Attendere..."));
        QVERIFY(!control<QAbstractButton>(w.get(), "btnImporta")->isEnabled());
        QTRY_VERIFY(w->readNotice() && w->readNotice()->isVisible());
        // Meanwhile no import and no second read: the import's key and
        // button, the separator's keys, the choice itself changed.
        const QStringList shown = pageShown(w.get());
        QTest::keyClick(w.get(), Qt::Key_I, Qt::AltModifier);
        QTest::mouseClick(control<QAbstractButton>(w.get(), "btnImporta"), Qt::LeftButton);
        press(w.get(), "btnImporta");
        auto *separator = control<QComboBox>(w.get(), "cboSeparatore");
        if (csv) {
            separator->setFocus();
            QTest::keyClick(separator, Qt::Key_Down);
            choose(separator, QStringLiteral("Virgola"));
        }
        QCOMPARE(pageShown(w.get()), shown);
        QCOMPARE(control<QStackedWidget>(w.get(), "stkPagine")->currentWidget()->objectName(),
                 QStringLiteral("pagAnteprima"));
        QVERIFY(env.msgs.shown.isEmpty());

        gate.open();
        QTRY_VERIFY_WITH_TIMEOUT(!w->reading(), kWholeReadMs);
        QCOMPARE(textOf(w.get(), "lblRighe"), QStringLiteral("Righe da importare: 100000"));
        QVERIFY(control<QAbstractButton>(w.get(), "btnImporta")->isEnabled());
        QVERIFY(!w->readNotice());
        QCOMPARE(cellText(w.get(), "grdAnteprima", 2, 0), QStringLiteral("Squadra 1"));
        QCOMPARE(gate.reads(), kOneRead);
        QVERIFY(env.msgs.shown.isEmpty());

        choose(fieldChoice(w.get(), 1), QStringLiteral("Note"));
        QVERIFY(!w->reading());
        control<QCheckBox>(w.get(), "chkIntestazione")->click();
        QVERIFY(!w->reading());
        QCOMPARE(textOf(w.get(), "lblRighe"), QStringLiteral("Righe da importare: 100001"));
        QCOMPARE(gate.reads(), kOneRead);
        if (csv) {
            choose(control<QComboBox>(w.get(), "cboCodifica"), QStringLiteral("Windows-1252"));
            QVERIFY(w->reading());
            QTRY_VERIFY_WITH_TIMEOUT(!w->reading(), kWholeReadMs);
            choose(separator, QStringLiteral("Virgola"));
            QTRY_VERIFY_WITH_TIMEOUT(!w->reading(), kWholeReadMs);
            QCOMPARE(gate.reads(), kOneRead + kOneRead + kOneRead);
            QCOMPARE(control<QTableWidget>(w.get(), "grdAnteprima")->columnCount(), 1);
        }
        QCOMPARE(fileBytes(archive), numberedCards(2));
    }

    // "Annulla" on the notice stops the read. A read the user asked for by
    // changing the separator gives back the window as the user left it
    // (choices, field choices, titles' box, rows); the first read leaves its
    // first rows in view, and nothing can be imported. The archive is as it was.
    void stopLeavesTheWindowAsItWas_data()
    {
        QTest::addColumn<bool>("firstRead");
        QTest::newRow("the first read") << true;
        QTest::newRow("a read after a change of separator") << false;
    }
    void stopLeavesTheWindowAsItWas()
    {
        QFETCH(bool, firstRead);
        TestEnv env;
        const QString file = env.folder() + QStringLiteral("iscritti.csv");
        QVERIFY(writeFile(file, sheetfiles::csvOfRows(100000)));
        const QString archive = env.folder() + kTwoCards;
        QVERIFY(writeFile(archive, numberedCards(2)));
        ReadGate gate;
        if (firstRead)
            gate.close();
        auto w = std::make_unique<TfrmImporta>(archive, sheets::SpreadsheetFile::open(file), file, ed());
        const auto opened = qScopeGuard([&] { gate.open(); });
        w->show();
        QApplication::setActiveWindow(w.get());
        QStringList before;
        if (firstRead) {
            QTRY_COMPARE(cellText(w.get(), "grdAnteprima", 2, 0), QStringLiteral("Squadra 1"));
            before = pageShown(w.get());
        } else {
            waitForRead(w.get());
            choose(fieldChoice(w.get(), 1), QStringLiteral("Note"));
            control<QCheckBox>(w.get(), "chkIntestazione")->click();
            before = pageShown(w.get());
            gate.close();
            choose(control<QComboBox>(w.get(), "cboSeparatore"), QStringLiteral("Virgola"));
            // The new read's first rows are in view while the rest is read.
            QTRY_COMPARE(control<QTableWidget>(w.get(), "grdAnteprima")->columnCount(), 1);
        }
        pressNoticeCancel(w.get());
        gate.open();
        QTRY_VERIFY_WITH_TIMEOUT(!w->reading(), kWholeReadMs);
        QVERIFY(env.msgs.shown.isEmpty());
        if (firstRead) {
            before[3] = QStringLiteral("Lettura del foglio interrotta: sono mostrate solo le prime righe e nessuna "
                                       "pu\u00f2 essere importata.");
            QVERIFY(!control<QAbstractButton>(w.get(), "btnImporta")->isEnabled());
        } else {
            QCOMPARE(before[0], QStringLiteral("Punto e virgola"));
            QCOMPARE(before[3], QStringLiteral("Righe da importare: 100001"));
            QCOMPARE(before[5 + 1], QStringLiteral("Note"));
            QVERIFY(control<QAbstractButton>(w.get(), "btnImporta")->isEnabled());
        }
        QCOMPARE(pageShown(w.get()), before);
        QCOMPARE(gate.reads(), firstRead ? kOneRead : kOneRead + kOneRead);
        QCOMPARE(fileBytes(archive), numberedCards(2));
    }

    // A file that is no spreadsheet is refused with its reason, and no
    // window opens.
    void notASpreadsheet()
    {
        TestEnv env;
        const QString file = env.folder() + QStringLiteral("vecchio.xls");
        QVERIFY(writeFile(file, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0')));
        const QString archive = env.folder() + kTwoCards;
        QVERIFY(writeFile(archive, numberedCards(2)));
        ed()->openTournament(archive, QStringLiteral("Coppa"));
        presentWindow(ed());
        FileChooser::FileChooserRecorder chooser;
        chooser.setNextPath(file);
        press(ed(), "cmdImporta");
        QCOMPARE(env.msgs.shown.size(), 1);
        QVERIFY2(env.msgs.shown[0].text.startsWith(QStringLiteral("Attenzione: non \u00e8 possibile importare il file "
                                                                  "\u00ab")
                                                   + file + QStringLiteral("\u00bb.\r\n\r\nMotivo: ")),
                 qPrintable(env.msgs.shown[0].text));
        QCOMPARE(fileBytes(archive), numberedCards(2));
    }
};

QTEST_MAIN(TestImportWindow)
#include "tst_import_window.moc"
