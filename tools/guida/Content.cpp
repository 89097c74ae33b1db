// The text of the manual, in the program's own words: what each window
// shows, what each button does and what the program answers, chapter by
// chapter, around the pictures of the real windows.
#include "BrivelaConfig.h"
#include "Manual.h"
#include "core/help/HelpTopics.h"

#include <QRegularExpression>

namespace guida {

namespace {

using helptopics::Topic;

// What the text quotes of the program and where it sends the reader, as the
// manual is written; the numbers of the chapters and sections by their
// titles, from the pass before.
Quotations g_quoted;
QHash<QString, QString> g_numbers;

// Bold: a button, a field, a window element as the screen names it.
QString b(const QString &s)
{
    g_quoted.names << s;
    return QStringLiteral("<b>%1</b>").arg(s.toHtmlEscaped());
}

// A text of the program other than a message (a report's title, a line of
// a window), between quotation marks.
QString q(const QString &s)
{
    g_quoted.texts << s;
    return QStringLiteral("\u00ab%1\u00bb").arg(s.toHtmlEscaped());
}

// The number of the chapter or section with this title ("5", "4.8"), for a
// reference to it.
QString numberOf(const QString &title)
{
    const QString number = g_numbers.value(title);
    g_quoted.references << Quotations::Reference{number, title};
    return number.isEmpty() ? QStringLiteral("?") : number;
}
QString chapter(const QString &title)
{
    return QStringLiteral("capitolo ") + numberOf(title);
}
QString paragraph(const QString &title)
{
    return QStringLiteral("paragrafo ") + numberOf(title);
}

// A key or a key combination.
QString k(const QString &s)
{
    return QStringLiteral("<span style=\"font-family: 'Liberation Sans'; font-size: 9.5pt; font-weight: bold; "
                          "color: #15324f; background-color: #e4eaf1;\">&nbsp;%1&nbsp;</span>")
        .arg(s.toHtmlEscaped());
}

// A message of the program, exactly as it appears (the empty line between
// two sentences becomes a space).
QString m(QString s)
{
    g_quoted.messages << s;
    s.replace(QStringLiteral("\r\n\r\n"), QStringLiteral(" "));
    s.replace(QStringLiteral("\n\r\n\r"), QStringLiteral(" "));
    return QStringLiteral("<i>\u00ab%1\u00bb</i>").arg(s.toHtmlEscaped());
}

// A file name.
QString f(const QString &s)
{
    return QStringLiteral("<tt>%1</tt>").arg(s.toHtmlEscaped());
}

// A paragraph of a help topic, quoted as the help window shows it.
QString topic(Topic t, int paragraph)
{
    return helptopics::paragraphs(t).value(paragraph).toHtmlEscaped();
}

const QString kPassword = QString::fromUtf8(BRIVELA_INITIAL_PASSWORD);

// The titles of the chapters and sections the text refers to.
const QString kCartella = QStringLiteral("La cartella del programma");
const QString kTornei = QStringLiteral("I tornei");
const QString kSchede = QStringLiteral("Le schede");
const QString kLegenda = QStringLiteral("Legenda dei pulsanti");
const QString kRicerche = QStringLiteral("Ricerche ed elenchi");
const QString kTrovareUnaVoce = QStringLiteral("Trovare una voce in un elenco");
const QString kClassifiche = QStringLiteral("Le classifiche");
const QString kStampa = QStringLiteral("La stampa");
const QString kCalendario = QStringLiteral("Il calendario");
const QString kEsportazione = QStringLiteral("Esportazione in un foglio di calcolo");
const QString kConcorrenti = QStringLiteral("Concorrenti da un altro torneo o da un foglio di calcolo");
const QString kCalcolatrice = QStringLiteral("La calcolatrice");
const QString kPostazioni = QStringLiteral("Pi\u00f9 postazioni sulla stessa cartella");
const QString kCopie = QStringLiteral("Copie di sicurezza e trasferimento");
const QString kAppendice = QStringLiteral("Appendice: la guida in linea");

// The name of one of the editor's picture buttons: as its tool tip shows it
// ("Nuova scheda (Ctrl+N)") in bold; a button whose tool tip is its status
// line text is described instead, in plain text.
QString buttonName(const PictureButtonInfo &i)
{
    if (!i.key.isEmpty())
        return b(i.toolTip.section(QStringLiteral(" ("), 0, 0));
    static const QHash<QString, QString> described = {
        {QStringLiteral("cmdExcel"), QStringLiteral("Esportazione")},
        {QStringLiteral("cmdNonPagati"), QStringLiteral("Gare da disputare")},
        {QStringLiteral("cmdEsci"), QStringLiteral("Uscita")},
        {QStringLiteral("btnEmail"), QStringLiteral("E-mail")},
        {QStringLiteral("btnCalcolatrice"), QStringLiteral("Calcolatrice")},
    };
    return described.value(i.objectName, i.objectName).toHtmlEscaped();
}

QString buttonUse(const PictureButtonInfo &i)
{
    const QHash<QString, QString> uses = {
        {QStringLiteral("cmdNuovo"), QStringLiteral("Svuota la schermata per scrivere una nuova scheda: campi vuoti, "
                                                    "punteggio 0,00, casella Completato non spuntata.")},
        {QStringLiteral("cmdSalva"), QStringLiteral("Salva la scheda sullo schermo: una scheda nuova viene aggiunta in "
                                                    "fondo all'archivio, una scheda richiamata viene aggiornata.")},
        {QStringLiteral("cmdTrova"),
         QStringLiteral("Apre la ricerca dei concorrenti su pi\u00f9 campi (%1).").arg(chapter(kRicerche))},
        {QStringLiteral("cmdAnteprima"), QStringLiteral("Mostra sullo schermo la scheda come verr\u00e0 stampata.")},
        {QStringLiteral("cmdStampa"), QStringLiteral("Stampa la scheda sullo schermo su un foglio A4.")},
        {QStringLiteral("cmdPrimo"), QStringLiteral("Mostra la prima scheda dell'archivio.")},
        {QStringLiteral("cmdIndietro"), QStringLiteral("Mostra la scheda precedente.")},
        {QStringLiteral("cmdAvanti"), QStringLiteral("Mostra la scheda successiva; da una schermata vuota, la prima.")},
        {QStringLiteral("cmdUltimo"), QStringLiteral("Mostra l'ultima scheda dell'archivio.")},
        {QStringLiteral("cmdExcel"),
         QStringLiteral("Apre l'esportazione delle schede in un foglio di calcolo (%1).").arg(chapter(kEsportazione))},
        {QStringLiteral("cmdNonPagati"),
         QStringLiteral("Elenca i concorrenti che hanno ancora gare da disputare (%1).").arg(chapter(kRicerche))},
        {QStringLiteral("cmdImporta"),
         QStringLiteral("Aggiunge al torneo i concorrenti di un foglio di calcolo (%1).").arg(chapter(kConcorrenti))},
        {QStringLiteral("cmdCalendario"),
         QStringLiteral("Apre il calendario del torneo, o lo prepara se il torneo non ne ha ancora uno (%1).")
             .arg(chapter(kCalendario))},
        {QStringLiteral("cmdGuida"),
         QStringLiteral("Apre la guida in linea all'argomento \u00abGestione tornei\u00bb.")},
        {QStringLiteral("cmdEsci"), QStringLiteral("Chiude la finestra e torna alla schermata iniziale.")},
        {QStringLiteral("btnEmail"), QStringLiteral("Accanto al campo E-mail: prepara un messaggio all'indirizzo "
                                                    "della scheda con il programma di posta del computer.")},
        {QStringLiteral("btnCalcolatrice"),
         QStringLiteral("Accanto al punteggio: apre la calcolatrice (%1).").arg(chapter(kCalcolatrice))},
    };
    return uses.value(i.objectName, i.toolTip.toHtmlEscaped());
}

QList<QStringList> legendRows(ManualText &t, const QList<PictureButtonInfo> &buttons)
{
    QList<QStringList> rows;
    for (const PictureButtonInfo &i : buttons) {
        // The pictures at two thirds of their size on screen.
        const int width = qMax(20, i.size.width() * 2 / 3);
        rows << QStringList{
            QStringLiteral("<p class=\"cella\" align=\"center\">%1</p>").arg(t.inlineImage(i.picture, width)),
            buttonName(i), i.key.isEmpty() ? QStringLiteral("\u2014") : k(i.key), buttonUse(i)};
    }
    return rows;
}

QImage shot(const Shots &s, const char *name)
{
    return s.windows.value(QString::fromLatin1(name));
}

void introduction(ManualText &t, const Shots &s)
{
    t.chapter(QStringLiteral("Introduzione"));
    t.para(topic(Topic::Overview, 0));
    t.para(topic(Topic::Overview, 18));
    t.section(QStringLiteral("Tornei, archivi e schede"));
    t.para(QStringLiteral("Per Brivela ogni torneo \u00e8 un <b>archivio</b>: un file che porta il nome del torneo "
                          "e l'estensione %1, nella cartella del programma. Dentro l'archivio ci sono le "
                          "<b>schede</b>, una per ciascun concorrente o squadra. La scheda raccoglie il nome, il "
                          "responsabile con il suo telefono e il suo indirizzo e-mail, l'elenco delle gare "
                          "disputate, il punteggio totale, le note e il segno %2, che indica che il concorrente "
                          "ha disputato tutte le sue gare.")
               .arg(f(QStringLiteral(".vai")), b(QStringLiteral("Completato"))));
    t.para(QStringLiteral("Tutto il resto si ricava dalle schede: le ricerche, l'elenco dei concorrenti con gare "
                          "da disputare, la classifica alfabetica e quella di merito, le stampe e l'esportazione "
                          "in un foglio di calcolo. Non c'\u00e8 niente da salvare alla chiusura del programma: "
                          "ogni scheda viene scritta nell'archivio nel momento in cui si preme %1.")
               .arg(b(QStringLiteral("Salva"))));
    t.para(QStringLiteral("Gli esempi e le figure di questa guida usano un torneo di prova, \u00ab%1\u00bb, con "
                          "otto squadre. Le figure sono le finestre vere del programma.")
               .arg(s.tournament.toHtmlEscaped()));
    t.section(kCartella);
    t.para(QStringLiteral("Il programma tiene tutti i suoi dati in una sola cartella, la <b>cartella del "
                          "programma</b>. Dove si trova dipende da come il programma \u00e8 installato:"));
    t.bullets({QStringLiteral("<b>installato dal pacchetto</b> (il programma del menu Ufficio, %1): la cartella "
                              "%2 nella cartella personale dell'utente, creata al primo avvio con la password "
                              "iniziale. Ogni utente del computer ha la sua, con i suoi tornei. La cartella "
                              "comincia con un punto, quindi \u00e8 nascosta: nel gestore dei file si mostra "
                              "con %3;")
                   .arg(f(QStringLiteral("/usr/bin/brivela")), f(QStringLiteral("~/.local/share/Brivela")),
                        k(QStringLiteral("Ctrl+H"))),
               QStringLiteral("<b>copia portatile</b> (il programma copiato in una cartella in cui si pu\u00f2 "
                              "scrivere, per esempio su una chiavetta USB): la cartella stessa del programma;"),
               QStringLiteral("in entrambi i casi chi avvia il programma pu\u00f2 indicarne un'altra con "
                              "l'opzione %1 (%2).")
                   .arg(f(QStringLiteral("--folder")), chapter(kPostazioni))});
    t.para(QStringLiteral("Vi si trovano:"));
    t.table({QStringLiteral("File"), QStringLiteral("Contenuto")},
            {{f(QStringLiteral("<nome del torneo>.vai")),
              QStringLiteral("L'archivio di un torneo, con tutte le sue schede. Uno per torneo.")},
             {f(QStringLiteral("xkhxi654.nfk")),
              QStringLiteral("L'archivio della password di accesso. Contiene solo un'impronta cifrata della "
                             "password, mai la password stessa.")},
             {f(QStringLiteral("Guida.pdf")),
              QStringLiteral("Questa guida. Il programma installato dal pacchetto la tiene con s\u00e9, in %1.")
                  .arg(f(QStringLiteral("/usr/share/brivela/Guida.pdf")))},
             {f(QStringLiteral("Torneo.xls")),
              QStringLiteral("Il foglio di calcolo dell'ultima esportazione (%1).").arg(chapter(kEsportazione))}},
            {28, 72});
    t.para(QStringLiteral("Per provare il programma senza scrivere schede, il comando %1 scrive nella cartella del "
                          "programma il torneo %2: 36 squadre di calcio a cinque, con responsabile, telefono, e-mail, "
                          "le gare di sei giornate, i punti e qualche nota; alcune hanno finito le gare, altre no. Un "
                          "torneo con quel nome gi\u00e0 presente resta com'\u00e8.")
               .arg(f(QStringLiteral("brivela --sample-tournament")), b(QStringLiteral("Torneo di esempio"))));
    t.section(QStringLiteral("Come leggere questa guida"));
    t.bullets({QStringLiteral("I nomi dei pulsanti, dei campi e delle finestre sono scritti in grassetto, come "
                              "appaiono sullo schermo: %1, %2.")
                   .arg(b(QStringLiteral("Apri archivio")), b(QStringLiteral("Punteggio totale"))),
               QStringLiteral("I tasti e le combinazioni di tasti sono scritti cos\u00ec: %1, %2 (tenere premuto "
                              "il primo tasto e premere il secondo). %3 chiude ogni finestra di dialogo come il suo "
                              "pulsante %4, %5 o %6.")
                   .arg(k(QStringLiteral("Invio")), k(QStringLiteral("Ctrl+S")), k(QStringLiteral("Esc")),
                        b(QStringLiteral("Chiudi")), b(QStringLiteral("Annulla")), b(QStringLiteral("Esci"))),
               QStringLiteral("I messaggi del programma sono riportati tra virgolette, esattamente come "
                              "compaiono: %1.")
                   .arg(m(QStringLiteral("Attenzione: password errata.")))});
}

void firstStart(ManualText &t, const Shots &s)
{
    t.chapter(QStringLiteral("Primo avvio e password"));
    t.para(QStringLiteral("L'accesso a Brivela \u00e8 protetto da una password, una sola per tutto il programma: "
                          "chi la conosce pu\u00f2 vedere e modificare tutti i tornei."));
    t.section(QStringLiteral("L'accesso al programma"));
    t.para(QStringLiteral("All'avvio compare la finestra %1. Digitare la password nel campo %2 e premere %3 "
                          "oppure il tasto %4.")
               .arg(b(QStringLiteral("Brivela - Autenticazione")), b(QStringLiteral("Password")),
                    b(QStringLiteral("OK")), k(QStringLiteral("Invio"))));
    t.figure(shot(s, "password"), QStringLiteral("La finestra di accesso."));
    t.bullets({QStringLiteral("Il pulsante %1 si attiva solo quando il campo contiene qualcosa.")
                   .arg(b(QStringLiteral("OK"))),
               QStringLiteral("Maiuscole e minuscole non contano: \u00ab%1\u00bb, \u00ab%2\u00bb e \u00ab%3\u00bb sono "
                              "la stessa password. Anche gli spazi digitati prima o dopo la password non contano. "
                              "Le lettere accentate invece vanno digitate esattamente come sono state scelte.")
                   .arg(kPassword.toHtmlEscaped(), kPassword.toLower().toHtmlEscaped(),
                        (kPassword.left(1) + kPassword.mid(1).toLower()).toHtmlEscaped()),
               QStringLiteral("La verifica richiede una frazione di secondo, per scelta: rende lunghissimo "
                              "qualunque tentativo di indovinare la password per prove."),
               QStringLiteral("Se la password \u00e8 sbagliata compare il messaggio %1, il campo si svuota e si "
                              "pu\u00f2 riprovare.")
                   .arg(m(QStringLiteral("Attenzione: password errata."))),
               QStringLiteral("Il pulsante %1 chiude il programma.").arg(b(QStringLiteral("Esci")))});
    t.section(QStringLiteral("La password iniziale"));
    t.para(
        QStringLiteral("%1 La stessa indicazione compare nella finestra di accesso.").arg(topic(Topic::Overview, 15)));
    t.note(QStringLiteral("Suggerimento"),
           QStringLiteral("La password iniziale \u00e8 scritta in questa guida e nella finestra di accesso, quindi "
                          "\u00e8 nota a chiunque: cambiarla subito, al primo avvio, come spiegato qui sotto."));
    t.section(QStringLiteral("Cambiare la password"));
    t.steps({QStringLiteral("Nella finestra di accesso premere %1.").arg(b(QStringLiteral("Cambia password"))),
             QStringLiteral("Digitare la password attuale in %1, poi quella nuova in %2 e di nuovo in %3. Il tasto %4 "
                            "passa da un campo al successivo.")
                 .arg(b(QStringLiteral("Vecchia password:")), b(QStringLiteral("Nuova password:")),
                      b(QStringLiteral("Conferma nuova password:")), k(QStringLiteral("Invio"))),
             QStringLiteral("Premere %1 (si attiva quando i tre campi sono compilati).").arg(b(QStringLiteral("OK"))),
             QStringLiteral("Al messaggio %1 premere OK: si torna alla finestra di accesso, dove si entra con la "
                            "nuova password.")
                 .arg(m(QStringLiteral("Modifica della password completata con successo.")))});
    t.figure(shot(s, "cambiapassword"), QStringLiteral("Il cambio della password."));
    t.para(QStringLiteral("Se la vecchia password non \u00e8 giusta compare %1; se i due campi della nuova password "
                          "non coincidono compare %2 e i due campi si svuotano. In entrambi i casi la password non "
                          "cambia. Il pulsante %3 torna alla finestra di accesso senza cambiare niente.")
               .arg(m(QStringLiteral("Attenzione: vecchia password errata.")),
                    m(QStringLiteral("Attenzione: la nuova password non \u00e8 stata confermata correttamente. "
                                     "E' necessario reinserire entrambi i valori.")),
                    b(QStringLiteral("Chiudi"))));
    t.note(QStringLiteral("Attenzione"),
           QStringLiteral("Una password dimenticata non si pu\u00f2 recuperare: l'archivio della password (%1) "
                          "non la contiene. Si pu\u00f2 rimettere al suo posto il file %1 di una copia di sicurezza "
                          "(%2), con la password che valeva allora; altrimenti chi ha installato il "
                          "programma pu\u00f2 eliminare il file e farlo ricreare con la password iniziale. Gli archivi "
                          "dei tornei non ne risentono.")
               .arg(f(QStringLiteral("xkhxi654.nfk")), chapter(kCopie)));
    t.para(QStringLiteral("Se il file della password non si pu\u00f2 leggere o scrivere (per esempio in una "
                          "cartella di sola lettura), il programma lo dice con un messaggio che comincia con "
                          "%1 e consiglia di reinstallare il software.")
               .arg(m(QStringLiteral("Attenzione: si \u00e8 verificato un errore durante la procedura di"))));
    t.section(QStringLiteral("La schermata iniziale"));
    t.para(QStringLiteral("Dopo l'accesso compare la schermata iniziale, da cui partono tutti i lavori."));
    t.figure(shot(s, "avvio"), QStringLiteral("La schermata iniziale."));
    t.table(
        {QStringLiteral("Elemento"), QStringLiteral("Che cosa fa")},
        {{b(QStringLiteral("Crea nuovo torneo")),
          QStringLiteral("Crea l'archivio di un nuovo torneo (%1).").arg(chapter(kTornei))},
         {b(QStringLiteral("Apri torneo esistente")),
          QStringLiteral("Elenca i tornei, apre quello scelto per lavorare sulle schede, oppure lo elimina "
                         "(capitoli %1 e %2).")
              .arg(numberOf(kTornei), numberOf(kSchede))},
         {b(QStringLiteral("Visualizza classifiche")),
          QStringLiteral("Porta alla classifica alfabetica o di merito di un torneo (%1).").arg(chapter(kClassifiche))},
         {QStringLiteral("icona <b>i</b> in alto a sinistra"), QStringLiteral("Informazioni sul programma.")},
         {QStringLiteral("icona <b>?</b> in alto a destra"),
          QStringLiteral("La guida in linea, argomento \u00ab%1\u00bb (%2).")
              .arg(helptopics::title(Topic::Overview).toHtmlEscaped(), chapter(kAppendice))},
         {QStringLiteral("la fascia in basso"), QStringLiteral("Apre il sito del produttore nel browser.")},
         {QStringLiteral("icona \u00a9 in basso a sinistra"), QStringLiteral("La schermata di presentazione del "
                                                                             "programma.")},
         {QStringLiteral("icona di spegnimento in basso a destra"),
          QStringLiteral("Chiude il programma, come la chiusura della finestra. Non viene chiesta conferma: "
                         "non c'\u00e8 mai niente in sospeso da salvare.")}},
        {32, 68});
    t.para(QStringLiteral("Ogni finestra di lavoro, quando si chiude, riporta a questa schermata."));
}

void tournaments(ManualText &t, const Shots &s)
{
    t.chapter(kTornei);
    t.para(topic(Topic::Overview, 1));
    t.section(QStringLiteral("Creare un torneo"));
    t.steps(
        {QStringLiteral("Nella schermata iniziale premere %1.").arg(b(QStringLiteral("Crea nuovo torneo"))),
         QStringLiteral("Digitare il nome completo del torneo, per esempio \u00abTorneo di burraco Autunno "
                        "2024\u00bb."),
         QStringLiteral("Premere %1 oppure %2.").arg(b(QStringLiteral("Applica e chiudi")), k(QStringLiteral("Invio"))),
         QStringLiteral("Al messaggio %1 premere OK: si torna alla schermata iniziale.")
             .arg(m(QStringLiteral("Il file di archivio relativo al nuovo torneo \u00e8 stato creato con "
                                   "successo.\r\n\r\nE' ora possibile visualizzarlo nell'elenco dei tornei "
                                   "esistenti.")))});
    t.figure(shot(s, "crea"), QStringLiteral("La creazione di un nuovo torneo."), 0.8);
    t.para(QStringLiteral("%1 esce senza creare niente. Il nome del torneo diventa il nome del file "
                          "dell'archivio, perci\u00f2 deve poter essere il nome di un file su qualunque computer:")
               .arg(b(QStringLiteral("Annulla"))));
    t.bullets({QStringLiteral("i caratteri \\ / : * ? \" &lt; &gt; | \u00b0 \u00c7 \u00d1 \u00e7 \u00f1 non sono "
                              "ammessi: la maggior parte non si pu\u00f2 nemmeno digitare nel campo;"),
               QStringLiteral("non sono ammessi i nomi che Windows riserva ai dispositivi (CON, PRN, AUX, NUL, "
                              "da COM0 a COM9, da LPT0 a LPT9), neppure seguiti da un punto e da altro testo;"),
               QStringLiteral("un nome gi\u00e0 usato viene rifiutato, e cos\u00ec un nome che differisce da un "
                              "torneo esistente solo per maiuscole e minuscole (\u00abcoppa\u00bb accanto a "
                              "\u00abCoppa\u00bb): su una chiavetta USB o in una cartella condivisa di Windows i due "
                              "archivi sarebbero lo stesso file;"),
               QStringLiteral("un nome troppo lungo per un file viene rifiutato con %1.")
                   .arg(m(QStringLiteral("Attenzione: il nome del torneo \u00e8 troppo lungo per essere il nome di un "
                                         "file.\r\n\r\nInserire un nome pi\u00f9 breve.")))});
    t.para(QStringLiteral("Ogni rifiuto \u00e8 spiegato da un messaggio, e il nome resta nel campo per essere "
                          "corretto. %1")
               .arg(topic(Topic::Overview, 2).section(QLatin1Char('.'), 1).trimmed()));
    t.section(QStringLiteral("Aprire un torneo"));
    t.para(QStringLiteral("Il pulsante %1 della schermata iniziale mostra l'elenco dei tornei in ordine "
                          "alfabetico, con il loro numero (%2).")
               .arg(b(QStringLiteral("Apri torneo esistente")), m(QStringLiteral("Sono stati creati 3 tornei."))));
    t.figure(shot(s, "apri"), QStringLiteral("L'elenco dei tornei."), 0.8);
    t.para(QStringLiteral("Fare clic sul torneo e premere %1 (da tastiera: scegliere il torneo con le frecce e "
                          "premere %5): si apre la finestra di gestione del torneo "
                          "(%4), pronta per una nuova scheda. Se nessun torneo \u00e8 selezionato, il "
                          "programma lo ricorda con %2. %3 torna alla schermata iniziale.")
               .arg(b(QStringLiteral("Apri archivio")),
                    m(QStringLiteral("Attenzione: selezionare il torneo dall'elenco prima di premere il pulsante "
                                     "Apri archivio.")),
                    b(QStringLiteral("Annulla")), chapter(kSchede), k(QStringLiteral("Invio"))));
    t.para(QStringLiteral("Un nome troppo lungo per l'elenco si legge per intero fermando il mouse sulla sua riga, e "
                          "nella riga di stato in basso quando il torneo \u00e8 selezionato."));
    t.section(QStringLiteral("Eliminare un torneo"));
    t.para(QStringLiteral("Nella stessa finestra selezionare il torneo e fare clic sull'icona del cestino, accanto "
                          "alla mano. Il programma chiede: %1 Rispondendo %2 il file dell'archivio passa nel cestino "
                          "del desktop, da cui qualunque gestore di file (per esempio %4) lo rimette al suo posto, "
                          "e l'elenco si aggiorna. Premendo Invio si risponde %3 e il torneo resta.")
               .arg(m(QStringLiteral("Si sta per eliminare il torneo selezionato. Il file sar\u00e0 spostato nel "
                                     "cestino, da cui potr\u00e0 essere recuperato.\r\n\r\nSi conferma "
                                     "l'eliminazione dell'archivio?")),
                    b(QStringLiteral("S\u00ec")), b(QStringLiteral("No")),
                    QStringLiteral("<i>Ripristina</i> del cestino")));
    t.para(QStringLiteral("Dove la cartella dei tornei non ha un cestino (certe cartelle condivise in rete) la "
                          "domanda lo dice: %1 In questo caso l'eliminazione \u00e8 definitiva.")
               .arg(m(QStringLiteral("Si sta per eliminare il torneo selezionato. Questa cartella non ha un "
                                     "cestino: il file eliminato non potr\u00e0 essere recuperato.\r\n\r\nSi "
                                     "conferma l'eliminazione dell'archivio?"))));
    t.note(QStringLiteral("Attenzione"), topic(Topic::Overview, 4)
                                             + QStringLiteral(" Come riportare un torneo a una di quelle copie "
                                                              "lo spiega il %1.")
                                                   .arg(chapter(kCopie)));
}

void cards(ManualText &t, const Shots &s)
{
    t.chapter(kSchede);
    t.para(QStringLiteral("Le schede di un torneo si compilano, si consultano e si aggiornano nella finestra %1, "
                          "che si apre scegliendo il torneo con %2. Il nome del torneo compare nella barra sotto i "
                          "pulsanti.")
               .arg(b(QStringLiteral("Brivela - Gestione torneo")), b(QStringLiteral("Apri torneo esistente"))));
    t.figure(shot(s, "torneo"), QStringLiteral("La finestra di gestione del torneo con la prima scheda."), 0.9);
    t.para(QStringLiteral("In alto c'\u00e8 la barra dei pulsanti (la legenda completa \u00e8 nel %1). "
                          "Passando con il mouse su un pulsante, la riga in fondo alla finestra ne spiega l'uso e "
                          "un riquadro ne mostra il nome con il tasto corrispondente. Il numero tra le frecce "
                          "\u00e8 il numero d'ordine della scheda nell'archivio; \u00e8 vuoto per una scheda nuova, "
                          "non ancora salvata.")
               .arg(paragraph(kLegenda)));
    t.section(QStringLiteral("Inserire una nuova scheda"));
    t.steps({QStringLiteral("Premere %1 (%2). All'apertura del torneo la schermata \u00e8 gi\u00e0 pronta per una "
                            "nuova scheda.")
                 .arg(b(QStringLiteral("Nuova scheda")), k(QStringLiteral("Ctrl+N"))),
             QStringLiteral("Compilare i campi: almeno il nome e il punteggio."),
             QStringLiteral("Premere %1 (%2). Il programma conferma con %3 e la scheda prende il suo numero "
                            "d'ordine, l'ultimo dell'archivio.")
                 .arg(b(QStringLiteral("Salva")), k(QStringLiteral("Ctrl+S")),
                      m(QStringLiteral("La scheda corrente \u00e8 stata inserita in archivio.")))});
    t.para(QStringLiteral("Senza il nome il programma risponde %1; senza il punteggio %2. In entrambi i casi la "
                          "scheda non viene salvata e il cursore va nel campo mancante.")
               .arg(m(QStringLiteral("Attenzione: per salvare la scheda \u00e8 necessario indicare il nome del "
                                     "concorrente o squadra.")),
                    m(QStringLiteral("Attenzione: per salvare la scheda \u00e8 necessario indicare il punteggio "
                                     "totale."))));
    t.section(QStringLiteral("Consultare le schede"));
    t.para(QStringLiteral("Le quattro frecce scorrono le schede nell'ordine in cui sono state inserite: %1 (%2), "
                          "%3 (%4), %5 (%6) e %7 (%8). Se l'archivio \u00e8 vuoto compare %9. Per arrivare "
                          "subito a una scheda precisa conviene la ricerca (%10).")
               .arg(b(QStringLiteral("Prima scheda")), k(QStringLiteral("Alt+Home")),
                    b(QStringLiteral("Scheda precedente")), k(QStringLiteral("Alt+Left")),
                    b(QStringLiteral("Scheda successiva")), k(QStringLiteral("Alt+Right")),
                    b(QStringLiteral("Ultima scheda")), k(QStringLiteral("Alt+End")))
               .arg(m(QStringLiteral("L'archivio non contiene nessuna scheda.")))
               .arg(chapter(kRicerche)));
    t.section(QStringLiteral("I campi della scheda"));
    t.table({QStringLiteral("Campo"), QStringLiteral("Contenuto"), QStringLiteral("Lunghezza massima")},
            {{b(QStringLiteral("Concorrente o squadra")),
              QStringLiteral("Il nome del concorrente o della squadra. <b>Obbligatorio.</b>"),
              QStringLiteral("120 caratteri")},
             {b(QStringLiteral("Responsabile")),
              QStringLiteral("La persona di riferimento: presidente, allenatore, sponsor."),
              QStringLiteral("120 caratteri")},
             {b(QStringLiteral("Telefono")), QStringLiteral("Il telefono del responsabile."),
              QStringLiteral("50 caratteri")},
             {b(QStringLiteral("E-mail")),
              QStringLiteral("L'indirizzo e-mail del responsabile; gli spazi all'inizio e alla fine vengono tolti "
                             "mentre si scrive."),
              QStringLiteral("50 caratteri")},
             {b(QStringLiteral("Gare disputate")),
              QStringLiteral("L'elenco delle gare, una per riga, nella forma che si preferisce."),
              QStringLiteral("5000 caratteri")},
             {b(QStringLiteral("Punteggio totale")),
              QStringLiteral("Il punteggio, con la virgola per i decimali. <b>Obbligatorio.</b>"),
              QStringLiteral("15 caratteri")},
             {b(QStringLiteral("Note")), QStringLiteral("Qualunque annotazione."), QStringLiteral("500 caratteri")},
             {b(QStringLiteral("Completato")),
              QStringLiteral("Da spuntare quando il concorrente ha disputato tutte le sue gare."),
              QStringLiteral("\u2014")}},
            {26, 54, 20});
    t.bullets({QStringLiteral("Nel punteggio si possono digitare solo cifre e la virgola. Uscendo dal campo il "
                              "punteggio viene scritto con due decimali: \u00ab12\u00bb diventa \u00ab12,00\u00bb, "
                              "\u00ab7,5\u00bb diventa \u00ab7,50\u00bb, \u00ab7,125\u00bb diventa \u00ab7,13\u00bb; "
                              "un testo che non \u00e8 un numero diventa \u00ab0,00\u00bb."),
               QStringLiteral("Il tasto %1 porta al campo successivo: da %2 a %3, %4, %5 e %6; da %7 a %8 e da "
                              "qui di nuovo al nome. In %6 il tasto %1 va a capo (una riga per gara): per uscire "
                              "usare %9 o il mouse.")
                   .arg(k(QStringLiteral("Invio")), b(QStringLiteral("Concorrente o squadra")),
                        b(QStringLiteral("Responsabile")), b(QStringLiteral("Telefono")), b(QStringLiteral("E-mail")),
                        b(QStringLiteral("Gare disputate")), b(QStringLiteral("Punteggio totale")),
                        b(QStringLiteral("Note")), k(QStringLiteral("Tab"))),
               QStringLiteral("Un testo incollato pi\u00f9 lungo del campo viene tagliato alla lunghezza massima.")});
    t.para(QStringLiteral("L'archivio conserva le lettere dell'alfabeto latino con gli accenti delle lingue "
                          "dell'Europa occidentale e i segni pi\u00f9 comuni (\u20ac, \u00b0, \u00ab \u00bb). Se la "
                          "scheda contiene caratteri che l'archivio non pu\u00f2 conservare (emoji, lettere greche o "
                          "cirilliche, ideogrammi), al salvataggio il programma li elenca campo per campo e chiede "
                          "se salvare comunque: rispondendo %1 al loro posto viene memorizzato un punto "
                          "interrogativo, rispondendo %2 non viene salvato niente e si torna al campo da "
                          "correggere.")
               .arg(b(QStringLiteral("S\u00ec")), b(QStringLiteral("No"))));
    t.section(QStringLiteral("Aggiornare una scheda"));
    t.para(topic(Topic::Overview, 8));
    t.para(QStringLiteral("Il salvataggio di una scheda richiamata la riscrive al suo posto e il programma "
                          "conferma con %1. Le modifiche non salvate si perdono passando a un'altra scheda, "
                          "premendo %2 o chiudendo la finestra: il programma non chiede conferma.")
               .arg(m(QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in "
                                     "archivio.")),
                    b(QStringLiteral("Nuova scheda"))));
    t.note(QStringLiteral("Nota"),
           QStringLiteral("Una scheda salvata resta nell'archivio: la finestra non ha un comando per eliminare una "
                          "singola scheda."));
    t.section(QStringLiteral("Il segno \u00abCompletato\u00bb"));
    t.para(topic(Topic::Overview, 9));
    t.para(QStringLiteral("Il segno viene salvato con la scheda; le classifiche non ne tengono conto, ma l'elenco "
                          "dei concorrenti con gare da disputare s\u00ec (%1).")
               .arg(chapter(kRicerche)));
    t.section(QStringLiteral("Scrivere al responsabile"));
    t.para(QStringLiteral("Il pulsante con la busta, accanto al campo %1, apre il programma di posta del computer "
                          "con un nuovo messaggio indirizzato all'indirizzo della scheda.")
               .arg(b(QStringLiteral("E-mail"))));
    t.section(QStringLiteral("Un esempio: il risultato di una gara"));
    t.para(QStringLiteral("Il 4 maggio l'Oratorio Santa Lucia ha battuto la Virtus Mare per 3 a 0. Per registrare "
                          "la gara:"));
    t.steps(
        {QStringLiteral("Aprire il torneo con %1.").arg(b(QStringLiteral("Apri torneo esistente"))),
         QStringLiteral("Premere %1, scrivere «Santa Lucia» nel campo %2, premere %3 e fare doppio "
                        "clic sulla squadra trovata.")
             .arg(k(QStringLiteral("Ctrl+F")), b(QStringLiteral("Concorrente o squadra")), b(QStringLiteral("Cerca"))),
         QStringLiteral("In %1, alla fine dell'elenco, aggiungere la riga «04/05/2024  Oratorio Santa "
                        "Lucia - Virtus Mare 3-0 (vinta)».")
             .arg(b(QStringLiteral("Gare disputate"))),
         QStringLiteral("Aggiornare %1, per esempio da 3,00 a 6,00 (la calcolatrice accanto al campo fa la "
                        "somma: 3 + 3 = e %2).")
             .arg(b(QStringLiteral("Punteggio totale")), b(QStringLiteral("Importa"))),
         QStringLiteral("Se la squadra ha disputato tutte le sue gare, spuntare %1.")
             .arg(b(QStringLiteral("Completato"))),
         QStringLiteral("Premere %1 (%2).").arg(b(QStringLiteral("Salva")), k(QStringLiteral("Ctrl+S"))),
         QStringLiteral("Ripetere dal punto 2 per la Virtus Mare.")});
    t.section(kLegenda);
    t.para(QStringLiteral("I pulsanti della barra, da sinistra a destra, con il tasto che fa lo stesso lavoro; "
                          "le ultime due righe sono i pulsanti accanto ai campi %1 e %2.")
               .arg(b(QStringLiteral("E-mail")), b(QStringLiteral("Punteggio totale"))));
    t.table({QStringLiteral("Pulsante"), QStringLiteral("Nome"), QStringLiteral("Tasto"), QStringLiteral("Uso")},
            legendRows(t, s.toolbar) + legendRows(t, s.cardButtons), {13, 22, 15, 50});
}

void searchAndLists(ManualText &t, const Shots &s)
{
    t.chapter(kRicerche);
    t.para(QStringLiteral("Tre strumenti aiutano a trovare le schede: la ricerca su pi\u00f9 campi, l'elenco dei "
                          "concorrenti con gare da disputare e, dentro ogni elenco, il pulsante %1.")
               .arg(b(QStringLiteral("Trova"))));
    t.section(QStringLiteral("La ricerca su pi\u00f9 campi"));
    t.para(QStringLiteral("Nella gestione del torneo premere %1 (%2): si apre la finestra %3.")
               .arg(b(QStringLiteral("Trova")), k(QStringLiteral("Ctrl+F")),
                    b(QStringLiteral("Trova concorrenti in torneo"))));
    t.steps({QStringLiteral("Compilare uno o pi\u00f9 campi tra %1, %2, %3, %4, %5 e %6. Il tasto %7 passa al campo "
                            "successivo.")
                 .arg(b(QStringLiteral("Concorrente o squadra")), b(QStringLiteral("Responsabile")),
                      b(QStringLiteral("Telefono")), b(QStringLiteral("E-mail")), b(QStringLiteral("Gare disputate")),
                      b(QStringLiteral("Note")), k(QStringLiteral("Invio"))),
             QStringLiteral("Premere %1.").arg(b(QStringLiteral("Cerca"))),
             QStringLiteral("Fare doppio clic su una riga dell'elenco (da tastiera: scegliere la riga con le "
                            "frecce e premere %1): la scheda compare nella gestione del torneo, pronta per essere "
                            "modificata, e la ricerca si chiude.")
                 .arg(k(QStringLiteral("Invio")))});
    t.para(QStringLiteral("Vengono elencate le schede in cui <i>ogni</i> campo compilato compare, anche come parte "
                          "di una parola, nel campo corrispondente: \u00abross\u00bb trova \u00abRossi\u00bb e "
                          "\u00abGrossi\u00bb. Maiuscole e minuscole non contano (le lettere accentate vanno "
                          "scritte come sono); con tutti i campi vuoti vengono elencate tutte le schede. "
                          "L'elenco segue l'ordine dell'archivio e in fondo ne riporta il numero (%1). Nella "
                          "figura: le squadre il cui responsabile \u00e8 un presidente.")
               .arg(m(QStringLiteral("Il presente riepilogo contiene 3 schede."))));
    t.figure(shot(s, "trova"), QStringLiteral("La ricerca: \u00abpresidente\u00bb nel campo Responsabile."));
    t.para(QStringLiteral("%1 stampa l'elenco trovato (%3); %2 chiude la finestra senza richiamare schede.")
               .arg(b(QStringLiteral("Stampa")), b(QStringLiteral("Chiudi")), chapter(kStampa)));
    t.section(QStringLiteral("I concorrenti con gare da disputare"));
    t.para(QStringLiteral("Il pulsante con il segno di spunta della gestione del torneo apre l'elenco dei "
                          "concorrenti la cui scheda non ha il segno %1, in ordine alfabetico. Come nella ricerca, "
                          "un doppio clic richiama la scheda e %2 stampa l'elenco.")
               .arg(b(QStringLiteral("Completato")), b(QStringLiteral("Stampa"))));
    t.figure(shot(s, "segnalati"), QStringLiteral("Le squadre che hanno ancora gare da disputare."));
    t.section(QStringLiteral("La riga di riepilogo"));
    t.para(QStringLiteral("In tutti gli elenchi, e nelle loro stampe, ogni scheda \u00e8 una riga a colonne fisse: "
                          "il nome (30 caratteri), %1 e il responsabile (30), %2 e le note (58), %3 e il punteggio. "
                          "Un testo pi\u00f9 lungo della sua colonna viene tagliato; l'elenco scorre anche in "
                          "orizzontale.")
               .arg(f(QStringLiteral("Resp.")), f(QStringLiteral("Note:")), f(QStringLiteral("Punti:"))));
    t.section(kTrovareUnaVoce);
    t.para(QStringLiteral("Sotto ogni elenco (ricerca, gare da disputare, classifiche) c'\u00e8 un campo con il "
                          "pulsante %1:")
               .arg(b(QStringLiteral("Trova"))));
    t.bullets({QStringLiteral("digitare una parte del testo cercato e premere %1 (oppure %2: nelle classifiche cerca "
                              "subito, nella ricerca e nelle gare da disputare la prima volta porta sul pulsante e la "
                              "seconda lo preme): viene selezionata la prima riga che lo contiene, maiuscole e "
                              "minuscole non contano;")
                   .arg(b(QStringLiteral("Trova")), k(QStringLiteral("Invio"))),
               QStringLiteral("premendo di nuovo %1 con lo stesso testo si passa alla riga successiva che lo "
                              "contiene; dopo l'ultima la ricerca riprende dall'inizio;")
                   .arg(b(QStringLiteral("Trova"))),
               QStringLiteral("se nessuna riga contiene il testo, la selezione resta dov'\u00e8; su un elenco vuoto "
                              "compare %1.")
                   .arg(m(QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.")))});
}

void rankings(ManualText &t, const Shots &s)
{
    t.chapter(kClassifiche);
    t.para(topic(Topic::Overview, 12));
    t.section(QStringLiteral("Scegliere il torneo e la classifica"));
    t.figure(shot(s, "sceltaclassifica"), QStringLiteral("La scelta della classifica."));
    t.para(QStringLiteral("Selezionare il torneo e premere %1 oppure %2 (da tastiera: scegliere il torneo con le "
                          "frecce; %4 apre la classifica alfabetica, %5 passa ai pulsanti da sinistra a destra). Se "
                          "non \u00e8 selezionato nessun torneo il programma lo ricorda con un messaggio. %3 torna "
                          "alla schermata iniziale. L'icona con il punto interrogativo, in alto a destra, apre la "
                          "guida in linea sulle classifiche.")
               .arg(b(QStringLiteral("Classifica alfabetica")), b(QStringLiteral("Classifica di merito")),
                    b(QStringLiteral("Chiudi")), k(QStringLiteral("Invio")), k(QStringLiteral("Tab"))));
    t.section(QStringLiteral("La classifica alfabetica"));
    t.para(QStringLiteral("Elenca i concorrenti in ordine di nome, senza distinguere maiuscole e minuscole, con il "
                          "loro punteggio. In fondo, %1 ne indica il numero.")
               .arg(b(QStringLiteral("Totale concorrenti:"))));
    t.figure(shot(s, "alfabetica"), QStringLiteral("La classifica alfabetica."));
    t.section(QStringLiteral("La classifica di merito"));
    t.para(QStringLiteral("Elenca i concorrenti dal punteggio pi\u00f9 alto al pi\u00f9 basso, ciascuno preceduto "
                          "dalla sua posizione. A parit\u00e0 di punteggio i concorrenti occupano posizioni "
                          "consecutive nell'ordine della classifica alfabetica, cio\u00e8 per nome (senza "
                          "distinguere maiuscole e minuscole), poi per responsabile e per note: nella figura "
                          "Atletico Borgo precede Oratorio Santa Lucia, entrambe con 6,00 punti. Due schede uguali "
                          "anche in nome, responsabile e note restano nell'ordine in cui si trovano nell'archivio. "
                          "Il punteggio deve essere scritto come lo scrive la scheda (con due decimali): \u00e8 "
                          "sempre cos\u00ec per le schede salvate dal programma."));
    t.figure(shot(s, "merito"), QStringLiteral("La classifica di merito."));
    t.section(QStringLiteral("Cercare e stampare una classifica"));
    t.para(QStringLiteral("Il campo con il pulsante %1, sotto l'elenco, cerca un nome come spiegato nel %6. %2 "
                          "chiede %3 e, alla risposta %4, apre la finestra di stampa: la classifica viene stampata "
                          "come spiegato nel %7, seguita da una riga di separazione e dal totale dei concorrenti. "
                          "%5 torna alla scelta della classifica.")
               .arg(b(QStringLiteral("Trova")), b(QStringLiteral("Stampa classifica")),
                    m(QStringLiteral("Si vuole stampare la presente classifica?")), b(QStringLiteral("S\u00ec")),
                    b(QStringLiteral("Esci")), paragraph(kTrovareUnaVoce), chapter(kStampa)));
    t.para(QStringLiteral("Una classifica vuota non si stampa: %1")
               .arg(m(QStringLiteral("Operazione di stampa non applicabile: la classifica non contiene nessuna "
                                     "voce."))));
}

void calendar(ManualText &t, const Shots &s)
{
    t.chapter(kCalendario);
    t.para(QStringLiteral("Il calendario tiene le gare del torneo: chi incontra chi e quando, i risultati, le "
                          "classifiche con i criteri della disciplina. Lo apre il pulsante %1 della gestione del "
                          "torneo (l'icona del calendario, %2). Le schede dei concorrenti lo seguono: a ogni "
                          "risultato il punteggio totale, le gare disputate e la casella %3 di ogni concorrente si "
                          "aggiornano da soli, e con loro la ricerca, l'elenco delle gare da disputare, le "
                          "classifiche, la stampa della scheda e l'esportazione.")
               .arg(b(QStringLiteral("Calendario")), k(QStringLiteral("Ctrl+L")), b(QStringLiteral("Completato"))));

    t.section(QStringLiteral("Preparare il calendario"));
    t.para(QStringLiteral("Se il torneo non ha ancora un calendario, la finestra propone cinque scelte, elencate a "
                          "sinistra; %1 (%3) e %2 (%4) passano dall'una all'altra. Nulla viene scritto fino alla "
                          "fine.")
               .arg(b(QStringLiteral("Avanti")), b(QStringLiteral("Indietro")), k(QStringLiteral("Alt+Freccia destra")),
                    k(QStringLiteral("Alt+Freccia sinistra"))));
    t.steps({QStringLiteral("<b>Formato</b>: %1 (tutti contro tutti, con le tabelle di Berger; con un numero "
                            "dispari di concorrenti a ogni giornata uno riposa), %2 (chi perde esce) oppure %3 (i "
                            "primi di ogni girone passano all'eliminazione diretta). %4 fa anche il girone di "
                            "ritorno, che ripete l'andata a campi invertiti.")
                 .arg(q(QStringLiteral("Girone all'italiana")), q(QStringLiteral("Eliminazione diretta")),
                      q(QStringLiteral("Gironi, poi eliminazione diretta")),
                      b(QStringLiteral("Andata e ritorno nel girone (o nei gironi)"))),
             QStringLiteral("<b>Partecipanti</b>: tutte le schede del torneo, spuntate; %1 toglie o rimette quella "
                            "selezionata. L'ordine dell'elenco \u00e8 quello delle teste di serie, dalla classifica "
                            "di merito, scelto a mano con %2 e %3 (%4 e %5), oppure quello dell'archivio.")
                 .arg(k(QStringLiteral("Spazio")), b(QStringLiteral("Su")), b(QStringLiteral("Gi\u00f9")),
                      k(QStringLiteral("Alt+Freccia su")), k(QStringLiteral("Alt+Freccia gi\u00f9"))),
             QStringLiteral("<b>Date</b>: la data della prima giornata, i giorni tra una giornata e la successiva "
                            "(7: ogni settimana) e le date da saltare, come le feste: la giornata passa alla data "
                            "successiva. %1 (%2, o %3 nel campo della data) aggiunge la data scritta, %4 (%5) toglie "
                            "quella selezionata.")
                 .arg(b(QStringLiteral("Aggiungi")), k(QStringLiteral("Ctrl+N")), k(QStringLiteral("Invio")),
                      b(QStringLiteral("Togli")), k(QStringLiteral("Ctrl+T"))),
             QStringLiteral("<b>Punti e classifica</b>: la disciplina con i suoi punti (calcio 3, 1 e 0; pallavolo "
                            "a set; pallacanestro; scacchi; oppure punti a scelta) e i criteri per chi \u00e8 in "
                            "parit\u00e0 di punti, nell'ordine: per il calcio la classifica avulsa delle norme "
                            "federali, cio\u00e8 gli scontri diretti, poi la differenza reti, le reti segnate e il "
                            "sorteggio. Ogni criterio si toglie con %1 e si sposta con %2 e %3 (%4 e %5).")
                 .arg(k(QStringLiteral("Spazio")), b(QStringLiteral("Su")), b(QStringLiteral("Gi\u00f9")),
                      k(QStringLiteral("Alt+Freccia su")), k(QStringLiteral("Alt+Freccia gi\u00f9"))),
             QStringLiteral("<b>Anteprima</b>: la prima giornata come sar\u00e0, con quante giornate e gare ci "
                            "saranno e fino a quando. %1 (%2) crea il calendario e aggiorna le schede.")
                 .arg(b(QStringLiteral("Crea il calendario")), k(QStringLiteral("Ctrl+Invio")))});
    t.figure(shot(s, "calendario-formato"), QStringLiteral("La prima scelta: il formato del calendario."));
    t.figure(shot(s, "calendario-partecipanti"), QStringLiteral("I partecipanti, nell'ordine delle teste di serie."));
    t.figure(shot(s, "calendario-criteri"), QStringLiteral("I punti e i criteri per chi \u00e8 in parit\u00e0."));
    t.figure(shot(s, "calendario-anteprima"), QStringLiteral("L'anteprima della prima giornata."));
    t.para(QStringLiteral("Nell'eliminazione diretta il tabellone ha 2, 4, 8, 16... posti: chi manca lascia il "
                          "primo turno libero alle prime teste di serie, e le prime due si possono incontrare solo in "
                          "finale. Gli altri posti sono sorteggiati; %1 rif\u00e0 il sorteggio prima di creare il "
                          "calendario.")
               .arg(b(QStringLiteral("Nuovo sorteggio"))));

    t.section(QStringLiteral("Inserire i risultati"));
    t.para(QStringLiteral("La pagina %1 elenca a sinistra le giornate, con quante gare hanno il risultato; la "
                          "finestra si apre sulla prima giornata con gare da giocare, e sulla sua prima gara. Si "
                          "scrive il risultato nel campo %2 e si preme %3: il risultato va in calendario e il "
                          "programma passa alla gara successiva, poi alla giornata successiva. Una domenica di dieci "
                          "gare sono venti tasti e dieci %3.")
               .arg(b(QStringLiteral("Giornate")), b(QStringLiteral("Risultato")), k(QStringLiteral("Invio"))));
    t.figure(shot(s, "calendario-giornate"), QStringLiteral("Le giornate: il risultato della gara selezionata."));
    t.table({QStringLiteral("Si scrive"), QStringLiteral("Significa")},
            {{f(QStringLiteral("2-1")), QStringLiteral("2 gol (o punti) della squadra di casa, 1 dell'ospite; "
                                                       "anche 2 1, 2:1")},
             {f(QStringLiteral("21")), QStringLiteral("lo stesso: due cifre, una per squadra")},
             {f(QStringLiteral("+-")),
              QStringLiteral("vittoria a tavolino della squadra di casa; %1 dell'ospite").arg(f(QStringLiteral("-+")))},
             {f(QStringLiteral("1-1 5-4")),
              QStringLiteral("eliminazione diretta: pareggio, poi i rigori, che mandano avanti la squadra di casa")},
             {f(QStringLiteral("3-1 25-20 23-25 25-18 25-22")),
              QStringLiteral("pallavolo: i set vinti, poi i punti di ogni set (anche i soli punti dei set)")},
             {f(QStringLiteral("1-0")) + QStringLiteral(", ") + f(QStringLiteral("\u00bd-\u00bd"))
                  + QStringLiteral(", ") + f(QStringLiteral("0-1")),
              QStringLiteral("scacchi: vince il primo nominato, patta, vince il secondo; la patta si scrive anche %1 "
                             "o %2 (e %3, come il programma la conserva) e si legge sempre %4")
                  .arg(f(QStringLiteral("=")), f(QStringLiteral("0,5-0,5")), f(QStringLiteral("1-1")),
                       f(QStringLiteral("\u00bd-\u00bd")))}},
            {35, 65});
    t.para(QStringLiteral("Le frecce su e gi\u00f9 passano alla gara precedente o successiva, %1 e %2 alla "
                          "giornata precedente o successiva. Un risultato che le regole non permettono (un turno a "
                          "eliminazione finito in parit\u00e0 senza i rigori, una gara di pallavolo che non finisce "
                          "3 a qualcosa) non viene registrato, e il messaggio dice perch\u00e9. Mentre si scrive la "
                          "gara successiva, il risultato viene registrato: se un'altra postazione sta aggiornando il "
                          "torneo, il cursore mostra l'attesa, ma si pu\u00f2 continuare a scrivere.")
               .arg(k(QStringLiteral("Pag su")), k(QStringLiteral("Pag gi\u00f9"))));

    t.section(QStringLiteral("Rinvii, gare a tavolino e correzioni"));
    t.para(QStringLiteral("Sotto il risultato, la data e il luogo della gara selezionata e i pulsanti che la "
                          "cambiano; gli stessi comandi sono nel menu del tasto destro del mouse sulla gara."));
    t.table({QStringLiteral("Pulsante"), QStringLiteral("Tasto"), QStringLiteral("Che cosa fa")},
            {{b(QStringLiteral("Sposta")), k(QStringLiteral("Ctrl+D")),
              QStringLiteral("porta la gara alla data e nel luogo scritti nei campi %1 e %2")
                  .arg(b(QStringLiteral("Data")), b(QStringLiteral("Luogo")))},
             {b(QStringLiteral("Rinvia")), k(QStringLiteral("Ctrl+R")),
              QStringLiteral("rinvia la gara alla data scritta; lasciata la data com'era, la rinvia a data da "
                             "destinarsi")},
             {b(QStringLiteral("A tavolino: vince casa")), k(QStringLiteral("Ctrl+1")),
              QStringLiteral("vittoria a tavolino della squadra di casa (nel calcio 3-0 e un punto di "
                             "penalizzazione per chi perde)")},
             {b(QStringLiteral("A tavolino: vince ospite")), k(QStringLiteral("Ctrl+2")),
              QStringLiteral("vittoria a tavolino della squadra ospite")},
             {b(QStringLiteral("Annulla gara")), k(QStringLiteral("Ctrl+Shift+Canc")),
              QStringLiteral("la gara non sar\u00e0 giocata (nei gironi; nell'eliminazione diretta chi non gioca "
                             "perde a tavolino)")},
             {b(QStringLiteral("Togli risultato")), k(QStringLiteral("Ctrl+T")),
              QStringLiteral("toglie il risultato, la vittoria a tavolino o l'annullamento: la gara torna da "
                             "giocare")}},
            {30, 20, 50});
    t.para(QStringLiteral("Per correggere un risultato basta scriverne un altro sulla stessa gara: il programma "
                          "chiede conferma prima di sostituirlo (%1 risponde No). Nell'eliminazione diretta un "
                          "risultato che cambierebbe chi passa il turno non si corregge se la gara successiva ha "
                          "gi\u00e0 il suo risultato: il messaggio la nomina, e va prima tolto quel risultato.")
               .arg(k(QStringLiteral("Invio"))));

    t.section(QStringLiteral("Classifica e quadro dei risultati"));
    t.para(QStringLiteral("La pagina %1 mostra la classifica di ogni girone: punti, gare giocate, vinte, pareggiate "
                          "e perse, gol fatti e subiti, differenza reti e, per chi \u00e8 in parit\u00e0 di punti, "
                          "il criterio che lo ha messo in quella posizione. Selezionata una riga, sotto la classifica "
                          "si legge la spiegazione intera: i punti, il criterio, le penalizzazioni e i bonus con il "
                          "loro motivo e i punti tolti dalle gare perse a tavolino (nel calcio uno per gara: %2). "
                          "Due squadre pari in tutto restano alla stessa posizione finch\u00e9 non si inserisce il "
                          "sorteggio.")
               .arg(b(QStringLiteral("Classifica")),
                    q(QStringLiteral("Penalizzazione di 1 punto: gara persa a tavolino"))));
    t.figure(shot(s, "calendario-classifica"), QStringLiteral("La classifica con i criteri di parit\u00e0."));
    t.para(QStringLiteral("Il programma non sorteggia mai: il sorteggio si fa come vogliono le norme, e nel "
                          "calendario si scrive l'ordine estratto. Quando nel girone mostrato c'\u00e8 chi \u00e8 "
                          "pari su ogni criterio (e almeno una gara ha il risultato), sotto la classifica compare il "
                          "riquadro %1 con i concorrenti da sorteggiare, a gruppi secondo le posizioni che si "
                          "contendono (%2). Si mettono nell'ordine estratto, il primo estratto davanti, con %3 "
                          "(%4) e %5 (%6), poi %7 (%8, o %9 sull'elenco) lo registra: la classifica li mette in "
                          "quell'ordine, con la nota %10. %11 (%12) toglie il sorteggio, dopo una conferma.")
               .arg(b(QStringLiteral("Sorteggio")), q(QStringLiteral("2\u00b0-3\u00b0 posto")), b(QStringLiteral("Su")),
                    k(QStringLiteral("Alt+Freccia su")), b(QStringLiteral("Gi\u00f9")),
                    k(QStringLiteral("Alt+Freccia gi\u00f9")), b(QStringLiteral("Registra il sorteggio")),
                    k(QStringLiteral("Ctrl+S")), k(QStringLiteral("Invio")), q(QStringLiteral("avanti per sorteggio")),
                    b(QStringLiteral("Togli il sorteggio")), k(QStringLiteral("Ctrl+T"))));
    t.figure(shot(s, "calendario-sorteggio"), QStringLiteral("Due squadre pari in tutto dopo la prima giornata: "
                                                             "l'ordine estratto a sorte, da registrare."));
    t.para(QStringLiteral("La pagina %1 mostra in una tabella tutte le gare di un girone: nella casella "
                          "all'incrocio tra la riga di una squadra e la colonna di un'altra c'\u00e8 la gara giocata "
                          "in casa della prima, con il risultato (una vittoria a tavolino con una t, per esempio "
                          "3-0 t) o, se \u00e8 ancora da giocare, il giorno. Nelle due "
                          "pagine %2 o un doppio clic su una squadra richiama la sua scheda nella gestione del torneo, "
                          "come negli elenchi.")
               .arg(b(QStringLiteral("Quadro dei risultati")), k(QStringLiteral("Invio"))));
    t.figure(shot(s, "calendario-quadro"), QStringLiteral("Il quadro dei risultati."));

    t.section(QStringLiteral("L'eliminazione diretta"));
    t.para(QStringLiteral("Le giornate di un'eliminazione diretta si chiamano con il loro turno (%1, %2, %3, %4); "
                          "la pagina %5 disegna il tabellone, con chi passa il turno che avanza man mano che arrivano "
                          "i risultati. Un turno finito in parit\u00e0 e deciso ai rigori li mostra tra parentesi "
                          "accanto al punteggio, per esempio 1 (5); fermando il mouse su una squadra compaiono il "
                          "suo nome intero e il risultato. Un doppio clic su una gara del tabellone la mostra nella "
                          "pagina delle giornate, pronta per il risultato.")
               .arg(q(QStringLiteral("Ottavi di finale")), q(QStringLiteral("Quarti di finale")),
                    q(QStringLiteral("Semifinali")), q(QStringLiteral("Finale")), b(QStringLiteral("Tabellone"))));
    t.figure(shot(s, "calendario-tabellone"), QStringLiteral("Il tabellone di una coppa di otto squadre, dopo i "
                                                             "quarti di finale."));

    t.section(QStringLiteral("Penalizzazioni, bonus e ritiri"));
    t.para(QStringLiteral("Nella pagina %1 si aggiungono le penalizzazioni (punti con il meno) e i bonus, ciascuno "
                          "con il suo motivo (%3, %4 o %5 nel motivo; %6, %7, toglie quella selezionata): contano "
                          "nei punti della classifica, non negli scontri diretti. Il ritiro di un concorrente (%8, "
                          "%9) segue di norma le regole federali (nel girone d'andata i suoi risultati si annullano "
                          "ed esce dalla classifica; dopo, le sue gare ancora da giocare sono perse a tavolino), "
                          "oppure ne conserva i risultati e annulla le gare restanti. %2 (%10) toglie il calendario: "
                          "le schede riprendono le gare, il punteggio e il completamento che avevano prima.")
               .arg(b(QStringLiteral("Penalit\u00e0 e ritiri")), b(QStringLiteral("Elimina il calendario")),
                    b(QStringLiteral("Aggiungi")), k(QStringLiteral("Ctrl+N")), k(QStringLiteral("Invio")),
                    b(QStringLiteral("Togli")), k(QStringLiteral("Ctrl+T")), b(QStringLiteral("Ritira")),
                    k(QStringLiteral("Ctrl+R")), k(QStringLiteral("Ctrl+Shift+Canc"))));
    t.figure(shot(s, "calendario-penalita"), QStringLiteral("Penalizzazioni, bonus e ritiri."));

    t.section(QStringLiteral("Cambiare le regole"));
    t.para(QStringLiteral("Le regole scelte creando il calendario si cambiano anche dopo, nella pagina %1: la "
                          "disciplina con i suoi punti (per %2 si scrivono i punti della vittoria, del pareggio e "
                          "della sconfitta), i criteri per chi \u00e8 in parit\u00e0 di punti, nel loro ordine "
                          "(%3 toglie o rimette quello selezionato, %4 e %5 lo spostano, con %6 e %7), e le posizioni "
                          "decise da uno spareggio. %8 (%9) le registra: valgono per tutte le gare, anche quelle "
                          "gi\u00e0 giocate, e la classifica e il punteggio delle schede si aggiornano subito. I "
                          "risultati della pallavolo si contano in set: una volta inseriti, non si passa dalla "
                          "pallavolo a un'altra disciplina, n\u00e9 il contrario.")
               .arg(b(QStringLiteral("Regole")), q(QStringLiteral("Altra disciplina")), k(QStringLiteral("Spazio")),
                    b(QStringLiteral("Su")), b(QStringLiteral("Gi\u00f9")), k(QStringLiteral("Alt+Freccia su")),
                    k(QStringLiteral("Alt+Freccia gi\u00f9")), b(QStringLiteral("Registra le regole")),
                    k(QStringLiteral("Ctrl+S"))));
    t.para(QStringLiteral("Lo spareggio: quando due squadre finiscono a pari punti dove si vince un titolo o ci si "
                          "salva, le norme vogliono spesso una gara di spareggio invece dei criteri. Nel campo %1 si "
                          "scrive, per ogni premio, l'ultima posizione che lo vince (1 per il titolo, l'ultima "
                          "posizione salva per la retrocessione), pi\u00f9 posizioni separate da una virgola. Se in "
                          "quella posizione e nella successiva finiscono due squadre, e due sole, a pari punti, la "
                          "classifica le mette entrambe in quella posizione, segnata %2, con la nota %3.")
               .arg(b(QStringLiteral("Posizioni decise da uno spareggio")), q(QStringLiteral("(s)")),
                    q(QStringLiteral("spareggio per il 1\u00ba posto"))));
    t.para(QStringLiteral("Giocato lo spareggio, se ne registra l'esito nella pagina %1: sotto la classifica il "
                          "riquadro %2 elenca le due squadre, ciascuna con il posto che si contendono (%3). Si mette "
                          "davanti chi lo ha vinto con %4 e %5 (%6 e %7), poi %8 (%9) registra l'esito: la "
                          "classifica mette la vincitrice davanti, con la nota %10, e l'altra dietro. Nei gironi che "
                          "precedono l'eliminazione diretta, finch\u00e9 l'esito non \u00e8 registrato il tabellone "
                          "aspetta (la gara si legge, per esempio, con %11 e non prende il risultato); registrato "
                          "l'esito, la vincitrice passa il turno. Se nel girone c'\u00e8 anche chi \u00e8 pari su ogni "
                          "criterio, il riquadro si chiama %12 e tiene gli uni e gli altri.")
               .arg(b(QStringLiteral("Classifica")), q(QStringLiteral("Spareggio")),
                    q(QStringLiteral("Spareggio per il 2\u00b0 posto")), b(QStringLiteral("Su")),
                    b(QStringLiteral("Gi\u00f9")), k(QStringLiteral("Alt+Freccia su")),
                    k(QStringLiteral("Alt+Freccia gi\u00f9")), b(QStringLiteral("Registra il sorteggio")),
                    k(QStringLiteral("Ctrl+S")), q(QStringLiteral("avanti per lo spareggio")),
                    q(QStringLiteral("2\u00b0 girone A")), q(QStringLiteral("Sorteggio e spareggio"))));
    t.figure(shot(s, "calendario-regole"), QStringLiteral("Le regole del calendario: i punti, gli spareggi per il "
                                                          "titolo e la retrocessione, i criteri."));

    t.section(QStringLiteral("Le schede seguono il calendario"));
    t.para(QStringLiteral("Nella scheda di un concorrente del calendario le gare disputate, il punteggio totale e "
                          "la casella %1 non si possono modificare: una riga rossa sotto le gare lo ricorda. Il "
                          "punteggio si corregge nel calendario, con una penalizzazione o un bonus. Gli altri campi "
                          "si modificano e si salvano come sempre; se si cambia il nome, il calendario prosegue con "
                          "il nuovo nome. Le gare scritte nella scheda prima del calendario restano in cima alle "
                          "altre. Nella schermata di apertura dei tornei, sotto le copie, si legge se il torneo ha un "
                          "calendario; le copie di sicurezza lo conservano insieme all'archivio.")
               .arg(b(QStringLiteral("Completato"))));
    t.figure(shot(s, "calendario-scheda"), QStringLiteral("La scheda di un concorrente del calendario."));

    t.section(QStringLiteral("Stampe, pagina web e gare da recuperare"));
    t.para(QStringLiteral("In fondo alla finestra si sceglie che cosa stampare: il calendario giornata per giornata, "
                          "i referti delle gare della giornata selezionata (uno per pagina, con le squadre, i "
                          "responsabili e le caselle per il risultato e le firme), la classifica, il quadro dei "
                          "risultati o il tabellone. %1 (%2) mostra l'anteprima, %3 (%4) stampa."
                          " %5 (%6) scrive nella cartella del programma la pagina web del calendario, da mettere sul "
                          "sito della societ\u00e0 o stampare per la bacheca, e il file delle gare da importare nel "
                          "calendario dei telefoni; %7 (%8) elenca le gare la cui data \u00e8 passata senza un "
                          "risultato, con i responsabili delle due squadre da chiamare.")
               .arg(b(QStringLiteral("Anteprima")), k(QStringLiteral("Ctrl+Shift+P")), b(QStringLiteral("Stampa")),
                    k(QStringLiteral("Ctrl+P")), b(QStringLiteral("Pubblica")), k(QStringLiteral("Ctrl+B")),
                    b(QStringLiteral("Gare da recuperare")), k(QStringLiteral("Ctrl+G"))));
    t.figure(shot(s, "calendario-stampa-giornate"), QStringLiteral("Il calendario stampato, giornata per giornata."));
    t.figure(shot(s, "calendario-stampa-referto"), QStringLiteral("Il referto di una gara, uno per pagina."));
    t.figure(shot(s, "calendario-stampa-classifica"), QStringLiteral("La classifica stampata, con i criteri di "
                                                                     "parit\u00e0 e le penalizzazioni."));
    t.figure(shot(s, "calendario-stampa-tabellone"), QStringLiteral("Il tabellone stampato, su un foglio A4 "
                                                                    "orizzontale."));
    t.para(QStringLiteral("La pagina web si apre con qualsiasi browser, anche su un telefono, e si stampa; il file "
                          "%1 si importa nel calendario del telefono o del computer, con la data, le squadre e il "
                          "luogo di ogni gara. Entrambi si scrivono di nuovo a ogni %2, con i risultati del momento.")
               .arg(f(QStringLiteral(".ics")), b(QStringLiteral("Pubblica"))));
    t.figure(shot(s, "calendario-pagina"), QStringLiteral("L'inizio della pagina web pubblicata."));
    t.para(QStringLiteral("Le gare da recuperare sono quelle rinviate, o rimaste senza risultato, la cui data "
                          "\u00e8 passata: per ognuna i due responsabili con il telefono e l'e-mail, e da quanti "
                          "giorni la gara attende. Un pulsante scrive a entrambi i responsabili con il programma di "
                          "posta del computer; l'elenco si stampa come foglio delle chiamate."));
    t.figure(shot(s, "calendario-recuperi"), QStringLiteral("Le gare da recuperare."));
}

void printing(ManualText &t, const Shots &s)
{
    t.chapter(kStampa);
    t.para(QStringLiteral("Si stampano la scheda di un concorrente e i riepiloghi: l'elenco della ricerca, quello "
                          "dei concorrenti con gare da disputare e le due classifiche. Ogni stampa passa dalla "
                          "finestra di stampa del computer, in cui si sceglie la stampante; annullandola non viene "
                          "stampato niente."));
    t.section(QStringLiteral("Stampare una scheda"));
    t.steps({QStringLiteral("Richiamare la scheda nella gestione del torneo."),
             QStringLiteral("Premere %1 (%2): si apre la piccola finestra %3.")
                 .arg(b(QStringLiteral("Stampa")), k(QStringLiteral("Ctrl+P")), b(QStringLiteral("Stampa scheda"))),
             QStringLiteral("Premere %1 (la finestra si apre su questo pulsante: basta %3) e scegliere la stampante; "
                            "%2 rinuncia.")
                 .arg(b(QStringLiteral("Stampa")), b(QStringLiteral("Annulla")), k(QStringLiteral("Invio")))});
    t.figure(shot(s, "stampa"), QStringLiteral("La conferma della stampa di una scheda."));
    t.para(QStringLiteral("La scheda occupa un foglio A4 verticale: in alto il nome del torneo e il numero della "
                          "scheda (\u00abp. 1\u00bb), poi il concorrente, il responsabile con il telefono, le gare "
                          "disputate, l'e-mail, il punteggio totale e le note. Viene stampato quello che c'\u00e8 "
                          "sullo schermo, anche le modifiche non ancora salvate."));
    t.section(QStringLiteral("L'anteprima di stampa"));
    t.para(QStringLiteral("Il pulsante dell'anteprima (il foglio con la lente, %3) apre la finestra %1; %2, su cui "
                          "la finestra si apre (basta %4), mostra la scheda come verr\u00e0 stampata. Chiusa "
                          "l'anteprima, si torna alla gestione del torneo.")
               .arg(b(QStringLiteral("Anteprima di stampa")), b(QStringLiteral("Mostra anteprima")),
                    k(QStringLiteral("Ctrl+Shift+P")), k(QStringLiteral("Invio"))));
    t.figure(shot(s, "anteprima"), QStringLiteral("La richiesta dell'anteprima."));
    t.para(QStringLiteral("L'anteprima si apre al 100%; la barra in alto permette di stampare (%1), di ridurre e "
                          "ingrandire (%2, %3, o un valore dell'elenco, come %4 della figura), di passare a %5 e di "
                          "chiudere (%6).")
               .arg(b(QStringLiteral("Stampa")), b(QStringLiteral("Riduci")), b(QStringLiteral("Ingrandisci")),
                    b(QStringLiteral("Pagina intera")), b(QStringLiteral("Schermo intero")),
                    b(QStringLiteral("Chiudi"))));
    t.figure(shot(s, "preview"), QStringLiteral("L'anteprima della scheda, a pagina intera."));
    t.section(QStringLiteral("Stampare i riepiloghi"));
    t.para(QStringLiteral("Il pulsante %1 della ricerca e dell'elenco delle gare da disputare stampa l'elenco "
                          "cos\u00ec com'\u00e8; %2 delle classifiche chiede prima conferma (%3). I "
                          "riepiloghi si stampano su fogli A4 orizzontali: una barra con il titolo "
                          "(%4, %5, o il titolo della classifica con il nome del torneo), le righe di riepilogo, "
                          "e in fondo a ogni pagina la data di stampa, dopo le parole %6. Gli elenchi lunghi "
                          "continuano sui fogli successivi.")
               .arg(b(QStringLiteral("Stampa")), b(QStringLiteral("Stampa classifica")), chapter(kClassifiche),
                    q(QStringLiteral("Riepilogo concorrenti torneo")),
                    q(QStringLiteral("Concorrenti con gare da disputare")),
                    q(QStringLiteral("Stampa eseguita in data"))));
    t.section(QStringLiteral("Se la stampa non riesce"));
    t.para(QStringLiteral("Se la stampante scelta non \u00e8 disponibile compare %1: controllare che sia accesa e "
                          "collegata, poi ripetere la stampa.")
               .arg(m(QStringLiteral("Stampa non riuscita: la stampante scelta non \u00e8 disponibile."))));
}

void exporting(ManualText &t, const Shots &s)
{
    t.chapter(kEsportazione);
    t.para(topic(Topic::Overview, 11));
    t.section(QStringLiteral("La finestra dell'esportazione"));
    t.para(QStringLiteral("Nella gestione del torneo premere il pulsante di Excel: si apre la finestra %1 con le "
                          "schede dell'archivio in una griglia, una riga per scheda.")
               .arg(b(QStringLiteral("Esporta archivio torneo in Microsoft Excel"))));
    t.figure(shot(s, "esporta"), QStringLiteral("La griglia dell'esportazione."), 0.85);
    t.para(QStringLiteral("Dopo il numero d'ordine (N.) le colonne sono %1, %2, %3, %4, %5, %6 e %7 "
                          "(\u00abS\u00ec\u00bb o \u00abNo\u00bb). "
                          "Prima di esportare si pu\u00f2 correggere una cella con un doppio clic: la correzione "
                          "vale solo per il foglio esportato, l'archivio del torneo resta com'\u00e8.")
               .arg(b(QStringLiteral("Concorrente o squadra")), b(QStringLiteral("Responsabile")),
                    b(QStringLiteral("Telefono")), b(QStringLiteral("E-mail")), b(QStringLiteral("Punteggio totale")),
                    b(QStringLiteral("Note")), b(QStringLiteral("Torneo completato"))));
    t.section(QStringLiteral("Esportare"));
    t.steps({QStringLiteral("Fare clic sull'icona di Excel in alto."),
             QStringLiteral("Alla domanda %1 rispondere %2.")
                 .arg(m(QStringLiteral("L'esportazione dei dati in Excel pu\u00f2 richiedere diversi minuti a "
                                       "seconda del numero di schede presenti in archivio.\r\n\r\nSi vuole "
                                       "esportare i dati adesso?")),
                      b(QStringLiteral("S\u00ec"))),
             QStringLiteral("Il programma scrive il file %1 nella cartella del programma e chiede %2: rispondendo %3 "
                            "il file si apre con il foglio di calcolo del computer. Se il computer non ne ha uno, "
                            "il programma lo dice e suggerisce di installarne uno, per esempio LibreOffice Calc o "
                            "Gnumeric.")
                 .arg(f(QStringLiteral("Torneo.xls")),
                      m(QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole "
                                       "aprire il file di Excel?")),
                      b(QStringLiteral("S\u00ec")))});
    t.para(helptopics::paragraphs(Topic::Esportazione).value(2).toHtmlEscaped()
           + QStringLiteral(" Conviene farlo sempre: ogni esportazione sostituisce il file %1 della precedente.")
                 .arg(f(QStringLiteral("Torneo.xls"))));
    t.para(QStringLiteral("Nel foglio di calcolo i testi arrivano come testi: un numero di telefono conserva lo zero "
                          "iniziale, un testo come \u00ab=1+1\u00bb "
                          "non diventa una formula. I punteggi scritti dal programma arrivano come numeri, pronti "
                          "per i calcoli."));
    t.note(QStringLiteral("Se l'esportazione non riesce"),
           QStringLiteral("Se il file %1 \u00e8 aperto in un foglio di calcolo (anche su un altro computer) o la "
                          "cartella non si pu\u00f2 scrivere, compare %2. Chiudere il file e riprovare: il file "
                          "precedente resta intatto finch\u00e9 il nuovo non \u00e8 completo.")
               .arg(f(QStringLiteral("Torneo.xls")),
                    m(QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi "
                                     "che il file di Excel non sia gi\u00e0 aperto."))));
    t.para(QStringLiteral("L'icona con il punto interrogativo apre la guida in linea sull'esportazione; la porta "
                          "chiude la finestra e torna alla gestione del torneo."));
    t.section(QStringLiteral("Usare il foglio esportato"));
    t.para(QStringLiteral("Il foglio è una copia delle schede: le modifiche fatte nel foglio non tornano "
                          "nell'archivio, che si aggiorna solo da Brivela. Qualche uso tipico:"));
    t.bullets({QStringLiteral("inviarlo per posta elettronica a chi non ha il programma, per esempio agli "
                              "allenatori o alla federazione;"),
               QStringLiteral("filtrare la colonna %1 per vedere chi ha ancora gare da disputare, oppure ordinare "
                              "le righe per responsabile;")
                   .arg(b(QStringLiteral("Torneo completato"))),
               QStringLiteral("copiare la colonna %1 per scrivere a tutti i responsabili con un solo messaggio;")
                   .arg(b(QStringLiteral("E-mail"))),
               QStringLiteral("conservarlo, con un nome proprio, come fotografia del torneo a una certa data.")});
}

void calculator(ManualText &t, const Shots &s)
{
    t.chapter(kCalcolatrice);
    t.para(QStringLiteral("Per calcolare un punteggio senza lasciare la scheda, premere il pulsante della "
                          "calcolatrice accanto al campo %1. Nella figura: 12 + 3,5 =.")
               .arg(b(QStringLiteral("Punteggio totale"))));
    t.figure(shot(s, "calcolatrice"), QStringLiteral("La calcolatrice."));
    t.section(QStringLiteral("I tasti"));
    t.table({QStringLiteral("Tasti"), QStringLiteral("Funzione")},
            {{QStringLiteral("0 \u2026 9, virgola"), QStringLiteral("Scrivono il numero.")},
             {QStringLiteral("+ \u2212 \u00d7 \u00f7, x<sup>y</sup>, ="),
              QStringLiteral("Le quattro operazioni e la potenza; = d\u00e0 il risultato.")},
             {QStringLiteral("C, freccia indietro"),
              QStringLiteral("Azzera il numero scritto; cancella l'ultima cifra.")},
             {QStringLiteral("+/\u2212"), QStringLiteral("Cambia il segno.")},
             {QStringLiteral("x<sup>2</sup>, \u221a, 1/x, \u03c0, exp, ln, log"),
              QStringLiteral("Quadrato, radice quadrata, reciproco, pi greco, esponenziale, logaritmo naturale e "
                             "decimale del numero sul display.")},
             {QStringLiteral("sin, cos, tan"), QStringLiteral("Seno, coseno e tangente di un angolo in gradi.")},
             {QStringLiteral("asin, acos, atan"),
              QStringLiteral("Le funzioni inverse, per valori da \u22121 a 1; il risultato \u00e8 in radianti.")}},
            {36, 64});
    t.para(QStringLiteral("Si pu\u00f2 usare anche la tastiera: cifre, punto o virgola, %1 %2 %3 %4, %5 o %6 per il "
                          "risultato, %7 per l'ultima cifra e %8 per azzerare. Un'operazione impossibile, come la "
                          "divisione per zero, \u00e8 segnalata da un messaggio.")
               .arg(k(QStringLiteral("+")), k(QStringLiteral("-")), k(QStringLiteral("*")), k(QStringLiteral("/")),
                    k(QStringLiteral("Invio")), k(QStringLiteral("=")), k(QStringLiteral("Backspace")),
                    k(QStringLiteral("Canc"))));
    t.section(QStringLiteral("Portare il risultato nella scheda"));
    t.para(QStringLiteral("%1 copia il numero del display nel campo %2 della scheda e chiude la calcolatrice; il "
                          "punteggio viene scritto con due decimali uscendo dal campo. Un numero di pi\u00f9 di 12 "
                          "caratteri non si importa: %3. %4 chiude la calcolatrice senza toccare la scheda. Il "
                          "punteggio importato va poi salvato con %5, come ogni modifica.")
               .arg(b(QStringLiteral("Importa")), b(QStringLiteral("Punteggio totale")),
                    m(QStringLiteral("Attenzione: numero con troppe cifre.")), b(QStringLiteral("Annulla")),
                    b(QStringLiteral("Salva"))));
}

void sharing(ManualText &t)
{
    t.chapter(kPostazioni);
    t.para(topic(Topic::Overview, 17)
           + QStringLiteral(" Basta che la cartella del programma si trovi in una cartella condivisa della rete, "
                            "raggiungibile da tutti i computer: ogni postazione vede gli stessi tornei, usa la "
                            "stessa password, apre questa stessa guida."));
    t.section(QStringLiteral("Preparare la cartella condivisa"));
    t.steps({QStringLiteral("Copiare la cartella del programma, con gli archivi %1 e il file della password %2, "
                            "nella cartella condivisa.")
                 .arg(f(QStringLiteral("*.vai")), f(QStringLiteral("xkhxi654.nfk"))),
             QStringLiteral("Su ogni postazione: con una copia portatile, avviare il programma che sta nella "
                            "cartella condivisa; con il programma installato dal pacchetto, farlo partire con "
                            "l'opzione %1 seguita dal percorso della cartella condivisa (in alternativa si "
                            "pu\u00f2 indicare il percorso nella variabile d'ambiente %2). Senza, il programma "
                            "installato usa la cartella %3 di ciascun utente, che non \u00e8 condivisa.")
                 .arg(f(QStringLiteral("--folder")), f(QStringLiteral("BRIVELA_FOLDER")),
                      f(QStringLiteral("~/.local/share/Brivela"))),
             QStringLiteral("Controllare che ogni postazione possa scrivere nella cartella: in caso contrario "
                            "salvataggi ed esportazioni rispondono %1")
                 .arg(m(QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                       "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                       "installazione del programma.")))});
    t.section(QStringLiteral("Che cosa vede ogni postazione"));
    t.para(QStringLiteral("Brivela non tiene aperto nessun archivio: ogni operazione apre il file, fa il suo lavoro "
                          "e lo richiude. Perci\u00f2 una scheda salvata da una postazione \u00e8 subito visibile "
                          "alle altre, alla prossima lettura: scorrendo le schede, aprendo una ricerca, un elenco o "
                          "una classifica. Un elenco gi\u00e0 aperto invece mostra le schede com'erano quando si "
                          "\u00e8 aperto: per aggiornarlo, chiuderlo e riaprirlo."));
    t.section(QStringLiteral("Il salvataggio e il blocco dell'archivio"));
    t.para(QStringLiteral("Mentre salva, una postazione blocca l'archivio per il tempo della scrittura, una "
                          "frazione di secondo, cos\u00ec due salvataggi contemporanei non si mescolano mai:"));
    t.bullets({QStringLiteral("due schede nuove salvate nello stesso momento da due postazioni finiscono entrambe in "
                              "fondo all'archivio, una dopo l'altra;"),
               QStringLiteral("se l'archivio \u00e8 bloccato da un'altra postazione, il programma aspetta, con il "
                              "cursore di attesa, fino a circa tre secondi, poi salva appena il blocco si "
                              "libera;"),
               QStringLiteral("se dopo tre secondi l'archivio \u00e8 ancora bloccato compare %1 La scheda \u00e8 "
                              "rimasta sullo schermo: premere di nuovo %2 poco dopo.")
                   .arg(m(QStringLiteral("Attenzione: l'archivio \u00e8 in uso da un'altra postazione, che lo sta "
                                         "aggiornando in questo momento: la scheda non \u00e8 stata salvata.")),
                        b(QStringLiteral("Salva")))});
    t.section(QStringLiteral("Due postazioni sulla stessa scheda"));
    t.para(QStringLiteral("Se due postazioni modificano la stessa scheda, vale l'ultimo salvataggio: le modifiche "
                          "dell'altra postazione vengono sovrascritte senza avviso. Conviene dividersi il lavoro "
                          "(per esempio una postazione per girone) e richiamare la scheda appena prima di "
                          "modificarla, cos\u00ec da partire dall'ultima versione salvata."));
    t.para(QStringLiteral("Se nel frattempo un'altra postazione ha eliminato o sostituito l'archivio, il "
                          "salvataggio di una scheda richiamata risponde %1 La scheda resta sullo schermo come "
                          "scheda nuova: premendo di nuovo %2 viene aggiunta all'archivio.")
               .arg(m(QStringLiteral("Attenzione: la scheda n. 5 non \u00e8 pi\u00f9 presente in archivio, che nel "
                                     "frattempo \u00e8 stato eliminato, svuotato o sostituito da un'altra postazione: "
                                     "la scheda non \u00e8 stata salvata.")),
                    b(QStringLiteral("Salva"))));
    t.note(QStringLiteral("Attenzione"),
           QStringLiteral("Eliminare un torneo, o rimettere al suo posto un archivio da una copia di sicurezza, "
                          "solo quando nessun'altra postazione lo sta usando."));
    t.section(QStringLiteral("Password ed esportazione in comune"));
    t.bullets({QStringLiteral("La password \u00e8 una sola per tutte le postazioni: cambiata da una, vale subito per "
                              "tutte."),
               QStringLiteral("Il file %1 \u00e8 uno solo: l'esportazione di una postazione sostituisce quella di "
                              "un'altra, e non riesce mentre il file \u00e8 aperto altrove. Salvare subito il foglio "
                              "esportato con un nome proprio.")
                   .arg(f(QStringLiteral("Torneo.xls"))),
               QStringLiteral("Per lo stesso motivo (le cartelle condivise di Windows non distinguono maiuscole e "
                              "minuscole) il programma rifiuta due tornei con nomi che differiscono solo per "
                              "maiuscole e minuscole.")});
    t.section(QStringLiteral("Se qualcosa non va"));
    t.table({QStringLiteral("Che cosa succede"), QStringLiteral("Che cosa fare")},
            {{QStringLiteral("Una postazione non vede un torneo creato da un'altra."),
              QStringLiteral("Le due postazioni non usano la stessa cartella: controllare da quale cartella parte "
                             "il programma, o il percorso dato con %1. L'elenco dei tornei si rilegge ogni volta "
                             "che si apre la finestra.")
                  .arg(f(QStringLiteral("--folder")))},
             {QStringLiteral("Una scheda salvata da un'altra postazione non compare in un elenco o in una "
                             "classifica."),
              QStringLiteral("L'elenco mostra le schede com'erano quando \u00e8 stato aperto: chiuderlo e "
                             "riaprirlo.")},
             {QStringLiteral("Il salvataggio risponde che l'archivio \u00e8 in uso da un'altra postazione."),
              QStringLiteral("Attendere qualche istante e premere di nuovo %1. Se il messaggio si ripete a lungo, "
                             "chiudere Brivela sulle altre postazioni: il blocco si libera con la chiusura del "
                             "programma.")
                  .arg(b(QStringLiteral("Salva")))},
             {QStringLiteral("Su una postazione la password non viene accettata."),
              QStringLiteral("La postazione usa un'altra cartella, con un altro file della password: farla partire "
                             "dalla cartella condivisa.")},
             {QStringLiteral("L'esportazione non riesce."),
              QStringLiteral("Il file %1 \u00e8 aperto in un foglio di calcolo su qualche postazione: chiuderlo.")
                  .arg(f(QStringLiteral("Torneo.xls")))}},
            {42, 58});
}

void copies(ManualText &t, const Shots &s)
{
    t.chapter(kCopie);
    t.para(QStringLiteral("Brivela protegge i tornei in tre modi: un torneo eliminato passa nel cestino del desktop "
                          "(%1), il primo salvataggio di ogni giorno conserva una copia dell'archivio com'era, e "
                          "ogni archivio si pu\u00f2 verificare e riportare a una delle sue copie dalla finestra "
                          "di apertura dei tornei. Per proteggersi anche da un guasto del disco o da un furto servono "
                          "per\u00f2 copie su un altro supporto, descritte pi\u00f9 avanti.")
               .arg(paragraph(QStringLiteral("Eliminare un torneo"))));
    t.section(QStringLiteral("Le copie di ogni giorno"));
    t.para(
        QStringLiteral(
            "Prima della prima modifica di ogni giorno (il salvataggio di una scheda, una nuova scheda, "
            "un'importazione, un ripristino) il programma conserva l'archivio del torneo com'era, in una cartella %1 "
            "accanto agli archivi: una cartella per torneo, con il nome del file dell'archivio, e un "
            "file per copia, con la data e l'ora, per esempio %2. Con il programma installato dal "
            "pacchetto la cartella \u00e8 quindi %3; con una copia portatile \u00e8 nella cartella del "
            "programma. Tutte le postazioni che lavorano sulla stessa cartella vedono le stesse copie, "
            "e una sola di loro fa la copia del giorno.")
            .arg(f(QStringLiteral("Copie")),
                 f(QStringLiteral("Copie/%1.vai/2024-05-04 18.32.05.copia").arg(s.tournament)),
                 f(QStringLiteral("~/.local/share/Brivela/Copie"))));
    t.para(QStringLiteral("Di ogni torneo restano le dieci copie pi\u00f9 recenti: la copia di un nuovo giorno "
                          "elimina la pi\u00f9 vecchia. Il numero si cambia nel file %1 della cartella, con la "
                          "riga %2 nella sezione %3 (da 1 a 999). La copia di un archivio grande richiede qualche "
                          "istante in pi\u00f9 al primo salvataggio del giorno; su un disco che condivide i blocchi "
                          "tra i file (xfs, btrfs) \u00e8 immediata.")
               .arg(f(QStringLiteral("Brivela.ini")), f(QStringLiteral("Numero=20")), f(QStringLiteral("[Copie]"))));
    t.para(QStringLiteral("Se la copia non si pu\u00f2 fare (disco pieno, cartella %1 in sola lettura, un file "
                          "al posto della cartella) la scheda viene salvata lo stesso, e la gestione del torneo lo "
                          "dice una volta al giorno per torneo, con il motivo: %2 Il programma ritenta la copia a "
                          "ogni salvataggio.")
               .arg(f(QStringLiteral("Copie")),
                    m(QStringLiteral("Attenzione: la scheda \u00e8 stata salvata, ma non \u00e8 stato possibile fare "
                                     "la copia di sicurezza giornaliera del torneo, da cui riportarlo a com'era prima "
                                     "delle modifiche di oggi."))));
    t.section(QStringLiteral("Riportare un torneo a una copia"));
    t.para(QStringLiteral("Nella finestra che si apre con %1, a destra dell'elenco dei tornei, l'elenco %2 mostra "
                          "le copie del torneo selezionato, dalla pi\u00f9 recente, con la data, l'ora e il numero "
                          "di schede.")
               .arg(b(QStringLiteral("Apri torneo esistente")), q(QStringLiteral("Copie del torneo selezionato"))));
    t.steps({QStringLiteral("Chiedere alle altre postazioni di chiudere il torneo: una scheda lasciata sullo "
                            "schermo e salvata dopo il ripristino sovrascriverebbe quella della copia."),
             QStringLiteral("Selezionare il torneo, poi la copia, e premere %1 (%2).")
                 .arg(b(QStringLiteral("Ripristina")), k(QStringLiteral("Alt+R"))),
             QStringLiteral("Il programma chiede conferma, con la data e le schede della copia; premendo Invio si "
                            "risponde %1 e non cambia nulla. Rispondendo %2 l'archivio torna com'era nella copia.")
                 .arg(b(QStringLiteral("No")), b(QStringLiteral("S\u00ec")))});
    t.para(QStringLiteral("Prima di ripristinare, il programma conserva l'archivio com'\u00e8 come nuova copia, in "
                          "cima all'elenco: per annullare il ripristino basta ripristinare quella copia. Mentre "
                          "un'altra postazione sta salvando, il ripristino attende qualche istante come un "
                          "salvataggio; se l'archivio resta occupato non cambia nulla e il programma lo dice: %1 Se "
                          "la copia non si pu\u00f2 scrivere (per esempio una cartella in sola lettura) il torneo "
                          "resta com'era e il messaggio ne indica il motivo.")
               .arg(m(QStringLiteral("Attenzione: l'archivio \u00e8 in uso da un'altra postazione, che lo sta "
                                     "aggiornando in questo momento: il torneo non \u00e8 stato ripristinato."))));
    t.figure(shot(s, "copie"),
             QStringLiteral("Le copie del torneo selezionato; la riga in basso descrive il "
                            "pulsante sotto il puntatore."),
             0.8);
    t.section(QStringLiteral("Verificare un archivio"));
    t.para(QStringLiteral("Il pulsante %1 (%2) legge tutto l'archivio del torneo selezionato e dice quante schede "
                          "contiene e se ognuna si pu\u00f2 leggere, per esempio: %3 Non modifica nulla.")
               .arg(b(QStringLiteral("Verifica")), k(QStringLiteral("Alt+V")),
                    m(QStringLiteral("Verifica del torneo \"%1\": l'archivio contiene 8 schede e non presenta alcun "
                                     "errore.")
                          .arg(s.tournament))));
    t.para(QStringLiteral("Un archivio danneggiato (un disco guasto, una copia interrotta, un file modificato con un "
                          "altro programma) pu\u00f2 contenere schede con caratteri che il programma non riesce a "
                          "leggere, di cui il messaggio elenca i numeri (i primi cinque, poi quante altre), e in "
                          "fondo un frammento pi\u00f9 corto di una scheda. Il messaggio indica allora l'ultima copia "
                          "senza errori e la seleziona nell'elenco delle copie: si pu\u00f2 ripristinarla, oppure "
                          "aprire il torneo e correggere a mano le schede indicate."));
    t.section(QStringLiteral("Che cosa copiare"));
    t.para(topic(Topic::Overview, 16));
    t.para(QStringLiteral("I file da copiare sono nella cartella del programma (%1): per il programma installato "
                          "dal pacchetto la cartella %2 dell'utente, per una copia portatile la cartella del "
                          "programma stesso. La cartella %2 contiene solo i dati, non il programma: per lavorare "
                          "dalla chiavetta su un altro computer serve Brivela installato anche l\u00ec, avviato "
                          "con l'opzione %3 seguita dal percorso della cartella sulla chiavetta.")
               .arg(paragraph(kCartella), f(QStringLiteral("~/.local/share/Brivela")), f(QStringLiteral("--folder"))));
    t.table({QStringLiteral("File"), QStringLiteral("Serve per"), QStringLiteral("Da copiare")},
            {{f(QStringLiteral("*.vai")), QStringLiteral("Gli archivi dei tornei: tutte le schede."),
              QStringLiteral("<b>Sempre.</b>")},
             {f(QStringLiteral("xkhxi654.nfk")), QStringLiteral("La password di accesso."),
              QStringLiteral("S\u00ec, per conservare la password.")},
             {f(QStringLiteral("Copie")), QStringLiteral("Le copie di ogni giorno dei tornei."),
              QStringLiteral("Se c'\u00e8 spazio: permettono di tornare ai giorni precedenti.")},
             {f(QStringLiteral("Brivela.ini")), QStringLiteral("Quante copie tenere di ogni torneo."),
              QStringLiteral("S\u00ec, se il numero \u00e8 stato cambiato.")},
             {f(QStringLiteral("Guida.pdf")), QStringLiteral("Questa guida."),
              QStringLiteral("No: fa parte dell'installazione.")},
             {f(QStringLiteral("Torneo.xls")), QStringLiteral("L'ultima esportazione."),
              QStringLiteral("No: si rif\u00e0 in un attimo.")}},
            {24, 46, 30});
    t.para(QStringLiteral("Ogni scheda occupa poco meno di 6 KB: un torneo di mille schede sta in meno di 6 MB, e "
                          "una chiavetta USB contiene comodamente tutti gli archivi di una societ\u00e0."));
    t.section(QStringLiteral("Fare una copia di sicurezza"));
    t.steps({QStringLiteral("Chiudere Brivela, o almeno assicurarsi che nessuna postazione stia salvando."),
             QStringLiteral("Copiare i file %1 e il file %2 su una chiavetta USB o su un altro disco, in una "
                            "cartella con la data del giorno (per esempio \u00abBrivela 2024-05-04\u00bb).")
                 .arg(f(QStringLiteral("*.vai")), f(QStringLiteral("xkhxi654.nfk"))),
             QStringLiteral("Conservare pi\u00f9 copie di date diverse: se un errore passa inosservato per qualche "
                            "giorno, una copia precedente lo ripara.")});
    t.para(QStringLiteral("Un buon ritmo \u00e8 una copia alla settimana durante il torneo, e sempre prima di "
                          "eliminare un torneo."));
    t.section(QStringLiteral("Recuperare un torneo da una copia esterna"));
    t.para(QStringLiteral("Con Brivela chiuso su tutte le postazioni, copiare il file %1 dalla copia di sicurezza "
                          "nella cartella del programma, sostituendo quello presente. Il torneo torna com'era il "
                          "giorno della copia: le schede salvate dopo vanno inserite di nuovo. Per tornare a uno degli "
                          "ultimi giorni basta invece ripristinare una delle copie di ogni giorno (%2).")
               .arg(f(QStringLiteral("<nome del torneo>.vai")),
                    paragraph(QStringLiteral("Riportare un torneo a una copia"))));
    t.section(QStringLiteral("Passare a un altro computer"));
    t.steps({QStringLiteral("Installare Brivela sul nuovo computer e avviarlo una volta, poi chiuderlo: il primo "
                            "avvio crea la cartella del programma."),
             QStringLiteral("Copiare nella cartella del programma del nuovo computer i file %1 e il file %2, "
                            "sostituendo quello creato dal primo avvio: con il programma installato dal pacchetto "
                            "\u00e8 la cartella %3 dell'utente che lo usa, con una copia portatile la cartella del "
                            "programma stesso.")
                 .arg(f(QStringLiteral("*.vai")), f(QStringLiteral("xkhxi654.nfk")),
                      f(QStringLiteral("~/.local/share/Brivela"))),
             QStringLiteral("Avviare Brivela ed entrare con la solita password: i tornei sono nell'elenco.")});
    t.para(QStringLiteral("Senza il file %1 il nuovo computer chiede la password iniziale della sua installazione. "
                          "Un solo torneo si passa copiando il suo archivio: il nome del file, senza %2, \u00e8 il "
                          "nome del torneo, e rinominando il file si rinomina il torneo (l'estensione %2 va "
                          "mantenuta).")
               .arg(f(QStringLiteral("xkhxi654.nfk")), f(QStringLiteral(".vai"))));
}

// The competitors that come in whole: from an earlier tournament when a new
// one is created, from a spreadsheet into the open one.
void carryOverAndImport(ManualText &t, const Shots &s)
{
    t.chapter(kConcorrenti);
    t.para(QStringLiteral("Le schede non vanno per forza scritte a mano una per una: un nuovo torneo pu\u00f2 "
                          "cominciare con i concorrenti di un torneo precedente, e i concorrenti tenuti in un foglio "
                          "di calcolo (le iscrizioni raccolte prima dell'inizio) si aggiungono al torneo aperto in "
                          "una volta sola."));
    t.section(QStringLiteral("Un nuovo torneo con i concorrenti di uno precedente"));
    t.steps({QStringLiteral("Nella schermata iniziale premere %1 e digitare il nome del nuovo torneo (%2).")
                 .arg(b(QStringLiteral("Crea nuovo torneo")), chapter(kTornei)),
             QStringLiteral("Spuntare %1 (%2) e scegliere il torneo dall'elenco accanto. Sotto compare quanti "
                            "concorrenti verranno copiati, per esempio %3")
                 .arg(b(QStringLiteral("Copia i concorrenti dal torneo")), k(QStringLiteral("Alt+C")),
                      q(QStringLiteral("Verranno copiati 3 concorrenti da \u00abGara di bocce Estate "
                                       "2024\u00bb."))),
             QStringLiteral("Premere %1: il programma conferma la creazione e dice quanti concorrenti ha copiato.")
                 .arg(b(QStringLiteral("Applica e chiudi")))});
    t.figure(shot(s, "creadaprecedente"),
             QStringLiteral("Un nuovo torneo che riprende i concorrenti di uno "
                            "precedente."),
             0.8);
    t.para(QStringLiteral("Di ogni scheda vengono copiati il concorrente, il responsabile, il telefono, l'e-mail e le "
                          "note; le gare disputate restano vuote, il punteggio \u00e8 0,00 e il torneo non \u00e8 "
                          "completato. Il torneo precedente resta com'\u00e8. Il nuovo archivio prende il suo nome "
                          "solo quando \u00e8 scritto per intero: se qualcosa va storto (il disco pieno, il torneo "
                          "precedente eliminato nel frattempo da un'altra postazione) nella cartella non resta "
                          "niente e il messaggio ne dice il motivo."));
    t.section(QStringLiteral("Importare i concorrenti da un foglio di calcolo"));
    t.para(QStringLiteral("Il programma legge i file CSV (con la virgola, il punto e virgola o la tabulazione come "
                          "separatore, in UTF-8 o Windows-1252), i fogli di LibreOffice (%1) e le cartelle di lavoro "
                          "di Excel (%2). I vecchi file %3 di Excel vanno prima salvati in uno di questi formati.")
               .arg(f(QStringLiteral(".ods")), f(QStringLiteral(".xlsx")), f(QStringLiteral(".xls"))));
    t.steps({QStringLiteral("Nella gestione del torneo premere il pulsante %1 (%2), accanto a quello di Excel, e "
                            "scegliere il file.")
                 .arg(b(QStringLiteral("Importa concorrenti da un foglio di calcolo")), k(QStringLiteral("Ctrl+I"))),
             QStringLiteral("Nella finestra %1 la tabella mostra le prime righe del file. Nella riga %2, sopra "
                            "ogni colonna, il programma propone il campo della scheda che la colonna riempie, "
                            "riconoscendo i titoli pi\u00f9 comuni (Nome, Squadra, Presidente, Cellulare, E-mail, "
                            "Punti...); se la proposta \u00e8 sbagliata, scegliere il campo giusto, oppure %3 per "
                            "una colonna da non importare.")
                 .arg(b(QStringLiteral("Brivela - Importazione concorrenti")), q(QStringLiteral("Campo")),
                      q(QStringLiteral("Nessuno"))),
             QStringLiteral("Se i caratteri accentati appaiono sbagliati o le colonne non sono divise bene, "
                            "cambiare %1 o %2: il file viene riletto subito. Di una cartella di lavoro si sceglie "
                            "il %3. La casella %4 dice se la prima riga \u00e8 fatta di titoli, da non importare.")
                 .arg(b(QStringLiteral("Codifica")), b(QStringLiteral("Separatore")), b(QStringLiteral("Foglio")),
                      b(QStringLiteral("La prima riga contiene i titoli delle colonne"))),
             QStringLiteral("Premere %1.").arg(b(QStringLiteral("Prosegui")))});
    t.figure(shot(s, "importa"), QStringLiteral("L'anteprima del file da importare."), 0.85);
    t.section(QStringLiteral("Le righe da controllare"));
    t.para(QStringLiteral("Prima di scrivere qualunque cosa nell'archivio il programma controlla ogni riga come la "
                          "controllerebbe la scheda. Se trova righe che non si possono memorizzare come sono scritte "
                          "(un testo pi\u00f9 lungo del campo, caratteri che l'archivio non conosce, un punteggio "
                          "che non \u00e8 un numero, una riga senza il nome del concorrente) o concorrenti gi\u00e0 "
                          "presenti nel torneo o ripetuti nel file, le elenca una per una, con il numero della riga, "
                          "che cosa non va e che cosa verrebbe memorizzato al suo posto."));
    t.figure(shot(s, "importaproblemi"), QStringLiteral("Le righe da controllare prima dell'importazione."), 0.85);
    t.bullets({QStringLiteral("%1 importa queste righe tagliando i testi troppo lunghi e mettendo un punto "
                              "interrogativo al posto dei caratteri mancanti, come fa la scheda quando si salva;")
                   .arg(b(QStringLiteral("Importa queste righe adattate come farebbe la scheda"))),
               QStringLiteral("%1 le lascia fuori;").arg(b(QStringLiteral("Salta queste righe"))),
               QStringLiteral("un concorrente gi\u00e0 presente viene aggiunto una seconda volta solo spuntando %1;")
                   .arg(b(QStringLiteral("Aggiungi anche i concorrenti gi\u00e0 presenti nel torneo o ripetuti nel "
                                         "file"))),
               QStringLiteral("%1 torna all'anteprima, %2 esce senza importare niente.")
                   .arg(b(QStringLiteral("Indietro")), b(QStringLiteral("Annulla")))});
    t.para(QStringLiteral("Premendo %1 le schede vengono aggiunte in fondo all'archivio tutte insieme, e il "
                          "programma dice quante sono state aggiunte e quante righe sono state saltate, per esempio "
                          "%2 La finestra del torneo mostra la prima scheda aggiunta. Le righe senza il nome del "
                          "concorrente non vengono mai importate.")
               .arg(b(QStringLiteral("Importa")),
                    m(QStringLiteral("L'importazione \u00e8 stata completata.\r\n\r\nSchede aggiunte al torneo: "
                                     "4.\r\nRighe del file saltate: 3."))));
    t.note(QStringLiteral("Se l'importazione non riesce"),
           QStringLiteral("Se a met\u00e0 strada il disco si riempie o l'archivio non pu\u00f2 crescere, il "
                          "programma toglie le schede che aveva gi\u00e0 aggiunto e lo dice, con il motivo: "
                          "%1 Prima della prima modifica di ogni giorno, importazione compresa, una copia "
                          "dell'archivio com'era \u00e8 conservata nella cartella delle copie (%2).")
               .arg(m(QStringLiteral("L'archivio \u00e8 rimasto com'era: nessuna scheda \u00e8 stata aggiunta.")),
                    chapter(kCopie)));
}

// The workbook the export window can write beside Torneo.xls: a section of
// the export chapter.
void exportingWorkbook(ManualText &t)
{
    t.section(QStringLiteral("Il file Torneo.xlsx"));
    t.para(QStringLiteral("Il file %1 \u00e8 una pagina web che i fogli di calcolo aprono come una tabella; Excel "
                          "avverte che il formato non corrisponde all'estensione. Spuntando %2 (%3), in basso a "
                          "destra nella finestra dell'esportazione, il programma scrive accanto a %1 anche %4, una "
                          "vera cartella di lavoro di Excel con le stesse colonne: i testi restano testi, il "
                          "punteggio \u00e8 un numero con due decimali, la riga dei titoli \u00e8 in grassetto, "
                          "bloccata e con il filtro, e ogni colonna \u00e8 larga quanto i suoi testi. La casella "
                          "non \u00e8 spuntata quando la finestra si apre; da tastiera la spuntano %5 e %6.")
               .arg(f(QStringLiteral("Torneo.xls")), b(QStringLiteral("Anche Torneo.xlsx")), k(QStringLiteral("Alt+X")),
                    f(QStringLiteral("Torneo.xlsx")), k(QStringLiteral("Spazio")), k(QStringLiteral("Invio"))));
    t.para(QStringLiteral("Alla fine il programma chiede %1 e, rispondendo %2, apre la cartella di lavoro. Se "
                          "%3 non si pu\u00f2 scrivere (per esempio perch\u00e9 \u00e8 aperto in Excel) il "
                          "messaggio lo dice con il motivo; %4 \u00e8 comunque scritto.")
               .arg(m(QStringLiteral("Le schede in archivio sono state esportate con successo in Torneo.xls e "
                                     "Torneo.xlsx.\r\n\r\nSi vuole aprire Torneo.xlsx?")),
                    b(QStringLiteral("S\u00ec")), f(QStringLiteral("Torneo.xlsx")), f(QStringLiteral("Torneo.xls"))));
}

void onlineHelp(ManualText &t, const Shots &s)
{
    t.chapter(kAppendice);
    t.para(QStringLiteral("Le icone con il punto interrogativo delle finestre e il tasto %1 della gestione del "
                          "torneo aprono la guida in linea all'argomento della finestra. Il collegamento %2 apre "
                          "questa guida; se il computer non ha un programma per i documenti PDF, il programma lo "
                          "dice e suggerisce di installarne uno, per esempio Evince o Okular.")
               .arg(k(QStringLiteral("F1")), b(QStringLiteral("Visualizza guida in formato PDF"))));
    t.figure(shot(s, "guida"), QStringLiteral("La guida in linea, argomento \u00abGestione tornei\u00bb."));
    t.table({QStringLiteral("Finestra"), QStringLiteral("Argomento")},
            {{QStringLiteral("Schermata iniziale"), helptopics::title(Topic::Overview).toHtmlEscaped()},
             {QStringLiteral("Creazione, apertura e gestione del torneo"),
              helptopics::title(Topic::GestioneTornei).toHtmlEscaped()},
             {QStringLiteral("Esportazione"), helptopics::title(Topic::Esportazione).toHtmlEscaped()},
             {QStringLiteral("Scelta della classifica e classifiche"),
              helptopics::title(Topic::Classifiche).toHtmlEscaped()},
             {QStringLiteral("Calendario"), helptopics::title(Topic::Calendario).toHtmlEscaped()}},
            {50, 50});
    t.para(QStringLiteral("Seguono i testi della guida in linea. Gli argomenti \u00ab%1\u00bb e \u00ab%2\u00bb "
                          "riprendono le parti corrispondenti di \u00ab%3\u00bb.")
               .arg(helptopics::title(Topic::GestioneTornei).toHtmlEscaped(),
                    helptopics::title(Topic::Classifiche).toHtmlEscaped(),
                    helptopics::title(Topic::Overview).toHtmlEscaped()));
    for (const Topic topicId : {Topic::Overview, Topic::Esportazione, Topic::Calendario}) {
        t.section(helptopics::title(topicId));
        for (const QString &p : helptopics::paragraphs(topicId))
            t.para(p.toHtmlEscaped());
    }
}

} // namespace

ManualText manualText(const Shots &shots, Quotations *quoted)
{
    // Written twice: the first time tells the numbers of the chapters and
    // sections that the second refers to by their titles.
    ManualText t;
    for (int pass = 0; pass < 2; ++pass) {
        g_quoted = Quotations();
        t = ManualText();
        introduction(t, shots);
        firstStart(t, shots);
        tournaments(t, shots);
        cards(t, shots);
        carryOverAndImport(t, shots);
        searchAndLists(t, shots);
        rankings(t, shots);
        calendar(t, shots);
        printing(t, shots);
        exporting(t, shots);
        exportingWorkbook(t);
        calculator(t, shots);
        sharing(t);
        copies(t, shots);
        onlineHelp(t, shots);
        g_numbers.clear();
        static const QRegularExpression numbered(QStringLiteral("^(\\d+(?:\\.\\d+)?)\\.? (.*)$"));
        for (const ManualText::Heading &h : t.headings()) {
            const QRegularExpressionMatch match = numbered.match(h.title);
            g_numbers.insert(match.captured(2), match.captured(1));
        }
    }
    if (quoted)
        *quoted = g_quoted;
    return t;
}

} // namespace guida
