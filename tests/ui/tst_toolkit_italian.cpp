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
// Every text the window shows: titles, labels, buttons, group boxes, tabs.
QStringList textsOf(QWidget *w)
{
    QStringList texts{shown(w->windowTitle())};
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
} // namespace

class TestToolkitItalian : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without them the toolkit speaks English here.
        QVERIFY(contextMenuTexts().contains(QStringLiteral("Select All")));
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
    }
    void printDialog()
    {
        QFETCH(QString, italian);
        QFETCH(QString, english);
        QPrinter printer;
        QPrintDialog dialog(&printer);
        const QStringList texts = textsOf(&dialog);
        QVERIFY2(texts.contains(italian), qPrintable(texts.join(QLatin1String(" | "))));
        QVERIFY2(!texts.contains(english), qPrintable(texts.join(QLatin1String(" | "))));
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
