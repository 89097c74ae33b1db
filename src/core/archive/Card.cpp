#include "core/archive/Card.h"

#include "core/archive/CardBytes.h"
#include "core/base/Text.h"

#include <cstring>

const QString kMarkSi = QStringLiteral("S\u00ec");
const QString kMarkNo = QStringLiteral("No");

QString SlotToText(const char *slot, int width)
{
    const cardbytes::Span s = cardbytes::slot(slot, width);
    return text::fromCp1252(s.p, s.n);
}

void TextToSlot(const QString &t, char *slot, int width)
{
    QByteArray bytes = text::toCp1252(t);
    const qsizetype n = qMin<qsizetype>(bytes.size(), width - 1);
    std::memcpy(slot, bytes.constData(), size_t(n));
    std::memset(slot + n, 0, size_t(width - n));
}

Mark markOf(const TScheda &card)
{
    // Compared as stored bytes, with no text made: the lists ask this of
    // every card. "S\xEC" is "S\u00ec" in Windows-1252, and trimming the bytes
    // trims the text (see CardBytes.h).
    const cardbytes::Span m = cardbytes::trimmed(card.Completato);
    if (cardbytes::equals(m, "S\xEC"))
        return Mark::Si;
    if (cardbytes::equals(m, "No"))
        return Mark::No;
    return Mark::Other;
}

namespace {
using Typed = cardschema::FieldsWith<cardschema::Typed>;
// The texts of CardFields, in the order of the fields of the role Typed.
constexpr QString CardFields::*kTexts[] = {&CardFields::concorrente, &CardFields::responsabile, &CardFields::telefono,
                                           &CardFields::email,       &CardFields::gare,         &CardFields::punteggio,
                                           &CardFields::note};
static_assert(std::size(kTexts) == size_t(Typed::count), "CardFields holds a text for each field of the role Typed");
} // namespace

QString &CardFields::text(CardField f)
{
    Q_ASSERT(Typed::indexOf(f) >= 0);
    return this->*kTexts[Typed::indexOf(f)];
}

const QString &CardFields::text(CardField f) const
{
    Q_ASSERT(Typed::indexOf(f) >= 0);
    return this->*kTexts[Typed::indexOf(f)];
}

CardFields cardToFields(const TScheda &card)
{
    CardFields f;
    cardschema::forEachIndex<Typed::count>([&](auto i) {
        constexpr CardField field = Typed::fields[i];
        f.*kTexts[i] = SlotToText(slotOf(card, field), cardschema::width(field));
    });
    f.mark = markOf(card);
    return f;
}

TScheda fieldsToCard(const CardFields &f, bool completed)
{
    TScheda c;
    std::memset(&c, 0, sizeof c);
    // Each text as the card stores it (storedText): a control character
    // never reaches a slot, where Verifica would find the card unreadable.
    for (CardField field : Typed::fields)
        TextToSlot(storedText(field, f.text(field)), slotOf(c, field), cardschema::width(field));
    TextToSlot(completed ? kMarkSi : kMarkNo, c.Completato);
    return c;
}

QString gareToScreen(const QString &stored)
{
    QString s = stored;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (s.endsWith(QLatin1Char('\n')))
        s.chop(1);
    return s;
}

QString gareToCard(const QString &shown)
{
    if (shown.isEmpty())
        return QString();
    QString s = shown;
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s + QStringLiteral("\r\n");
}

qsizetype storedLength(const QString &t)
{
    qsizetype n = t.size();
    for (qsizetype i = 0; i + 1 < t.size(); ++i)
        if (t.at(i).isHighSurrogate() && t.at(i + 1).isLowSurrogate())
            --n, ++i;
    return n;
}

namespace {

// A character that is no character of the field's text: the control
// characters (C0, DEL and C1, which Windows-1252 stores as bytes that are no
// character), the line breaks of the matches excepted.
bool isControl(CardField field, char16_t c)
{
    if (cardschema::has(field, cardschema::Lines) && (c == u'\r' || c == u'\n'))
        return false;
    return c < 32 || (c >= 127 && c < 160);
}

// The text with each control character a blank (a CR LF, one line break, one blank).
QString withoutControls(CardField field, const QString &t)
{
    qsizetype i = 0;
    while (i < t.size() && !isControl(field, t.at(i).unicode()))
        ++i;
    if (i == t.size())
        return t;
    QString out = t.left(i);
    for (; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (!isControl(field, c)) {
            out += t.at(i);
        } else if (!(c == u'\r' && i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\n'))) {
            out += QLatin1Char(' ');
        }
    }
    return out;
}

} // namespace

QList<FieldProblem> cardProblems(const CardFields &f)
{
    QList<FieldProblem> found;
    for (CardField field : Typed::fields) {
        const QString &text = f.text(field);
        QStringList controls;
        for (QChar c : text) {
            if (isControl(field, c.unicode()) && !controls.contains(QString(c)))
                controls.append(QString(c));
        }
        if (!controls.isEmpty())
            found.append({field, FieldProblem::LineBreak, controls, 0, 0});
        const QString kept = withoutControls(field, text);
        QStringList missing = text::notInCp1252(kept);
        if (!missing.isEmpty())
            found.append({field, FieldProblem::NotInCodePage, missing, 0, 0});
        const qsizetype length = storedLength(kept);
        if (length > slotCapacity(field))
            found.append({field, FieldProblem::TooLong, {}, length, slotCapacity(field)});
    }
    return found;
}

QString storedText(CardField field, const QString &text)
{
    const QByteArray bytes = text::toCp1252(withoutControls(field, text));
    return text::fromCp1252(bytes.constData(), qMin<qsizetype>(bytes.size(), slotCapacity(field)));
}

bool SaveCheck::controls() const
{
    for (const FieldProblem &p : storedOtherwise)
        if (p.kind == FieldProblem::LineBreak)
            return true;
    return false;
}

SaveCheck checkForSave(const CardFields &fields)
{
    SaveCheck check;
    for (CardField f : cardschema::FieldsWith<cardschema::Required>::fields) {
        if (text::trimmed(fields.text(f)).isEmpty()) {
            check.missing = f;
            return check;
        }
    }
    for (const FieldProblem &p : cardProblems(fields)) {
        if (p.kind != FieldProblem::TooLong)
            check.storedOtherwise.append(p);
        else if (!check.tooLong && p.field != CardField::Punteggio)
            check.tooLong = p;
    }
    return check;
}
