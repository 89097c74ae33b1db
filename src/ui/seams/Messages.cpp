#include "ui/seams/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace Msg {

namespace {
QWidget *parentWindow()
{
    if (QWidget *m = QApplication::activeModalWidget())
        return m;
    return QApplication::activeWindow();
}

QMessageBox::StandardButton show(Kind kind, const QString &text, Default byDefault = Default::Yes)
{
    if (Responder *responder = Responder::innermost()) {
        responder->shown.append({kind, text, byDefault});
        if (kind == Kind::Confirmation)
            return responder->answer() ? QMessageBox::Yes : QMessageBox::No;
        return QMessageBox::Ok;
    }
    QMessageBox box(parentWindow());
    box.setWindowTitle(QStringLiteral(" Brivela"));
    box.setText(text);
    switch (kind) {
    case Kind::Warning:
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Kind::Information:
        box.setIcon(QMessageBox::Information);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Kind::Confirmation:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("S\u00ec"));
        box.setDefaultButton(byDefault == Default::No ? QMessageBox::No : QMessageBox::Yes);
        break;
    case Kind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Kind::Plain: box.setStandardButtons(QMessageBox::Ok); break;
    }
    if (QAbstractButton *cancel = box.button(QMessageBox::Cancel))
        cancel->setText(QStringLiteral("Annulla"));
    return QMessageBox::StandardButton(box.exec());
}
} // namespace

QString archiveError()
{
    return QStringLiteral(
        "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
        "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
}

QString emptyListFind()
{
    return QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
}

void warning(const QString &text)
{
    show(Kind::Warning, text);
}
void information(const QString &text)
{
    show(Kind::Information, text);
}
bool confirmation(const QString &text, Default byDefault)
{
    return show(Kind::Confirmation, text, byDefault) != QMessageBox::No;
}
void error(const QString &text)
{
    show(Kind::Error, text);
}
void plain(const QString &text)
{
    show(Kind::Plain, text);
}

QStringList Responder::texts() const
{
    QStringList t;
    for (const Shown &s : shown)
        t << s.text;
    return t;
}

bool Responder::answer()
{
    return m_answers.isEmpty() ? true : m_answers.takeFirst();
}

} // namespace Msg
