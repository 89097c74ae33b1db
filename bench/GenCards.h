#pragma once
// Deterministic, realistic record cards for the archive generator and the
// benchmarks. Card i depends only on (seed, i).
#include "core/archive/Card.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <iterator>

namespace gen {

// splitmix64: small, fast and the same on every platform.
class Rng {
public:
    explicit Rng(quint64 seed) : m_s(seed) {}
    quint64 next()
    {
        quint64 z = (m_s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(next() % quint64(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <size_t N> const char *pick(const char *const (&a)[N]) { return a[below(int(N))]; }

private:
    quint64 m_s;
};

inline const char *const kSurnames[]
    = {"Rossi",      "Russo",     "Ferrari",   "Esposito",   "Bianchi",    "Romano",    "Colombo",    "Ricci",
       "Marino",     "Greco",     "Bruno",     "Gallo",      "Conti",      "De Luca",   "Mancini",    "Costa",
       "Giordano",   "Rizzo",     "Lombardi",  "Moretti",    "Barbieri",   "Fontana",   "Santoro",    "Mariani",
       "Rinaldi",    "Caruso",    "Ferrara",   "Galli",      "Martini",    "Leone",     "Longo",      "Gentile",
       "Martinelli", "Vitale",    "Lombardo",  "Serra",      "Coppola",    "De Santis", "D'Angelo",   "Marchetti",
       "Parisi",     "Villa",     "Conte",     "Ferraro",    "Ferri",      "Fabbri",    "Bianco",     "Marini",
       "Grasso",     "Valentini", "Messina",   "Sala",       "De Angelis", "Gatti",     "Pellegrini", "Palumbo",
       "Sanna",      "Farina",    "Rizzi",     "Monti",      "Cattaneo",   "Morelli",   "Amato",      "Silvestri",
       "Mazza",      "Testa",     "Grassi",    "Pellegrino", "Carbone",    "Giuliani",  "Benedetti",  "Barone",
       "Rossetti",   "Caputo",    "Montanari", "Guerra",     "Palmieri",   "Bernardi",  "Martino",    "Fiore",
       "De Rosa",    "Ferretti",  "Bellini",   "Basile",     "Riva",       "Donati",    "Piras",      "Vitali",
       "Battaglia",  "Sartori",   "Neri",      "Costantini", "Milani",     "Pagano",    "Ruggiero",   "Sorrentino",
       "D'Amico",    "Orlando",   "Damico",    "Negri",      "Nicolò",     "Forlì",     "Cantù",      "Mazzà",
       "Pirè",       "Giolitti",  "Fabbrò",    "Capuà",      "Zanè",       "Sciascià"};

inline const char *const kFirstNames[]
    = {"Marco",   "Giuseppe",  "Giovanni",  "Antonio",    "Mario",    "Luigi",   "Francesco", "Angelo",   "Vincenzo",
       "Pietro",  "Salvatore", "Carlo",     "Franco",     "Domenico", "Bruno",   "Paolo",     "Michele",  "Giorgio",
       "Aldo",    "Sergio",    "Luciano",   "Alessandro", "Andrea",   "Stefano", "Roberto",   "Davide",   "Matteo",
       "Lorenzo", "Simone",    "Federico",  "Niccolò",    "Nicolò",   "Gioele",  "Mattia",    "Tommaso",  "Riccardo",
       "Edoardo", "Maria",     "Anna",      "Giuseppina", "Rosa",     "Angela",  "Giovanna",  "Teresa",   "Lucia",
       "Carmela", "Caterina",  "Francesca", "Chiara",     "Giulia",   "Sofia",   "Aurora",    "Alice",    "Ginevra",
       "Emma",    "Giorgia",   "Beatrice",  "Martina",    "Sara",     "Elena",   "Valentina", "Federica", "Silvia",
       "Noemi",   "Zoë",       "Mosè",      "Raffaella"};

inline const char *const kCities[] = {"Roma",
                                      "Milano",
                                      "Napoli",
                                      "Torino",
                                      "Palermo",
                                      "Genova",
                                      "Bologna",
                                      "Firenze",
                                      "Bari",
                                      "Catania",
                                      "Venezia",
                                      "Verona",
                                      "Messina",
                                      "Padova",
                                      "Trieste",
                                      "Brescia",
                                      "Parma",
                                      "Taranto",
                                      "Prato",
                                      "Modena",
                                      "Reggio Emilia",
                                      "Perugia",
                                      "Livorno",
                                      "Ravenna",
                                      "Cagliari",
                                      "Foggia",
                                      "Rimini",
                                      "Salerno",
                                      "Ferrara",
                                      "Sassari",
                                      "Latina",
                                      "Monza",
                                      "Siracusa",
                                      "Pescara",
                                      "Bergamo",
                                      "Forlì",
                                      "Trento",
                                      "Vicenza",
                                      "Terni",
                                      "Bolzano",
                                      "Novara",
                                      "Piacenza",
                                      "Ancona",
                                      "Andria",
                                      "Udine",
                                      "Arezzo",
                                      "Cesena",
                                      "Lecce",
                                      "Cantù",
                                      "Città di Castello",
                                      "Sant'Agnello",
                                      "Canicattì",
                                      "Santo Stefano d'Aveto",
                                      "Valle d'Aosta",
                                      "Lucca"};

inline const char *const kClubKinds[] = {"A.S.D.",           "U.S.",   "Polisportiva", "Circolo",    "G.S.",
                                         "Società Sportiva", "A.C.",   "Virtus",       "Atletico",   "Real",
                                         "Sporting",         "Pro",    "Unione",       "Dopolavoro", "Oratorio San",
                                         "Libertas",         "C.U.S.", "Juventus"};

inline const char *const kSports[] = {"Tennis",          "Calcio a 5", "Bocce",          "Scacchi",   "Pallavolo",
                                      "Basket",          "Biliardo",   "Padel",          "Ping Pong", "Burraco",
                                      "Tiro con l'arco", "Freccette",  "Calcio balilla", "Atletica",  "Nuoto"};

inline const char *const kRoles[] = {"Presidente", "Allenatore", "Sponsor", "Dirigente", "Capitano", "Segretario"};

inline const char *const kNotes[] = {"Quota d'iscrizione versata.",
                                     "Da sollecitare il pagamento della quota.",
                                     "Certificato medico in scadenza.",
                                     "Squadra ripescata dopo la rinuncia.",
                                     "Preferisce giocare il sabato pomeriggio.",
                                     "Ha chiesto di spostare la gara di venerdì.",
                                     "Campo di casa in ristrutturazione: giocherà in trasferta.",
                                     "Un giocatore squalificato per una giornata.",
                                     "Premio fair play della scorsa stagione.",
                                     "Iscrizione pervenuta in ritardo, accettata dal comitato.",
                                     "Contattare solo via e-mail.",
                                     "Maglia di riserva: bianca con bordi blu.",
                                     "Penalità di un punto per ritardo.",
                                     "Capolista del girone.",
                                     "Già qualificata alla fase finale.",
                                     "Verificare la documentazione del tesseramento."};

inline const char *const kResults[]
    = {"vinta", "persa", "pareggiata", "rinviata", "vinta a tavolino", "persa ai rigori", "vinta ai supplementari"};

inline QString fmtScore(Rng &r)
{
    // Two decimals, comma separator; mostly 0..999, a few larger, a few zero.
    int hundredths;
    const int k = r.below(100);
    if (k < 5)
        hundredths = 0;
    else if (k < 90)
        hundredths = r.below(100000);
    else
        hundredths = r.below(100000000);
    return QStringLiteral("%1,%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

inline QString person(Rng &r)
{
    return QString::fromUtf8(r.pick(kSurnames)) + QLatin1Char(' ') + QString::fromUtf8(r.pick(kFirstNames));
}

inline QString asciiLower(const QString &s)
{
    QString o;
    for (QChar c : s) {
        const ushort u = c.unicode();
        if (u >= 'A' && u <= 'Z')
            o += QChar(u + 32);
        else if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
            o += c;
        else if (u == 0xE0 || u == 0xE8 || u == 0xE9 || u == 0xEC || u == 0xF2 || u == 0xF9)
            o += QChar(QStringLiteral("aeeiou").at(u == 0xE0   ? 0
                                                   : u == 0xE8 ? 1
                                                   : u == 0xE9 ? 2
                                                   : u == 0xEC ? 3
                                                   : u == 0xF2 ? 4
                                                               : 5));
        else if (u == ' ' || u == '\'')
            o += QLatin1Char('.');
    }
    return o;
}

inline CardFields makeFields(quint64 seed, quint64 index, bool *completed)
{
    // Hash (seed, index) into an unrelated starting state for each card.
    Rng h(seed ^ (index * 0xD1B54A32D192ED03ull));
    Rng r(h.next() ^ index);
    CardFields f;
    const bool team = r.chance(70);
    const QString city = QString::fromUtf8(r.pick(kCities));
    if (team) {
        f.concorrente = QString::fromUtf8(r.pick(kClubKinds)) + QLatin1Char(' ')
                      + (r.chance(50) ? QString::fromUtf8(r.pick(kSports)) + QLatin1Char(' ') : QString()) + city;
        if (r.chance(20))
            f.concorrente += QStringLiteral(" %1").arg(QChar('A' + r.below(4)));
    } else {
        f.concorrente = person(r);
    }
    if (r.chance(2))
        f.concorrente.clear();
    else if (r.chance(3))
        f.concorrente = QStringLiteral("  ") + f.concorrente + QStringLiteral(" "); // typed with blanks

    if (!r.chance(12))
        f.responsabile = (r.chance(40) ? QString::fromUtf8(r.pick(kRoles)) + QLatin1Char(' ') : QString()) + person(r);
    if (!r.chance(15)) {
        static const char *const prefixes[] = {"06",  "02",  "081", "011", "051", "055", "0522", "0543",
                                               "328", "333", "340", "347", "349", "366", "388",  "392"};
        f.telefono = QStringLiteral("%1 %2").arg(QString::fromLatin1(r.pick(prefixes))).arg(1000000 + r.below(9000000));
    }
    if (!r.chance(25)) {
        static const char *const domains[] = {"libero.it",  "gmail.com",     "alice.it", "virgilio.it",
                                              "tiscali.it", "fastwebnet.it", "yahoo.it", "outlook.it"};
        QString local = asciiLower(team                       ? f.concorrente.trimmed()
                                   : f.responsabile.isEmpty() ? f.concorrente
                                                              : f.responsabile);
        if (local.isEmpty())
            local = QStringLiteral("segreteria");
        f.email = (local.left(30) + QLatin1Char('@') + QString::fromLatin1(r.pick(domains))).left(50);
    }
    // Matches played: 0..12 lines, each ended by CR LF.
    if (!r.chance(10)) {
        const int lines = 1 + r.below(12);
        for (int l = 0; l < lines; ++l) {
            const QString opponent = r.chance(60) ? QString::fromUtf8(r.pick(kClubKinds)) + QLatin1Char(' ')
                                                        + QString::fromUtf8(r.pick(kCities))
                                                  : person(r);
            f.gare += QStringLiteral("%1/%2/20%3 - %4 contro %5: %6 (%7-%8)\r\n")
                          .arg(1 + r.below(28), 2, 10, QLatin1Char('0'))
                          .arg(1 + r.below(12), 2, 10, QLatin1Char('0'))
                          .arg(20 + r.below(6))
                          .arg(l + 1)
                          .arg(opponent)
                          .arg(QString::fromUtf8(r.pick(kResults)))
                          .arg(r.below(7))
                          .arg(r.below(7));
        }
    }
    f.punteggio = fmtScore(r);
    if (r.chance(45)) {
        f.note = QString::fromUtf8(r.pick(kNotes));
        if (r.chance(30))
            f.note += QLatin1Char(' ') + QString::fromUtf8(r.pick(kNotes));
    }
    *completed = r.chance(55);
    return f;
}

inline TScheda makeCard(quint64 seed, quint64 index)
{
    bool completed = false;
    const CardFields f = makeFields(seed, index, &completed);
    return fieldsToCard(f, completed);
}

} // namespace gen
