#pragma once
// The text a find looks for in the lines written from stored bytes, made
// ready once for every line it is tested on; it does not change while the
// find goes on.
#include "core/lists/fast/FoldedText.h"
#include "core/lists/fast/LineWriter.h"

#include <QString>
#include <optional>

namespace cardbytes {

class FoldedNeedle {
public:
    // `lowered`: the find's text, A-Z lower-cased, not empty.
    explicit FoldedNeedle(const QString &lowered);
    // False when a character of the text is one that no byte decodes to: no
    // line written from bytes can hold it.
    bool inBytes() const { return m_text.has_value(); }
    // True when the text occurs in the folded line[0..n).
    bool foundIn(const unsigned char *line, int n) const;
    // False when a line of `kind` whose fields are these cannot hold the
    // text: no field holds its run (below) as far as its column shows it.
    // Lets a find turn most lines down without writing them.
    bool mayBeIn(const LineFields &f, LineKind kind) const;
    // The longest run of the text's bytes without a blank that no line
    // written from stored bytes has outside its fields (in a label or a
    // ranking position): such a run can only lie within one field. Empty when
    // the text has none.
    const FoldedText &run() const { return m_run; }

private:
    std::optional<FoldedText> m_text;
    FoldedText m_run;
};

} // namespace cardbytes
