// The default tie-break rules of each discipline and their names.
#include "core/calendar/Standings.h"

namespace calendar {

QList<TieRule> defaultTieRules(Discipline discipline)
{
    switch (discipline) {
    case Discipline::Volleyball: return {TieRule::MatchesWon, TieRule::SetRatio, TieRule::PointRatio, TieRule::Lots};
    case Discipline::Basketball:
        return {TieRule::HeadToHeadPoints, TieRule::HeadToHeadDifference,
                TieRule::HeadToHeadScored, TieRule::Difference,
                TieRule::Scored,           TieRule::Lots};
    case Discipline::Chess: return {TieRule::HeadToHeadPoints, TieRule::SonnebornBerger, TieRule::Wins, TieRule::Lots};
    case Discipline::Football:
    case Discipline::Custom: break;
    }
    return {TieRule::HeadToHeadPoints, TieRule::HeadToHeadDifference, TieRule::Difference, TieRule::Scored,
            TieRule::Lots};
}

QString tieRuleName(TieRule rule)
{
    switch (rule) {
    case TieRule::HeadToHeadPoints: return QStringLiteral("Scontri diretti (punti)");
    case TieRule::HeadToHeadDifference: return QStringLiteral("Scontri diretti (differenza reti)");
    case TieRule::HeadToHeadScored: return QStringLiteral("Scontri diretti (reti segnate)");
    case TieRule::Difference: return QStringLiteral("Differenza reti");
    case TieRule::Scored: return QStringLiteral("Reti segnate");
    case TieRule::FewerConceded: return QStringLiteral("Meno reti subite");
    case TieRule::Wins: return QStringLiteral("Vittorie");
    case TieRule::AwayWins: return QStringLiteral("Vittorie in trasferta");
    case TieRule::AwayScored: return QStringLiteral("Reti segnate in trasferta");
    case TieRule::MatchesWon: return QStringLiteral("Gare vinte");
    case TieRule::SetRatio: return QStringLiteral("Quoziente set");
    case TieRule::PointRatio: return QStringLiteral("Quoziente punti");
    case TieRule::SonnebornBerger: return QStringLiteral("Sonneborn-Berger");
    case TieRule::Lots: return QStringLiteral("Sorteggio");
    }
    return QString();
}

} // namespace calendar
