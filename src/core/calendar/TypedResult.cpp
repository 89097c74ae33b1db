#include "core/calendar/TypedResult.h"

#include "core/base/CoreError.h"

#include <QList>
#include <QRegularExpression>

namespace calendar {

namespace {

// More figures than any score takes: refused before they overflow.
constexpr int kMostFigures = 7;

[[noreturn]] void refuse(const QString &why)
{
    throw CoreError::found(CoreError::Reason::Refused, "calendar: typed result", why);
}

const QString kHowTo = QStringLiteral("scrivere il risultato con i gol (o i punti) della squadra di casa, un "
                                      "trattino e quelli della squadra in trasferta, per esempio 2-1");

bool isBetween(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('-') || c == QLatin1Char(':')
        || c == QChar(0x2013) || c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('(')
        || c == QLatin1Char(')');
}

bool isFigure(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// "+-", "+ -", "+:-", "+/-" and the other way round: the side that loses.
TypedResult::Side forfeitLoser(const QString &t)
{
    QString bare;
    for (QChar c : t)
        if (c != QLatin1Char(' ') && c != QLatin1Char(':') && c != QLatin1Char('/'))
            bare += c;
    if (bare == QLatin1String("+-"))
        return TypedResult::Side::Away;
    if (bare == QLatin1String("-+"))
        return TypedResult::Side::Home;
    return TypedResult::Side::None;
}

const QString kChessHowTo = QStringLiteral("negli scacchi il risultato si scrive 1-0, \u00bd-\u00bd (anche = o "
                                           "0,5-0,5) oppure 0-1");

// A chess draw as the user may type it: "½-½", "½ ½", "0,5-0,5", "0.5:0.5",
// "=". Each stands for the 1-1 a draw is stored as.
QString chessDrawsAsStored(QString t)
{
    static const QRegularExpression half(QStringLiteral("(?:\u00bd|0[,.]5)\\s*[-:\u2013]?\\s*(?:\u00bd|0[,.]5)"));
    t.replace(half, QStringLiteral(" 1-1 "));
    t.replace(QLatin1Char('='), QStringLiteral(" 1-1 "));
    return t;
}

} // namespace

TypedResult readTypedResult(const QString &typed, const PointsRules &points)
{
    const bool bySets = points.bySets;
    const bool chess = points.discipline == Discipline::Chess;
    const QString t = (chess ? chessDrawsAsStored(typed) : typed).trimmed();
    TypedResult r;
    if (t.isEmpty())
        return r;
    if (t.contains(QLatin1Char('+'))) {
        r.forfeitLoser = forfeitLoser(t);
        if (r.forfeitLoser == TypedResult::Side::None)
            refuse(QStringLiteral("una gara a tavolino si scrive +- (vince la squadra di casa) o -+ (vince la "
                                  "squadra in trasferta)"));
        r.kind = TypedResult::Kind::Forfeit;
        return r;
    }
    QList<int> numbers;
    QString figures;
    auto endNumber = [&] {
        if (figures.isEmpty())
            return;
        if (figures.size() > kMostFigures)
            refuse(QStringLiteral("il numero %1 \u00e8 troppo grande per un risultato").arg(figures));
        numbers << figures.toInt();
        figures.clear();
    };
    for (QChar c : t) {
        if (isFigure(c)) {
            figures += c;
        } else if (isBetween(c)) {
            endNumber();
        } else {
            refuse(chess ? kChessHowTo : kHowTo);
        }
    }
    endNumber();
    // Two single figures typed alone: one for each side.
    if (numbers.size() == 1 && t.size() == 2 && isFigure(t[0]) && isFigure(t[1]))
        numbers = {t[0].digitValue(), t[1].digitValue()};
    if (numbers.isEmpty() || numbers.size() % 2 != 0)
        refuse(chess ? kChessHowTo : kHowTo + QStringLiteral(" (oppure 21: due cifre, una per squadra)"));
    QList<SetPoints> pairs;
    for (int i = 0; i < numbers.size(); i += 2)
        pairs << SetPoints{numbers.at(i), numbers.at(i + 1)};

    r.kind = TypedResult::Kind::Score;
    if (bySets) {
        if (pairs.size() == 1) {
            r.result.homeScore = pairs.first().home;
            r.result.awayScore = pairs.first().away;
            return r;
        }
        // The sets won first, when the first pair is one (no set ends 3-1),
        // then the sets' points; or the sets' points alone.
        const bool setsFirst = qMax(pairs.first().home, pairs.first().away) <= 3;
        if (setsFirst) {
            r.result.homeScore = pairs.first().home;
            r.result.awayScore = pairs.first().away;
            pairs.removeFirst();
        } else {
            for (const SetPoints &s : pairs)
                (s.home > s.away ? r.result.homeScore : r.result.awayScore)++;
        }
        r.result.sets = pairs;
        return r;
    }
    if (pairs.size() > 2)
        refuse(kHowTo
               + QStringLiteral("; in una gara a eliminazione diretta finita in parit\u00e0 si aggiungono i "
                                "rigori, per esempio 1-1 5-4"));
    r.result.homeScore = pairs.first().home;
    r.result.awayScore = pairs.first().away;
    if (pairs.size() == 2) {
        const SetPoints &decider = pairs.at(1);
        if (decider.home == decider.away)
            refuse(QStringLiteral("i rigori (il secondo risultato) devono mandare avanti una delle due squadre"));
        r.goesOn = decider.home > decider.away ? TypedResult::Side::Home : TypedResult::Side::Away;
        r.result.decider = decider;
    }
    return r;
}

} // namespace calendar
