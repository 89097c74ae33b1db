#pragma once
// The record card's schema: the one table of its eight fields, in the order
// their slots lie in the card. Each row gives the field's slot width, its
// title as the windows, the export and the messages show it, and what the
// field takes part in (its roles). The card's layout (TScheda, Card.h), the
// export's columns, the import's fields, the search's filters, the merit
// ranking's work table, the archive check's slots, the editor's limits and
// the card check all derive from this table: a field joins the export, for
// example, by taking the role Exported here, and nowhere else.
#include <QString>
#include <array>
#include <type_traits>
#include <utility>

// The card's fields, in the order of their slots.
enum class CardField { Concorrente, Responsabile, Telefono, Email, Gare, Punteggio, Note, Completato };

namespace cardschema {

// What a field takes part in (a field has any number of them).
enum Role : unsigned {
    Typed = 1u << 0,        // a text of the record editor, checked by the card check (CardFields)
    Lines = 1u << 1,        // holds lines: its line breaks (CR LF) are characters of it
    Exported = 1u << 2,     // a column of Torneo.xls, Torneo.xlsx and the export grid
    GridEditable = 1u << 3, // typed into in the export grid (which alone changes)
    Imported = 1u << 4,     // filled from a sheet's column by an import
    Searched = 1u << 5,     // a filter of the search window
    InLine = 1u << 6,       // shown in the summary and merit lines
    WorkTable = 1u << 7,    // a column of the merit ranking's work table
    CarriedOver = 1u << 8,  // copied as stored into a tournament made from an earlier one
    Required = 1u << 9,     // the record editor saves no card without it
};

struct FieldRow {
    CardField id;
    int width;               // the slot's bytes, its closing zero included
    const char *title;       // as the windows, the export and the messages name it (UTF-8)
    unsigned roles;          // Role values, or-ed
    const char *importTitle; // the import's name for it, when it is not the title
    const char *newText;     // what a new card holds in it, in ASCII (the editor's blank card, a carried-over card)
    int exportWidth;         // its column's width in Torneo.xls
    int gridWidth;           // its column's width in the export grid, in pixels
};

// Each row: the field, its slot's width, its title, its roles, the import's
// title, a new card's text (ASCII), its widths in Torneo.xls and in the grid.
inline constexpr FieldRow kFields[] = {
    {CardField::Concorrente, 121, "Concorrente o squadra",
     Typed | Required | Exported | GridEditable | Imported | Searched | InLine | WorkTable | CarriedOver, nullptr, "",
     300, 250},
    {CardField::Responsabile, 121, "Responsabile",
     Typed | Exported | GridEditable | Imported | Searched | InLine | WorkTable | CarriedOver, nullptr, "", 300, 250},
    {CardField::Telefono, 51, "Telefono", Typed | Exported | Imported | Searched | WorkTable | CarriedOver, nullptr, "",
     200, 150},
    {CardField::Email, 51, "E-mail", Typed | Exported | Imported | Searched | WorkTable | CarriedOver, nullptr, "", 300,
     200},
    {CardField::Gare, 5001, "Gare disputate", Typed | Lines | Searched, nullptr, "", 400, 350},
    {CardField::Punteggio, 16, "Punteggio totale", Typed | Required | Exported | Imported | InLine | WorkTable,
     "Punteggio", "0,00", 200, 140},
    {CardField::Note, 501, "Note",
     Typed | Exported | GridEditable | Imported | Searched | InLine | WorkTable | CarriedOver, nullptr, "", 400, 350},
    {CardField::Completato, 3, "Torneo completato", Exported | WorkTable, nullptr, "No", 200, 140},
};
inline constexpr int kFieldCount = int(std::size(kFields));

constexpr const FieldRow &fieldRow(CardField f)
{
    return kFields[int(f)];
}
constexpr bool has(CardField f, Role r)
{
    return (fieldRow(f).roles & r) != 0;
}
// Where each field's slot begins in the card: the slots lie back to back.
inline constexpr std::array<int, kFieldCount> kOffsets = [] {
    std::array<int, kFieldCount> out{};
    int at = 0;
    for (int i = 0; i < kFieldCount; ++i) {
        out[size_t(i)] = at;
        at += kFields[i].width;
    }
    return out;
}();
constexpr int offset(CardField f)
{
    return kOffsets[size_t(f)];
}
constexpr int width(CardField f)
{
    return fieldRow(f).width;
}
// The most bytes the field's slot holds: its width less the closing zero.
constexpr int capacity(CardField f)
{
    return width(f) - 1;
}
inline constexpr int kCardBytes = offset(CardField::Completato) + width(CardField::Completato);

// The field's title, and the import's name for it.
QString title(CardField f);
QString importTitle(CardField f);
// The text of the label that names the field in a window: its title and a colon.
QString label(CardField f);

// The fields that take part in role R, in the card's order, and a field's
// place among them.
template <Role R> struct FieldsWith {
    static constexpr int count = [] {
        int n = 0;
        for (const FieldRow &s : kFields)
            n += (s.roles & R) ? 1 : 0;
        return n;
    }();
    static constexpr std::array<CardField, count> fields = [] {
        std::array<CardField, count> out{};
        int n = 0;
        for (const FieldRow &s : kFields)
            if (s.roles & R)
                out[size_t(n++)] = s.id;
        return out;
    }();
    // Each field's place in `fields`, -1 for a field that takes no part in R.
    static constexpr std::array<int, kFieldCount> places = [] {
        std::array<int, kFieldCount> out{};
        int n = 0;
        for (const FieldRow &s : kFields)
            out[size_t(s.id)] = (s.roles & R) ? n++ : -1;
        return out;
    }();
    static constexpr int indexOf(CardField f) { return places[size_t(f)]; }
};

// Calls f(std::integral_constant<int, I>()) for I from 0 to N - 1: a loop
// over a role's fields written out, each field a constant where a
// whole-archive reader takes it from every card.
template <int N, class F> constexpr void forEachIndex(F &&f)
{
    [&]<int... I>(std::integer_sequence<int, I...>)
    {
        (f(std::integral_constant<int, I>()), ...);
    }
    (std::make_integer_sequence<int, N>());
}

// The rows stand in the order of the fields' ids.
constexpr bool rowsInOrder()
{
    for (int i = 0; i < kFieldCount; ++i)
        if (int(kFields[i].id) != i)
            return false;
    return true;
}
static_assert(rowsInOrder(), "the schema's rows stand in the order of CardField");
static_assert(kCardBytes == 5865, "a record card is 5865 bytes");

} // namespace cardschema
