#include "ui/seams/Failures.h"

#include "core/base/Text.h"
#include "ui/seams/Messages.h"

#include <QStringList>

namespace Msg {

QString lockedArchive()
{
    return QStringLiteral("l'archivio \u00e8 in uso da un'altra postazione, che lo sta aggiornando in questo momento");
}

QString readFailure(const QString &archivePath, CoreError::Reason reason)
{
    return reason == CoreError::Reason::Missing ? vanishedTournament(archivePath) : archiveError();
}

void tellListFailure(const QString &archivePath, CoreError::Reason reason)
{
    if (reason == CoreError::Reason::Missing)
        plain(vanishedTournament(archivePath));
}

std::optional<CardField> tellSaveCheck(const SaveCheck &check)
{
    if (check.missing) {
        warning(QStringLiteral("Attenzione: per salvare la scheda \u00e8 necessario indicare %1.")
                    .arg(*check.missing == CardField::Concorrente ? QStringLiteral("il nome del concorrente o squadra")
                                                                  : QStringLiteral("il punteggio totale")));
        return check.missing;
    }
    if (check.tooLong) {
        warning(QStringLiteral("Attenzione: il testo del campo \"%1\" \u00e8 troppo lungo per la scheda, che ne "
                               "pu\u00f2 contenere %2 caratteri (un a capo conta per due): la scheda non \u00e8 stata "
                               "salvata.")
                    .arg(cardschema::title(check.tooLong->field))
                    .arg(check.tooLong->room));
        return check.tooLong->field;
    }
    if (check.storedOtherwise.isEmpty())
        return std::nullopt;
    // The archive holds Windows-1252 only: the user hears of any character
    // that would be stored otherwise, and decides.
    QStringList lines;
    for (const FieldProblem &p : check.storedOtherwise) {
        QStringList named;
        for (const QString &ch : p.characters)
            named << text::characterForMessage(ch);
        lines << cardschema::title(p.field) + QStringLiteral(": ") + named.join(QStringLiteral(", "));
    }
    const QString instead = check.controls() ? QStringLiteral("Al posto di ciascuno di questi caratteri verr\u00e0 "
                                                              "memorizzato un punto interrogativo, al posto di un a "
                                                              "capo o di un altro carattere di controllo uno spazio.")
                                             : QStringLiteral("Al posto di ciascuno di questi caratteri verr\u00e0 "
                                                              "memorizzato un punto interrogativo.");
    if (confirmation(QStringLiteral("Attenzione: l'archivio non pu\u00f2 memorizzare alcuni caratteri della scheda "
                                    "corrente:\r\n\r\n%1\r\n\r\nSi vuole salvare comunque la scheda? %2")
                         .arg(lines.join(QStringLiteral("\r\n")), instead),
                     Default::No))
        return std::nullopt;
    return check.storedOtherwise.first().field;
}

void tellSaveFailure(const CoreError &e, int cardNumber)
{
    switch (e.reason()) {
    case CoreError::Reason::NoSuchCard:
        plain(QStringLiteral("Attenzione: la scheda n. %1 non \u00e8 pi\u00f9 presente in archivio, che nel frattempo "
                             "\u00e8 stato eliminato, svuotato o sostituito da un'altra postazione: la scheda non "
                             "\u00e8 stata salvata.\r\n\r\nLa scheda \u00e8 rimasta sullo schermo: premere di nuovo "
                             "Salva per inserirla in archivio come nuova scheda.")
                  .arg(cardNumber));
        break;
    case CoreError::Reason::Locked:
        plain(QStringLiteral("Attenzione: ") + lockedArchive()
              + QStringLiteral(": la scheda non \u00e8 stata salvata.\r\n\r\nLa scheda \u00e8 rimasta sullo schermo: "
                               "riprovare a salvarla tra qualche istante."));
        break;
    case CoreError::Reason::Damaged:
    case CoreError::Reason::NewerVersion:
        // The calendar's store, which the save reads for the fields it keeps.
        plain(QStringLiteral("Attenzione: la scheda non \u00e8 stata salvata, perch\u00e9 non \u00e8 possibile leggere "
                             "il calendario del torneo, che ne tiene le gare, il punteggio e il completamento.")
              + causeParagraph(e.reason() == CoreError::Reason::NewerVersion
                                   ? QStringLiteral("il calendario \u00e8 di una versione pi\u00f9 recente di Brivela")
                                   : e.italianDetail()));
        break;
    default: plain(archiveError(e.systemError(), e.italianDetail())); break;
    }
}

void tellCheckFailure(const QString &archivePath, const CoreError &e)
{
    if (e.reason() == CoreError::Reason::Missing)
        plain(vanishedTournament(archivePath));
    else
        error(QStringLiteral("Attenzione: non \u00e8 stato possibile leggere l'archivio del torneo selezionato.")
              + causeParagraph(e.italianDetail()));
}

void tellCopyCheckFailure(const CoreError &e)
{
    if (e.reason() == CoreError::Reason::Missing)
        plain(QStringLiteral("Attenzione: la copia scelta non \u00e8 pi\u00f9 presente (un'altra postazione l'ha "
                             "eliminata perch\u00e9 troppo vecchia): il torneo non \u00e8 stato ripristinato."));
    else
        error(QStringLiteral("Attenzione: non \u00e8 stato possibile leggere la copia scelta: il torneo \u00e8 "
                             "rimasto com'era.")
              + causeParagraph(e.italianDetail()));
}

void tellRestoreFailure(const CoreError &e)
{
    switch (e.reason()) {
    case CoreError::Reason::Locked:
        plain(QStringLiteral("Attenzione: ") + lockedArchive()
              + QStringLiteral(": il torneo non \u00e8 stato ripristinato.\r\n\r\nRiprovare tra qualche istante."));
        break;
    case CoreError::Reason::Missing:
        plain(QStringLiteral("Attenzione: il torneo o la copia scelta non sono pi\u00f9 presenti (un'altra postazione "
                             "li ha eliminati o spostati): il torneo non \u00e8 stato ripristinato."));
        break;
    default:
        error(QStringLiteral("Attenzione: non \u00e8 stato possibile ripristinare la copia scelta: il torneo \u00e8 "
                             "rimasto com'era.")
              + causeParagraph(e.italianDetail()));
        break;
    }
}

void tellImportFailure(const QString &archivePath, const CoreError &e)
{
    const QString asWas = QStringLiteral("\r\n\r\nL'archivio \u00e8 rimasto com'era: nessuna scheda \u00e8 stata "
                                         "aggiunta.");
    const QString notDone = QStringLiteral("Attenzione: l'importazione non \u00e8 stata completata");
    switch (e.reason()) {
    case CoreError::Reason::Missing: plain(vanishedTournament(archivePath)); break;
    case CoreError::Reason::Locked:
        plain(notDone + QStringLiteral(": ") + lockedArchive() + QLatin1Char('.') + asWas);
        break;
    default: plain(notDone + QLatin1Char('.') + causeParagraph(e.italianDetail()) + asWas); break;
    }
}

void tellExportFailure(const CoreError &e)
{
    // The system's cause, where it gives one, in place of the guess.
    const QString cause = e.italianDetail();
    plain(cause.isEmpty() ? QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                           "Accertarsi che il file di Excel non sia gi\u00e0 aperto.")
                          : QStringLiteral("Attenzione: il sistema non permette di esportare i dati.")
                                + causeParagraph(cause, Breaks::LfCr));
}

void tellWorkbookFailure(const CoreError &e)
{
    const QString cause = e.italianDetail();
    plain(cause.isEmpty() ? QStringLiteral("Le schede in archivio sono state esportate in Torneo.xls, ma il sistema "
                                           "non permette di scrivere Torneo.xlsx.\n\r\n\rAccertarsi che il file "
                                           "non sia gi\u00e0 aperto.")
                          : QStringLiteral("Le schede in archivio sono state esportate in Torneo.xls, ma il sistema "
                                           "non permette di scrivere Torneo.xlsx.")
                                + causeParagraph(cause, Breaks::LfCr));
}

} // namespace Msg
