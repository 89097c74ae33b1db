#pragma once
// The calculator's keys as the tests and the calculator's picture tool spell
// them: keys separated by blanks; a run of digits and commas presses each of
// its characters; "+", "-", "*", "/", "^", "=", "+/-", "1/x", "BS", "C" or a
// key's object name (ButtonSqrt...) press that key.
#include <QHash>
#include <QString>
#include <QStringList>

// The object names of the keys `keys` presses, in order.
inline QStringList calculatorKeyNames(const QString &keys)
{
    static const QHash<QString, QString> names = {{",", "ButtonPoint"},   {"+", "ButtonAdd"},
                                                  {"-", "ButtonSub"},     {"*", "ButtonMul"},
                                                  {"/", "ButtonDiv"},     {"^", "ButtonStep"},
                                                  {"=", "ButtonResult"},  {"+/-", "ButtonSign"},
                                                  {"1/x", "Button1DivX"}, {"BS", "ButtonBackSpace"},
                                                  {"C", "ButtonC"}};
    QStringList result;
    for (const QString &token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token.front().isDigit() && !token.contains(QLatin1Char('/'))) {
            for (QChar ch : token)
                result << (ch == QLatin1Char(',') ? QStringLiteral("ButtonPoint") : QStringLiteral("Button") + ch);
        } else {
            result << names.value(token, token);
        }
    }
    return result;
}
