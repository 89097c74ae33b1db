// What reaches the record editor's fields other than by typing - pastes
// and drops - keeps to the typed lengths, and a card holding characters the
// archive cannot store is not saved without a word: driven through the real
// window.
#include "TestSupport.h"

#include "FaultFixtures.h"
#include "core/archive/Card.h"
#include "ui/forms/Torneo.h"

#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>

namespace {
const QString kInserted = QStringLiteral("La scheda corrente \u00e8 stata inserita in archivio.");

QString question(const QString &lines)
{
    return QStringLiteral(
               "Attenzione: l'archivio non pu\u00f2 memorizzare alcuni caratteri della scheda corrente:\r\n\r\n")
         + lines
         + QStringLiteral("\r\n\r\nSi vuole salvare comunque la scheda? Al posto di ciascuno di questi caratteri "
                          "verr\u00e0 memorizzato un punto interrogativo.");
}
} // namespace

class TestTorneoInput : public QObject {
    Q_OBJECT
    TestEnv *env = nullptr;
    QString path;
    TfrmTorneo *ed() { return forms().frmTorneo; }
    QByteArray archiveBytes() { return faults::snapshot(env->folder()).value(QStringLiteral("Coppa.vai")); }

private slots:
    void initTestCase()
    {
        env = new TestEnv;
        path = env->folder() + QStringLiteral("Coppa.vai");
    }
    void cleanupTestCase() { delete env; }
    void init()
    {
        QVERIFY(faults::writeFile(path, numberedCards(3)));
        ed()->openTournament(path, QStringLiteral("Coppa"));
        QVERIFY(env->openWindow(QStringLiteral("TfrmTorneo")));
        env->msgs.clear();
    }

    // A paste of 10,000 characters into an empty field keeps the field's
    // typed length, however it is pasted; so does a drop.
    void pasteKeepsTheTypedLength_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("how");
        QTest::newRow("name, Ctrl+V") << "txtConcorrente" << 120 << "keys";
        QTest::newRow("name, menu") << "txtConcorrente" << 120 << "menu";
        QTest::newRow("name, drop") << "txtConcorrente" << 120 << "drop";
        QTest::newRow("person, menu") << "txtResponsabile" << 120 << "menu";
        QTest::newRow("phone, Shift+Insert") << "txtTelefono" << 50 << "insert";
        QTest::newRow("e-mail, menu") << "txtEmail" << 50 << "menu";
        QTest::newRow("score, menu") << "txtPunteggio" << 15 << "menu";
        QTest::newRow("notes, Ctrl+V") << "txtNote" << 500 << "keys";
        // One line of matches and the line break the card stores after it.
        QTest::newRow("matches, Ctrl+V") << "txtGare" << 4998 << "keys";
        QTest::newRow("matches, menu") << "txtGare" << 4998 << "menu";
        QTest::newRow("matches, drop") << "txtGare" << 4998 << "drop";
    }
    void pasteKeepsTheTypedLength()
    {
        QFETCH(QString, field);
        QFETCH(int, max);
        QFETCH(QString, how);
        QWidget *w = ed()->findChild<QWidget *>(field);
        auto *line = qobject_cast<QLineEdit *>(w);
        auto *lines = qobject_cast<QPlainTextEdit *>(w);
        if (line)
            line->setText(QString());
        w->setFocus();
        const QString big(10000, QLatin1Char('7'));
        QApplication::clipboard()->setText(big);
        if (how == QLatin1String("keys")) {
            QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        } else if (how == QLatin1String("insert")) {
            QTest::keyClick(w, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (how == QLatin1String("menu")) {
            line ? line->paste() : lines->paste(); // what the context menu's Paste does
        } else {
            QMimeData data;
            data.setText(big);
            QWidget *target = lines ? lines->viewport() : w;
            const QPoint at(5, 5);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &move);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
        }
        const QString now = line ? line->text() : lines->toPlainText();
        QCOMPARE(now.size(), max);
        QCOMPARE(now, QString(max, QLatin1Char('7')));
    }

    // The part past the limit is what is left out: the text around the
    // insertion stays, the cursor ends after what went in; text the program
    // put in beyond the limit is not cut, but a paste cannot make it longer;
    // a character is never halved.
    void pasteLeavesOutTheExcess_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor");
        QTest::newRow("into the middle") << "abc" << 1 << 0 << QString(200, QLatin1Char('p'))
                                         << "a" + QString(117, QLatin1Char('p')) + "bc" << 118;
        QTest::newRow("over a selection")
            << QString(120, QLatin1Char('x')) << 10 << 5 << "12345678"
            << QString(10, QLatin1Char('x')) + "12345" + QString(105, QLatin1Char('x')) << 15;
        QTest::newRow("program's longer text, same length") << QString(130, QLatin1Char('x')) << 0 << 3 << "123456"
                                                            << "123" + QString(127, QLatin1Char('x')) << 3;
        QTest::newRow("a character of two code units")
            << QString(119, QLatin1Char('a')) << 119 << 0 << "\U0001F600\U0001F600" << QString(119, QLatin1Char('a'))
            << 119;
    }
    void pasteLeavesOutTheExcess()
    {
        QFETCH(QString, before);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        FocusField *f = control<FocusField>(ed(), "txtConcorrente");
        f->setFocus();
        f->setText(before);
        f->setSelection(selStart, selLength);
        if (selLength == 0)
            f->setCursorPosition(selStart);
        QApplication::clipboard()->setText(pasted);
        f->paste();
        QCOMPARE(f->text(), after);
        QCOMPARE(f->cursorPosition(), cursor);
    }

    // Matches whose line breaks (two bytes each in the card) take them past
    // the 5,000 bytes the card holds are refused at Save, the field named,
    // and nothing is written: the end of the text was once cut off silently.
    void overlongMatchesRefused()
    {
        QStringList lines;
        for (int i = 0; i < 454; ++i)
            lines << QStringLiteral("riga %1").arg(i, 5, 10, QLatin1Char('0')); // ten characters
        control<QLineEdit>(ed(), "txtConcorrente")->setText(QStringLiteral("Lunga"));
        auto *gare = control<QPlainTextEdit>(ed(), "txtGare");
        gare->setPlainText(lines.join(QLatin1Char('\n'))); // 4,993 characters, 5,448 bytes stored
        const QByteArray before = archiveBytes();
        press(ed(), "cmdSalva");
        QCOMPARE(env->msgs.texts(), QStringList{QStringLiteral(
                                        "Attenzione: il testo del campo \"Gare disputate\" \u00e8 troppo lungo per la "
                                        "scheda, che ne pu\u00f2 contenere 5000 caratteri (un a capo conta per "
                                        "due): la scheda non \u00e8 stata salvata.")});
        QCOMPARE(archiveBytes(), before);
        QVERIFY(gare->hasFocus());
        QVERIFY(textOf(ed(), "lblPosizione").isEmpty());
        QCOMPARE(gare->toPlainText(), lines.join(QLatin1Char('\n'))); // never cut on screen
    }

    // Pasted matches stop where the card is full, counting each line break
    // as the two bytes it takes there: what is on screen is what is saved.
    void pastedMatchesFitTheCard()
    {
        QStringList lines;
        for (int i = 0; i < 500; ++i)
            lines << QStringLiteral("riga %1").arg(i, 5, 10, QLatin1Char('0'));
        control<QLineEdit>(ed(), "txtConcorrente")->setText(QStringLiteral("Incollata"));
        auto *gare = control<QPlainTextEdit>(ed(), "txtGare");
        gare->setFocus();
        QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
        QTest::keyClick(gare, Qt::Key_V, Qt::ControlModifier);
        const QString shown = gare->toPlainText();
        QCOMPARE(shown, lines.mid(0, 417).join(QLatin1Char('\n')).left(416 * 11 + 6)); // 5,000 bytes stored
        QTest::keyClick(gare, Qt::Key_Return);                                         // full: nothing more goes in
        QTest::keyClicks(gare, QStringLiteral("x"));
        QCOMPARE(gare->toPlainText(), shown);
        press(ed(), "cmdSalva");
        QCOMPARE(env->msgs.texts(), QStringList{kInserted});
        TScheda c;
        std::memcpy(&c, archiveBytes().constData() + 3 * kCardSize, sizeof c);
        QCOMPARE(SlotToText(c.Gare), gareToCard(shown));
        QCOMPARE(qstrlen(c.Gare), 5000u);
    }

    // A pasted name is saved whole, as it shows.
    void pastedNameSavedAsShown()
    {
        control<FocusField>(ed(), "txtConcorrente")->setFocus();
        QApplication::clipboard()->setText(QString(10000, QLatin1Char('N')));
        control<FocusField>(ed(), "txtConcorrente")->paste();
        press(ed(), "cmdSalva");
        QCOMPARE(env->msgs.texts(), QStringList{kInserted});
        TScheda c;
        std::memcpy(&c, archiveBytes().constData() + 3 * kCardSize, sizeof c);
        QCOMPARE(SlotToText(c.Concorrente), textOf(ed(), "txtConcorrente"));
    }

    // Characters outside Windows-1252 are named, field by field, before the
    // card is saved; No saves nothing and goes to the first such field, Yes
    // saves with a question mark for each.
    void unstorableCharactersNamed_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void unstorableCharactersNamed()
    {
        QFETCH(bool, yes);
        control<FocusField>(ed(), "txtConcorrente")->setText(QStringLiteral("\u0141\u00f3d\u017a \u0141"));
        control<FocusField>(ed(), "txtResponsabile")
            ->setText(QStringLiteral("Caff\u00e8 \u20ac 5")); // all in the code page
        control<QPlainTextEdit>(ed(), "txtGare")->setPlainText(QStringLiteral("Finale \U0001F600"));
        control<FocusField>(ed(), "txtNote")->setText(QStringLiteral("\u4e2d \u202e"));
        const QByteArray before = archiveBytes();
        env->msgs.setNextAnswer(yes);
        press(ed(), "cmdSalva");
        const QString asked = question(QStringLiteral("Concorrente o squadra: \u0141 (U+0141), \u017a (U+017A)\r\n"
                                                      "Gare disputate: \U0001F600 (U+1F600)\r\n"
                                                      "Note: \u4e2d (U+4E2D), U+202E"));
        if (!yes) {
            QCOMPARE(env->msgs.texts(), QStringList{asked});
            QCOMPARE(env->msgs.shown[0].kind, Msg::Kind::Confirmation);
            QCOMPARE(env->msgs.shown[0].byDefault, Msg::Default::No); // Enter keeps what was typed
            QCOMPARE(archiveBytes(), before);
            QVERIFY(control<FocusField>(ed(), "txtConcorrente")->hasFocus());
            QVERIFY(textOf(ed(), "lblPosizione").isEmpty());
            return;
        }
        QCOMPARE(env->msgs.texts(), QStringList({asked, kInserted}));
        TScheda c;
        std::memcpy(&c, archiveBytes().constData() + 3 * kCardSize, sizeof c);
        QCOMPARE(QByteArray(c.Concorrente), QByteArray("?\xF3"
                                                       "d? ?"));
        QCOMPARE(QByteArray(c.Responsabile), QByteArray("Caff\xE8 \x80 5"));
        QCOMPARE(QByteArray(c.Gare), QByteArray("Finale ?\r\n")); // one character, one question mark
        QCOMPARE(QByteArray(c.Note), QByteArray("? ?"));
    }
};

QTEST_MAIN(TestTorneoInput)
#include "tst_torneo_input.moc"
