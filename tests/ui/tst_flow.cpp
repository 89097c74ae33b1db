// Start-up, login, change of password and the main menu's hand-overs,
// driven through the real windows offscreen.
#include "TestSupport.h"

#include "ApriArchivio.h"
#include "ApriClassifica.h"
#include "Avvio.h"
#include "BrivelaConfig.h"
#include "CambiaPassword.h"
#include "CreaArchivio.h"
#include "Guida.h"
#include "Info.h"
#include "Password.h"
#include "PasswordStore.h"
#include "Splash.h"
#include "Torneo.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {
QWidgetList longLived()
{
    return {frmPassword, frmCambiaPassword, frmAvvio, frmCreaArchivio, frmApriArchivio, frmTorneo, frmApriClassifica};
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
        presentWindow(frmPassword);
        env->msgs.clear();
    }

private slots:
    void initTestCase()
    {
        env = new TestEnv;
        // The program's own start: the login window alone, on screen at once;
        // the other windows follow once it has been painted.
        startForms();
        QVERIFY(frmPassword->isVisible());
        QVERIFY(!frmAvvio);
        QTRY_VERIFY(frmExpClassifica);
        QCOMPARE(visibleLongLived(), QWidgetList{frmPassword});
    }
    void cleanupTestCase()
    {
        destroyForms();
        delete env;
    }
    void init()
    {
        pwstore::WriteStoredPassword(pwstore::NormalisePassword(QStringLiteral("Segreto")));
        startAtLogin();
    }

    void windowsAsCreated()
    {
        struct Expect { QWidget *w; const char *cls; QString caption; QSize size; bool fixed; };
        const Expect all[] = {
            {frmPassword, "TfrmPassword", QStringLiteral(" Brivela - Autenticazione"), {388, 405}, true},
            {frmCambiaPassword, "TfrmCambiaPassword", QStringLiteral(" Cambia password"), {411, 418}, true},
            {reinterpret_cast<QWidget *>(frmGuida), "TfrmGuida", QStringLiteral(" Guida all'utilizzo del software"), {670, 572}, true},
            {reinterpret_cast<QWidget *>(frmInfo), "TfrmInfo", QStringLiteral(" Informazioni su Brivela"), {473, 579}, true},
            {frmCreaArchivio, "TfrmCreaArchivio", QStringLiteral(" Brivela - Creazione nuovo torneo"), {}, false},
            {frmApriArchivio, "TfrmApriArchivio", QStringLiteral(" Brivela - Apertura torneo"), {}, false},
            {frmTorneo, "TfrmTorneo", QStringLiteral(" Brivela - Gestione torneo"), {}, false},
            {frmApriClassifica, "TfrmApriClassifica", QStringLiteral(" Brivela - Visualizzazione classifiche"), {}, false},
        };
        for (const Expect &e : all) {
            QCOMPARE(e.w->metaObject()->className(), e.cls);
            QCOMPARE(e.w->windowTitle(), e.caption);
            QVERIFY(!(e.w->windowFlags() & Qt::WindowCloseButtonHint) == e.fixed);
            if (e.fixed)
                QCOMPARE(e.w->size(), e.size);
        }
        QVERIFY(frmAvvio->windowTitle().startsWith(QStringLiteral(" Brivela")));
        QCOMPARE(visibleLongLived(), QWidgetList{frmPassword});
    }

    void okEnabledOnlyWithText()
    {
        QVERIFY(!frmPassword->cmdOK->isEnabled());
        typeInto(frmPassword->txtPassword, QStringLiteral("   "));
        QVERIFY(!frmPassword->cmdOK->isEnabled());
        QTest::keyClick(frmPassword->txtPassword, Qt::Key_Return);
        QVERIFY(env->msgs.shown.isEmpty()); // Enter on blanks does nothing
        typeInto(frmPassword->txtPassword, QStringLiteral(" a"));
        QVERIFY(frmPassword->cmdOK->isEnabled());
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
        typeInto(frmPassword->txtPassword, typed);
        QTest::keyClick(frmPassword->txtPassword, Qt::Key_Return);
        if (enters) {
            QVERIFY(env->msgs.shown.isEmpty());
            QCOMPARE(visibleLongLived(), QWidgetList{frmAvvio});
        } else {
            QCOMPARE(env->msgs.texts(), QStringList{QStringLiteral("Attenzione: password errata.")});
            QCOMPARE(env->msgs.shown[0].kind, Msg::Kind::Plain);
            QVERIFY(frmPassword->txtPassword->text().isEmpty());
            QCOMPARE(visibleLongLived(), QWidgetList{frmPassword});
        }
    }

    void missingStoreAndUnreadableStore()
    {
        QFile::remove(pwstore::storePath());
        typeInto(frmPassword->txtPassword, QStringLiteral("segreto"));
        frmPassword->cmdOK->click();
        QCOMPARE(env->msgs.texts(), QStringList{QStringLiteral("Attenzione: password errata.")});

        env->msgs.clear();
        QFile f(pwstore::storePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Accesso]\r\nValore=ZZ\r\n");
        f.close();
        typeInto(frmPassword->txtPassword, QStringLiteral("segreto"));
        frmPassword->cmdOK->click();
        QCOMPARE(env->msgs.texts(),
                 QStringList{QStringLiteral("Attenzione: si \u00e8 verificato un errore durante la procedura di lettura "
                                            "della password. Si consiglia di reinstallare il software.")});
        QCOMPARE(frmPassword->txtPassword->text(), QStringLiteral("segreto"));
    }

    void changePassword_data()
    {
        QTest::addColumn<QString>("oldPw");
        QTest::addColumn<QString>("newPw");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("works"); // password that logs in afterwards
        QTest::newRow("wrong old") << "altro" << "nuova" << "nuova" << "Attenzione: vecchia password errata." << "segreto";
        QTest::newRow("case differs") << "segreto" << "Nuova" << "nuova"
                                      << "Attenzione: la nuova password non \u00e8 stata confermata correttamente. "
                                         "E' necessario reinserire entrambi i valori."
                                      << "segreto";
        QTest::newRow("blanks differ, trimmed") << " segreto" << " nuova" << "nuova  "
                                                << "Modifica della password completata con successo." << "NUOVA";
    }
    void changePassword()
    {
        QFETCH(QString, oldPw);
        QFETCH(QString, newPw);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        QFETCH(QString, works);
        frmPassword->btnCambiaPassword->click();
        QCOMPARE(visibleLongLived(), QWidgetList{frmCambiaPassword});
        TfrmCambiaPassword *c = frmCambiaPassword;
        QVERIFY(!c->cmdOK->isEnabled());
        typeInto(c->txtPasswordOld, oldPw);
        typeInto(c->txtPasswordNew, newPw);
        QVERIFY(!c->cmdOK->isEnabled());
        typeInto(c->txtConferma, confirm);
        QVERIFY(c->cmdOK->isEnabled());
        c->cmdOK->click();
        QCOMPARE(env->msgs.texts(), QStringList{message});
        const bool done = message.startsWith(QStringLiteral("Modifica"));
        if (done) {
            QCOMPARE(visibleLongLived(), QWidgetList{frmPassword});
            QVERIFY(frmPassword->txtPassword->text().isEmpty());
        } else {
            QCOMPARE(visibleLongLived(), QWidgetList{frmCambiaPassword});
            if (message.contains(QStringLiteral("vecchia"))) {
                QVERIFY(c->txtPasswordOld->text().isEmpty());
                QCOMPARE(c->txtPasswordNew->text(), newPw);
            } else {
                QCOMPARE(c->txtPasswordOld->text(), oldPw);
                QVERIFY(c->txtPasswordNew->text().isEmpty() && c->txtConferma->text().isEmpty());
            }
            c->cmdEsci->click();
            QCOMPARE(visibleLongLived(), QWidgetList{frmPassword});
        }
        QVERIFY(pwstore::CheckPassword(works));
    }

    void enterRingNeverChanges()
    {
        frmPassword->btnCambiaPassword->click();
        TfrmCambiaPassword *c = frmCambiaPassword;
        QVERIFY(QTest::qWaitForWindowActive(c));
        QCOMPARE(c->focusWidget(), c->txtPasswordOld);
        typeInto(c->txtPasswordOld, QStringLiteral("segreto"));
        QTest::keyClick(c->txtPasswordOld, Qt::Key_Return);
        QCOMPARE(c->focusWidget(), c->txtPasswordNew);
        typeInto(c->txtPasswordNew, QStringLiteral("x"));
        QTest::keyClick(c->txtPasswordNew, Qt::Key_Return);
        QCOMPARE(c->focusWidget(), c->txtConferma);
        typeInto(c->txtConferma, QStringLiteral("x"));
        QTest::keyClick(c->txtConferma, Qt::Key_Return);
        QCOMPARE(c->focusWidget(), c->txtPasswordOld);
        QVERIFY(env->msgs.shown.isEmpty());
        QVERIFY(c->effPasswordOld->isVisible());
        QVERIFY(!c->effConferma->isVisible());
        c->cmdEsci->click();
        QVERIFY(pwstore::CheckPassword(QStringLiteral("segreto")));
    }

    void mainMenuHandOvers()
    {
        struct Tile { const char *button; QWidget *target; };
        const Tile tiles[] = {{"imgCreazione", frmCreaArchivio}, {"btnCreazione", frmCreaArchivio},
                              {"imgApertura", frmApriArchivio},   {"btnApertura", frmApriArchivio},
                              {"imgClassifiche", frmApriClassifica}, {"btnClassifiche", frmApriClassifica}};
        for (const Tile &t : tiles) {
            handOver(frmPassword, frmAvvio);
            auto *b = frmAvvio->findChild<QAbstractButton *>(QString::fromLatin1(t.button));
            QVERIFY2(b, t.button);
            QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
            b->click();
            QCOMPARE(visibleLongLived(), QWidgetList{t.target});
            t.target->close(); // every working area returns to the main menu
            QCOMPARE(visibleLongLived(), QWidgetList{frmAvvio});
            frmAvvio->hide();
        }
    }

    void perUseWindowsFromTheMainMenu()
    {
        handOver(frmPassword, frmAvvio);
        for (const char *name : {"imgInfo", "imgGuida", "imgCopyright"}) {
            QString seen;
            onNextModal([&seen](QWidget *w) {
                seen = QString::fromLatin1(w->metaObject()->className());
                w->close();
            });
            frmAvvio->findChild<QAbstractButton *>(QString::fromLatin1(name))->click();
            QVERIFY(!seen.isEmpty());
            QCOMPARE(visibleLongLived(), QWidgetList{frmAvvio});
        }
        frmAvvio->findChild<QAbstractButton *>(QStringLiteral("imgSito"))->click();
        QCOMPARE(env->opened, QStringList{QStringLiteral(BRIVELA_WEBSITE)});
    }

    void endingTheProgram()
    {
        handOver(frmPassword, frmAvvio);
        env->endCalls = 0;
        frmAvvio->imgEsci->click();
        QCOMPARE(env->endCalls, 1);
        frmAvvio->close();
        QCOMPARE(env->endCalls, 2);
        QVERIFY(env->msgs.shown.isEmpty());
        presentWindow(frmPassword);
        frmPassword->cmdEsci->click();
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
        destroyForms();
        createLoginForm();
        presentWindow(frmPassword);
        QVERIFY(!frmAvvio);
        if (changePassword) {
            frmPassword->btnCambiaPassword->click();
            QCOMPARE(visibleLongLived(), QWidgetList{frmCambiaPassword});
        } else {
            typeInto(frmPassword->txtPassword, QStringLiteral("segreto"));
            QTest::keyClick(frmPassword->txtPassword, Qt::Key_Return);
            QCOMPARE(visibleLongLived(), QWidgetList{frmAvvio});
        }
        QVERIFY(frmExpClassifica);
        QVERIFY(env->msgs.shown.isEmpty());
    }
};

QTEST_MAIN(TestFlow)
#include "tst_flow.moc"
