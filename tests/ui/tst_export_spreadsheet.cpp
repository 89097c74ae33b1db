// The exported Torneo.xls, and the workbook Torneo.xlsx written beside it
// when the window's check box asks for it, opened by a real spreadsheet: LibreOffice Calc,
// headless, reads it as it reads any HTML table and writes its cells out as
// CSV, under an English and an Italian locale. Every cell must arrive as the
// archive holds it: a formula stays text, telephone numbers keep their
// leading zero, "+1", "-5" and "@mario" stay as typed, accents, "Sì" and the
// Windows-1252 characters arrive whole; a score as the editor writes it may
// become a number of the same value; in the workbook a score the editor
// reads is a number shown with two decimals. Skipped where LibreOffice is not
// installed (the test set-up installs it). The workbook's columns are as
// wide as their texts as LibreOffice and Gnumeric show them.
#include "CsvCells.h"
#include "TestSupport.h"

#include "CardFixtures.h"
#include "FaultFixtures.h"
#include "SheetFixtures.h"
#include "core/archive/ArchiveFile.h"
#include "core/archive/Score.h"
#include "core/base/Text.h"
#include "core/exporting/XlsxExport.h"
#include "ui/forms/ExpTorneo.h"
#include "ui/forms/Torneo.h"

#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>

namespace {
// The cards: what spreadsheets like to turn into something else; the second
// one is completed.
QList<TestCard> tricky()
{
    auto card = [](QString n, QString r, QString t, QString e, QString p, QString note) {
        return TestCard(n, r, note, p, QStringLiteral("No"), t, e);
    };
    QList<TestCard> cards = {
        card("=1+1", "=HYPERLINK(\"http://x\";\"y\")", "0543123456", "@mario", "12,50", "=SUM(A1:A3)"),
        card("+1", "-5", "06", "+39 06 1234567", "-2,00", "1/2"),
        card("Citt\u00e0 \u00e8 per\u00f2", "& < > \" '", QString(50, QLatin1Char('1')), "a@b.it", "0,00", "50%"),
        card("\u20ac \u201a \u0192 \u201e \u2026 \u2020 \u2021 \u02c6 \u2030 \u0160 \u2039 \u0152 \u017d",
             "\u2018 \u2019 \u201c \u201d \u2022 \u2013 \u2014 \u02dc \u2122 \u0161 \u203a \u0153 \u017e \u0178", "1e5",
             "TRUE", "12,5", "  spazi attorno  "),
        card("Squadra", "", "", "", "1000000,00", "S\u00ec"),
    };
    cards[1].mark = kMarkSi;
    return cards;
}

bool isEditorScore(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^-?[0-9]+,[0-9]{2}$"));
    return re.match(s).hasMatch();
}
} // namespace

class TestExportSpreadsheet : public QObject {
    Q_OBJECT
private slots:

    void cellsArriveAsTheArchiveHoldsThem_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("workbook"); // Torneo.xlsx, else Torneo.xls
        QTest::newRow("en-US") << "en-US" << false;
        QTest::newRow("it-IT") << "it-IT" << false;
        QTest::newRow("en-US, workbook") << "en-US" << true;
        QTest::newRow("it-IT, workbook") << "it-IT" << true;
    }
    void cellsArriveAsTheArchiveHoldsThem()
    {
        QFETCH(QString, locale);
        QFETCH(bool, workbook);
        const sheetfiles::LibreOffice lo(locale);
        if (!lo.installed())
            QSKIP("LibreOffice (soffice) is not installed; scripts/test.sh installs libreoffice-calc-nogui");

        TestEnv env;
        const QList<TestCard> cards = tricky();
        writeTestArchive(env.folder() + QStringLiteral("Coppa.vai"), cards);
        TfrmExpTorneo w(env.folder() + QStringLiteral("Coppa.vai"), forms().frmTorneo);
        w.show();
        w.findChild<QCheckBox *>(QStringLiteral("chkXlsx"))->setChecked(workbook);
        env.msgs.setNextAnswer(true);
        env.msgs.setNextAnswer(false);
        press(&w, "cmdEsporta");
        QCOMPARE(env.msgs.shown.size(), 2);
        QCOMPARE(env.msgs.shown[1].kind, Msg::Kind::Confirmation);
        const QString file = workbook ? QStringLiteral("Torneo.xlsx") : QStringLiteral("Torneo.xls");

        // Read back as the spreadsheet shows it, in a profile of its own with
        // the locale it reads in.
        QTemporaryDir out;
        QByteArray log;
        const QStringList lines = lo.csvLines(env.folder() + file, out.path(),
                                              workbook ? QStringLiteral("Calc MS Excel 2007 XML")
                                                       : QStringLiteral("HTML (StarCalc)"),
                                              &log);
        QVERIFY2(!lines.isEmpty(), log.constData());
        QCOMPARE(lines.size(), 1 + cards.size());
        QCOMPARE(parseCsvLine(lines[0]).size(), 7);
        QCOMPARE(parseCsvLine(lines[0])[0].text, QStringLiteral("Concorrente o squadra"));
        for (qsizetype r = 0; r < cards.size(); ++r) {
            const QList<CsvCell> got = parseCsvLine(lines[r + 1]);
            QCOMPARE(got.size(), 7);
            const TestCard &f = cards[r];
            const QString want[7] = {f.name,
                                     f.resp,
                                     f.phone,
                                     f.email,
                                     f.score,
                                     f.note,
                                     r == 1 ? QStringLiteral("S\u00ec") : QStringLiteral("No")};
            for (int c = 0; c < 7; ++c) {
                const QString expected = text::trimmed(want[c]);
                const QString where = QStringLiteral("row %1, column %2: ").arg(r + 1).arg(c + 1);
                const std::optional<double> score = workbook && c == 4 ? scoreValue(expected) : std::nullopt;
                if (score) {
                    // A number, shown with two decimals in the locale's writing
                    // (quoted only when that holds the comma between cells).
                    const QChar point = locale == QLatin1String("it-IT") ? QLatin1Char(',') : QLatin1Char('.');
                    const QString shown = QString::number(*score, 'f', 2).replace(QLatin1Char('.'), point);
                    QCOMPARE(got[c].text, shown);
                    QVERIFY2(!got[c].quoted || shown.contains(QLatin1Char(',')),
                             qPrintable(where + got[c].text + " is text, not a number"));
                    continue;
                }
                if (!workbook && c == 4 && isEditorScore(expected) && got[c].text != expected) {
                    // A number: the same value, in the locale's own writing
                    // (quoted when it holds the comma that separates cells).
                    QString shown = got[c].text;
                    shown.remove(QLatin1Char(locale == QLatin1String("it-IT") ? '.' : ','));
                    shown.replace(QLatin1Char(','), QLatin1Char('.'));
                    QString value = expected;
                    value.replace(QLatin1Char(','), QLatin1Char('.'));
                    QVERIFY2(qFuzzyCompare(shown.toDouble(), value.toDouble()),
                             qPrintable(where + got[c].text + QStringLiteral(" is not ") + expected));
                    continue;
                }
                QVERIFY2(got[c].text == expected,
                         qPrintable(where + QStringLiteral("\"%1\" arrived as \"%2\"").arg(expected, got[c].text)));
                QVERIFY2(expected.isEmpty() || got[c].quoted, qPrintable(where + expected + " is no longer text"));
            }
        }
    }

    // Each column of Torneo.xlsx at least as wide as its widest text (the
    // bold title included) in the font the spreadsheet draws it with, as
    // LibreOffice and Gnumeric read the widths back.
    void workbookColumnsFitTheirTexts_data()
    {
        QTest::addColumn<QString>("spreadsheet");
        QTest::newRow("LibreOffice") << "LibreOffice";
        QTest::newRow("Gnumeric") << "Gnumeric";
    }
    void workbookColumnsFitTheirTexts()
    {
        QFETCH(QString, spreadsheet);
        const bool gnumeric = spreadsheet == QLatin1String("Gnumeric");
        const QString tool = QStandardPaths::findExecutable(gnumeric ? QStringLiteral("ssconvert")
                                                                     : QStringLiteral("soffice"));
        if (tool.isEmpty())
            QSKIP("the spreadsheet is not installed; scripts/test.sh installs gnumeric and libreoffice-calc-nogui");
        QTemporaryDir dir;
        auto card = [](QString n, QString r, QString t, QString e, QString p, QString note) {
            return TestCard(n, r, note, p, QStringLiteral("No"), t, e);
        };
        QList<TestCard> cards = {
            card("Polisportiva Mandrioli Castel San Pietro", "Maria Grazia Montanari", "0543 123456",
                 "segreteria@polisportiva-mandrioli.it", "1234,50", "Capitano MWMW"),
            card("WWW Volley", "MMMM MMMM", "+39 333 1234567", "a@b.it", "12,00", ""),
            card("Ilaria", "Lia", "06", "", "0,00", "Sì"),
        };
        cards[2].mark = kMarkSi;
        const QString archive = dir.filePath(QStringLiteral("Coppa.vai"));
        writeTestArchive(archive, cards);
        exporting::ExportTable table;
        exporting::fillFromArchive(table, archive);
        const QString workbook = dir.filePath(QStringLiteral("Torneo.xlsx"));
        exporting::writeWorkbook(workbook, table);

        QList<double> widths; // in points, column by column
        if (gnumeric) {
            QProcess ss;
            ss.setProcessChannelMode(QProcess::MergedChannels);
            const QString out = dir.filePath(QStringLiteral("Torneo.gnumeric"));
            ss.start(tool, {workbook, out});
            QVERIFY(ss.waitForFinished(120000));
            QProcess unzip;
            unzip.start(QStringLiteral("gzip"), {QStringLiteral("-dcf"), out});
            QVERIFY(unzip.waitForFinished(30000));
            QXmlStreamReader xml(unzip.readAllStandardOutput());
            while (xml.readNextStartElement() || !xml.atEnd()) {
                if (xml.isStartElement() && xml.name() == QLatin1String("ColInfo")) {
                    const int first = xml.attributes().value(QStringLiteral("No")).toInt();
                    const int count = 1 + xml.attributes().value(QStringLiteral("Count")).toInt() - 1;
                    for (int c = first; c < first + qMax(1, count); ++c) {
                        while (widths.size() <= c)
                            widths << 0;
                        widths[c] = xml.attributes().value(QStringLiteral("Unit")).toDouble();
                    }
                }
                if (!xml.isStartElement())
                    xml.readNext();
            }
            QVERIFY2(widths.size() >= 7, ss.readAll().constData());
        } else {
            const sheetfiles::LibreOffice lo;
            QByteArray log;
            const QString fods = lo.convert(workbook, QStringLiteral("fods"), dir.path(), QString(), &log);
            QFile f(fods);
            QVERIFY2(f.open(QIODevice::ReadOnly), log.constData());
            QXmlStreamReader xml(&f);
            QHash<QString, double> styles;
            while (!xml.atEnd()) {
                xml.readNext();
                if (!xml.isStartElement())
                    continue;
                if (xml.name() == QLatin1String("style")
                    && xml.attributes().value(QStringLiteral("style:family")) == QLatin1String("table-column")) {
                    const QString name = xml.attributes().value(QStringLiteral("style:name")).toString();
                    xml.readNextStartElement();
                    QString w = xml.attributes().value(QStringLiteral("style:column-width")).toString();
                    double factor = 1;
                    if (w.endsWith(QLatin1String("in")))
                        factor = 72;
                    else if (w.endsWith(QLatin1String("cm")))
                        factor = 72 / 2.54;
                    else if (w.endsWith(QLatin1String("mm")))
                        factor = 72 / 25.4;
                    w.chop(2); // the unit
                    styles.insert(name, w.toDouble() * factor);
                } else if (xml.name() == QLatin1String("table-column")) {
                    const int repeated
                        = qMax(1, xml.attributes().value(QStringLiteral("table:number-columns-repeated")).toInt());
                    for (int i = 0; i < repeated && widths.size() < 7; ++i)
                        widths << styles.value(xml.attributes().value(QStringLiteral("table:style-name")).toString());
                }
            }
            QVERIFY(widths.size() >= 7);
        }
        // The workbook's font (Calibri 11) as the system gives it to the
        // spreadsheet; a point is 1/72 inch.
        QFont font(QStringLiteral("Calibri"));
        font.setPointSizeF(11);
        QFont bold = font;
        bold.setBold(true);
        const double perPoint = 72.0 / QFontMetricsF(font).fontDpi();
        const char *const titles[7] = {"Concorrente o squadra", "Responsabile", "Telefono",         "E-mail",
                                       "Punteggio totale",      "Note",         "Torneo completato"};
        QStringList narrow;
        for (int c = 0; c < 7; ++c) {
            double needed = QFontMetricsF(bold).horizontalAdvance(QString::fromLatin1(titles[c])) * perPoint;
            QString widest = QString::fromLatin1(titles[c]);
            for (int r = 0; r < table.rowCount(); ++r) {
                const QString t = text::trimmed(table.text(r, exporting::Columns::fields[size_t(c)]));
                const double w = QFontMetricsF(font).horizontalAdvance(t) * perPoint;
                if (w > needed) {
                    needed = w;
                    widest = t;
                }
            }
            needed += 4; // the cell's margins
            if (widths[c] < needed)
                narrow << QStringLiteral("column %1 is %2 pt wide for \"%3\" (%4 pt)")
                              .arg(c + 1)
                              .arg(widths[c], 0, 'f', 1)
                              .arg(widest)
                              .arg(needed, 0, 'f', 1);
        }
        QVERIFY2(narrow.isEmpty(), qPrintable(narrow.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestExportSpreadsheet)
#include "tst_export_spreadsheet.moc"
