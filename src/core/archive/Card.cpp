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

CardFields cardToFields(const TScheda &card)
{
    CardFields f;
    f.concorrente = SlotToText(card.Concorrente);
    f.responsabile = SlotToText(card.Responsabile);
    f.telefono = SlotToText(card.Telefono);
    f.email = SlotToText(card.Email);
    f.gare = SlotToText(card.Gare);
    f.punteggio = SlotToText(card.Punteggio);
    f.note = SlotToText(card.Note);
    f.mark = markOf(card);
    return f;
}

TScheda fieldsToCard(const CardFields &f, bool completed)
{
    TScheda c;
    std::memset(&c, 0, sizeof c);
    TextToSlot(f.concorrente, c.Concorrente);
    TextToSlot(f.responsabile, c.Responsabile);
    TextToSlot(f.telefono, c.Telefono);
    TextToSlot(f.email, c.Email);
    TextToSlot(f.gare, c.Gare);
    TextToSlot(f.punteggio, c.Punteggio);
    TextToSlot(f.note, c.Note);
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

qsizetype slotCapacity(CardField field)
{
    static const qsizetype widths[] = {sizeof(TScheda::Concorrente), sizeof(TScheda::Responsabile),
                                       sizeof(TScheda::Telefono),    sizeof(TScheda::Email),
                                       sizeof(TScheda::Gare),        sizeof(TScheda::Punteggio),
                                       sizeof(TScheda::Note)};
    return widths[int(field)] - 1;
}

QList<CardField> overlongFields(const CardFields &f)
{
    const QString *texts[] = {&f.concorrente, &f.responsabile, &f.telefono, &f.email, &f.gare, &f.punteggio, &f.note};
    QList<CardField> found;
    for (int i = 0; i < 7; ++i)
        if (storedLength(*texts[i]) > slotCapacity(CardField(i)))
            found.append(CardField(i));
    return found;
}

QList<Unstorable> unstorableCharacters(const CardFields &f)
{
    const QString *texts[] = {&f.concorrente, &f.responsabile, &f.telefono, &f.email, &f.gare, &f.punteggio, &f.note};
    QList<Unstorable> found;
    for (int i = 0; i < 7; ++i) {
        const QStringList chars = text::notInCp1252(*texts[i]);
        if (!chars.isEmpty())
            found.append({CardField(i), chars});
    }
    return found;
}
