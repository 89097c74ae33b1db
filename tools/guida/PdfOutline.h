#pragma once
// The bookmarks (document outline) of a PDF file that QPdfWriter has written:
// QPdfWriter makes no outline, so one is appended to the finished file as an
// incremental update (the outline items, a new revision of the catalog that
// points to them and opens the document with the bookmarks shown, a new
// cross-reference section and a trailer that links to the previous one). The
// file as Qt wrote it stays untouched in front of the update.
#include <QList>
#include <QString>

namespace guida {

struct OutlineEntry {
    QString title;
    int page = 0;   // 0-based page of the destination
    double top = 0; // points from the top edge of that page
    QList<OutlineEntry> children;
};

// Appends the outline to the PDF at `path`. False, with the reason in
// `error`, when the file is not laid out as expected (classic cross-reference
// table, one catalog, a page tree) or cannot be written.
bool appendOutline(const QString &path, const QList<OutlineEntry> &entries, QString *error);

} // namespace guida
