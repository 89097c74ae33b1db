// The tie-break notes: one phrase for each rule, the measures compared, and
// the entrants' names.
#include "core/calendar/StandingsNotes.h"

#include <QStringList>

namespace calendar {

namespace {

// What a discipline calls its scores in the notes: goals, sets or points.
struct ScoreWords {
    QString difference, scored, fewerConceded, awayScored;
};

ScoreWords scoreWords(Discipline d)
{
    switch (d) {
    case Discipline::Volleyball:
        return {QStringLiteral("la differenza set"), QStringLiteral("i set vinti"), QStringLiteral("i meno set persi"),
                QStringLiteral("i set vinti in trasferta")};
    case Discipline::Basketball:
        return {QStringLiteral("la differenza punti"), QStringLiteral("i punti segnati"),
                QStringLiteral("i meno punti subiti"), QStringLiteral("i punti segnati in trasferta")};
    case Discipline::Football:
    case Discipline::Chess:
    case Discipline::Custom: break;
    }
    return {QStringLiteral("la differenza reti"), QStringLiteral("le reti segnate"),
            QStringLiteral("le meno reti subite"), QStringLiteral("le reti segnate in trasferta")};
}

// "A", "A e B", "A, B e C".
QString joinNames(const QStringList &names)
{
    if (names.size() < 2)
        return names.join(QString());
    return QStringList(names.mid(0, names.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" e ")
         + names.last();
}

QString nameOf(const LevelOnPoints &at, int place)
{
    return at.input.names.at(at.count.tallies.at(place).entrant);
}

QStringList namesOf(const LevelOnPoints &at, const QList<int> &places, int except)
{
    QStringList names;
    for (const int p : places)
        if (p != except)
            names.append(nameOf(at, p));
    return names;
}

QString levelWith(const LevelOnPoints &at)
{
    const int self = at.level.at(at.index);
    return QStringLiteral("pari punti con ") + joinNames(namesOf(at, at.level, self)) + QStringLiteral(": ");
}

// Among two: ahead or behind; among more: its position ("terzo").
QString verdict(const LevelOnPoints &at)
{
    if (at.level.size() == 2)
        return at.index == 0 ? QStringLiteral("avanti") : QStringLiteral("dietro");
    static const char *const ordinals[] = {"primo", "secondo", "terzo",  "quarto", "quinto",
                                           "sesto", "settimo", "ottavo", "nono",   "decimo"};
    if (at.position >= 1 && at.position <= 10)
        return QString::fromLatin1(ordinals[at.position - 1]);
    return QStringLiteral("%1\u00ba").arg(at.position);
}

// Points in hundredths as the card would show them, without needless
// decimals: "4", "1,5", "-2".
QString pointsText(qint64 hundredths)
{
    const QString sign = hundredths < 0 ? QStringLiteral("-") : QString();
    const qint64 a = hundredths < 0 ? -hundredths : hundredths;
    QString text = QString::number(a / 100);
    if (a % 100 != 0) {
        QString decimals = QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
        if (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += QLatin1Char(',') + decimals;
    }
    return sign + text;
}

QString signedText(qint64 v)
{
    return v > 0 ? QStringLiteral("+%1").arg(v) : QString::number(v);
}

QString ratioText(const RuleValue &v)
{
    if (v.den == 0)
        return v.num > 0 ? QStringLiteral("\u221e") : QStringLiteral("0,000");
    return QString::number(double(v.num) / double(v.den), 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','));
}

// A measure as the note shows it; `first` for the entrant's own, which says
// its unit where the rule has one.
QString measureText(TieRule rule, const RuleValue &v, bool first)
{
    switch (rule) {
    case TieRule::HeadToHeadPoints:
        if (!first)
            return pointsText(v.num);
        return pointsText(v.num) + (v.num == 100 ? QStringLiteral(" punto") : QStringLiteral(" punti"));
    case TieRule::HeadToHeadDifference:
    case TieRule::Difference: return signedText(v.num);
    case TieRule::FewerConceded: return QString::number(-v.num);
    case TieRule::SetRatio:
    case TieRule::PointRatio: return ratioText(v);
    case TieRule::SonnebornBerger: return pointsText(v.num);
    case TieRule::HeadToHeadScored:
    case TieRule::Scored:
    case TieRule::Wins:
    case TieRule::AwayWins:
    case TieRule::AwayScored:
    case TieRule::MatchesWon:
    case TieRule::Lots: break;
    }
    return QString::number(v.num);
}

// The rule's phrase after "per": "gli scontri diretti", "la differenza reti".
// `withWhom` names the other entrants of a mini-league that is not all those
// level on points.
QString rulePhrase(TieRule rule, Discipline d, const QString &withWhom)
{
    const ScoreWords w = scoreWords(d);
    const QString among = QStringLiteral(" negli scontri diretti") + withWhom;
    switch (rule) {
    case TieRule::HeadToHeadPoints: return QStringLiteral("gli scontri diretti") + withWhom;
    case TieRule::HeadToHeadDifference: return w.difference + among;
    case TieRule::HeadToHeadScored: return w.scored + among;
    case TieRule::Difference: return w.difference;
    case TieRule::Scored: return w.scored;
    case TieRule::FewerConceded: return w.fewerConceded;
    case TieRule::Wins: return QStringLiteral("le vittorie");
    case TieRule::AwayWins: return QStringLiteral("le vittorie in trasferta");
    case TieRule::AwayScored: return w.awayScored;
    case TieRule::MatchesWon: return QStringLiteral("le gare vinte");
    case TieRule::SetRatio: return QStringLiteral("il quoziente set");
    case TieRule::PointRatio: return QStringLiteral("il quoziente punti");
    case TieRule::SonnebornBerger: return QStringLiteral("il Sonneborn-Berger");
    case TieRule::Lots: return QStringLiteral("sorteggio");
    }
    return QString();
}

// ", 4 punti a 1", or with the others' names where the note has not named
// them already: ", 6 punti a 3 di Borgo e 0 di Cerro".
QString measures(const LevelOnPoints &at, TieRule rule, const Placement &pl, bool named)
{
    const int self = at.level.at(at.index);
    const qsizetype own = pl.compared.indexOf(self);
    QStringList others;
    for (qsizetype i = 0; i < pl.compared.size(); ++i) {
        if (i == own)
            continue;
        const QString m = measureText(rule, pl.values.at(i), false);
        others.append(named ? m + QStringLiteral(" di ") + nameOf(at, pl.compared.at(i)) : m);
    }
    return QStringLiteral(", ") + measureText(rule, pl.values.at(own), true) + QStringLiteral(" a ")
         + joinNames(others);
}

} // namespace

QString tieNote(const LevelOnPoints &at, const Placement &pl)
{
    if (pl.rule < 0) {
        const bool lotsListed = at.input.tieRules.contains(TieRule::Lots);
        return levelWith(at) + QStringLiteral("pari per ogni criterio")
             + (lotsListed ? QStringLiteral(", in attesa del sorteggio") : QString());
    }
    const TieRule rule = at.input.tieRules.at(pl.rule);
    const int self = at.level.at(at.index);
    // A mini-league of fewer than all those level on points says whose.
    const bool ownLeague = isHeadToHead(rule) && pl.miniLeague.size() != at.level.size();
    const QString withWhom = ownLeague ? QStringLiteral(" con ") + joinNames(namesOf(at, pl.miniLeague, self))
                                       : QString();
    QString note = levelWith(at) + verdict(at) + QStringLiteral(" per ")
                 + rulePhrase(rule, at.input.points.discipline, withWhom);
    if (rule == TieRule::Lots)
        return note;
    // The others compared are named unless the note has named them already:
    // one other, and it is the one level on points or the mini-league's.
    const bool alreadyNamed = pl.compared.size() == 2
                           && (at.level.size() == 2 || (ownLeague && pl.miniLeague.size() == 2));
    return note + measures(at, rule, pl, !alreadyNamed);
}

QString playoffNote(const LevelOnPoints &at)
{
    return levelWith(at) + QStringLiteral("spareggio per il %1\u00ba posto").arg(at.position);
}

QString playedOffNote(const LevelOnPoints &at)
{
    return levelWith(at) + verdict(at) + QStringLiteral(" per lo spareggio");
}

} // namespace calendar
