// Start-up, login, change of password and the main menu's hand-overs,
// driven through the real windows offscreen.
#include "TestSupport.h"

#include "BrivelaConfig.h"
#include "core/access/PasswordStore.h"
#include "ui/forms/ApriArchivio.h"
#include "ui/forms/ApriClassifica.h"
#include "ui/forms/Avvio.h"
#include "ui/forms/CambiaPassword.h"
#include "ui/forms/CreaArchivio.h"
#include "ui/forms/Guida.h"
#include "ui/forms/Info.h"
#include "ui/forms/Password.h"
#include "ui/forms/Splash.h"
#include "ui/forms/Torneo.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {
QWidgetList longLived()
{
    return forms().longLivedWindows();
}
QWidgetList visibleLongLived()
{
    QWidgetList v;
    for (QWidget *w : longLived())
        if (w->isVisible())
            v << w;
    return v;
}
void typeInto(QLineEdit *field, const QString &text)
{
    field->clear();
    QTest::keyClicks(field, text);
}
} // namespace

class TestFlow : public QObject {
    Q_OBJECT
    TestEnv *env = nullptr;

    void startAtLogin()
    {
        for (QWidget *w : longLived())
            w->hide();
        presentWindow(forms().frmPassword);
        env->msgs.clear();
    }

private slots:
    void initTestCase()
    {
        // The program's own start: the login window alone, on screen at once;
        // the other windows follow once it has been painted.
        env = new TestEnv(TestEnv::Windows::AsTheProgramStarts);
        QVERIFY(forms().frmPassword->isVisible());
        QVERIFY(!forms().frmAvvio);
        QTRY_VERIFY(forms().frmApriClassifica);
        QCOMPARE(visibleLongLived(), QWidgetList{forms().frmPassword});
    }
    void cleanupTestCase() { delete env; }
    void init()
    {
        writeTestStore(QStringLiteral("Segreto"));
        startAtLogin();
    }

    void windowsAsCreated()
    {
        // The registry makes the seven long-lived windows; the per-use ones
        // are made by the window that opens them, as here by the main menu.
        QCOMPARE(forms().longLivedWindows().size(), 7);
        for (QWidget *top : QApplication::topLevelWidgets()) {
            // A list's drop-down (the create window's choice of a tournament)
            // is part of the window that holds the list.
            if (top->windowType() == Qt::Popup && top->parentWidget())
                top = top->parentWidget()->window();
            QVERIFY2(forms().longLivedWindows().contains(top), top->metaObject()->className());
        }
        const std::unique_ptr<QDialog> guida = makeWindow(QStringLiteral("TfrmGuida"), QString());
        const std::unique_ptr<QDialog> info = makeWindow(QStringLiteral("TfrmInfo"), QString());
        struct Expect {
            QWidget *w;
            const char *cls;
            QString caption;
            QSize size;
            bool fixed;
        };
        const Expect all[] = {
            {forms().frmPassword, "TfrmPassword", QStringLiteral(" Brivela - Autenticazione"), {388, 405}, true},
            {forms().frmCambiaPassword, "TfrmCambiaPassword", QStringLiteral(" Cambia password"), {411, 418}, true},
            {guida.get(), "TfrmGuida", QStringLiteral(" Guida all'utilizzo del software"), {670, 572}, true},
            {info.get(), "TfrmInfo", QStringLiteral(" Informazioni su Brivela"), {473, 579}, true},
            {forms().frmCreaArchivio,
             "TfrmCreaArchivio",
             QStringLiteral(" Brivela - Creazione nuovo torneo"),
             {},
             false},
            {forms().frmApriArchivio, "TfrmApriArchivio", QStringLiteral(" Brivela - Apertura torneo"), {}, false},
            {forms().frmTorneo, "TfrmTorneo", QStringLiteral(" Brivela - Gestione torneo"), {}, false},
            {forms().frmApriClassifica,
             "TfrmApriClassifica",
             QStringLiteral(" Brivela - Visualizzazione classifiche"),
             {},
             false},
        };
        for (const Expect &e : all) {
            QCOMPARE(e.w->metaObject()->className(), e.cls);
            QCOMPARE(e.w->windowTitle(), e.caption);
            QVERIFY(!(e.w->windowFlags() & Qt::WindowCloseButtonHint) == e.fixed);
            if (e.fixed)
                QCOMPARE(e.w->size(), e.size);
        }
        QVERIFY(forms().frmAvvio->windowTitle().startsWith(QStringLiteral(" Brivela")));
        QCOMPARE(visibleLongLived(), QWidgetList{forms().frmPassword});
    }

    void okEnabledOnlyWithText()
    {
        QVERIFY(!control<QPushButton>(forms().frmPassword, "cmdOK")->isEnabled());
        typeInto(control<QLineEdit>(forms().frmPassword, "txtPassword"), QStringLiteral("   "));
        QVERIFY(!control<QPushButton>(forms().frmPassword, "cmdOK")->isEnabled());
        QTest::keyClick(control<QLineEdit>(forms().frmPassword, "txtPassword"), Qt::Key_Return);
        QVERIFY(env->msgs.shown.isEmpty()); // Enter on blanks does nothing
        typeInto(control<QLineEdit>(forms().frmPassword, "txtPassword"), QStringLiteral(" a"));
        QVERIFY(control<QPushButton>(forms().frmPassword, "cmdOK")->isEnabled());
    }

    void login_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enters");
        QTest::newRow("exact") << "SEGRETO" << true;
        QTest::newRow("small letters, blanks around") << "  segreto " << true;
        QTest::newRow("inner blank") << "seg reto" << false;
        QTest::newRow("wrong") << "sbagliata" << false;
    }
    void login()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enters);
        typeInto(control<QLineEdit>(forms().frmPassword, "txtPassword"), typed);
        QTest::keyClick(control<QLineEdit>(forms().frmPassword, "txtPassword"), Qt::Key_Return);
        if (enters) {
            QVERIFY(env->msgs.shown.isEmpty());
            QCOMPARE(visibleLongLived(), QWidgetList{forms().frmAvvio});
            // Checked, the password is not kept in the hidden login window.
            QVERIFY(textOf(forms().frmPassword, "txtPassword").isEmpty());
        } else {
            QCOMPARE(env->msgs.texts(), QStringList{QStringLiteral("Attenzione: password errata.")});
            QCOMPARE(env->msgs.shown[0].kind, Msg::Kind::Plain);
            QVERIFY(textOf(forms().frmPassword, "txtPassword").isEmpty());
            QCOMPARE(visibleLongLived(), QWidgetList{forms().frmPassword});
        }
    }

    void missingStoreAndUnreadableStore()
    {
        QFile::remove(pwstore::storePath());
        typeInto(control<QLineEdit>(forms().frmPassword, "txtPassword"), QStringLiteral("segreto"));
        press(forms().frmPassword, "cmdOK");
        QCOMPARE(env->msgs.texts(), QStringList{QStringLiteral("Attenzione: password errata.")});

        env->msgs.clear();
        QFile f(pwstore::storePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Accesso]\r\nValore=ZZ\r\n");
        f.close();
        typeInto(control<QLineEdit>(forms().frmPassword, "txtPassword"), QStringLiteral("segreto"));
        press(forms().frmPassword, "cmdOK");
        QCOMPARE(env->msgs.texts(), QStringList{QStringLiteral(
                                        "Attenzione: si \u00e8 verificato un errore durante la procedura di lettura "
                                        "della password. Si consiglia di reinstallare il software.")});
        QCOMPARE(textOf(forms().frmPassword, "txtPassword"), QStringLiteral("segreto"));
    }

    void changePassword_data()
    {
        QTest::addColumn<QString>("oldPw");
        QTest::addColumn<QString>("newPw");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("works"); // password that logs in afterwards
        QTest::newRow("wrong old") << "altro"
                                   << "nuova"
                                   << "nuova"
                                   << "Attenzione: vecchia password errata."
                                   << "segreto";
        QTest::newRow("case differs") << "segreto"
                                      << "Nuova"
                                      << "nuova"
                                      << "Attenzione: la nuova password non \u00e8 stata confermata correttamente. "
                                         "E' necessario reinserire entrambi i valori."
                                      << "segreto";
        QTest::newRow("blanks differ, trimmed") << " segreto"
                                                << " nuova"
                                                << "nuova  "
                                                << "Modifica della password completata con successo."
                                                << "NUOVA";
    }
    void changePassword()
    {
        QFETCH(QString, oldPw);
        QFETCH(QString, newPw);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        QFETCH(QString, works);
        press(forms().frmPassword, "btnCambiaPassword");
        QCOMPARE(visibleLongLived(), QWidgetList{forms().frmCambiaPassword});
        TfrmCambiaPassword *c = forms().frmCambiaPassword;
        QVERIFY(!control<QPushButton>(c, "cmdOK")->isEnabled());
        typeInto(control<QLineEdit>(c, "txtPasswordOld"), oldPw);
        typeInto(control<QLineEdit>(c, "txtPasswordNew"), newPw);
        QVERIFY(!control<QPushButton>(c, "cmdOK")->isEnabled());
        typeInto(control<QLineEdit>(c, "txtConferma"), confirm);
        QVERIFY(control<QPushButton>(c, "cmdOK")->isEnabled());
        press(c, "cmdOK");
        QCOMPARE(env->msgs.texts(), QStringList{message});
        const bool done = message.startsWith(QStringLiteral("Modifica"));
        if (done) {
            QCOMPARE(visibleLongLived(), QWidgetList{forms().frmPassword});
            QVERIFY(textOf(forms().frmPassword, "txtPassword").isEmpty());
            // Neither password stays in the hidden change window.
            for (QLineEdit *field : {control<QLineEdit>(c, "txtPasswordOld"), control<QLineEdit>(c, "txtPasswordNew"),
                                     control<QLineEdit>(c, "txtConferma")})
                QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
        } else {
            QCOMPARE(visibleLongLived(), QWidgetList{forms().frmCambiaPassword});
            if (message.contains(QStringLiteral("vecchia"))) {
                QVERIFY(textOf(c, "txtPasswordOld").isEmpty());
                QCOMPARE(textOf(c, "txtPasswordNew"), newPw);
            } else {
                QCOMPARE(textOf(c, "txtPasswordOld"), oldPw);
                QVERIFY(textOf(c, "txtPasswordNew").isEmpty() && textOf(c, "txtConferma").isEmpty());
            }
            press(c, "cmdEsci");
            // The hidden window keeps no password (the old one was checked
            // right when only the confirmation failed).
            for (const char *field : {"txtPasswordOld", "txtPasswordNew", "txtConferma"})
                QVERIFY2(textOf(c, field).isEmpty(), field);
            QCOMPARE(visibleLongLived(), QWidgetList{forms().frmPassword});
        }
        QVERIFY(pwstore::CheckPassword(works));
    }

    void enterRingNeverChanges()
    {
        press(forms().frmPassword, "btnCambiaPassword");
        TfrmCambiaPassword *c = forms().frmCambiaPassword;
        QVERIFY(QTest::qWaitForWindowActive(c));
        QCOMPARE(c->focusWidget(), control<QLineEdit>(c, "txtPasswordOld"));
        typeInto(control<QLineEdit>(c, "txtPasswordOld"), QStringLiteral("segreto"));
        QTest::keyClick(control<QLineEdit>(c, "txtPasswordOld"), Qt::Key_Return);
        QCOMPARE(c->focusWidget(), control<QLineEdit>(c, "txtPasswordNew"));
        typeInto(control<QLineEdit>(c, "txtPasswordNew"), QStringLiteral("x"));
        QTest::keyClick(control<QLineEdit>(c, "txtPasswordNew"), Qt::Key_Return);
        QCOMPARE(c->focusWidget(), control<QLineEdit>(c, "txtConferma"));
        typeInto(control<QLineEdit>(c, "txtConferma"), QStringLiteral("x"));
        QTest::keyClick(control<QLineEdit>(c, "txtConferma"), Qt::Key_Return);
        QCOMPARE(c->focusWidget(), control<QLineEdit>(c, "txtPasswordOld"));
        QVERIFY(env->msgs.shown.isEmpty());
        QVERIFY(control<FocusHighlight>(c, "effPasswordOld")->isVisible());
        QVERIFY(!control<FocusHighlight>(c, "effConferma")->isVisible());
        press(c, "cmdEsci");
        QVERIFY(pwstore::CheckPassword(QStringLiteral("segreto")));
    }

    // The main menu's picture buttons say what they do, to the pointer and
    // to a screen reader.
    void mainMenuPicturesAreNamed()
    {
        const QStringList expected{"Informazioni su Brivela", "Guida in linea", "Copyright e autori",
                                   "Esci dal programma"};
        QStringList tips, names;
        for (const char *b : {"imgInfo", "imgGuida", "imgCopyright", "imgEsci"}) {
            tips << control<QWidget>(forms().frmAvvio, b)->toolTip();
            names << control<QWidget>(forms().frmAvvio, b)->accessibleName();
        }
        QCOMPARE(tips, expected);
        QCOMPARE(names, expected);
    }

    void mainMenuHandOvers()
    {
        struct Tile {
            const char *button;
            QWidget *target;
        };
        const Tile tiles[] = {{"imgCreazione", forms().frmCreaArchivio},
                              {"btnCreazione", forms().frmCreaArchivio},
                              {"imgApertura", forms().frmApriArchivio},
                              {"btnApertura", forms().frmApriArchivio},
                              {"imgClassifiche", forms().frmApriClassifica},
                              {"btnClassifiche", forms().frmApriClassifica}};
        for (const Tile &t : tiles) {
            handOver(forms().frmPassword, forms().frmAvvio);
            auto *b = forms().frmAvvio->findChild<QAbstractButton *>(QString::fromLatin1(t.button));
            QVERIFY2(b, t.button);
            QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
            b->click();
            QCOMPARE(visibleLongLived(), QWidgetList{t.target});
            t.target->close(); // every working area returns to the main menu
            QCOMPARE(visibleLongLived(), QWidgetList{forms().frmAvvio});
            forms().frmAvvio->hide();
        }
    }

    void perUseWindowsFromTheMainMenu()
    {
        handOver(forms().frmPassword, forms().frmAvvio);
        for (const char *name : {"imgInfo", "imgGuida", "imgCopyright"}) {
            QString seen;
            const NextModal nextModal([&seen](QWidget *w) {
                seen = QString::fromLatin1(w->metaObject()->className());
                w->close();
            });
            forms().frmAvvio->findChild<QAbstractButton *>(QString::fromLatin1(name))->click();
            QVERIFY(!seen.isEmpty());
            QCOMPARE(visibleLongLived(), QWidgetList{forms().frmAvvio});
        }
        forms().frmAvvio->findChild<QAbstractButton *>(QStringLiteral("imgSito"))->click();
        QCOMPARE(env->opened, QStringList{QStringLiteral(BRIVELA_WEBSITE)});
    }

    void endingTheProgram()
    {
        handOver(forms().frmPassword, forms().frmAvvio);
        env->endCalls = 0;
        press(forms().frmAvvio, "imgEsci");
        QCOMPARE(env->endCalls, 1);
        forms().frmAvvio->close();
        QCOMPARE(env->endCalls, 2);
        QVERIFY(env->msgs.shown.isEmpty());
        presentWindow(forms().frmPassword);
        press(forms().frmPassword, "cmdEsci");
        QCOMPARE(env->endCalls, 3);
    }

    // A user quicker than the first paint: the windows the login leads to
    // are created on the spot.
    void loginBeforeTheOtherWindowsExist_data()
    {
        QTest::addColumn<bool>("changePassword");
        QTest::newRow("right password") << false;
        QTest::newRow("change password") << true;
    }
    void loginBeforeTheOtherWindowsExist()
    {
        QFETCH(bool, changePassword);
        forms().destroyForms();
        forms().createLoginForm();
        presentWindow(forms().frmPassword);
        QVERIFY(!forms().frmAvvio);
        if (changePassword) {
            press(forms().frmPassword, "btnCambiaPassword");
            QCOMPARE(visibleLongLived(), QWidgetList{forms().frmCambiaPassword});
        } else {
            typeInto(control<QLineEdit>(forms().frmPassword, "txtPassword"), QStringLiteral("segreto"));
            QTest::keyClick(control<QLineEdit>(forms().frmPassword, "txtPassword"), Qt::Key_Return);
            QCOMPARE(visibleLongLived(), QWidgetList{forms().frmAvvio});
        }
        QVERIFY(forms().frmApriClassifica);
        QVERIFY(env->msgs.shown.isEmpty());
    }
};

QTEST_MAIN(TestFlow)
#include "tst_flow.moc"
