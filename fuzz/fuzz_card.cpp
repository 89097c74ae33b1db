// Arbitrary bytes decoded as a record card: every slot decodes, the card
// converts to the editor's fields, the mark is read, and a decoded text
// encoded again decodes to the same text (cut to the slot when the slot held
// no terminator).
#include "core/archive/Card.h"
#include "core/base/Text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
// Last: its check() macro must not reach the headers above.
#include "FuzzCheck.h"

namespace {
void roundTrip(const char *slot, int width)
{
    const QString t = SlotToText(slot, width);
    check(t.size() <= width);
    const bool terminated = std::memchr(slot, 0, size_t(width)) != nullptr;
    check(terminated == (t.size() < width));
    std::vector<char> again(size_t(width), '\x55');
    TextToSlot(t, again.data(), width);
    check(std::memchr(again.data(), 0, size_t(width)) != nullptr);
    const QString back = SlotToText(again.data(), width);
    check(back == t.left(width - 1));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TScheda card;
    // The input fills the card, repeated when it is shorter; empty input
    // gives an all-zero card.
    std::memset(&card, 0, sizeof card);
    if (size > 0) {
        char *p = reinterpret_cast<char *>(&card);
        for (size_t i = 0; i < sizeof card; ++i)
            p[i] = char(data[i % size]);
    }
    roundTrip(card.Concorrente, sizeof card.Concorrente);
    roundTrip(card.Responsabile, sizeof card.Responsabile);
    roundTrip(card.Telefono, sizeof card.Telefono);
    roundTrip(card.Email, sizeof card.Email);
    roundTrip(card.Gare, sizeof card.Gare);
    roundTrip(card.Punteggio, sizeof card.Punteggio);
    roundTrip(card.Note, sizeof card.Note);
    roundTrip(card.Completato, sizeof card.Completato);

    const CardFields f = cardToFields(card);
    const Mark m = markOf(card);
    check(f.mark == m);
    const QString mark = text::trimmed(SlotToText(card.Completato));
    check((m == Mark::Si) == (mark == kMarkSi));
    check((m == Mark::No) == (mark == kMarkNo));

    // Screen to card and back gives each text as the card stores it: cut to
    // its slot, a control character a blank (none but the matches' line
    // breaks reaches a slot), and nothing else changed.
    const TScheda again = fieldsToCard(f, m == Mark::Si);
    const CardFields g = cardToFields(again);
    check(g.concorrente == storedText(CardField::Concorrente, f.concorrente));
    check(g.gare == storedText(CardField::Gare, f.gare));
    check(g.punteggio == storedText(CardField::Punteggio, f.punteggio));
    check(g.note == storedText(CardField::Note, f.note));
    check(cardProblems(g).isEmpty());
    if (cardProblems(f).isEmpty()) {
        check(g.concorrente == f.concorrente);
        check(g.note == f.note);
    }
    check(g.mark == (m == Mark::Si ? Mark::Si : Mark::No));
    return 0;
}
