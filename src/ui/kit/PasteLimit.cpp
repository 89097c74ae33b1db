#include "ui/kit/PasteLimit.h"

#include "core/archive/Card.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

namespace {
// How much of an insertion of `inserted` characters into a text that is
// `base` long without it (and was `before` long) may stay: up to the limit,
// or up to the old length when the program had put in more.
qsizetype allowedInsertion(qsizetype base, qsizetype before, qsizetype inserted, int limit)
{
    const qsizetype room = qMax<qsizetype>(limit, before) - base;
    return qBound<qsizetype>(0, room, inserted);
}
} // namespace

void limitInsertions(QLineEdit *field, int limit)
{
    // The text as it stood before the user's change: textEdited comes before
    // textChanged, which then records the result (also of setText).
    auto shown = std::make_shared<QString>(field->text());
    QObject::connect(field, &QLineEdit::textChanged, field, [field, shown] { *shown = field->text(); });
    QObject::connect(field, &QLineEdit::textEdited, field, [field, shown, limit] {
        const QString now = field->text();
        const QString &before = *shown;
        if (now.size() <= qMax<qsizetype>(limit, before.size()))
            return;
        // The inserted part lies between what both texts start and end with.
        qsizetype head = 0;
        const qsizetype common = qMin(now.size(), before.size());
        while (head < common && now.at(head) == before.at(head))
            ++head;
        qsizetype tail = 0;
        while (tail < common - head && now.at(now.size() - 1 - tail) == before.at(before.size() - 1 - tail))
            ++tail;
        const qsizetype inserted = now.size() - head - tail;
        qsizetype keep = allowedInsertion(now.size() - inserted, before.size(), inserted, limit);
        if (keep > 0 && now.at(head + keep - 1).isHighSurrogate())
            --keep; // never half a character
        field->setText(now.left(head + keep) + now.right(tail));
        field->setCursorPosition(int(head + keep));
    });
}

qsizetype storedLinesSize(const QString &shown)
{
    return storedLength(gareToCard(shown));
}

void limitInsertions(QPlainTextEdit *field, int limit)
{
    // Only changes that can be undone are the user's: setPlainText and
    // clear() go round the undo stack. The change's place and size come with
    // contentsChange; it is cut once the document has finished it.
    struct Pending {
        int at = 0, removed = 0, added = 0;
        bool user = false;
    };
    auto pending = std::make_shared<Pending>();
    QTextDocument *doc = field->document();
    QObject::connect(doc, &QTextDocument::contentsChange, field, [doc, pending](int at, int removed, int added) {
        *pending = {at, removed, added, doc->isUndoRedoEnabled()};
    });
    QObject::connect(field, &QPlainTextEdit::textChanged, field, [field, doc, pending, limit] {
        Pending change = *pending;
        *pending = Pending();
        const qsizetype now = doc->characterCount() - 1; // without the last paragraph's end
        // A change that reaches the end counts the last paragraph's end on
        // both sides (into an empty field: 1 removed, n + 1 added).
        const int overshoot = int(qMax<qsizetype>(0, change.at + change.added - now));
        change.added -= overshoot;
        change.removed = qMax(0, change.removed - overshoot);
        if (!change.user || change.added <= 0)
            return;
        const QString all = field->toPlainText();
        const QString inserted = all.mid(change.at, change.added);
        const QString baseText = all.left(change.at) + all.mid(change.at + change.added);
        // Up to the limit in stored bytes, or what the text took already
        // when the program had put in more.
        const qsizetype room = qMax<qsizetype>(limit, storedLinesSize(baseText) + change.removed);
        if (storedLinesSize(all) <= room)
            return;
        qsizetype keep = 0, stored = storedLinesSize(baseText);
        for (const QChar c : inserted) {
            const qsizetype grows = (c == QLatin1Char('\n') ? 2 : 1) + (stored == 0 ? 2 : 0);
            if (stored + grows > room)
                break;
            stored += grows;
            ++keep;
        }
        if (keep > 0 && doc->characterAt(int(change.at + keep - 1)).isHighSurrogate())
            --keep;
        QTextCursor cut(doc);
        cut.setPosition(int(change.at + keep));
        cut.setPosition(int(change.at + change.added), QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        QTextCursor caret = field->textCursor();
        caret.setPosition(int(change.at + keep));
        field->setTextCursor(caret);
    });
}
