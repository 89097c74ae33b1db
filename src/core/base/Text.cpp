#include "core/base/Text.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace text {

QString trimmed(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    if (b == 0 && e == s.size())
        return s;
    return s.mid(b, e - b);
}

QString upperAZ(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 32);
    return r;
}

QString lowerAZ(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + 32);
    return r;
}

static inline char16_t fold(char16_t c)
{
    return (c >= 'a' && c <= 'z') ? char16_t(c - 32) : c;
}

int compareListOrder(const QString &a, const QString &b)
{
    const qsizetype n = qMin(a.size(), b.size());
    const char16_t *pa = reinterpret_cast<const char16_t *>(a.constData());
    const char16_t *pb = reinterpret_cast<const char16_t *>(b.constData());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = fold(pa[i]), cb = fold(pb[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

namespace {
struct CodePage {
    std::array<char16_t, 256> toUnicode{};
    CodePage()
    {
        QStringDecoder dec("windows-1252", QStringDecoder::Flag::Stateless);
        for (int i = 0; i < 256; ++i) {
            const char byte = char(i);
            QString u = dec.isValid() ? dec.decode(QByteArrayView(&byte, 1)) : QString();
            toUnicode[i] = u.size() == 1 ? u.at(0).unicode() : char16_t(i);
        }
    }
    char encode(char16_t c) const
    {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
            return char(c);
        for (int i = 0x80; i < 0xA0; ++i)
            if (toUnicode[i] == c)
                return char(i);
        return '?';
    }
};
const CodePage &codePage()
{
    static const CodePage cp;
    return cp;
}
} // namespace

const char16_t *cp1252Table()
{
    return codePage().toUnicode.data();
}

QString fromCp1252(const char *bytes, qsizetype len)
{
    const CodePage &cp = codePage();
    QString r(len, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(r.data());
    for (qsizetype i = 0; i < len; ++i)
        out[i] = cp.toUnicode[static_cast<unsigned char>(bytes[i])];
    return r;
}

QStringList notInCp1252(const QString &s)
{
    const CodePage &cp = codePage();
    QStringList found;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        QString ch(s.at(i));
        if (QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s.at(i + 1).unicode()))
            ch += s.at(++i);
        else if (c == u'?' || cp.encode(c) != '?')
            continue;
        if (!found.contains(ch))
            found.append(ch);
    }
    return found;
}

QByteArray toCp1252(const QString &s)
{
    const CodePage &cp = codePage();
    QByteArray r(s.size(), Qt::Uninitialized);
    qsizetype n = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        // A character beyond U+FFFF is two code units and one character.
        if (QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s.at(i + 1).unicode()))
            ++i;
        r[n++] = cp.encode(c);
    }
    r.truncate(n);
    return r;
}

QString characterForMessage(const QString &ch)
{
    const char32_t code = ch.size() == 2 ? QChar::surrogateToUcs4(ch.at(0), ch.at(1)) : ch.at(0).unicode();
    const QString number = QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    const QChar::Category cat = QChar::category(code);
    const bool invisible = cat == QChar::Other_Control || cat == QChar::Other_Format || cat == QChar::Separator_Line
                        || cat == QChar::Separator_Paragraph || cat == QChar::Separator_Space
                        || cat == QChar::Other_NotAssigned || cat == QChar::Other_Surrogate
                        || cat == QChar::Other_PrivateUse;
    return invisible ? number : ch + QStringLiteral(" (") + number + QLatin1Char(')');
}

} // namespace text
