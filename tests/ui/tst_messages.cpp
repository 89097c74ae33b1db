// The message boxes as the user meets them (no responder): a question whose
// Yes destroys data is answered No by Enter, the others Yes; the buttons carry
// text only, in Italian; every box has the program's look, the one that
// follows another as much as the first.
#include "ui/forms/Info.h"
#include "ui/seams/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
// How a box looks to the user: its buttons' texts, whether any carries an
// icon, and whether the focused one shows the program's yellow border.
struct Look {
    QStringList buttons;
    bool icons = false;
    bool yellowRing = false;
};

Look lookOf(QMessageBox *box)
{
    Look look;
    for (QAbstractButton *b : box->buttons()) {
        look.buttons << b->text().remove(QLatin1Char('&'));
        look.icons = look.icons || !b->icon().isNull();
        if (!b->hasFocus())
            continue;
        const QImage img = b->grab().toImage();
        int yellow = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                yellow += c.red() > 230 && c.green() > 190 && c.blue() < 60;
            }
        look.yellowRing = yellow >= img.width();
    }
    look.buttons.sort();
    return look;
}
} // namespace

class TestMessages : public QObject {
    Q_OBJECT

private slots:
    void enterAnswersTheDefault_data()
    {
        QTest::addColumn<bool>("defaultNo");
        QTest::newRow("harmless question") << false;
        QTest::newRow("question that destroys data") << true;
    }

    void enterAnswersTheDefault()
    {
        QFETCH(bool, defaultNo);
        // A box is shown over the program's active window and takes its look.
        TfrmInfo owner(nullptr);
        owner.show();
        owner.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&owner));

        QStringList buttons;
        QString byDefault;
        bool iconless = true;
        auto plain = [](QString text) { return text.remove(QLatin1Char('&')); };
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                for (QAbstractButton *b : box->buttons()) {
                    buttons << plain(b->text());
                    iconless = iconless && b->icon().isNull();
                }
                if (box->defaultButton())
                    byDefault = plain(box->defaultButton()->text());
            }
            if (modal)
                QTest::keyClick(modal, Qt::Key_Return);
        });
        const bool yes = Msg::confirmation(QStringLiteral("Si conferma?"),
                                           defaultNo ? Msg::Default::No : Msg::Default::Yes);
        QCOMPARE(byDefault, defaultNo ? QStringLiteral("No") : QStringLiteral("S\u00ec"));
        QCOMPARE(yes, !defaultNo);
        buttons.sort();
        QCOMPARE(buttons, QStringList({QStringLiteral("No"), QStringLiteral("S\u00ec")}));
        QVERIFY(iconless);
    }

    // A question, then the message its answer brings (a save's question and
    // its confirmation, a restore's): the second box looks as the first,
    // whichever window the window manager has made active meanwhile (none,
    // for a moment, once the first box has gone).
    void secondMessageLooksAsTheFirst_data()
    {
        QTest::addColumn<bool>("ownerActiveAgain");
        QTest::newRow("no window active between the two") << false;
        QTest::newRow("the owner active again") << true;
    }

    void secondMessageLooksAsTheFirst()
    {
        QFETCH(bool, ownerActiveAgain);
        TfrmInfo owner(nullptr);
        owner.show();
        owner.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&owner));

        QList<Look> looks;
        std::function<void()> answer = [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                QTimer::singleShot(10, answer);
                return;
            }
            box->activateWindow();
            QTRY_VERIFY(box->isActiveWindow());
            looks << lookOf(box);
            QTest::keyClick(box, Qt::Key_Return);
        };
        QTimer::singleShot(0, answer);
        QVERIFY(Msg::saveQuestion(QStringLiteral("Salvare le modifiche alla scheda?")) == Msg::Choice::Yes);
        if (ownerActiveAgain) {
            owner.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&owner));
        } else {
            QApplication::setActiveWindow(nullptr);
        }
        QTimer::singleShot(0, answer);
        Msg::information(QStringLiteral("Le modifiche alla scheda corrente sono state salvate in archivio."));
        QCOMPARE(looks.size(), 2);
        QCOMPARE(looks[0].buttons,
                 QStringList({QStringLiteral("Annulla"), QStringLiteral("No"), QStringLiteral("S\u00ec")}));
        QCOMPARE(looks[1].buttons, QStringList({QStringLiteral("Annulla"), QStringLiteral("OK")}));
        for (const Look &l : looks) {
            QVERIFY(!l.icons);
            QVERIFY(l.yellowRing);
        }
    }
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
