#include "ui/seams/Messages.h"

#include "core/tournament/Catalogue.h"
#include "ui/kit/Style.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <cerrno>

namespace Msg {

namespace {
// The window a box stands over: the modal window, else the active one; just
// after another box has closed the window manager may not have made its
// window active again yet, and the program's window on screen stands in.
QWidget *parentWindow()
{
    if (QWidget *m = QApplication::activeModalWidget())
        return m;
    if (QWidget *a = QApplication::activeWindow())
        return a;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow() && !qobject_cast<QMessageBox *>(w))
            return w;
    return nullptr;
}

QMessageBox::StandardButton show(Kind kind, const QString &text, Default byDefault = Default::Yes)
{
    if (Responder *responder = Responder::innermost()) {
        responder->shown.append({kind, text, byDefault});
        if (kind == Kind::Confirmation)
            return responder->answer() ? QMessageBox::Yes : QMessageBox::No;
        if (kind == Kind::SaveQuestion) {
            const Choice c = responder->choice();
            return c == Choice::Yes ? QMessageBox::Yes : c == Choice::No ? QMessageBox::No : QMessageBox::Cancel;
        }
        return QMessageBox::Ok;
    }
    QMessageBox box(parentWindow());
    // The program's look whatever window it stands over, or none.
    style::apply(&box);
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
    case Kind::SaveQuestion:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("S\u00ec"));
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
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

QString archiveError(int systemError, const QString &italianDetail)
{
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EIO:
        if (!italianDetail.isEmpty())
            return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.")
                 + causeParagraph(italianDetail, Breaks::LfCr);
        break;
    default: break;
    }
    return archiveError();
}

QString vanishedTournament(const QString &archivePath)
{
    return QStringLiteral("Attenzione: il torneo \"%1\" non si trova pi\u00f9 nella cartella dei tornei: "
                          "potrebbe essere stato eliminato o rinominato da un'altra postazione.")
        .arg(Catalogue::tournamentName(Catalogue::shownEntry(QFileInfo(archivePath).fileName())));
}

QString causeParagraph(const QString &italianDetail, Breaks breaks)
{
    if (italianDetail.isEmpty())
        return QString();
    return (breaks == Breaks::LfCr ? QStringLiteral("\n\r\n\r") : QStringLiteral("\r\n\r\n"))
         + QStringLiteral("Motivo: %1.").arg(italianDetail);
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
Choice saveQuestion(const QString &text)
{
    const QMessageBox::StandardButton b = show(Kind::SaveQuestion, text);
    return b == QMessageBox::Yes ? Choice::Yes : b == QMessageBox::No ? Choice::No : Choice::Cancel;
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
