// The record editor: browsing, new card, saving, the entry fields, the
// toolbar and the status line, driven through the real window.
#include "CardFixtures.h"
#include "TestSupport.h"

#include "core/archive/Card.h"
#include "ui/forms/AnteprimaPagina.h"
#include "ui/forms/Avvio.h"
#include "ui/forms/Calcolatrice_Scientifica.h"
#include "ui/forms/ExpTorneo.h"
#include "ui/forms/Guida.h"
#include "ui/forms/Segnalati.h"
#include "ui/forms/StampaPagina.h"
#include "ui/forms/Torneo.h"
#include "ui/forms/TrovaPagina.h"

#include <QFile>
#include <algorithm>
#include <cstring>

namespace {
const QString kNoCards = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kInserted = QStringLiteral("La scheda corrente \u00e8 stata inserita in archivio.");
const QString kSaved = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kNoName = QStringLiteral(
    "Attenzione: per salvare la scheda \u00e8 necessario indicare il nome del concorrente o squadra.");
const QString kNoScore = QStringLiteral(
    "Attenzione: per salvare la scheda \u00e8 necessario indicare il punteggio totale.");

// A card of the editor's archive: its person in charge, telephone, e-mail and
// note made from its name.
TestCard card(const QString &name, const QString &score, const QString &mark, const QString &gare = QString())
{
    return TestCard(name, QStringLiteral("Resp ") + name, QStringLiteral("nota"), score, mark, QStringLiteral("0123"),
                    name.toLower() + QStringLiteral("@esempio.it"), gare);
}
} // namespace

class TestTorneo : public QObject {
    Q_OBJECT
    TestEnv *env = nullptr;
    QString path;

    TfrmTorneo *ed() { return forms().frmTorneo; }
    void writeArchive(const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray archiveBytes()
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray();
        return f.readAll();
    }
    // Three cards: the first and the second completed ("Sì" and "No"), the
    // third with an unknown mark; optionally a 100-byte fragment after them.
    QByteArray threeCards(bool fragment = false)
    {
        QByteArray b = cardBytes({card("Alfa", "10,00", kMarkSi, QStringLiteral("Gara 1\r\nGara 2\r\n")),
                                  card("Beta", "20,50", kMarkNo), card("Gamma", "30,00", QString())});
        if (fragment)
            b += QByteArray(100, 'z');
        return b;
    }
    void openEditor()
    {
        ed()->openTournament(QStringLiteral("  ") + path + QStringLiteral(" "), QStringLiteral("Coppa"));
        QVERIFY(env->openWindow(QStringLiteral("TfrmTorneo")));
    }
    void goTo(int record)
    {
        press(ed(), "cmdPrimo");
        for (int i = 1; i < record; ++i)
            press(ed(), "cmdAvanti");
        QCOMPARE(textOf(ed(), "lblPosizione"), QString::number(record));
    }
    TScheda cardAt(int index)
    {
        TScheda c;
        const QByteArray b = archiveBytes().mid(index * kCardSize, kCardSize);
        std::memcpy(&c, b.constData(), sizeof c);
        return c;
    }

private slots:
    void initTestCase()
    {
        env = new TestEnv;
        path = env->folder() + QStringLiteral("Coppa.vai");
    }
    void cleanupTestCase() { delete env; }
    void init()
    {
        writeArchive(threeCards());
        openEditor();
        env->msgs.clear();
        env->opened.clear();
    }

    void blankCardOnShow()
    {
        QCOMPARE(textOf(ed(), "txtPunteggio"), QStringLiteral("0,00"));
        QVERIFY(textOf(ed(), "lblPosizione").isEmpty());
        QVERIFY(control<FocusField>(ed(), "txtConcorrente")->hasFocus());
        goTo(2);
        control<QCheckBox>(ed(), "chkCompletato")->setChecked(true);
        press(ed(), "cmdEsci");
        QVERIFY(forms().frmAvvio->isVisible());
        QVERIFY(!ed()->isVisible());
        presentWindow(ed());
        QVERIFY(textOf(ed(), "lblPosizione").isEmpty());
        QVERIFY(textOf(ed(), "txtConcorrente").isEmpty());
        QVERIFY(textOf(ed(), "txtGare").isEmpty());
        QVERIFY(!control<QCheckBox>(ed(), "chkCompletato")->isChecked());
        QCOMPARE(textOf(ed(), "txtPunteggio"), QStringLiteral("0,00"));
        QCOMPARE(textOf(ed(), "lblNome"), QStringLiteral("Coppa"));
    }

    void browse_data()
    {
        QTest::addColumn<int>("from"); // 0: blank form
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("name");
        QTest::newRow("blank, next") << 0 << "cmdAvanti"
                                     << "1"
                                     << "Alfa";
        QTest::newRow("blank, previous") << 0 << "cmdIndietro"
                                         << "1"
                                         << "Alfa";
        QTest::newRow("blank, last") << 0 << "cmdUltimo"
                                     << "3"
                                     << "Gamma";
        QTest::newRow("blank, first") << 0 << "cmdPrimo"
                                      << "1"
                                      << "Alfa";
        QTest::newRow("2, previous") << 2 << "cmdIndietro"
                                     << "1"
                                     << "Alfa";
        QTest::newRow("2, next") << 2 << "cmdAvanti"
                                 << "3"
                                 << "Gamma";
        QTest::newRow("3, next stays") << 3 << "cmdAvanti"
                                       << "3"
                                       << "edited";
        QTest::newRow("1, previous stays") << 1 << "cmdIndietro"
                                           << "1"
                                           << "edited";
    }
    void browse()
    {
        QFETCH(int, from);
        QFETCH(QString, button);
        QFETCH(QString, position);
        QFETCH(QString, name);
        if (from > 0)
            goTo(from);
        control<FocusField>(ed(), "txtConcorrente")->setText(QStringLiteral("edited"));
        if (name != QLatin1String("edited"))
            env->msgs.setNextChoice(Msg::Choice::No); // the edit given up when the card is left
        ed()->findChild<QAbstractButton *>(button)->click();
        // Asked only when the card is left; a button that stays asks nothing.
        QCOMPARE(env->msgs.texts(), name == QLatin1String("edited")
                                        ? QStringList()
                                        : QStringList{QStringLiteral("Salvare le modifiche alla scheda?")});
        QCOMPARE(textOf(ed(), "lblPosizione"), position);
        QCOMPARE(textOf(ed(), "txtConcorrente"), name);
    }

    void cardToScreen()
    {
        control<QCheckBox>(ed(), "chkCompletato")->setChecked(false);
        press(ed(), "cmdPrimo");
        QCOMPARE(textOf(ed(), "txtGare"), QStringLiteral("Gara 1\nGara 2"));
        QCOMPARE(textOf(ed(), "txtEmail"), QStringLiteral("alfa@esempio.it"));
        QCOMPARE(textOf(ed(), "txtPunteggio"), QStringLiteral("10,00"));
        QVERIFY(control<QCheckBox>(ed(), "chkCompletato")->isChecked()); // "Sì"
        press(ed(), "cmdAvanti");
        QVERIFY(!control<QCheckBox>(ed(), "chkCompletato")->isChecked()); // "No"
        QVERIFY(textOf(ed(), "txtGare").isEmpty());
        // An unknown mark keeps the box as the previous card left it.
        control<QCheckBox>(ed(), "chkCompletato")->setChecked(true);
        press(ed(), "cmdAvanti");
        QCOMPARE(textOf(ed(), "txtConcorrente"), QStringLiteral("Gamma"));
        QVERIFY(control<QCheckBox>(ed(), "chkCompletato")->isChecked());
    }

    void emptyArchive_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("first") << "cmdPrimo";
        QTest::newRow("previous") << "cmdIndietro";
        QTest::newRow("next") << "cmdAvanti";
        QTest::newRow("last") << "cmdUltimo";
    }
    void emptyArchive()
    {
        QFETCH(QString, button);
        writeArchive(QByteArray(100, 'z')); // a fragment is no card
        control<FocusField>(ed(), "txtConcorrente")->setText(QStringLiteral("typed"));
        ed()->findChild<QAbstractButton *>(button)->click();
        QCOMPARE(env->msgs.shown.size(), 1);
        QCOMPARE(env->msgs.shown[0].kind, Msg::Kind::Information);
        QCOMPARE(env->msgs.shown[0].text, kNoCards);
        QCOMPARE(textOf(ed(), "txtConcorrente"), QStringLiteral("typed"));
        QVERIFY(textOf(ed(), "lblPosizione").isEmpty());
        QCOMPARE(archiveBytes().size(), 100);
    }

    void nextOnEmptyArchiveClearsPosition()
    {
        goTo(2);
        writeArchive(QByteArray());
        press(ed(), "cmdAvanti");
        QCOMPARE(env->msgs.texts(), QStringList{kNoCards});
        QVERIFY(textOf(ed(), "lblPosizione").isEmpty());
        QCOMPARE(textOf(ed(), "txtConcorrente"), QStringLiteral("Beta"));
    }

    // Leaving a card with changes asks first, whichever way it is left:
    // Sì saves and goes on, No goes on without saving, Annulla stays. Enter
    // answers Sì, which loses nothing.
    void unsavedChangesAsked_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("after"); // lblPosizione once left; "-" for the editor closed
        const struct {
            const char *button;
            const char *after;
        } ways[] = {{"cmdAvanti", "3"}, {"cmdIndietro", "1"}, {"cmdPrimo", "1"},
                    {"cmdUltimo", "3"}, {"cmdNuovo", ""},     {"cmdEsci", "-"}};
        const struct {
            const char *name;
            Msg::Choice choice;
        } choices[] = {{"S\u00ec", Msg::Choice::Yes}, {"No", Msg::Choice::No}, {"Annulla", Msg::Choice::Cancel}};
        for (const auto &w : ways)
            for (const auto &c : choices)
                QTest::addRow("%s, %s", w.button, c.name) << w.button << int(c.choice) << w.after;
    }
    void unsavedChangesAsked()
    {
        QFETCH(QString, button);
        QFETCH(int, choice);
        QFETCH(QString, after);
        goTo(2);
        const QByteArray before = archiveBytes();
        control<QLineEdit>(ed(), "txtNote")->setText(QStringLiteral("modificata"));
        env->msgs.clear();
        env->msgs.setNextChoice(Msg::Choice(choice));
        press(ed(), button.toLatin1().constData());
        QCOMPARE(env->msgs.texts().value(0), QStringLiteral("Salvare le modifiche alla scheda?"));
        QCOMPARE(env->msgs.shown.first().kind, Msg::Kind::SaveQuestion);
        switch (Msg::Choice(choice)) {
        case Msg::Choice::Cancel:
            QCOMPARE(env->msgs.texts().size(), 1);
            QCOMPARE(archiveBytes(), before);
            QVERIFY(ed()->isVisible());
            QCOMPARE(textOf(ed(), "lblPosizione"), QStringLiteral("2"));
            QCOMPARE(textOf(ed(), "txtNote"), QStringLiteral("modificata"));
            return;
        case Msg::Choice::No: QCOMPARE(archiveBytes(), before); break;
        case Msg::Choice::Yes:
            QCOMPARE(env->msgs.texts().value(1),
                     QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
            QCOMPARE(archiveBytes().size(), before.size());
            QCOMPARE(SlotToText(cardAt(1).Note), QStringLiteral("modificata"));
            QCOMPARE(archiveBytes().left(int(kCardSize)), before.left(int(kCardSize)));
            break;
        }
        if (after == QLatin1String("-")) {
            QVERIFY(!ed()->isVisible());
            return;
        }
        QCOMPARE(textOf(ed(), "lblPosizione"), after);
        // Nothing is asked again of the card now on screen.
        env->msgs.clear();
        press(ed(), "cmdPrimo");
        QVERIFY(env->msgs.shown.isEmpty());
    }

    // What only the editor's own rules changed is no change: nothing asked.
    void normalisedCardIsUnchanged()
    {
        goTo(2);
        auto *score = control<QLineEdit>(ed(), "txtPunteggio");
        score->setFocus();
        score->setText(QStringLiteral("20,5"));
        control<QLineEdit>(ed(), "txtNote")->setFocus(); // the score made "20,50" on leaving
        QCOMPARE(score->text(), QStringLiteral("20,50"));
        press(ed(), "cmdAvanti");
        QVERIFY(env->msgs.shown.isEmpty());
        QCOMPARE(textOf(ed(), "lblPosizione"), QStringLiteral("3"));
        press(ed(), "cmdNuovo"); // a blank card left blank
        press(ed(), "cmdUltimo");
        QVERIFY(env->msgs.shown.isEmpty());
    }

    // Another workstation deleted the tournament while card 2 was on
    // screen: browsing says so, keeps the card and never makes the archive
    // again; a new card's Save asks first, Enter answering No.
    void vanishedTournament()
    {
        goTo(2);
        const QString shown = textOf(ed(), "txtConcorrente");
        QFile::remove(path);
        const QString vanished = QStringLiteral(
            "Attenzione: il torneo \"Coppa\" non si trova pi\u00f9 nella cartella dei tornei: potrebbe essere stato "
            "eliminato o rinominato da un'altra postazione.");
        for (const char *b : {"cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo"}) {
            env->msgs.clear();
            press(ed(), b);
            QCOMPARE(env->msgs.texts(), QStringList{vanished});
            QCOMPARE(textOf(ed(), "txtConcorrente"), shown);
            QCOMPARE(textOf(ed(), "lblPosizione"), QStringLiteral("2"));
            QVERIFY(!QFile::exists(path));
        }
        press(ed(), "cmdNuovo");
        control<QLineEdit>(ed(), "txtConcorrente")->setText(QStringLiteral("Nuova"));
        const QString asked = vanished
                            + QStringLiteral("\r\n\r\nSi vuole creare di nuovo il torneo con la scheda "
                                             "corrente?");
        env->msgs.clear();
        env->msgs.setNextAnswer(false);
        press(ed(), "cmdSalva");
        QCOMPARE(env->msgs.texts(), QStringList{asked});
        QCOMPARE(env->msgs.shown.first().byDefault, Msg::Default::No);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(textOf(ed(), "txtConcorrente"), QStringLiteral("Nuova"));
        QVERIFY(textOf(ed(), "lblPosizione").isEmpty());
        env->msgs.clear();
        env->msgs.setNextAnswer(true);
        press(ed(), "cmdSalva");
        QCOMPARE(env->msgs.texts(), (QStringList{asked, kInserted}));
        QCOMPARE(archiveBytes().size(), kCardSize);
        QCOMPARE(SlotToText(cardAt(0).Concorrente), QStringLiteral("Nuova"));
        QCOMPARE(textOf(ed(), "lblPosizione"), QStringLiteral("1"));
    }

    void archiveErrorMessageText()
    {
        QCOMPARE(Msg::archiveError(),
                 QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione "
                                "del programma."));
    }

    void ioErrors()
    {
        goTo(2);
        control<FocusField>(ed(), "txtNote")->setText(QStringLiteral("unsaved"));
        ed()->openTournament(env->folder(), QStringLiteral("Coppa")); // a folder is no archive
        for (const char *b : {"cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo"}) {
            env->msgs.clear();
            ed()->findChild<QAbstractButton *>(b)->click();
            QCOMPARE(env->msgs.shown.size(), 1);
            QCOMPARE(env->msgs.shown[0].kind, Msg::Kind::Error);
            QCOMPARE(env->msgs.shown[0].text, Msg::archiveError());
        }
        env->msgs.clear();
        press(ed(), "cmdSalva");
        QCOMPARE(env->msgs.shown.size(), 1);
        QCOMPARE(env->msgs.shown[0].kind, Msg::Kind::Plain);
        QCOMPARE(env->msgs.shown[0].text, Msg::archiveError());
        QCOMPARE(textOf(ed(), "lblPosizione"), QStringLiteral("2"));
        QCOMPARE(textOf(ed(), "txtNote"), QStringLiteral("unsaved"));

        // A record number past the end is a read error; nothing changes: card
        // 9 recalled, then cut away by another workstation.
        ed()->openTournament(path, QStringLiteral("Coppa"));
        ed()->showCard(cardToFields(makeTestCard(card("Beta", "20,50", kMarkNo))), 9);
        env->msgs.clear();
        press(ed(), "cmdIndietro");
        QCOMPARE(env->msgs.texts(), QStringList{Msg::archiveError()});
        QCOMPARE(textOf(ed(), "lblPosizione"), QStringLiteral("9"));
        QCOMPARE(textOf(ed(), "txtConcorrente"), QStringLiteral("Beta"));
    }

    void appendThenOverwrite()
    {
        writeArchive(threeCards(true)); // 17695 bytes
        QTest::keyClicks(control<FocusField>(ed(), "txtConcorrente"), QStringLiteral("  Delta"));
        control<QPlainTextEdit>(ed(), "txtGare")->setPlainText(QStringLiteral("Andata\nRitorno"));
        press(ed(), "cmdSalva");
        QCOMPARE(env->msgs.texts(), QStringList{kInserted});
        QCOMPARE(textOf(ed(), "lblPosizione"), QStringLiteral("4"));
        QByteArray bytes = archiveBytes();
        QCOMPARE(bytes.size(), 23460);
        QCOMPARE(bytes.left(17595), threeCards().left(17595));
        TScheda c = cardAt(3);
        QCOMPARE(SlotToText(c.Concorrente), QStringLiteral("  Delta")); // stored with its blanks
        QCOMPARE(SlotToText(c.Gare), QStringLiteral("Andata\r\nRitorno\r\n"));
        QCOMPARE(SlotToText(c.Punteggio), QStringLiteral("0,00"));
        QCOMPARE(QByteArray(c.Completato, 3), QByteArray("No\0", 3));

        env->msgs.clear();
        control<FocusField>(ed(), "txtNote")->setText(QStringLiteral("seconda volta"));
        press(ed(), "cmdSalva");
        QCOMPARE(env->msgs.texts(), QStringList{kSaved});
        QCOMPARE(textOf(ed(), "lblPosizione"), QStringLiteral("4"));
        QCOMPARE(archiveBytes().size(), 23460);
        QCOMPARE(SlotToText(cardAt(3).Note), QStringLiteral("seconda volta"));

        press(ed(), "cmdIndietro");
        QCOMPARE(textOf(ed(), "txtConcorrente"), QStringLiteral("Gamma"));
    }

    void overwriteTouchesOnlyThatCard()
    {
        const QByteArray before = archiveBytes();
        goTo(2);
        control<FocusField>(ed(), "txtPunteggio")->setText(QStringLiteral("99,00"));
        press(ed(), "cmdSalva");
        QCOMPARE(env->msgs.texts(), QStringList{kSaved});
        const QByteArray after = archiveBytes();
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.left(kCardSize), before.left(kCardSize));
        QCOMPARE(after.mid(2 * kCardSize), before.mid(2 * kCardSize));
        QCOMPARE(SlotToText(cardAt(1).Punteggio), QStringLiteral("99,00"));
        QCOMPARE(SlotToText(cardAt(1).Concorrente), QStringLiteral("Beta"));
    }

    void requiredFieldsInOrder()
    {
        const QByteArray before = archiveBytes();
        control<FocusField>(ed(), "txtConcorrente")->setText(QStringLiteral("   "));
        control<FocusField>(ed(), "txtPunteggio")->setText(QString()); // not focused, so not normalised
        press(ed(), "cmdSalva");
        QCOMPARE(env->msgs.texts(), QStringList{kNoName});
        QVERIFY(control<FocusField>(ed(), "txtConcorrente")->hasFocus());

        env->msgs.clear();
        control<FocusField>(ed(), "txtConcorrente")->setText(QStringLiteral("Omega"));
        control<FocusField>(ed(), "txtNote")->setFocus();
        press(ed(), "cmdSalva");
        QCOMPARE(env->msgs.texts(), QStringList{kNoScore});
        QVERIFY(control<FocusField>(ed(), "txtPunteggio")->hasFocus());
        QCOMPARE(archiveBytes(), before);
        QVERIFY(textOf(ed(), "lblPosizione").isEmpty());
    }

    void completedMark_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("ticked") << true << QByteArray("S\xec\0", 3);
        QTest::newRow("cleared") << false << QByteArray("No\0", 3);
    }
    void completedMark()
    {
        QFETCH(bool, ticked);
        QFETCH(QByteArray, stored);
        goTo(ticked ? 2 : 1);
        control<QCheckBox>(ed(), "chkCompletato")->setChecked(ticked);
        press(ed(), "cmdSalva");
        QCOMPARE(QByteArray(cardAt(ticked ? 1 : 0).Completato, 3), stored);
    }

    void scoreNormalisedBeforeSaving()
    {
        goTo(3);
        control<FocusField>(ed(), "txtPunteggio")->setFocus();
        control<FocusField>(ed(), "txtPunteggio")->setText(QStringLiteral("7,5"));
        press(ed(), "cmdSalva");
        QCOMPARE(textOf(ed(), "txtPunteggio"), QStringLiteral("7,50"));
        QCOMPARE(SlotToText(cardAt(2).Punteggio), QStringLiteral("7,50"));
    }

    void importedScoreOverwritesLoadedCard()
    {
        // What the calculator does on import: set the score and focus it.
        goTo(3);
        control<FocusField>(ed(), "txtPunteggio")->setText(QStringLiteral("-2"));
        control<FocusField>(ed(), "txtPunteggio")->setFocus();
        press(ed(), "cmdSalva");
        QCOMPARE(env->msgs.texts(), QStringList{kSaved});
        QCOMPARE(archiveBytes().size(), 3 * kCardSize);
        QCOMPARE(SlotToText(cardAt(2).Punteggio), QStringLiteral("-2,00"));
        QCOMPARE(SlotToText(cardAt(2).Concorrente), QStringLiteral("Gamma"));
    }

    void longScoreCutToItsSlot()
    {
        control<FocusField>(ed(), "txtConcorrente")->setText(QStringLiteral("Nove"));
        control<FocusField>(ed(), "txtPunteggio")->setFocus();
        control<FocusField>(ed(), "txtPunteggio")->clear();
        QTest::keyClicks(control<FocusField>(ed(), "txtPunteggio"), QString(17, QLatin1Char('9')));
        QCOMPARE(textOf(ed(), "txtPunteggio"), QString(15, QLatin1Char('9'))); // typing stops at 15
        press(ed(), "cmdSalva");
        QCOMPARE(textOf(ed(), "txtPunteggio"), QString(15, QLatin1Char('9')) + QStringLiteral(",00"));
        QCOMPARE(SlotToText(cardAt(3).Punteggio), QString(15, QLatin1Char('9')));
    }

    void typedLengths_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("max");
        QTest::newRow("name") << "txtConcorrente" << 120;
        QTest::newRow("person") << "txtResponsabile" << 120;
        QTest::newRow("phone") << "txtTelefono" << 50;
        QTest::newRow("e-mail") << "txtEmail" << 50;
        QTest::newRow("notes") << "txtNote" << 500;
    }
    void typedLengths()
    {
        QFETCH(QString, field);
        QFETCH(int, max);
        auto *w = ed()->findChild<QLineEdit *>(field);
        w->setFocus();
        w->setText(QString(max - 2, QLatin1Char('a')));
        w->end(false);
        QTest::keyClicks(w, QStringLiteral("bcde"));
        QCOMPARE(w->text(), QString(max - 2, QLatin1Char('a')) + QStringLiteral("bc"));
        // Text put in by the program is not cut.
        w->setText(QString(max + 10, QLatin1Char('x')));
        QCOMPARE(w->text().size(), max + 10);
        QTest::keyClick(w, Qt::Key_Backspace);
        QCOMPARE(w->text().size(), max + 9);
        // A full field still lets Delete take a character away.
        w->setText(QString(max, QLatin1Char('d')));
        w->home(false);
        QTest::keyClick(w, Qt::Key_Delete);
        QCOMPARE(w->text().size(), max - 1);
    }

    void matchesLength()
    {
        control<QPlainTextEdit>(ed(), "txtGare")->setFocus();
        // Counted as the card stores the text: each line break two bytes,
        // and one after the last line.
        auto *gare = control<QPlainTextEdit>(ed(), "txtGare");
        gare->setPlainText(QString(4990, QLatin1Char('g')));
        gare->moveCursor(QTextCursor::End);
        QTest::keyClicks(gare, QStringLiteral("abc"));
        QTest::keyClick(gare, Qt::Key_Return);
        QTest::keyClicks(gare, QStringLiteral("defg"));
        QCOMPARE(textOf(ed(), "txtGare"), QString(4990, QLatin1Char('g')) + QStringLiteral("abc\ndef"));
    }

    void enterRounds_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("name") << "txtConcorrente"
                              << "txtResponsabile";
        QTest::newRow("person") << "txtResponsabile"
                                << "txtTelefono";
        QTest::newRow("phone") << "txtTelefono"
                               << "txtEmail";
        QTest::newRow("e-mail") << "txtEmail"
                                << "txtGare";
        QTest::newRow("score") << "txtPunteggio"
                               << "txtNote";
        QTest::newRow("notes") << "txtNote"
                               << "txtConcorrente";
    }
    void enterRounds()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        auto *w = ed()->findChild<QWidget *>(from);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        QVERIFY(env->msgs.shown.isEmpty());
        QVERIFY(textOf(ed(), "lblPosizione").isEmpty()); // nothing saved
    }

    void enterInMatchesStartsALine()
    {
        control<QPlainTextEdit>(ed(), "txtGare")->setFocus();
        QTest::keyClicks(control<QPlainTextEdit>(ed(), "txtGare"), QStringLiteral("uno"));
        QTest::keyClick(control<QPlainTextEdit>(ed(), "txtGare"), Qt::Key_Return);
        QTest::keyClicks(control<QPlainTextEdit>(ed(), "txtGare"), QStringLiteral("due"));
        QCOMPARE(textOf(ed(), "txtGare"), QStringLiteral("uno\ndue"));
        QVERIFY(control<QPlainTextEdit>(ed(), "txtGare")->hasFocus());
        QCOMPARE(ed()->screenFields().gare, QStringLiteral("uno\r\ndue\r\n"));
    }

    void scoreKeyFilter()
    {
        auto *s = control<FocusField>(ed(), "txtPunteggio");
        s->setFocus();
        s->clear();
        QTest::keyClicks(s, QStringLiteral("1a2.-3 ,4"));
        QTest::keyClick(s, Qt::Key_Home);
        QTest::keyClick(s, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(s->text(), QStringLiteral("123,4"));
        QTest::keyClick(s, Qt::Key_Left);
        QTest::keyClick(s, Qt::Key_Backspace);
        QCOMPARE(s->text(), QStringLiteral("1234"));
        QTest::keyClick(s, Qt::Key_Tab);
        QCOMPARE(s->text(), QStringLiteral("1234,00"));
        QVERIFY(control<FocusField>(ed(), "txtNote")->hasFocus());
    }

    void focusColours()
    {
        const QList<FocusField *> fields = {control<FocusField>(ed(), "txtConcorrente"),
                                            control<FocusField>(ed(), "txtResponsabile"),
                                            control<FocusField>(ed(), "txtTelefono"),
                                            control<FocusField>(ed(), "txtEmail"),
                                            control<FocusField>(ed(), "txtPunteggio"),
                                            control<FocusField>(ed(), "txtNote")};
        // The field as painted: its border, and its background just inside it.
        auto painted = [](FocusField *f, int x) { return f->grab().toImage().pixelColor(x, f->height() / 2); };
        auto yellow = [&](FocusField *f) { return painted(f, 2) == QColor(Qt::yellow); };
        auto skyBlueBorder = [&](FocusField *f) { return painted(f, 0) == QColor(0x87, 0xce, 0xeb); };
        for (FocusField *target : fields) {
            target->setFocus();
            for (FocusField *f : fields) {
                QCOMPARE(yellow(f), f == target);
                QVERIFY(skyBlueBorder(f));
            }
        }
        control<QPlainTextEdit>(ed(), "txtGare")->setFocus();
        for (FocusField *f : fields) {
            QVERIFY(!yellow(f));
            QCOMPARE(painted(f, 2), QColor(0xf0, 0xf8, 0xff)); // alice blue
        }
    }

    void emailTrimmedAsTyped()
    {
        auto *e = control<FocusField>(ed(), "txtEmail");
        e->setFocus();
        QTest::keyClicks(e, QStringLiteral(" mario@esempio.it "));
        QCOMPARE(e->text(), QStringLiteral("mario@esempio.it"));
        e->setCursorPosition(5);
        QTest::keyClick(e, Qt::Key_Space);
        QTest::keyClicks(e, QStringLiteral("rossi"));
        QCOMPARE(e->text(), QStringLiteral("mario rossi@esempio.it"));
        press(ed(), "btnEmail");
        QCOMPARE(env->opened, QStringList{QStringLiteral("\"mailto:mario rossi@esempio.it\"")});
        e->clear();
        press(ed(), "btnEmail");
        QCOMPARE(env->opened.last(), QStringLiteral("\"mailto:\""));
    }

    void toolWindows_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::newRow("search") << "cmdTrova"
                                << " Trova concorrenti in torneo";
        QTest::newRow("matches to play") << "cmdNonPagati"
                                         << " Concorrenti con gare da disputare";
        QTest::newRow("preview") << "cmdAnteprima"
                                 << " Anteprima di stampa";
        QTest::newRow("print") << "cmdStampa"
                               << " Stampa scheda";
        QTest::newRow("export") << "cmdExcel"
                                << " Esporta archivio torneo in Microsoft Excel";
        QTest::newRow("calculator") << "btnCalcolatrice"
                                    << " Calcolatrice";
        QTest::newRow("help") << "cmdGuida"
                              << " Guida all'utilizzo del software";
    }
    void toolWindows()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        goTo(2);
        QString seenCaption, memory, topic;
        QObject *owner = nullptr;
        bool modal = false;
        QPointer<QWidget> dialog;
        const NextModal nextModal([&](QWidget *dlg) {
            dialog = dlg;
            seenCaption = dlg->windowTitle();
            owner = dlg->parent();
            modal = dlg->isModal();
            if (auto *t = qobject_cast<TfrmTrovaPagina *>(dlg))
                memory = textOf(t, "lblMemory");
            if (auto *t = dlg->findChild<QLabel *>("lblTitolo"))
                topic = t->text();
            static_cast<QDialog *>(dlg)->reject();
        });
        ed()->findChild<QAbstractButton *>(button)->click();
        QCOMPARE(seenCaption, caption);
        QCOMPARE(owner, ed());
        QVERIFY(modal);
        QVERIFY(dialog.isNull()); // destroyed when it closed
        if (button == QLatin1String("cmdTrova"))
            QCOMPARE(memory, QStringLiteral("torneo"));
        if (button == QLatin1String("cmdGuida"))
            QCOMPARE(topic, QStringLiteral("Gestione tornei"));
        // Closing without a choice leaves the card as it was.
        QCOMPARE(textOf(ed(), "lblPosizione"), QStringLiteral("2"));
        QCOMPARE(textOf(ed(), "txtConcorrente"), QStringLiteral("Beta"));
    }

    void statusLine()
    {
        QLabel *info = control<QLabel>(ed(), "panInfo");
        auto over = [&](QWidget *w, QPoint at = QPoint(-1, -1)) {
            QTest::mouseMove(w, at == QPoint(-1, -1) ? w->rect().center() : at);
            QCoreApplication::processEvents();
        };
        over(control<FocusField>(ed(), "txtConcorrente"));
        over(control<PictureButton>(ed(), "cmdSalva"));
        QCOMPARE(info->text(), QStringLiteral("Salva la scheda corrente in archivio."));
        over(control<QWidget>(ed(), "panContainer"), QPoint(5, 690)); // the background under the status line
        QCOMPARE(info->text(), QString());
        over(control<FocusField>(ed(), "txtNote"));
        QCOMPARE(info->text(), QString());
        over(control<QCheckBox>(ed(), "chkCompletato"), QPoint(8, 8)); // the test screen is narrower than the panel
        QCOMPARE(info->text(),
                 QStringLiteral("Spunta questa casella per annotare che il concorrente ha disputato tutte le gare."));
        over(control<FocusField>(ed(), "txtPunteggio"));
        QCOMPARE(info->text(),
                 QStringLiteral("Spunta questa casella per annotare che il concorrente ha disputato tutte le gare."));
        over(control<PictureButton>(ed(), "btnCalcolatrice"));
        QCOMPARE(info->text(), QStringLiteral("Apri calcolatrice."));
        over(control<ElidedLabel>(ed(), "lblNome"));
        QCOMPARE(info->text(), QString());
        over(control<PictureButton>(ed(), "cmdTrova"));
        QCOMPARE(info->text(), QStringLiteral("Trova una scheda in archivio."));
        // From a button back onto its white group.
        QWidget *group = ed()->findChild<QWidget *>("shpGruppo1");
        over(group, QPoint(group->width() - 3, group->height() - 3));
        QCOMPARE(info->text(), QString());
    }

    // Until the pointer gives it a hint, the status line says which card is
    // on screen: it never greets a new card over a saved one.
    void statusLineDescribesTheCard()
    {
        const QString greeting = QStringLiteral("Pronto per archiviare una nuova scheda...");
        QCOMPARE(textOf(ed(), "panInfo"), greeting);
        goTo(2);
        QCOMPARE(textOf(ed(), "panInfo"), QStringLiteral("Scheda n. 2 in archivio: Beta."));
        press(ed(), "cmdNuovo");
        QCOMPARE(textOf(ed(), "panInfo"), greeting);
        control<FocusField>(ed(), "txtConcorrente")->setText(QStringLiteral("  Delta "));
        press(ed(), "cmdSalva");
        QCOMPARE(textOf(ed(), "panInfo"), QStringLiteral("Scheda n. 4 in archivio: Delta."));
        control<FocusField>(ed(), "txtConcorrente")->setText(QStringLiteral("Delta B"));
        press(ed(), "cmdSalva");
        QCOMPARE(textOf(ed(), "panInfo"), QStringLiteral("Scheda n. 4 in archivio: Delta B."));
    }

    void greetingOutlivesTheWindowAppearing()
    {
        ed()->hide();
        control<QLabel>(ed(), "panInfo")->setText(QStringLiteral("Pronto per archiviare una nuova scheda..."));
        ed()->show();
        // What the system sends a window that appears under a still pointer:
        // a move to where the pointer already is, and Enter events.
        QMouseEvent still(QEvent::MouseMove, QPointF(2, 2), QCursor::pos(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(control<QWidget>(ed(), "panContainer"), &still);
        for (QWidget *under :
             {static_cast<QWidget *>(ed()), static_cast<QWidget *>(control<QWidget>(ed(), "panContainer")),
              static_cast<QWidget *>(control<ElidedLabel>(ed(), "lblNome")),
              static_cast<QWidget *>(control<QLabel>(ed(), "panInfo"))}) {
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), under->mapToGlobal(QPointF(2, 2)));
            QApplication::sendEvent(under, &enter);
        }
        QCOMPARE(textOf(ed(), "panInfo"), QStringLiteral("Pronto per archiviare una nuova scheda..."));
        // Leaving the window from a button empties the line.
        QTest::mouseMove(control<PictureButton>(ed(), "cmdSalva"));
        QCOMPARE(textOf(ed(), "panInfo"), QStringLiteral("Salva la scheda corrente in archivio."));
        QCursor::setPos(ed()->mapToGlobal(QPoint(-50, -50)));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(control<PictureButton>(ed(), "cmdSalva"), &leave);
        QCOMPARE(textOf(ed(), "panInfo"), QString());
    }

    void newCard()
    {
        goTo(1);
        press(ed(), "cmdNuovo");
        QVERIFY(textOf(ed(), "lblPosizione").isEmpty());
        QVERIFY(textOf(ed(), "txtConcorrente").isEmpty());
        QVERIFY(textOf(ed(), "txtGare").isEmpty());
        QCOMPARE(textOf(ed(), "txtPunteggio"), QStringLiteral("0,00"));
        QVERIFY(!control<QCheckBox>(ed(), "chkCompletato")->isChecked());
        QVERIFY(control<FocusField>(ed(), "txtConcorrente")->hasFocus());
        QVERIFY(env->msgs.shown.isEmpty());
    }
};

QTEST_MAIN(TestTorneo)
#include "tst_torneo.moc"
