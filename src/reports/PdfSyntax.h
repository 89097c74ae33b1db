#pragma once
// The pieces of PDF syntax the report's PDF file is written with: numbers,
// colours, glyph strings and document texts. Inline: the page contents write
// a number or a glyph many times a line.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QtGlobal>
#include <cmath>

namespace reports::pdf {

// A glyph id of a two-byte font inside a PDF string: both bytes, with the
// string's delimiters and line ends escaped.
inline void putGlyph(QByteArray &out, quint32 g)
{
    const char bytes[2] = {char(g >> 8), char(g & 0xFF)};
    for (char b : bytes) {
        switch (b) {
        case '(':
        case ')':
        case '\\':
            out += '\\';
            out += b;
            break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += b;
        }
    }
}

// A number as PDF writes it: at most four decimals, no trailing zeros.
inline void putNumber(QByteArray &out, double v)
{
    char buf[32];
    char *p = buf;
    qint64 n = qint64(std::llround(v * 10000.0));
    if (n < 0) {
        *p++ = '-';
        n = -n;
    }
    const qint64 whole = n / 10000;
    int frac = int(n % 10000);
    char digits[24];
    int nd = 0;
    qint64 w = whole;
    do {
        digits[nd++] = char('0' + w % 10);
        w /= 10;
    } while (w);
    while (nd)
        *p++ = digits[--nd];
    if (frac) {
        *p++ = '.';
        int div = 1000;
        while (frac) {
            *p++ = char('0' + frac / div);
            frac %= div;
            div /= 10;
        }
    }
    *p++ = ' ';
    out.append(buf, p - buf);
}

inline QByteArray number(double v)
{
    QByteArray b;
    putNumber(b, v);
    b.chop(1);
    return b;
}

inline QByteArray colorOp(const QColor &c, const char *op)
{
    QByteArray b;
    putNumber(b, c.redF());
    putNumber(b, c.greenF());
    putNumber(b, c.blueF());
    b += op;
    b += '\n';
    return b;
}

// A text for the document information, as UTF-16 with its byte order mark.
inline QByteArray textString(const QString &s)
{
    QByteArray b = "<FEFF";
    for (QChar c : s)
        b += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    b += '>';
    return b;
}

} // namespace reports::pdf
