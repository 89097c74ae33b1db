// The sample tournament a newcomer starts with ("Torneo di esempio",
// `brivela --sample-tournament`), tried through every window that lists it
// or its cards: the open-tournament list, the record editor's first and last
// card, the search, the competitors with matches to play, the export grid,
// the ranking chooser and both rankings. Each shows what the cards hold.
#include "TestSupport.h"

#include "core/base/Text.h"
#include "core/tournament/Catalogue.h"
#include "core/tournament/SampleTournament.h"
#include "core/tournament/Tournament.h"
#include "ui/forms/ApriArchivio.h"
#include "ui/forms/ApriClassifica.h"
#include "ui/kit/SummaryList.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
// The trimmed names at the start of a list's lines.
QStringList namesOf(const SummaryList *list, int from = 0)
{
    QStringList r;
    for (const QString &line : everyLine(list->lines()))
        r << text::trimmed(line.mid(from, 30));
    return r;
}
} // namespace

class TestSampleTournament : public QObject {
    Q_OBJECT
    TestEnv *env = nullptr;
    QString archive;
    QList<CardFields> cards;
    QString entry;

private slots:
    void initTestCase()
    {
        env = new TestEnv;
        QVERIFY(sample::writeSampleTournament(Catalogue()));
        entry = sample::tournamentName() + QStringLiteral(".vai");
        archive = env->folder() + entry;
        cards = sample::cards();
    }
    void cleanupTestCase() { delete env; }

    // A few dozen cards, each as the editor would store it: texts within
    // their fields, a score of two decimals, the matches of the rounds
    // played; some teams completed, some with matches to play. Written once:
    // a second time the tournament is left as it is.
    void cardsAreRealistic()
    {
        QVERIFY(cards.size() >= 24 && cards.size() <= 60);
        Tournament t(archive);
        QCOMPARE(t.cardCount(), cards.size());
        int completed = 0;
        for (int i = 0; i < cards.size(); ++i) {
            const CardFields stored = cardToFields(t.readCard(i + 1));
            QCOMPARE(stored.concorrente, cards[i].concorrente);
            QCOMPARE(stored.email, cards[i].email);
            QCOMPARE(gareToScreen(stored.gare), cards[i].gare);
            QVERIFY(!stored.responsabile.isEmpty() && !stored.telefono.isEmpty() && !stored.gare.isEmpty());
            QVERIFY(QRegularExpression(QStringLiteral("^[0-9]+,00$")).match(stored.punteggio).hasMatch());
            QVERIFY(cardProblems(cards[i]).isEmpty());
            completed += stored.mark == Mark::Si;
        }
        QVERIFY(completed > 0 && completed < cards.size());
        const QByteArray before = [&] {
            QFile f(archive);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QVERIFY(!sample::writeSampleTournament(Catalogue()));
        QFile f(archive);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void throughEveryListWindow()
    {
        Forms &f = forms();
        // The open-tournament list and the chooser list it. A tournament
        // just made has no day before it: no copy of it, an empty one least
        // of all, in the list of copies.
        for (const char *window : {"TfrmApriArchivio", "TfrmApriClassifica"}) {
            QWidget *w = env->openWindow(QString::fromLatin1(window));
            QVERIFY(w);
            auto *list = control<QListWidget>(w, "lstFiles");
            QCOMPARE(list->count(), 1);
            QCOMPARE(list->item(0)->text(), entry);
            if (w == f.frmApriArchivio) {
                list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
                QCOMPARE(textOf(w, "lblCopie"), QStringLiteral("Copie del torneo selezionato: 0"));
                QCOMPARE(control<QListWidget>(w, "lstCopie")->count(), 0);
            }
            w->hide();
        }

        // The editor: the first card and the last.
        TfrmTorneo *ed = f.frmTorneo;
        ed->openTournament(archive, sample::tournamentName());
        QVERIFY(env->openWindow(QStringLiteral("TfrmTorneo")));
        press(ed, "cmdPrimo");
        QCOMPARE(textOf(ed, "txtConcorrente"), cards.first().concorrente);
        press(ed, "cmdUltimo");
        QCOMPARE(textOf(ed, "lblPosizione"), QString::number(cards.size()));
        QCOMPARE(textOf(ed, "txtGare"), cards.last().gare);

        // The search for a word of some names, in the archive's order.
        QStringList withBorgo;
        for (const CardFields &c : cards)
            if (c.concorrente.contains(QLatin1String("borgo"), Qt::CaseInsensitive))
                withBorgo << c.concorrente;
        QVERIFY(withBorgo.size() >= 2);
        {
            std::unique_ptr<QDialog> search = makeWindow(QStringLiteral("TfrmTrovaPagina"), archive);
            search->show();
            control<QLineEdit>(search.get(), "txtConcorrente")->setText(QStringLiteral("borgo"));
            press(search.get(), "btnCerca");
            QCOMPARE(namesOf(control<SummaryList>(search.get(), "lstRecords")), withBorgo);
        }

        // The teams with matches still to play, by name.
        QStringList toPlay;
        for (const CardFields &c : cards)
            if (c.mark != Mark::Si)
                toPlay << c.concorrente.left(30);
        {
            std::unique_ptr<QDialog> w = makeWindow(QStringLiteral("TfrmSegnalati"), archive);
            w->show();
            QStringList shown = namesOf(control<SummaryList>(w.get(), "lstRecords"));
            QTRY_COMPARE(shown.size(), toPlay.size());
            shown.sort(Qt::CaseInsensitive);
            toPlay.sort(Qt::CaseInsensitive);
            QCOMPARE(shown, toPlay);
        }

        // The export grid: a row per card.
        {
            std::unique_ptr<QDialog> w = makeWindow(QStringLiteral("TfrmExpTorneo"), archive);
            w->show();
            QTRY_COMPARE(control<QTableView>(w.get(), "grdRecords")->model()->rowCount(), cards.size());
        }

        // Both rankings list every team; the merit ranking starts with a team
        // of the most points.
        const auto best = std::max_element(cards.begin(), cards.end(), [](const CardFields &a, const CardFields &b) {
            return a.punteggio.section(QLatin1Char(','), 0, 0).toInt()
                 < b.punteggio.section(QLatin1Char(','), 0, 0).toInt();
        });
        for (const QString &window : {QStringLiteral("TfrmClassifica"), QStringLiteral("TfrmExpClassifica")}) {
            std::unique_ptr<QDialog> w = makeWindow(window, archive);
            w->show();
            auto *list = control<SummaryList>(w.get(), "lstRecords");
            QTRY_COMPARE(list->count(), cards.size());
            QCOMPARE(textOf(w.get(), "lblTotConcorrenti"), QString::number(cards.size()));
            if (window == QLatin1String("TfrmExpClassifica"))
                QVERIFY2(everyLine(list->lines()).first().endsWith(QStringLiteral("Punti: ") + best->punteggio),
                         qPrintable(everyLine(list->lines()).first()));
        }
        QVERIFY(env->msgs.shown.isEmpty());
    }
};

QTEST_MAIN(TestSampleTournament)
#include "tst_sample_tournament.moc"
