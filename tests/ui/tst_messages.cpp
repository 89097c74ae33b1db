// The message boxes as the user meets them (no responder): a question whose
// Yes destroys data is answered No by Enter, the others Yes; the buttons carry
// text only, in Italian.
#include "ui/forms/Info.h"
#include "ui/seams/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
