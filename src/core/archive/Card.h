#pragma once
// The record card: a fixed-size record of eight zero-terminated Windows-1252
// text slots, and its texts as the record editor shows them.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#pragma pack(push, 1)
struct TScheda {
    char Concorrente[121];
    char Responsabile[121];
    char Telefono[51];
    char Email[51];
    char Gare[5001];
    char Punteggio[16];
    char Note[501];
    char Completato[3];
};
#pragma pack(pop)
static_assert(sizeof(TScheda) == 5865, "a record card is 5865 bytes");

constexpr qint64 kCardSize = sizeof(TScheda);

// Decodes a slot: the bytes up to the first zero byte, or all `width` bytes
// (cardbytes::slot).
QString SlotToText(const char *slot, int width);
// Encodes text into a slot: Windows-1252, cut to width - 1 bytes, zero-terminated.
void TextToSlot(const QString &text, char *slot, int width);
template <int W> inline QString SlotToText(const char (&slot)[W])
{
    return SlotToText(slot, W);
}
template <int W> inline void TextToSlot(const QString &text, char (&slot)[W])
{
    TextToSlot(text, slot, W);
}

// The completed mark as the editor reads it.
enum class Mark { Si, No, Other };
Mark markOf(const TScheda &card);
extern const QString kMarkSi; // "Sì"
extern const QString kMarkNo; // "No"

// A card's texts as the record editor shows them (untrimmed).
struct CardFields {
    QString concorrente, responsabile, telefono, email, gare, punteggio, note;
    Mark mark = Mark::Other;
};
// Card to screen.
CardFields cardToFields(const TScheda &card);
// Screen to card; the mark is "Sì" when completed, "No" otherwise.
TScheda fieldsToCard(const CardFields &fields, bool completed);
// The matches as the card holds them (CR LF after every line) and as the
// editor shows them (lines parted by a line feed, none after the last).
QString gareToScreen(const QString &stored);
QString gareToCard(const QString &shown);

// The seven texts of CardFields, in that order.
enum class CardField { Concorrente, Responsabile, Telefono, Email, Gare, Punteggio, Note };
struct Unstorable {
    CardField field;
    QStringList characters; // each once (text::notInCp1252)
};
// The fields whose text holds characters that a card cannot store (it holds
// Windows-1252 only: fieldsToCard would write a question mark for each), in
// the order of CardField; empty when the card can be stored as it is.
QList<Unstorable> unstorableCharacters(const CardFields &fields);

// The bytes `text` takes in a slot: one for each character (a character of
// two UTF-16 units included, stored as one question mark).
qsizetype storedLength(const QString &text);
// The most bytes a field's slot holds (its width less the closing zero).
qsizetype slotCapacity(CardField field);
// The fields whose text is longer than its slot holds (fieldsToCard would
// cut it), in the order of CardField.
QList<CardField> overlongFields(const CardFields &fields);
