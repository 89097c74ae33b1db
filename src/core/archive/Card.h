#pragma once
// The record card: a fixed-size record of eight zero-terminated Windows-1252
// text slots, laid out as the card's schema says (CardSchema.h), and its
// texts as the record editor shows them.
#include "core/archive/CardBytes.h"
#include "core/archive/CardSchema.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstddef>
#include <optional>

#pragma pack(push, 1)
struct TScheda {
    char Concorrente[cardschema::width(CardField::Concorrente)];
    char Responsabile[cardschema::width(CardField::Responsabile)];
    char Telefono[cardschema::width(CardField::Telefono)];
    char Email[cardschema::width(CardField::Email)];
    char Gare[cardschema::width(CardField::Gare)];
    char Punteggio[cardschema::width(CardField::Punteggio)];
    char Note[cardschema::width(CardField::Note)];
    char Completato[cardschema::width(CardField::Completato)];
};
#pragma pack(pop)
static_assert(sizeof(TScheda) == cardschema::kCardBytes, "the card is its schema's slots, back to back");
static_assert(offsetof(TScheda, Responsabile) == cardschema::offset(CardField::Responsabile)
                  && offsetof(TScheda, Telefono) == cardschema::offset(CardField::Telefono)
                  && offsetof(TScheda, Email) == cardschema::offset(CardField::Email)
                  && offsetof(TScheda, Gare) == cardschema::offset(CardField::Gare)
                  && offsetof(TScheda, Punteggio) == cardschema::offset(CardField::Punteggio)
                  && offsetof(TScheda, Note) == cardschema::offset(CardField::Note)
                  && offsetof(TScheda, Completato) == cardschema::offset(CardField::Completato),
              "each slot lies where the schema puts it");

constexpr qint64 kCardSize = sizeof(TScheda);

// A field's slot in a card (cardschema::width(f) bytes).
inline const char *slotOf(const TScheda &card, CardField f)
{
    return reinterpret_cast<const char *>(&card) + cardschema::offset(f);
}
inline char *slotOf(TScheda &card, CardField f)
{
    return reinterpret_cast<char *>(&card) + cardschema::offset(f);
}
// The field's stored bytes up to its slot's zero byte, and those trimmed:
// what the whole-archive readers take of a field (CardBytes.h).
inline cardbytes::Span storedBytes(const TScheda &card, CardField f)
{
    return cardbytes::slot(slotOf(card, f), cardschema::width(f));
}
inline cardbytes::Span trimmedBytes(const TScheda &card, CardField f)
{
    return cardbytes::trimmed(storedBytes(card, f));
}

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

// A card's texts as the record editor shows them (untrimmed): one for each
// field of the role Typed.
struct CardFields {
    QString concorrente, responsabile, telefono, email, gare, punteggio, note;
    Mark mark = Mark::Other;
    // The text of a field of the role Typed.
    QString &text(CardField f);
    const QString &text(CardField f) const;
};
// Card to screen.
CardFields cardToFields(const TScheda &card);
// Screen to card; the mark is "Sì" when completed, "No" otherwise.
TScheda fieldsToCard(const CardFields &fields, bool completed);
// The matches as the card holds them (CR LF after every line) and as the
// editor shows them (lines parted by a line feed, none after the last).
QString gareToScreen(const QString &stored);
QString gareToCard(const QString &shown);

// The bytes `text` takes in a slot: one for each character (a character of
// two UTF-16 units included, stored as one question mark).
qsizetype storedLength(const QString &text);
// The most bytes a field's slot holds (its width less the closing zero).
inline qsizetype slotCapacity(CardField field)
{
    return cardschema::capacity(field);
}

// What keeps a card from holding a field's text as it is written.
struct FieldProblem {
    enum Kind {
        TooLong,       // more bytes than the slot holds (a line break of the matches is two)
        NotInCodePage, // characters Windows-1252 lacks: each is stored as "?"
        LineBreak,     // a line break or another control character where the field is one line
                       // (in the matches, any but the line breaks): each is stored as a blank
    };
    CardField field;
    Kind kind;
    QStringList characters; // NotInCodePage, LineBreak: each once, in order
    qsizetype length = 0;   // TooLong: the bytes the text takes
    qsizetype room = 0;     // TooLong: the bytes the slot holds
};
// The one check of a card's texts, which the editor's save and the import
// both make: for each field of the role Typed, in the card's order, its characters that
// are no character of the field (LineBreak), those the code page lacks
// (NotInCodePage), and whether what is stored is longer than the slot
// (TooLong); empty when the card stores every text as it is. Verifica
// (ArchiveCheck.h) reads any card that passes as text.
QList<FieldProblem> cardProblems(const CardFields &fields);
// The record editor's save, checked before anything is written: the card's
// one check (cardProblems) and the fields a card needs (the role Required).
struct SaveCheck {
    // A field the card needs left empty (trimmed), the first of them: the
    // card is not saved.
    std::optional<CardField> missing;
    // The first text the card cannot hold whole: the card is not saved (a
    // text is never cut without a word). The score is the editor's own
    // normalising, kept to its slot: it is cut.
    std::optional<FieldProblem> tooLong;
    // Characters the card stores otherwise (each missing from the code page
    // as "?", each line break or control character as a blank), field by
    // field: the user decides.
    QList<FieldProblem> storedOtherwise;
    // Among them, line breaks or other control characters.
    bool controls() const;
};
SaveCheck checkForSave(const CardFields &fields);

// The text as the card stores the field: each control character of
// cardProblems a blank (a CR LF one blank), each character the code page
// lacks one "?", cut to the slot.
QString storedText(CardField field, const QString &text);
