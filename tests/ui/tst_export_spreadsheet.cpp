// The exported Torneo.xls, and the workbook Torneo.xlsx written beside it
// when the window's check box asks for it, opened by a real spreadsheet: LibreOffice Calc,
// headless, reads it as it reads any HTML table and writes its cells out as
// CSV, under an English and an Italian locale. Every cell must arrive as the
// archive holds it: a formula stays text, telephone numbers keep their
// leading zero, "+1", "-5" and "@mario" stay as typed, accents, "Sì" and the
// Windows-1252 characters arrive whole; a score as the editor writes it may
// become a number of the same value; in the workbook a score the editor
// reads is a number shown with two decimals. Skipped where LibreOffice is not
// installed (the test set-up installs it).
#include "CsvCells.h"
#include "TestSupport.h"

#include "CardFixtures.h"
#include "FaultFixtures.h"
#include "core/archive/ArchiveFile.h"
#include "core/archive/Score.h"
#include "core/base/Text.h"
#include "ui/forms/ExpTorneo.h"
#include "ui/forms/Torneo.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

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
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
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

        // A profile of its own, with the locale the spreadsheet reads in.
        QTemporaryDir profile;
        QDir().mkpath(profile.filePath(QStringLiteral("user")));
        QVERIFY(faults::writeFile(
            profile.filePath(QStringLiteral("user/registrymodifications.xcu")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
            "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
            "<item oor:path=\"/org.openoffice.Setup/L10N\"><prop oor:name=\"ooSetupSystemLocale\" oor:op=\"fuse\">"
            "<value>"
                + locale.toLatin1() + "</value></prop></item>\n</oor:items>\n"));
        QTemporaryDir out;
        QProcess lo;
        lo.setProcessChannelMode(QProcess::MergedChannels);
        // Comma-separated, text in double quotes, UTF-8, cells as shown.
        lo.start(soffice,
                 {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                  QStringLiteral("--headless"), QStringLiteral("--norestore"),
                  QStringLiteral("--infilter=")
                      + (workbook ? QStringLiteral("Calc MS Excel 2007 XML") : QStringLiteral("HTML (StarCalc)")),
                  QStringLiteral("--convert-to"),
                  QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,true"),
                  QStringLiteral("--outdir"), out.path(), env.folder() + file});
        QVERIFY(lo.waitForFinished(300000));
        const QByteArray csv = [&] {
            QFile f(out.filePath(QStringLiteral("Torneo.csv")));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QVERIFY2(!csv.isEmpty(), lo.readAll().constData());

        QStringList lines = QString::fromUtf8(csv).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (QString &l : lines)
            if (l.endsWith(QLatin1Char('\r')))
                l.chop(1);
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
};

QTEST_MAIN(TestExportSpreadsheet)
#include "tst_export_spreadsheet.moc"
