#include "core/help/HelpTopics.h"
#include "BrivelaConfig.h"

namespace helptopics {

namespace {

// "Uno sguardo a Brivela": the whole program in nineteen paragraphs. The
// topic "Gestione tornei" is paragraphs 2 to 12, "Visualizzazione
// classifiche" paragraphs 13 to 15.
QStringList overview()
{
    return {
        // 1
        QStringLiteral("Brivela è un programma semplice e intuitivo per la gestione di tornei e competizioni "
                       "sportive di qualsiasi disciplina: permette di archiviare i concorrenti (squadre, singoli "
                       "giocatori o sfidanti), di registrare lo storico delle gare disputate e di ottenere le "
                       "classifiche finali in ordine alfabetico o per punteggio. Si adatta agli sport di squadra "
                       "(calcio, calcetto, pallacanestro, pallavolo, pallanuoto) come alle gare tra singoli "
                       "concorrenti (bocce, poker, canto). Una volta inseriti i concorrenti, le gare e i punti, la "
                       "classifica di ciascun torneo può essere visualizzata e stampata."),
        // 2
        QStringLiteral("Il pulsante \"Crea nuovo torneo\" apre una schermata che permette di creare un numero "
                       "illimitato di archivi, uno per ciascun torneo: basta digitare il nome completo del torneo e "
                       "confermare con il pulsante in basso. Ogni archivio è un file con estensione VAI, salvato "
                       "nella cartella del programma."),
        // 3
        QStringLiteral("Un archivio può contenere un numero illimitato di schede, una per ciascun concorrente o "
                       "squadra, con le relative gare. Conviene scegliere per l'archivio un nome significativo, con "
                       "parole chiave come il tipo di competizione e il periodo in cui si svolge."),
        // 4
        QStringLiteral("Dopo aver digitato il nome, confermare con \"Applica e chiudi\". Tornati alla schermata "
                       "iniziale, il pulsante \"Apri torneo esistente\" mostra l'elenco di tutti i tornei: fare "
                       "clic sul torneo da gestire e premere \"Apri archivio\"."),
        // 5
        QStringLiteral("L'icona del cestino elimina il torneo selezionato. Va usata con cautela: il torneo eliminato "
                       "finisce nel cestino del desktop, da cui si può recuperare; dove la cartella non ha un "
                       "cestino (alcune cartelle di rete) l'eliminazione è definitiva. Le copie di ogni giorno "
                       "di lavoro restano comunque nella cartella Copie."),
        // 6
        QStringLiteral("Per compilare una nuova scheda, premere \"Nuovo\", riempire i campi e premere \"Salva\". "
                       "Il nome del concorrente o della squadra e il punteggio totale sono obbligatori."),
        // 7
        QStringLiteral("Ogni scheda può essere visualizzata sullo schermo o stampata. Una scheda contiene il nome "
                       "del concorrente o della squadra, il responsabile (per esempio il presidente, l'allenatore "
                       "o lo sponsor), il numero di telefono e l'indirizzo e-mail del responsabile, l'elenco delle "
                       "gare disputate, il punteggio totale ed eventuali note aggiuntive."),
        // 8
        QStringLiteral("Il pulsante \"Trova\" permette di cercare tra i concorrenti del torneo e di richiamare una "
                       "scheda con un doppio clic. Si possono combinare più filtri, per esempio per elencare tutte "
                       "le squadre che hanno lo stesso responsabile oppure quelle nelle cui note compare una "
                       "determinata parola."),
        // 9
        QStringLiteral("Per aggiornare un punteggio, richiamare la scheda con le frecce di scorrimento dei record "
                       "oppure con la ricerca, modificare i campi e premere \"Salva\"."),
        // 10
        QStringLiteral("Spuntare la casella \"Completato\" quando il concorrente ha disputato tutte le sue gare, "
                       "così che il suo punteggio totale sia definitivo. Il pulsante con l'icona del segno di "
                       "spunta elenca tutti i concorrenti che hanno ancora gare da disputare."),
        // 11
        QStringLiteral("Appositi pulsanti permettono di visualizzare l'anteprima della scheda sullo schermo oppure "
                       "di stamparla."),
        // 12
        QStringLiteral("Le schede del torneo possono essere esportate in un foglio di Microsoft Excel, per "
                       "condividerle con chi non dispone del programma. L'esportazione comprende tutti i campi "
                       "tranne l'elenco delle gare disputate, e il foglio si apre con qualsiasi programma in grado "
                       "di leggere i file XLS (OpenOffice, LibreOffice, Microsoft Office)."),
        // 13
        QStringLiteral("Il pulsante \"Visualizza classifiche\" della schermata iniziale porta alle classifiche: "
                       "scegliere il torneo, poi premere \"Classifica di merito\" per ottenere la classifica per "
                       "punteggio, in cui ogni nome è preceduto dalla sua posizione, oppure \"Classifica "
                       "alfabetica\" per la classifica in ordine di nome."),
        // 14
        QStringLiteral("In fondo a ogni classifica è indicato il numero totale dei partecipanti."),
        // 15
        QStringLiteral("Le classifiche si stampano su carta A4 in orientamento orizzontale. La prima pagina si apre "
                       "con il nome del torneo, seguito dai concorrenti, ciascuno con il proprio responsabile, le "
                       "note e il punteggio totale; in fondo alla pagina sono riportate la data e l'ora di "
                       "stampa."),
        // 16
        QStringLiteral("L'accesso al programma è protetto da una password, che si può cambiare tutte le volte che "
                       "si desidera. Per il primo accesso la password è \"%1\".")
            .arg(QString::fromUtf8(BRIVELA_INITIAL_PASSWORD)),
        // 17
        QStringLiteral("Il programma funziona anche da una chiavetta USB: basta copiare la cartella del programma "
                       "sulla chiavetta e avviarlo da lì. Copiare la cartella è anche il modo più rapido per fare "
                       "una copia di sicurezza di tutti gli archivi."),
        // 18
        QStringLiteral("Gli archivi possono essere condivisi tra più postazioni collegate in una rete locale."),
        // 19
        QStringLiteral("Brivela è pensato per le società e le associazioni sportive, professionistiche e "
                       "dilettantistiche, che hanno bisogno di uno strumento rapido per registrare le gare e "
                       "stilare le classifiche, e si impara a usare in pochissimo tempo."),
    };
}

QStringList exportTopic()
{
    return {
        QStringLiteral("Il pulsante \"Esporta archivio\" esporta l'archivio del torneo in un foglio di lavoro di "
                       "Microsoft Excel, che si apre con qualsiasi programma in grado di leggere i file XLS "
                       "(OpenOffice, LibreOffice, Microsoft Office)."),
        QStringLiteral("Nella finestra con la griglia dei dati, fare clic sull'icona di Excel: viene creato subito "
                       "un file XLS con le schede archiviate e, rispondendo sì alla domanda che segue, il file "
                       "viene aperto."),
        QStringLiteral("A questo punto è possibile salvare il file sul proprio disco con il nome che si "
                       "preferisce."),
    };
}

// "Il calendario": the calendar window, from its choices to the website.
QStringList calendarTopic()
{
    return {
        QStringLiteral("Il pulsante \"Calendario\" della gestione del torneo apre il calendario: le giornate con "
                       "le gare, i risultati e le classifiche. Le schede dei concorrenti seguono il calendario: il "
                       "punteggio, le gare disputate e la casella \"Completato\" si aggiornano da sole a ogni "
                       "risultato, e nella scheda non si possono modificare a mano."),
        QStringLiteral("Se il torneo non ha ancora un calendario, poche scelte lo preparano: il formato (girone "
                       "all'italiana, eliminazione diretta, oppure gironi e poi eliminazione diretta), i concorrenti "
                       "che partecipano e l'ordine delle teste di serie, le date (la prima giornata, i giorni tra "
                       "una giornata e l'altra, le date da saltare), la disciplina con i suoi punti e i criteri per "
                       "chi è in parità. L'anteprima mostra la prima giornata: nulla viene scritto finché non si "
                       "preme \"Crea il calendario\"."),
        QStringLiteral("Per inserire i risultati, scegliere la giornata a sinistra, scrivere il risultato della gara "
                       "selezionata (2-1, o semplicemente 21) e premere Invio: il programma passa alla gara "
                       "successiva. Una gara a tavolino si scrive +- (vince la squadra di casa) o -+; una gara a "
                       "eliminazione diretta finita in parità si completa con i rigori, per esempio 1-1 5-4."),
        QStringLiteral("I pulsanti sotto la gara, e il tasto destro del mouse sulla gara, la rinviano (a una nuova "
                       "data o a data da destinarsi), la spostano, la annullano o ne tolgono il risultato per "
                       "correggerlo."),
        QStringLiteral("La classifica dice per ogni concorrente perché è in quella posizione, per esempio per gli "
                       "scontri diretti; il quadro dei risultati mostra tutte le gare di un girone; il tabellone "
                       "mostra l'eliminazione diretta. Penalizzazioni, bonus e ritiri si inseriscono nella pagina "
                       "\"Penalità e ritiri\": un punteggio si corregge così, non nella scheda."),
        QStringLiteral("Un doppio clic su un concorrente richiama la sua scheda. Il pulsante \"Stampa\" stampa il "
                       "calendario, i referti di una giornata, la classifica, il quadro dei risultati o il "
                       "tabellone; \"Pubblica\" scrive la pagina web del calendario e il file per il calendario "
                       "dei telefoni; \"Gare da recuperare\" elenca le gare la cui data è passata senza un "
                       "risultato."),
    };
}

} // namespace

QString title(Topic topic)
{
    switch (topic) {
    case Topic::Overview: return QStringLiteral("Uno sguardo a Brivela");
    case Topic::GestioneTornei: return QStringLiteral("Gestione tornei");
    case Topic::Esportazione: return QStringLiteral("Esportazione archivio torneo in Microsoft Excel");
    case Topic::Classifiche: return QStringLiteral("Visualizzazione classifiche");
    case Topic::Calendario: return QStringLiteral("Il calendario");
    }
    return QString();
}

QStringList paragraphs(Topic topic)
{
    switch (topic) {
    case Topic::Overview: return overview();
    case Topic::GestioneTornei: return overview().mid(1, 11); // paragraphs 2 to 12
    case Topic::Esportazione: return exportTopic();
    case Topic::Classifiche: return overview().mid(12, 3); // paragraphs 13 to 15
    case Topic::Calendario: return calendarTopic();
    }
    return {};
}

QString text(Topic topic)
{
    return paragraphs(topic).join(paragraphSeparator());
}

} // namespace helptopics
