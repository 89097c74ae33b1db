// Help, about and splash windows: the topics behind every help button, the
// strings handed to the desktop's open action, and the links' colours.
#include "TestSupport.h"

#include "BrivelaConfig.h"
#include "ui/forms/Avvio.h"
#include "ui/forms/Guida.h"
#include "ui/forms/Info.h"
#include "ui/forms/Splash.h"
#include "ui/kit/LinkLabel.h"

#include <QAbstractButton>
#include <QScrollBar>
#include <QUrlQuery>

Q_DECLARE_METATYPE(HelpTopic)

namespace {

QStringList paragraphsOf(const QString &text)
{
    return text.split(QStringLiteral("\r\n\r\n"));
}

// Clicks `button` on `window` and returns the title and text of the help
// window it opens (empty when none opens).
QPair<QString, QString> helpOpenedBy(QWidget *window, const QString &button)
{
    QPair<QString, QString> seen;
    QWidget *target = window->findChild<QWidget *>(button);
    if (!target)
        return seen;
    const NextModal nextModal(
        [&](QWidget *dlg) {
            if (auto *g = qobject_cast<TfrmGuida *>(dlg)) {
                seen.first = textOf(g, "lblTitolo");
                seen.second = textOf(g, "txtGuida");
            }
            dlg->close();
        },
        2000);
    if (auto *b = qobject_cast<QAbstractButton *>(target))
        b->click();
    else
        QTest::mouseClick(target, Qt::LeftButton);
    return seen;
}

// Presses the main menu's help picture, and in the help window that opens
// the link to the help document; then closes the help window.
void openHelpDocumentFromTheMainMenu()
{
    const NextModal nextModal(
        [](QWidget *dlg) {
            if (auto *g = qobject_cast<TfrmGuida *>(dlg))
                QTest::mouseClick(control<QWidget>(g, "lnkWeb"), Qt::LeftButton, {}, QPoint(3, 3));
            dlg->close();
        },
        2000);
    press(forms().frmAvvio, "imgGuida");
}

} // namespace

class TestHelpWindows : public QObject {
    Q_OBJECT
private slots:

    void topicTexts_data();
    void topicTexts();
    void sharedTopicsRepeatTheOverview();
    void initialPasswordIsQuoted();
    void helpButtons_data();
    void helpButtons();
    void helpWindowShowsTheTopic();
    void linkStrings_data();
    void linkStrings();
    void linkColours_data();
    void linkColours();
    void openTurnsStringsIntoUrls_data();
    void openTurnsStringsIntoUrls();
    void desktopOpensTheTarget();
    void desktopCannotOpen_data();
    void desktopCannotOpen();
};

void TestHelpWindows::topicTexts_data()
{
    QTest::addColumn<HelpTopic>("topic");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("paragraphs");
    QTest::newRow("overview") << HelpTopic::Overview << "Uno sguardo a Brivela" << 19;
    QTest::newRow("tournaments") << HelpTopic::GestioneTornei << "Gestione tornei" << 11;
    QTest::newRow("export") << HelpTopic::Esportazione << "Esportazione archivio torneo in Microsoft Excel" << 3;
    QTest::newRow("rankings") << HelpTopic::Classifiche << "Visualizzazione classifiche" << 3;
    QTest::newRow("calendar") << HelpTopic::Calendario << "Il calendario" << 6;
}

void TestHelpWindows::topicTexts()
{
    QFETCH(HelpTopic, topic);
    QFETCH(QString, title);
    QFETCH(int, paragraphs);
    QCOMPARE(helpTitle(topic), title);
    const QString text = helpText(topic);
    const QStringList parts = paragraphsOf(text);
    QCOMPARE(parts.size(), paragraphs);
    for (const QString &p : parts) {
        // Exactly one empty line between paragraphs: no paragraph is empty or
        // carries line breaks or blanks at its ends.
        QVERIFY2(!p.isEmpty(), qPrintable(text));
        QVERIFY2(!p.contains(QLatin1Char('\r')) && !p.contains(QLatin1Char('\n')), qPrintable(p));
        QCOMPARE(p.trimmed(), p);
    }
}

void TestHelpWindows::sharedTopicsRepeatTheOverview()
{
    const QStringList overview = paragraphsOf(helpText(HelpTopic::Overview));
    QCOMPARE(helpText(HelpTopic::GestioneTornei), overview.mid(1, 11).join(QStringLiteral("\r\n\r\n")));
    QCOMPARE(helpText(HelpTopic::Classifiche), overview.mid(12, 3).join(QStringLiteral("\r\n\r\n")));
    QVERIFY(overview.first().startsWith(QStringLiteral("Brivela ")));
    QVERIFY(overview.at(1).contains(QStringLiteral("\"Crea nuovo torneo\"")));
    QVERIFY(overview.at(12).contains(QStringLiteral("\"Visualizza classifiche\"")));
}

void TestHelpWindows::initialPasswordIsQuoted()
{
    const QString p16 = paragraphsOf(helpText(HelpTopic::Overview)).at(15);
    QVERIFY2(p16.contains(QLatin1Char('"') + QString::fromUtf8(BRIVELA_INITIAL_PASSWORD) + QLatin1Char('"')),
             qPrintable(p16));
}

void TestHelpWindows::helpButtons_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<HelpTopic>("topic");
    QTest::newRow("main menu") << "TfrmAvvio"
                               << "imgGuida" << HelpTopic::Overview;
    QTest::newRow("create tournament") << "TfrmCreaArchivio"
                                       << "imgGuida" << HelpTopic::GestioneTornei;
    QTest::newRow("open tournament") << "TfrmApriArchivio"
                                     << "imgGuida" << HelpTopic::GestioneTornei;
    QTest::newRow("record editor") << "TfrmTorneo"
                                   << "cmdGuida" << HelpTopic::GestioneTornei;
    QTest::newRow("export") << "TfrmExpTorneo"
                            << "cmdGuida" << HelpTopic::Esportazione;
    QTest::newRow("ranking chooser") << "TfrmApriClassifica"
                                     << "imgGuida" << HelpTopic::Classifiche;
    QTest::newRow("alphabetical ranking") << "TfrmClassifica"
                                          << "imgGuida" << HelpTopic::Classifiche;
    QTest::newRow("merit ranking") << "TfrmExpClassifica"
                                   << "imgGuida" << HelpTopic::Classifiche;
    QTest::newRow("calendar") << "TfrmCalendario"
                              << "btnGuida" << HelpTopic::Calendario;
}

void TestHelpWindows::helpButtons()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(HelpTopic, topic);
    TestEnv env;
    // The long-lived windows as the program shows them, the others made as
    // their openers make them.
    std::unique_ptr<QDialog> perUse = makeWindow(window, env.folder() + QStringLiteral("Coppa.vai"));
    QWidget *w = perUse ? perUse.get() : env.openWindow(window);
    QVERIFY(w);
    if (perUse)
        perUse->show();
    QVERIFY2(w->findChild<QWidget *>(button), "the window has no help button");
    const auto seen = helpOpenedBy(w, button);
    QVERIFY2(!seen.first.isEmpty() || !seen.second.isEmpty(), "the help button opens no help window");
    QCOMPARE(seen.first, helpTitle(topic));
    QCOMPARE(seen.second, helpText(topic).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TestHelpWindows::helpWindowShowsTheTopic()
{
    TfrmGuida g(HelpTopic::Overview);
    QCOMPARE(g.windowTitle(), QStringLiteral(" Guida all'utilizzo del software"));
    QCOMPARE(g.size(), QSize(670, 572));
    g.show();
    const QPlainTextEdit *text = control<QPlainTextEdit>(&g, "txtGuida");
    QVERIFY(text->isReadOnly());
    QCOMPARE(textOf(&g, "lblTitolo"), helpTitle(HelpTopic::Overview));
    // One text line per paragraph, one empty line between two of them.
    QCOMPARE(text->document()->blockCount(), 19 * 2 - 1);
    QCOMPARE(text->verticalScrollBar()->value(), 0);
    QCOMPARE(textOf(&g, "lnkWeb"), QStringLiteral("Visualizza guida in formato PDF"));
    press(&g, "btnChiudi");
    QVERIFY(!g.isVisible());
}

void TestHelpWindows::linkStrings_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("expected"); // %1 stands for the program folder
    const QString mail = QStringLiteral("\"mailto:%1?subject=Software Brivela&body=Salve, desidererei avere le "
                                        "seguenti informazioni sul software in oggetto:\"")
                             .arg(QString::fromUtf8(BRIVELA_SUPPORT_EMAIL));
    const QString site = QString::fromUtf8(BRIVELA_WEBSITE);
    QTest::newRow("help document, link") << "guida"
                                         << "lnkWeb"
                                         << "\"%1Guida.pdf\"";
    QTest::newRow("help document, icon") << "guida"
                                         << "imgPDF"
                                         << "\"%1Guida.pdf\"";
    QTest::newRow("support mail, link") << "info"
                                        << "lnkWeb" << mail;
    QTest::newRow("support mail, icon") << "info"
                                        << "imgEmail" << mail;
    QTest::newRow("website, link") << "splash"
                                   << "lnkWeb" << site;
    QTest::newRow("website, icon") << "splash"
                                   << "imgWeb" << site;
}

void TestHelpWindows::linkStrings()
{
    QFETCH(QString, window);
    QFETCH(QString, clicked);
    QFETCH(QString, expected);
    TestEnv env;
    const QString folder = env.dir.path() + QStringLiteral("/Cartella con spazi/Brivela 1.0");
    QVERIFY(QDir().mkpath(folder));
    setProgramFolder(folder);
    std::unique_ptr<QDialog> dlg;
    if (window == "guida")
        dlg.reset(new TfrmGuida(HelpTopic::Overview));
    else if (window == "info")
        dlg.reset(new TfrmInfo);
    else
        dlg.reset(new TfrmSplash);
    dlg->show();
    QWidget *target = dlg->findChild<QWidget *>(clicked);
    QVERIFY(target);
    QCOMPARE(target->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(env.opened, QStringList{expected.contains("%1") ? expected.arg(folder + "/") : expected});
    QVERIFY(dlg->isVisible()); // the window stays open
}

void TestHelpWindows::linkColours_data()
{
    QTest::addColumn<QString>("pressed");
    QTest::newRow("on the link") << "lnkWeb";
    QTest::newRow("on its picture") << "imgWeb";
}

void TestHelpWindows::linkColours()
{
    QFETCH(QString, pressed);
    TestEnv env;
    TfrmSplash s;
    s.show();
    QVERIFY(control<LinkLabel>(&s, "lnkWeb")->font().underline());
    QCOMPARE(control<LinkLabel>(&s, "lnkWeb")->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(control<LinkLabel>(&s, "lnkWeb")->font().pointSize(), 14);
    QCOMPARE(textOf(&s, "lnkWeb"), QString::fromUtf8(BRIVELA_WEBSITE).section(QStringLiteral("://"), -1));
    const QColor darkBlue(0x00, 0x00, 0x8B), orange(0xFF, 0xA5, 0x00);
    QCOMPARE(control<LinkLabel>(&s, "lnkWeb")->linkColor(), darkBlue);
    QWidget *target = s.findChild<QWidget *>(pressed);
    QTest::mousePress(target, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(control<LinkLabel>(&s, "lnkWeb")->linkColor(), orange);
    QVERIFY(env.opened.isEmpty());
    // Released outside: dark blue again, nothing opened.
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(-20, -20));
    QCOMPARE(control<LinkLabel>(&s, "lnkWeb")->linkColor(), darkBlue);
    QVERIFY(env.opened.isEmpty());
    // A click leaves it dark blue and opens the website.
    QTest::mousePress(target, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(control<LinkLabel>(&s, "lnkWeb")->linkColor(), darkBlue);
    QCOMPARE(env.opened.size(), 1);
}

void TestHelpWindows::openTurnsStringsIntoUrls_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("target"); // local file, mail address or the whole address
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::newRow("quoted path with blanks")
        << "\"/home/utente/Programmi con spazi/Brivela/Guida.pdf\""
        << "file"
        << "/home/utente/Programmi con spazi/Brivela/Guida.pdf" << QString() << QString();
    QTest::newRow("path with # and %") << "\"/tmp/Torneo #1 100%/Torneo.xls\""
                                       << "file"
                                       << "/tmp/Torneo #1 100%/Torneo.xls" << QString() << QString();
    QTest::newRow("support mail")
        << "\"mailto:assistenza@brivela.it?subject=Software Brivela&body=Salve, desidererei avere le seguenti "
           "informazioni sul software in oggetto:\""
        << "mailto"
        << "assistenza@brivela.it"
        << "Software Brivela"
        << "Salve, desidererei avere le seguenti informazioni sul software in oggetto:";
    QTest::newRow("card mail") << "\"mailto:mario.rossi@esempio.it\""
                               << "mailto"
                               << "mario.rossi@esempio.it" << QString() << QString();
    QTest::newRow("empty card mail") << "\"mailto:\""
                                     << "mailto"
                                     << "" << QString() << QString();
    QTest::newRow("website") << "https://www.brivela.it"
                             << "https"
                             << "https://www.brivela.it" << QString() << QString();
}

void TestHelpWindows::openTurnsStringsIntoUrls()
{
    QFETCH(QString, command);
    QFETCH(QString, scheme);
    QFETCH(QString, target);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    const QUrl url = TMisc::toUrl(command);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    QCOMPARE(url.scheme(), scheme);
    if (scheme == "file") {
        QCOMPARE(url.toLocalFile(), target);
    } else if (scheme == "mailto") {
        QCOMPARE(url.path(), target);
        const QUrlQuery q(url);
        QCOMPARE(q.queryItemValue("subject", QUrl::FullyDecoded), subject);
        QCOMPARE(q.queryItemValue("body", QUrl::FullyDecoded), body);
    } else {
        QCOMPARE(url.toString(), target);
    }
}

// The help document through the main menu's help picture and the help
// window's link, as the user's desktop opens it: the opener is handed the
// document's address (the program folder has blanks in it) and nothing is
// said.
void TestHelpWindows::desktopOpensTheTarget()
{
    TestEnv env;
    const QString folder = env.dir.path() + QStringLiteral("/Cartella con spazi #1/");
    QVERIFY(QDir().mkpath(folder));
    setProgramFolder(folder);
    QFile guida(folder + QStringLiteral("Guida.pdf"));
    QVERIFY(guida.open(QIODevice::WriteOnly));
    guida.close();
    SystemOpener opener(0);
    openHelpDocumentFromTheMainMenu();
    QTRY_COMPARE(QUrl(opener.handed()).toLocalFile(), folder + QStringLiteral("Guida.pdf"));
    QVERIFY2(env.msgs.shown.isEmpty(), qPrintable(env.msgs.texts().join(QLatin1Char('\n'))));
}

void TestHelpWindows::desktopCannotOpen_data()
{
    QTest::addColumn<QString>("link");    // what the user clicks
    QTest::addColumn<int>("exitCode");    // the opener's; -1: no opener at all
    QTest::addColumn<QString>("target");  // named in the message; %1: the program folder
    QTest::addColumn<QString>("install"); // what the message says to install (or what is wrong)
    const QString site = QString::fromUtf8(BRIVELA_WEBSITE);
    const QString mail = QString::fromUtf8(BRIVELA_SUPPORT_EMAIL);
    // xdg-open leaves with 3 when no program can open the target, with 4 when
    // the desktop's own opener failed.
    QTest::newRow("help document, no PDF viewer") << "help" << 3 << "\"%1Guida.pdf\""
                                                  << "un lettore di PDF, ad esempio Evince o Okular";
    QTest::newRow("help document, desktop's opener failed") << "help" << 4 << "\"%1Guida.pdf\""
                                                            << "ad esempio Evince o Okular";
    QTest::newRow("help document, no xdg-open") << "help" << -1 << "\"%1Guida.pdf\""
                                                << "il pacchetto xdg-utils";
    QTest::newRow("help document missing") << "help" << 0 << "\"%1Guida.pdf\""
                                           << "il file non esiste";
    QTest::newRow("website, no browser") << "website" << 3 << site << "un browser, ad esempio Firefox o Chromium";
    QTest::newRow("support mail, no mail program")
        << "mail" << 3 << mail << "un programma di posta, ad esempio Thunderbird o Evolution";
}

// When the desktop cannot open what the user clicked, a plain message names
// it and what to install; the window stays open.
void TestHelpWindows::desktopCannotOpen()
{
    QFETCH(QString, link);
    QFETCH(int, exitCode);
    QFETCH(QString, target);
    QFETCH(QString, install);
    TestEnv env;
    const bool missing = install.contains(QLatin1String("non esiste"));
    QFile guida(env.folder() + QStringLiteral("Guida.pdf"));
    QVERIFY(missing || guida.open(QIODevice::WriteOnly));
    guida.close();
    SystemOpener opener(exitCode);
    if (link == QLatin1String("help")) {
        openHelpDocumentFromTheMainMenu();
    } else {
        std::unique_ptr<QDialog> dlg(link == QLatin1String("website") ? static_cast<QDialog *>(new TfrmSplash)
                                                                      : new TfrmInfo);
        dlg->show();
        QTest::mouseClick(dlg->findChild<QWidget *>(QStringLiteral("lnkWeb")), Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_COMPARE(env.msgs.shown.size(), 1);
        QVERIFY(dlg->isVisible());
    }
    QTRY_COMPARE(env.msgs.shown.size(), 1);
    const Msg::Shown said = env.msgs.shown.first();
    QCOMPARE(said.kind, Msg::Kind::Plain);
    QVERIFY2(said.text.startsWith(QStringLiteral("Attenzione: non \u00e8 stato possibile aprire ")),
             qPrintable(said.text));
    QVERIFY2(said.text.contains(target.contains(QLatin1String("%1")) ? target.arg(env.folder()) : target),
             qPrintable(said.text));
    QVERIFY2(said.text.contains(install), qPrintable(said.text));
    QCOMPARE(opener.handed().isEmpty(), missing || exitCode < 0);
}

QTEST_MAIN(TestHelpWindows)
#include "tst_help_windows.moc"
