/*
 * Changes a calendar one edit at a time and works out who goes on in its knockout. An edit checks
 * its input, refusing by an exception, then writes the match, entrant or rule and ends in
 * settle(), which runs derive() on the same calendar. derive() takes the groups' qualifiers from
 * their standings, then walks the bracket from the first round to the final, writing each tie's
 * sides into its matches before reading its winner for the next round. knockoutState() runs the
 * same walk on a copy, so asking changes nothing.
 */
#include "core/calendar/CalendarRules.h"

#include "core/base/CoreError.h"
#include "core/calendar/CalendarRounds.h"

#include <algorithm>
#include <cmath>

namespace calendar {

namespace {

// Bounds scores, set points and deciders alike. Totals over a tie's legs are kept in qint64, well
// clear of overflow at this size.
constexpr int kMaxScore = 1000000;

// Never returns, so the code after a check may rely on the condition having held: matchOf()
// dereferences its pointer on that ground.
[[noreturn]] void refuse(const QString &why)
{
    throw CoreError::found(CoreError::Reason::NotAllowed, "calendar: change", why);
}

// The reference points into c.matches: use it before anything adds or removes matches there.
Match &matchOf(Calendar &c, qint64 id)
{
    Match *m = c.match(id);
    if (!m)
        refuse(QStringLiteral("la gara non \u00e8 nel calendario"));
    return *m;
}

void requireEntrant(const Calendar &c, int entrant)
{
    if (entrant < 0 || entrant >= c.entrants.size())
        refuse(QStringLiteral("il concorrente non \u00e8 nel calendario"));
}

// Tolerates an index outside the list, giving an empty name, because the messages may name a side
// that is still -1.
QString nameOf(const Calendar &c, int entrant)
{
    return entrant >= 0 && entrant < c.entrants.size() ? c.entrants.at(entrant).name.trimmed() : QString();
}

// A side not yet known (-1) counts as not withdrawn, so callers can pass a match's sides
// unchecked. An index past the end of the entrants is not caught here.
bool withdrawn(const Calendar &c, int entrant)
{
    return entrant >= 0 && c.entrants.at(entrant).withdrawal != Withdrawal::None;
}

// A match whose result may be set: both entrants known, neither withdrawn.
void requirePlayable(const Calendar &c, const Match &m)
{
    // Tested first, so that the messages below have two real entrants to name.
    if (m.home < 0 || m.away < 0)
        refuse(QStringLiteral("la gara non ha ancora i suoi concorrenti: aspetta chi passa il turno"));
    for (int e : {m.home, m.away})
        if (withdrawn(c, e))
            refuse(QStringLiteral("%1 si \u00e8 ritirato: le sue gare non cambiano pi\u00f9").arg(nameOf(c, e)));
    if (m.status == MatchStatus::Annulled)
        refuse(QStringLiteral("la gara \u00e8 annullata"));
}

// The third-place match counts as knockout too: whatever is not a group match does.
bool isKnockout(const Match &m)
{
    return m.stage != Stage::Group;
}

// The tie's last match: where a level tie's winner is entered.
bool decidesTie(const Calendar &c, const Match &m)
{
    return isKnockout(m) && (c.knockoutLegs == Legs::One || m.leg == 2);
}

// The other matches of the same tie.
QList<const Match *> sameTie(const Calendar &c, const Match &m)
{
    // The list is empty for a one-match tie. The pointers lead into c.matches and hold until that
    // list is changed.
    QList<const Match *> legs;
    for (const Match &o : c.matches)
        if (o.id != m.id && o.stage == m.stage && o.round == m.round && o.tie == m.tie)
            legs << &o;
    return legs;
}

// Writes a complete result over whatever the match held; the sets, decider and entered winner of a
// played result would contradict it. The loser must be one of the two sides, since a value other
// than the home one is scored as an away defeat. With forfeit scores of 3 and 0, a home loser
// gives 0-3. The date is left to the callers.
void forfeitBy(const Calendar &c, Match &m, int loser)
{
    m.status = MatchStatus::Forfeit;
    m.forfeitLoser = loser;
    m.winner = -1;
    m.decider.reset();
    m.sets.clear();
    const bool homeLost = loser == m.home;
    m.homeScore = homeLost ? c.points.forfeitLoserScore : c.points.forfeitWinnerScore;
    m.awayScore = homeLost ? c.points.forfeitWinnerScore : c.points.forfeitLoserScore;
}

// Packs the stage into the top 8 bits, the round below it and the tie into the low 32, so the
// final and the third-place match, which share round and tie number, get different keys. Round 2,
// tie 1 gives 2 << 32 | 1 under the stage's bits. The casts to quint32 keep a negative number from
// spreading its sign over the higher bits.
quint64 tieKey(Stage stage, int round, int tie)
{
    return quint64(stage) << 56 | quint64(quint32(round)) << 32 | quint32(tie);
}

// The qualifiers of group `g` once its standings decide them; a place that
// a play-off decides is kUnknown until its outcome is in, and both who play
// it off go into `playingOff`.
std::optional<QList<int>> groupQualifiers(const Calendar &c, int g, QSet<int> &playingOff)
{
    // One match still open in the group holds back all of its places, even those the points have
    // already settled.
    for (const Match &m : c.matches)
        if (m.stage == Stage::Group && m.group == g && m.open())
            return std::nullopt;
    const QList<StandingRow> rows = groupStandings(c, g);
    QList<int> q;
    for (int i = 0; i < c.qualifiersPerGroup; ++i) {
        // A group with fewer rows than places fills the rest with kNobody, which the bracket
        // treats as a bye: 3 rows for 4 places leave the fourth empty.
        if (i >= rows.size()) {
            q << kNobody;
            continue;
        }
        // An undecided row among the qualifying places withholds the whole group, while a play-off
        // row below withholds just its own place.
        if (rows.at(i).undecided)
            return std::nullopt;
        q << (rows.at(i).playoff ? kUnknown : rows.at(i).entrant);
    }
    // Goes by position and not by index, so a play-off row listed beyond the qualifying places
    // still counts when its position is within them.
    for (const StandingRow &r : rows)
        if (r.playoff && r.position <= c.qualifiersPerGroup)
            playingOff.insert(r.entrant);
    return q;
}

// The winner of a tie as its matches stand; `level` says whether the score
// left it level.
int tieWinner(const Calendar &c, const Tie &t, bool &level)
{
    level = false;
    // Against nobody the other side goes on without a match. That side may itself be kUnknown,
    // which then passes up as the winner until it is known.
    if (t.first == kNobody)
        return t.second == kNobody ? kNobody : t.second;
    if (t.second == kNobody)
        return t.first;
    if (t.first < 0 || t.second < 0 || t.legs.isEmpty())
        return kUnknown;
    qint64 first = 0, second = 0;
    for (int i : t.legs) {
        const Match &m = c.matches.at(i);
        if (!m.hasResult())
            return kUnknown;
        // Legs swap the home side, so each score is turned to the tie's first side before adding.
        // First wins 2-1 at home and loses the return 1-0 away: 2+0 against 1+1, level. This needs
        // the sides already in the matches, hence placeSides() before tieWinner().
        const bool firstAtHome = m.home == t.first;
        first += firstAtHome ? m.homeScore : m.awayScore;
        second += firstAtHome ? m.awayScore : m.homeScore;
    }
    if (first != second)
        return first > second ? t.first : t.second;
    level = true;
    // The legs come sorted, so the last is the one where enterResult() accepts a winner. An
    // entered winner who is no longer a side of the tie is ignored.
    const int entered = c.matches.at(t.legs.last()).winner;
    return entered == t.first || entered == t.second ? entered : kUnknown;
}

// Puts the tie's sides into its matches (the first at home in the first
// match), dealing with byes and withdrawals; with `check`, refuses to change
// who plays a match that has a result.
void placeSides(Calendar &c, const Tie &t, bool check)
{
    for (int i : t.legs) {
        const Match &m = c.matches.at(i);
        // The return leg swaps home and away. kUnknown and kNobody are both stored as -1 in the
        // match, but h and a keep them apart for the bye test below.
        const int h = m.leg == 1 ? t.first : t.second;
        const int a = m.leg == 1 ? t.second : t.first;
        const int home = h >= 0 ? h : -1;
        const int away = a >= 0 ? a : -1;
        const bool result = m.hasResult() || m.status == MatchStatus::Annulled;
        // Filling an empty side is allowed; replacing or emptying a known one is not. Clearing a
        // quarter-final whose winner has already played the semifinal turns that side into -1 and
        // is refused here.
        if (check && result && ((m.home >= 0 && m.home != home) || (m.away >= 0 && m.away != away)))
            refuse(
                QStringLiteral("cambierebbe chi passa il turno, ma la gara successiva (%1%2, %3 - %4) ha "
                               "gi\u00e0 un risultato: prima va tolto quel risultato")
                    .arg(roundName(c, m),
                         m.date.isValid() ? QLatin1Char(' ') + articledDate(QStringLiteral("del"), m.date) : QString(),
                         nameOf(c, m.home), nameOf(c, m.away)));
        // Matching sides are not enough to skip: an open match may still have to be cancelled for
        // a bye, or forfeited because one of its sides has withdrawn since.
        if (m.home == home && m.away == away && !(m.open() && (h == kNobody || a == kNobody))
            && !(m.open() && (withdrawn(c, home) || withdrawn(c, away))))
            continue;
        // The non-const access may detach the list from the one knockoutState() copied it from,
        // leaving m on the old data, so from here on the match is read and written through w.
        Match &w = c.matches[i];
        w.home = home;
        w.away = away;
        if (!w.open())
            continue;
        if (h == kNobody || a == kNobody) {
            // The other side goes on without playing.
            w.status = MatchStatus::Cancelled;
        } else if (withdrawn(c, home) || withdrawn(c, away)) {
            // A withdrawn entrant loses what it has left to play; of two
            // withdrawn, the one at home goes on.
            forfeitBy(c, w, withdrawn(c, away) ? away : home);
        }
    }
}

// With check, a change that would alter a match with a result throws, and winners no longer needed
// are dropped; without it, neither happens. The sides, byes and forfeits are written to c in both
// cases.
KnockoutState derive(Calendar &c, bool check)
{
    KnockoutState st;
    if (!c.hasKnockout() || c.bracketSize() < 2)
        return st;
    if (c.format == Format::GroupsKnockout) {
        for (int g = 0; g < c.groups; ++g) {
            const std::optional<QList<int>> q = groupQualifiers(c, g, st.playingOff);
            if (q)
                st.qualifiers.insert(g, *q);
        }
    }
    QHash<quint64, QList<int>> legsOf;
    for (int i = 0; i < c.matches.size(); ++i) {
        const Match &m = c.matches.at(i);
        if (isKnockout(m))
            legsOf[tieKey(m.stage, m.round, m.tie)] << i;
    }
    // tieWinner() takes the last leg as the deciding one, whatever order the calendar lists them
    // in.
    for (auto it = legsOf.begin(); it != legsOf.end(); ++it)
        std::sort(it->begin(), it->end(), [&c](int a, int b) { return c.matches.at(a).leg < c.matches.at(b).leg; });
    auto slotSide = [&](const DrawSlot &s) {
        if (s.entrant >= 0)
            return s.entrant;
        // A slot with neither entrant nor qualifier is a bye, unlike a group still being played,
        // which gives kUnknown. Places count from 0: place 1 is the group's second.
        if (!s.qualifier)
            return kNobody;
        const auto q = st.qualifiers.constFind(s.qualifier->group);
        if (q == st.qualifiers.constEnd())
            return kUnknown;
        return s.qualifier->place < q->size() ? q->at(s.qualifier->place) : kNobody;
    };
    // The order matters: placeSides() may forfeit a match, and tieWinner() must see that result. A
    // withdrawn entrant who reaches a new round thus loses there and sends the opponent on in the
    // same pass.
    auto decide = [&](Tie &t) {
        placeSides(c, t, check);
        bool level = false;
        t.winner = tieWinner(c, t, level);
        // A winner entered for a tie that the score decides is dropped.
        if (check && !level && !t.legs.isEmpty() && c.matches.at(t.legs.last()).winner >= 0
            && c.matches.at(t.legs.last()).hasResult()) {
            c.matches[t.legs.last()].winner = -1;
            c.matches[t.legs.last()].decider.reset();
        }
        st.ties << t;
    };
    const int size = c.bracketSize();
    const int rounds = c.knockoutRounds();
    QList<int> previous;
    QList<Tie> semifinals;
    // Rounds must go upwards, since each reads the winners of the one before. With a bracket of 8,
    // round 1 has 8 >> 1 = 4 ties from slots 0 to 7, round 2 has 2, round 3 the final; tie p takes
    // the winners of ties 2p and 2p+1.
    for (int r = 1; r <= rounds; ++r) {
        QList<int> winners;
        for (int p = 0; p < (size >> r); ++p) {
            Tie t;
            t.round = r;
            t.tie = p;
            t.first = r == 1 ? slotSide(c.draw.at(2 * p)) : previous.at(2 * p);
            t.second = r == 1 ? slotSide(c.draw.at(2 * p + 1)) : previous.at(2 * p + 1);
            t.legs = legsOf.value(tieKey(Stage::Knockout, r, p));
            decide(t);
            winners << t.winner;
            // Copied after decide(), with the winner set, because the third-place match needs the
            // losers. A bracket of 2 has a single round and so no semifinals.
            if (r == rounds - 1)
                semifinals << t;
        }
        previous = winners;
    }
    if (c.thirdPlace && semifinals.size() == 2) {
        Tie t;
        t.stage = Stage::ThirdPlace;
        t.round = rounds;
        // A semifinal won by a bye has no loser and gives kNobody, so the other semifinal's loser
        // takes third place without playing.
        t.first = semifinals.at(0).loser();
        t.second = semifinals.at(1).loser();
        t.legs = legsOf.value(tieKey(Stage::ThirdPlace, rounds, 0));
        decide(t);
    }
    // Both known sides of an undecided tie are still in, even when one waits for an opponent.
    // Those in a group play-off are kept apart in playingOff.
    for (const Tie &t : st.ties)
        if (t.winner == kUnknown)
            for (int side : {t.first, t.second})
                if (side >= 0)
                    st.stillIn.insert(side);
    return st;
}

} // namespace

int Tie::loser() const
{
    // Unknown comes before nobody: a tie still waiting for its winner must not pass for a bye in
    // the third-place match.
    if (winner == kUnknown)
        return kUnknown;
    if (winner == kNobody || first == kNobody || second == kNobody)
        return kNobody;
    return winner == first ? second : first;
}

KnockoutState knockoutState(const Calendar &c)
{
    // derive() writes into the calendar it is given, so the caller's stays as it was; with check
    // off, a bracket at odds with its results is shown and not refused.
    Calendar copy = c;
    return derive(copy, false);
}

void settle(Calendar &c)
{
    // Runs after the edit is written, as the new winners depend on it. Its refusal therefore
    // reaches the caller with the edit already in c.
    derive(c, true);
}

void enterResult(Calendar &c, qint64 id, const Result &r)
{
    Match &m = matchOf(c, id);
    requirePlayable(c, m);
    if (r.homeScore < 0 || r.awayScore < 0 || r.homeScore > kMaxScore || r.awayScore > kMaxScore)
        refuse(QStringLiteral("il punteggio deve essere un numero da 0 a %1").arg(kMaxScore));
    if (c.points.bySets) {
        // The result counts sets: one side has exactly 3, the other 0 to 2, in either order.
        const int won = qMax(r.homeScore, r.awayScore), lost = qMin(r.homeScore, r.awayScore);
        if (won != 3 || lost > 2)
            refuse(QStringLiteral("nella pallavolo vince chi fa 3 set: il risultato \u00e8 3-0, 3-1, 3-2 o il "
                                  "contrario"));
        // The points are optional, but when given they must add up to the result: 25-20, 23-25,
        // 25-18, 25-22 count as 3-1.
        if (!r.sets.isEmpty()) {
            int home = 0, away = 0;
            for (const SetPoints &s : r.sets) {
                if (s.home < 0 || s.away < 0 || s.home == s.away || s.home > kMaxScore || s.away > kMaxScore)
                    refuse(QStringLiteral("ogni set ha un vincitore e punti da 0 in su"));
                (s.home > s.away ? home : away)++;
            }
            if (home != r.homeScore || away != r.awayScore)
                refuse(
                    QStringLiteral("i punti dei set non danno il risultato %1-%2").arg(r.homeScore).arg(r.awayScore));
        }
    } else if (!r.sets.isEmpty()) {
        refuse(QStringLiteral("i punti dei set si inseriscono solo nella pallavolo"));
    }
    int winner = -1;
    if (r.winner >= 0) {
        // In a two-leg tie the first match cannot name who goes on, since the total is not known
        // until the return.
        if (!decidesTie(c, m))
            refuse(isKnockout(m) ? QStringLiteral("chi passa il turno si indica nella gara di ritorno")
                                 : QStringLiteral("in un girone non si indica chi passa il turno"));
        if (r.winner != m.home && r.winner != m.away)
            refuse(QStringLiteral("chi passa il turno deve essere uno dei due concorrenti della gara"));
        winner = r.winner;
    }
    if (r.decider) {
        const SetPoints &d = *r.decider;
        if (winner < 0)
            refuse(QStringLiteral("i rigori si indicano solo per un turno finito in parit\u00e0"));
        // The decider's higher score must belong to the winner named: 5-4 needs the home side as
        // winner, 4-5 the away side.
        if (d.home < 0 || d.away < 0 || d.home > kMaxScore || d.away > kMaxScore || d.home == d.away
            || (d.home > d.away) != (winner == m.home))
            refuse(QStringLiteral("i rigori devono mandare avanti chi passa il turno"));
    }
    if (decidesTie(c, m)) {
        // The tie's score with this result: when it is level, someone must
        // be entered as going on.
        qint64 home = r.homeScore, away = r.awayScore;
        bool complete = true;
        for (const Match *o : sameTie(c, m)) {
            if (!o->hasResult()) {
                complete = false;
                break;
            }
            // Added from the point of view of this match's home side. A first leg lost 2-1 away
            // and a return won 1-0 give 1+1 against 0+2, so a winner must be named. A one-match
            // tie has no other legs and is judged on its own score.
            home += o->home == m.home ? o->homeScore : o->awayScore;
            away += o->home == m.home ? o->awayScore : o->homeScore;
        }
        if (complete && home == away && winner < 0)
            refuse(QStringLiteral("il turno finisce in parit\u00e0 (%1-%2): indicare chi passa il turno, per esempio "
                                  "dopo i calci di rigore")
                       .arg(home)
                       .arg(away));
        // A winner named although the score already decides is dropped without a refusal, and its
        // decider with it.
        if (complete && home != away)
            winner = -1;
    }
    // Writing starts after the checks of this result have passed, and replaces an earlier result
    // or forfeit whole.
    m.status = MatchStatus::Played;
    m.homeScore = r.homeScore;
    m.awayScore = r.awayScore;
    m.sets = r.sets;
    m.forfeitLoser = -1;
    m.winner = winner;
    m.decider = winner >= 0 ? r.decider : std::nullopt;
    // A match postponed with no new date takes its round's, so that a result has a date.
    if (!m.date.isValid())
        m.date = m.roundDate;
    settle(c);
}

void enterForfeit(Calendar &c, qint64 id, int loser)
{
    Match &m = matchOf(c, id);
    requirePlayable(c, m);
    // forfeitBy() does not check this itself.
    if (loser != m.home && loser != m.away)
        refuse(QStringLiteral("la gara a tavolino la perde uno dei due concorrenti della gara"));
    forfeitBy(c, m, loser);
    if (!m.date.isValid())
        m.date = m.roundDate;
    settle(c);
}

void postpone(Calendar &c, qint64 id, const QDate &newDate)
{
    Match &m = matchOf(c, id);
    if (m.hasResult() || m.status == MatchStatus::Annulled)
        refuse(QStringLiteral("la gara ha gi\u00e0 un risultato: prima va tolto"));
    // Sides still unknown pass, so a knockout match can be postponed before its entrants are
    // decided; this is why requirePlayable() is not used.
    for (int e : {m.home, m.away})
        if (withdrawn(c, e))
            refuse(QStringLiteral("%1 si \u00e8 ritirato: le sue gare non cambiano pi\u00f9").arg(nameOf(c, e)));
    m.status = MatchStatus::Postponed;
    // An invalid date stands for a postponement with no new day.
    m.date = newDate;
    settle(c);
}

void cancel(Calendar &c, qint64 id)
{
    Match &m = matchOf(c, id);
    if (isKnockout(m))
        refuse(QStringLiteral("una gara a eliminazione diretta non si annulla: chi non la gioca la perde a "
                              "tavolino"));
    if (m.hasResult() || m.status == MatchStatus::Annulled)
        refuse(QStringLiteral("la gara ha gi\u00e0 un risultato: prima va tolto"));
    m.status = MatchStatus::Cancelled;
    settle(c);
}

void clearResult(Calendar &c, qint64 id)
{
    Match &m = matchOf(c, id);
    if (m.status == MatchStatus::Annulled)
        refuse(QStringLiteral("la gara \u00e8 annullata"));
    for (int e : {m.home, m.away})
        if (withdrawn(c, e))
            refuse(QStringLiteral("%1 si \u00e8 ritirato: le sue gare non cambiano pi\u00f9").arg(nameOf(c, e)));
    // Nothing to take away: returning here keeps a postponed match postponed, with its date.
    if (m.open())
        return;
    m.status = MatchStatus::ToPlay;
    m.homeScore = m.awayScore = 0;
    m.forfeitLoser = m.winner = -1;
    m.decider.reset();
    m.sets.clear();
    // In the knockout this takes the winner out of the next round, and is refused if that match
    // already has a result.
    settle(c);
}

void moveMatch(Calendar &c, qint64 id, const QDate &date, const QString &place)
{
    Match &m = matchOf(c, id);
    // The status is untouched: a postponed match given a date here stays postponed.
    m.date = date;
    m.place = place;
    settle(c);
}

void withdraw(Calendar &c, int entrant, WithdrawalRule rule)
{
    requireEntrant(c, entrant);
    Entrant &e = c.entrants[entrant];
    if (e.withdrawal != Withdrawal::None)
        refuse(QStringLiteral("%1 si \u00e8 gi\u00e0 ritirato").arg(e.name.trimmed()));
    const auto ofEntrant = [entrant](const Match &m) { return m.home == entrant || m.away == entrant; };

    // The group stage, unless its group has ended (then only the knockout is left).
    bool groupOver = true;
    // One open match in the entrant's group is enough to keep the group stage going. With no
    // groups the flag stays true, and the withdrawal touches the knockout alone.
    if (c.hasGroups())
        for (const Match &m : c.matches)
            if (m.stage == Stage::Group && m.group == e.group && m.open())
                groupOver = false;
    bool returnLegBegun = false;
    // Any return match played in the group counts, not just this entrant's.
    for (const Match &m : c.matches)
        if (m.stage == Stage::Group && m.group == e.group && m.leg == 2 && m.hasResult())
            returnLegBegun = true;
    Withdrawal how = Withdrawal::RestCancelled;
    // Under these rules results are annulled while the group is still in its first leg; after one
    // return result, or once the group has ended, they stand and the rest is forfeited.
    if (rule == WithdrawalRule::ItalianRules)
        how = groupOver || returnLegBegun ? Withdrawal::RestForfeited : Withdrawal::ResultsAnnulled;
    // Set before settle(), which reads it to forfeit the knockout matches this entrant reaches
    // later.
    e.withdrawal = how;
    for (Match &m : c.matches) {
        if (!ofEntrant(m))
            continue;
        if (isKnockout(m)) {
            // In the knockout what is left is lost, whatever the choice.
            if (m.open())
                forfeitBy(c, m, entrant);
            continue;
        }
        if (groupOver)
            continue;
        switch (how) {
        case Withdrawal::ResultsAnnulled:
            if (m.hasResult()) {
                // The status alone changes; the score stays in the match, no longer counted as a
                // result but still there to be shown.
                m.status = MatchStatus::Annulled;
            } else if (m.status != MatchStatus::Annulled) {
                m.status = MatchStatus::Cancelled;
            }
            break;
        case Withdrawal::RestForfeited:
            if (m.open())
                forfeitBy(c, m, entrant);
            break;
        case Withdrawal::RestCancelled:
            if (m.open())
                m.status = MatchStatus::Cancelled;
            break;
        case Withdrawal::None: break;
        }
        if (m.hasResult() && !m.date.isValid())
            m.date = m.roundDate;
    }
    settle(c);
}

void setPointsRules(Calendar &c, const PointsRules &points)
{
    // NaN compares false with everything and would pass the range test, hence isfinite().
    for (double v :
         {points.win, points.draw, points.loss, points.winTieBreak, points.lossTieBreak, points.forfeitPenalty})
        if (!std::isfinite(v) || std::fabs(v) > 1000)
            refuse(QStringLiteral("i punti devono essere numeri da -1000 a 1000"));
    if (points.forfeitWinnerScore < 0 || points.forfeitLoserScore < 0 || points.forfeitWinnerScore > kMaxScore
        || points.forfeitLoserScore > kMaxScore)
        refuse(QStringLiteral("il punteggio a tavolino deve essere un numero da 0 a %1").arg(kMaxScore));
    // Sets and points share the same score fields, so played scores would change meaning. Forfeits
    // do not block the switch.
    if (points.bySets != c.points.bySets) {
        for (const Match &m : c.matches)
            if (m.status == MatchStatus::Played)
                refuse(QStringLiteral("i risultati gi\u00e0 inseriti non si possono contare in set e non in punti, "
                                      "n\u00e9 il contrario"));
    }
    // Forfeits already entered keep their stored scores; the new ones apply from the next forfeit.
    c.points = points;
    settle(c);
}

void setTieRules(Calendar &c, const QList<TieRule> &rules, bool reapplyHeadToHead)
{
    // Relies on TieRule being numbered from 0 without gaps and on Lots being its last value: a
    // rule added after it would be refused here.
    for (TieRule r : rules)
        if (int(r) < 0 || int(r) > int(TieRule::Lots))
            refuse(QStringLiteral("criterio di classifica sconosciuto"));
    c.tieRules = rules;
    c.reapplyHeadToHead = reapplyHeadToHead;
    settle(c);
}

void setLots(Calendar &c, int group, const QList<int> &order)
{
    // A calendar whose groups count is 0 still has group 0 when it has a group stage. The order
    // need not name every member, but nobody from outside and nobody twice.
    if (group < 0 || group >= qMax(1, c.groups) || !c.hasGroups())
        refuse(QStringLiteral("il girone non \u00e8 nel calendario"));
    const QList<int> members = c.groupEntrants(group);
    QSet<int> seen;
    for (int e : order) {
        if (!members.contains(e))
            refuse(QStringLiteral("il sorteggio nomina chi non \u00e8 nel girone"));
        if (seen.contains(e))
            refuse(QStringLiteral("il sorteggio nomina due volte lo stesso concorrente"));
        seen.insert(e);
    }
    // The list is indexed by group, so setting group 2 in an empty one first appends empty entries
    // up to index 2. Trailing empty entries are then cut, so clearing that order leaves the list
    // empty again.
    while (c.lots.size() <= group)
        c.lots.append(QList<int>());
    c.lots[group] = order;
    while (!c.lots.isEmpty() && c.lots.last().isEmpty())
        c.lots.removeLast();
    settle(c);
}

void setPlayoffPositions(Calendar &c, const QList<int> &positions)
{
    QList<int> sorted;
    for (int p : positions) {
        if (p < 1 || p > c.entrants.size())
            refuse(QStringLiteral("la posizione dello spareggio deve essere da 1 a %1").arg(c.entrants.size()));
        // Duplicates are dropped quietly and the rest sorted: 3, 1, 3 is stored as 1, 3.
        if (!sorted.contains(p))
            sorted << p;
    }
    std::sort(sorted.begin(), sorted.end());
    c.playoffPositions = sorted;
    settle(c);
}

void addAdjustment(Calendar &c, int entrant, double points, const QString &reason)
{
    requireEntrant(c, entrant);
    // The sign tells a deduction from a bonus, so 0 would be neither.
    if (!std::isfinite(points) || points == 0 || std::fabs(points) > 1000)
        refuse(QStringLiteral("la penalizzazione o il bonus deve essere un numero di punti da -1000 a 1000, non 0"));
    if (reason.trimmed().isEmpty())
        refuse(QStringLiteral("indicare il motivo della penalizzazione o del bonus"));
    c.adjustments << PointsAdjustment{0, entrant, points, reason.trimmed()};
    settle(c);
}

void removeAdjustment(Calendar &c, qint64 id)
{
    const auto it = std::find_if(c.adjustments.begin(), c.adjustments.end(),
                                 [id](const PointsAdjustment &a) { return a.id == id; });
    if (it == c.adjustments.end())
        refuse(QStringLiteral("la penalizzazione non \u00e8 nel calendario"));
    c.adjustments.erase(it);
    settle(c);
}

void followCard(Calendar &c, int entrant, int card, const QString &name)
{
    requireEntrant(c, entrant);
    // An entrant may follow its own card again, for example to take a new name; a card held by
    // another is refused.
    const int other = c.entrantOfCard(card);
    if (other >= 0 && other != entrant)
        refuse(QStringLiteral("la scheda n. %1 \u00e8 gi\u00e0 di %2").arg(card).arg(nameOf(c, other)));
    if (card < 1)
        refuse(QStringLiteral("la scheda non \u00e8 in archivio"));
    // No settle() follows, as neither results nor rules nor points change.
    c.entrants[entrant].card = card;
    c.entrants[entrant].name = name;
}

} // namespace calendar
