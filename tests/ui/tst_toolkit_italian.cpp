// Qt's own windows speak Italian once the program's start-up translations
// are loaded, whatever the system's language: the print dialog, a text
// field's context menu, the standard buttons.
#include "ui/kit/Windows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {
// A text as the user reads it: without the mnemonic's '&' and the shortcut.
QString shown(QString text)
{
    text = text.section(QLatin1Char('\t'), 0, 0);
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text.trimmed();
}
QStringList contextMenuTexts()
{
    QLineEdit field;
    field.setText(QStringLiteral("Coppa"));
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            texts << shown(a->text());
    return texts;
}
// Every text the window shows: titles, labels, buttons, group boxes, tabs,
// hints.
QStringList textsOf(QWidget *w)
{
    QStringList texts{shown(w->windowTitle())};
    for (QWidget *c : w->findChildren<QWidget *>())
        texts << c->toolTip();
    for (QLabel *l : w->findChildren<QLabel *>())
        texts << shown(l->text());
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
        texts << shown(b->text());
    for (QGroupBox *g : w->findChildren<QGroupBox *>())
        texts << shown(g->title());
    for (QTabWidget *t : w->findChildren<QTabWidget *>())
        for (int i = 0; i < t->count(); ++i)
            texts << shown(t->tabText(i));
    texts.removeAll(QString());
    return texts;
}
// Every text of the print dialog as the program opens it, on its pages (the
// "Opzioni" half included) and in its printer's properties.
QStringList printDialogTexts()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.show();
    QStringList texts = textsOf(&dialog);
    QStringList properties;
    QTimer::singleShot(0, &dialog, [&] {
        if (QWidget *w = QApplication::activeModalWidget(); w && w != &dialog) {
            properties = textsOf(w);
            w->close();
        }
    });
    dialog.findChild<QAbstractButton *>(QStringLiteral("properties"))->click();
    return texts << properties;
}
} // namespace

class TestToolkitItalian : public QObject {
    Q_OBJECT

    QStringList m_englishPrintDialog; // before the translations are loaded

private slots:
    void initTestCase()
    {
        // Without them the toolkit speaks English here.
        QVERIFY(contextMenuTexts().contains(QStringLiteral("Select All")));
        m_englishPrintDialog = printDialogTexts();
        QVERIFY(m_englishPrintDialog.contains(QStringLiteral("Advanced"))); // the properties were read
        QVERIFY2(loadToolkitTranslations(), "Qt's Italian translations (qt6-translations-l10n) are not installed");
    }

    void contextMenuOfATextField()
    {
        QCOMPARE(contextMenuTexts(),
                 (QStringList{QStringLiteral("Annulla"), QStringLiteral("Rifai"), QStringLiteral("Taglia"),
                              QStringLiteral("Copia"), QStringLiteral("Incolla"), QStringLiteral("Elimina"),
                              QStringLiteral("Seleziona tutto")}));
    }

    void printDialog_data()
    {
        QTest::addColumn<QString>("italian");
        QTest::addColumn<QString>("english");
        QTest::newRow("title") << "Stampa"
                               << "Print";
        QTest::newRow("printer") << "Stampante"
                                 << "Printer";
        QTest::newRow("name") << "Nome:"
                              << "Name:";
        QTest::newRow("properties") << "Proprietà"
                                    << "Properties";
        QTest::newRow("range") << "Stampa intervallo"
                               << "Print range";
        QTest::newRow("copies") << "Copie"
                                << "Copies";
        QTest::newRow("cancel") << "Annulla"
                                << "Cancel";
        // Qt's catalogue lacks these: the program brings them.
        QTest::newRow("pages") << "Pagine"
                               << "Pages";
        QTest::newRow("double-sided") << "Stampa fronte-retro"
                                      << "Double Sided Printing";
        QTest::newRow("long side") << "Rilegatura sul lato lungo"
                                   << "Long side binding";
        QTest::newRow("advanced") << "Avanzate"
                                  << "Advanced";
    }
    void printDialog()
    {
        QFETCH(QString, italian);
        QFETCH(QString, english);
        const QStringList texts = printDialogTexts();
        QVERIFY2(texts.contains(italian), qPrintable(texts.join(QLatin1String(" | "))));
        QVERIFY2(!texts.contains(english), qPrintable(texts.join(QLatin1String(" | "))));
    }

    // No text of the print dialog or of its printer's properties is left as
    // it reads in English, but for those that read the same in Italian.
    void printDialogLeavesNoEnglish()
    {
        const QStringList sameInItalian{QStringLiteral("OK"), QStringLiteral("...")};
        QStringList english;
        for (const QString &text : printDialogTexts())
            if (m_englishPrintDialog.contains(text) && !sameInItalian.contains(text))
                english << text;
        english.removeDuplicates();
        QVERIFY2(english.isEmpty(), qPrintable(english.join(QLatin1String(" | "))));
    }

    void standardButtons()
    {
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes
                             | QDialogButtonBox::No | QDialogButtonBox::Close);
        QStringList texts;
        for (QAbstractButton *b : box.buttons())
            texts << shown(b->text());
        texts.sort();
        QCOMPARE(texts, (QStringList{QStringLiteral("Annulla"), QStringLiteral("Chiudi"), QStringLiteral("No"),
                                     QStringLiteral("OK"), QStringLiteral("Sì")}));
    }
};

QTEST_MAIN(TestToolkitItalian)
#include "tst_toolkit_italian.moc"
