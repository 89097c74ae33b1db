#include "core/tournament/SampleTournament.h"

#include "core/archive/ArchiveFile.h"
#include "core/archive/CardBatch.h"
#include "core/base/CoreError.h"

#include <QFile>
#include <filesystem>
#include <vector>

namespace sample {

namespace {

struct Team {
    const char *name, *responsabile, *telefono, *email, *note;
};

// The teams, their people in charge and how to reach them.
const Team kTeams[] = {
    {"Atletico Borgo Panigale", "Marco Rinaldi", "051 6412378", "atletico.borgo@esempio.it", "capitano: Luca Ferri"},
    {"Polisportiva San Lazzaro", "Giulia Montanari", "051 4527731", "segreteria@polisanlazzaro.esempio.it", ""},
    {"Real Casalecchio", "Andrea Bertolini", "333 4178265", "real.casalecchio@esempio.it",
     "campo di casa: via Porrettana"},
    {"Sporting Imola", "Francesca Ricci", "0542 683114", "sporting.imola@esempio.it", ""},
    {"Virtus Budrio", "Stefano Gamberini", "347 2290451", "virtus.budrio@esempio.it", "maglie rosse"},
    {"Amici del Pallone Castenaso", "Paolo Zanardi", "051 7893302", "amicidelpallone@esempio.it", ""},
    {"Dinamo Pianoro", "Elena Cavazza", "339 5512087", "dinamo.pianoro@esempio.it", "quota pagata"},
    {"Juvenilia Granarolo", "Roberto Tugnoli", "051 6055419", "juvenilia@esempio.it", ""},
    {"Futsal Ozzano", "Chiara Lambertini", "348 7741903", "futsal.ozzano@esempio.it", "rinvio chiesto per il 3 maggio"},
    {"Vecchie Glorie Zola", "Giorgio Bonfiglioli", "051 7531264", "vecchieglorie.zola@esempio.it", "over 40"},
    {"Union Anzola", "Silvia Mazzoni", "320 6618472", "union.anzola@esempio.it", ""},
    {"Pallonetto Calderara", "Davide Cocchi", "051 7264410", "pallonetto@esempio.it", ""},
    {"Sant'Agata United", "Alessandra Benni", "340 9021176", "santagata.united@esempio.it", "quota da saldare"},
    {"Cral Ospedale Maggiore", "Fabio Guidotti", "051 6478119", "cral.maggiore@esempio.it", ""},
    {"Gli Scapoli di Minerbio", "Matteo Pedrini", "349 3386524", "scapoli.minerbio@esempio.it", ""},
    {"Olimpia Castel Maggiore", "Valentina Grandi", "051 7138845", "olimpia.cm@esempio.it", "maglie bianche e blu"},
    {"Borgo Reno Calcio a 5", "Simone Fabbri", "338 1275590", "borgoreno@esempio.it", ""},
    {"Idrotermica Molinella", "Laura Sgarzi", "051 8810237", "idrotermica.sport@esempio.it", "squadra aziendale"},
    {"Dopolavoro Ferroviario", "Massimo Venturi", "051 6309952", "dlf.calcio@esempio.it", ""},
    {"Avis Medicina", "Cristina Poggi", "328 4450718", "avis.medicina@esempio.it", ""},
    {"Circolo Tennis Tavolo Crevalcore", "Enrico Bassi", "051 9814276", "cttcrevalcore@esempio.it", ""},
    {"Nuova Aurora Sasso Marconi", "Monica Nanni", "345 6093381", "nuovaaurora@esempio.it",
     "portiere nuovo dal 2 aprile"},
    {"Bar Sport Monghidoro", "Luigi Cenacchi", "051 6555120", "barsport.monghidoro@esempio.it", ""},
    {"Studenti Ingegneria", "Federico Lolli", "366 2148793", "ingegneria.calcetto@esempio.it", ""},
    {"Fortitudo Baricella", "Barbara Masi", "051 8792204", "fortitudo.baricella@esempio.it", ""},
    {"Ciclistica Argelato", "Daniele Tassinari", "331 7725016", "ciclistica.argelato@esempio.it", ""},
    {"Pro Loco Monterenzio", "Patrizia Zucchini", "051 9290348", "proloco.monterenzio@esempio.it", ""},
    {"Gruppo Alpini Loiano", "Antonio Marchi", "051 6544871", "alpini.loiano@esempio.it", "arrivano in pullman"},
    {"Circolo Arci San Giovanni", "Sara Cevenini", "342 8067125", "arci.sangiovanni@esempio.it", ""},
    {"Team Bentivoglio", "Michele Forni", "051 6641907", "team.bentivoglio@esempio.it", ""},
    {"Libertas Castello d'Argile", "Roberta Ghedini", "335 1904462", "libertas.argile@esempio.it", ""},
    {"Farmacie Comunali", "Gianluca Righi", "051 6219356", "farmacie.sport@esempio.it", "squadra aziendale"},
    {"Vigili del Fuoco Bologna", "Nicola Serra", "051 4217738", "vvf.calcetto@esempio.it", ""},
    {"Musicisti Conservatorio", "Irene Parmeggiani", "392 5582049", "conservatorio.calcio@esempio.it", ""},
    {"Quelli del Giovedì", "Alberto Mingardi", "051 6833521", "quellidelgiovedi@esempio.it", ""},
    {"Pizzeria Da Gino FC", "Gino Ballotta", "051 5873406", "dagino.fc@esempio.it", "offre la pizza dopo la finale"},
};
constexpr int kTeamCount = int(sizeof kTeams / sizeof kTeams[0]);
// The rounds of the group stage; every team plays one match a round.
constexpr int kRounds = 6;

// The goals of a match, the same on every run: a small spread, now and then
// a draw.
int goals(int home, int away, int round, bool ofHome)
{
    const int seed = (home * 7 + away * 13 + round * 5 + (ofHome ? 3 : 11)) % 17;
    return seed % 6;
}

} // namespace

QString tournamentName()
{
    return QStringLiteral("Torneo di esempio");
}

QList<CardFields> cards()
{
    // Six rounds of matches between the teams in pairs that change each
    // round (the circle of a round robin); the teams in the last quarter of
    // the list are still a round behind.
    QStringList matches[kTeamCount];
    int points[kTeamCount] = {};
    int played[kTeamCount] = {};
    const int behind = kTeamCount - kTeamCount / 4;
    for (int round = 0; round < kRounds; ++round) {
        for (int k = 0; k < kTeamCount / 2; ++k) {
            // Team 0 stays, the others go round.
            auto at = [&](int i) { return i == 0 ? 0 : 1 + (i - 1 + round) % (kTeamCount - 1); };
            const int home = at(k), away = at(kTeamCount - 1 - k);
            if (round == kRounds - 1 && (home >= behind || away >= behind))
                continue; // the last round still to play
            const int h = goals(home, away, round, true), a = goals(home, away, round, false);
            const QString date = QStringLiteral("%1/%2/2026")
                                     .arg(5 + 7 * (round % 4), 2, 10, QLatin1Char('0'))
                                     .arg(3 + round / 4, 2, 10, QLatin1Char('0'));
            matches[home] << QStringLiteral("%1 %2. giornata - %3: %4-%5")
                                 .arg(date)
                                 .arg(round + 1)
                                 .arg(QString::fromUtf8(kTeams[away].name))
                                 .arg(h)
                                 .arg(a);
            matches[away] << QStringLiteral("%1 %2. giornata - %3: %4-%5")
                                 .arg(date)
                                 .arg(round + 1)
                                 .arg(QString::fromUtf8(kTeams[home].name))
                                 .arg(a)
                                 .arg(h);
            points[home] += h > a ? 3 : h == a ? 1 : 0;
            points[away] += a > h ? 3 : h == a ? 1 : 0;
            ++played[home];
            ++played[away];
        }
    }
    QList<CardFields> all;
    for (int t = 0; t < kTeamCount; ++t) {
        CardFields f;
        f.concorrente = QString::fromUtf8(kTeams[t].name);
        f.responsabile = QString::fromUtf8(kTeams[t].responsabile);
        f.telefono = QString::fromUtf8(kTeams[t].telefono);
        f.email = QString::fromUtf8(kTeams[t].email);
        f.gare = matches[t].join(QLatin1Char('\n'));
        f.punteggio = QStringLiteral("%1,00").arg(points[t]);
        f.note = QString::fromUtf8(kTeams[t].note);
        f.mark = played[t] == kRounds ? Mark::Si : Mark::No;
        all << f;
    }
    return all;
}

bool writeSampleTournament(const Catalogue &catalogue)
{
    std::error_code made;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(catalogue.folder()).constData()), made);
    if (made)
        throw CoreError::fromErrno(CoreError::Reason::Io, "mkdir", made.value());
    const QString name = tournamentName();
    if (catalogue.exists(name))
        return false;
    catalogue.create(name);
    const QString path = catalogue.pathForName(name);
    try {
        std::vector<TScheda> records;
        for (const CardFields &f : cards()) {
            CardFields stored = f;
            stored.gare = gareToCard(f.gare);
            records.push_back(fieldsToCard(stored, f.mark == Mark::Si));
        }
        // The cards of a tournament being made: no day before it, so no
        // day's copy (of an archive still empty) as a save would keep.
        TArchivio a;
        a.OpenArchive(path, TArchivio::IfMissing::Fail);
        CardBatch batch(a);
        batch.append(records.data(), int(records.size()));
        batch.commit();
        a.CloseArchive();
    } catch (const CoreError &) {
        QFile::remove(path);
        throw;
    }
    return true;
}

} // namespace sample
