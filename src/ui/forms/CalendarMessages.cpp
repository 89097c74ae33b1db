#include "ui/forms/CalendarMessages.h"

#include "ui/seams/Failures.h"
#include "ui/seams/Messages.h"

#include <QFileInfo>

namespace {

// What did not happen, as the message's first sentence says it.
QString notDone(CalendarAction action, const QString &what)
{
    switch (action) {
    case CalendarAction::Open: return QStringLiteral("non \u00e8 stato possibile aprire il calendario del torneo");
    case CalendarAction::Create: return QStringLiteral("il calendario non \u00e8 stato creato");
    case CalendarAction::Change: return QStringLiteral("non \u00e8 stato possibile registrare %1").arg(what);
    case CalendarAction::Remove: return QStringLiteral("il calendario non \u00e8 stato eliminato");
    case CalendarAction::Publish: return QStringLiteral("il calendario non \u00e8 stato pubblicato");
    case CalendarAction::Cards: return QStringLiteral("non \u00e8 stato possibile leggere le schede del torneo");
    }
    return QString();
}

} // namespace

QString calendarFailure(CalendarAction action, const CoreError &error, const QString &archivePath, const QString &what)
{
    const QString failed = notDone(action, what);
    const QString detail = error.italianDetail();
    switch (error.reason()) {
    case CoreError::Reason::NotAllowed:
    case CoreError::Reason::Refused:
    case CoreError::Reason::OutOfRange:
        // The calendar's rules: the reason is the message.
        return QStringLiteral("Attenzione: %1.").arg(failed) + Msg::causeParagraph(detail);
    case CoreError::Reason::Locked:
        return QStringLiteral("Attenzione: ") + Msg::lockedArchive()
             + QStringLiteral(": %1.\r\n\r\nRiprovare tra qualche istante.").arg(failed);
    case CoreError::Reason::Missing:
        if (!QFileInfo::exists(archivePath))
            return Msg::vanishedTournament(archivePath);
        return QStringLiteral("Attenzione: %1: il torneo non ha pi\u00f9 un calendario (un'altra postazione potrebbe "
                              "averlo eliminato).")
            .arg(failed);
    case CoreError::Reason::CardChanged:
        return QStringLiteral("Attenzione: %1: una scheda del calendario \u00e8 cambiata.").arg(failed)
             + Msg::causeParagraph(detail);
    case CoreError::Reason::Damaged:
        return QStringLiteral("Attenzione: %1: il file del calendario \u00e8 danneggiato e non pu\u00f2 essere usato. "
                              "Si pu\u00f2 riportare il torneo a una copia di sicurezza dalla schermata di apertura "
                              "dei tornei.")
                   .arg(failed)
             + Msg::causeParagraph(detail);
    case CoreError::Reason::NewerVersion:
        return QStringLiteral("Attenzione: %1: il calendario \u00e8 stato scritto da una versione pi\u00f9 recente di "
                              "Brivela, che va usata per modificarlo.")
            .arg(failed);
    case CoreError::Reason::CardsNotUpdated:
        return QStringLiteral("Attenzione: la modifica \u00e8 nel calendario, ma non \u00e8 stato possibile "
                              "aggiornare tutte le schede dei concorrenti: lo saranno alla prossima apertura del "
                              "calendario.")
             + Msg::causeParagraph(detail);
    default: return QStringLiteral("Attenzione: %1.").arg(failed) + Msg::causeParagraph(detail);
    }
}
