/*
 * Adds bookmarks to a finished PDF by appending an incremental update, so the bytes already in the
 * file stay as they are. PdfFile reads the file's cross-reference table, catalog and page tree,
 * and throws Failure when it meets something it cannot use. numberItems flattens the tree of
 * entries into numbered objects linked to each other, and appendOutline turns these into PDF text.
 * The update is built wholly in memory and the file is reopened for appending only at the end, so
 * an error found while reading or building leaves the file untouched.
 */
#include "PdfOutline.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace guida {

namespace {

// Thrown while the PDF is being read and caught in appendOutline, where `why` becomes the caller's
// error text.
struct Failure {
    QString why;
};

// The file as Qt wrote it, and what the update needs from it.
class PdfFile {
public:
    // The order matters: readXref fills the offsets and the trailer, which the lookups of the
    // catalog and of the pages depend on.
    explicit PdfFile(QByteArray data) : m_data(std::move(data))
    {
        readXref();
        m_root = reference(m_trailer, "/Root");
        if (m_root <= 0)
            throw Failure{QStringLiteral("the trailer names no catalog")};
        const QByteArray catalog = objectBody(m_root);
        collectPages(reference(catalog, "/Pages"), 0);
        if (m_pages.isEmpty())
            throw Failure{QStringLiteral("the page tree holds no page")};
    }

    qint64 size() const { return m_data.size(); }
    qint64 xrefOffset() const { return m_xrefOffset; }
    int objectCount() const { return m_size; }
    int root() const { return m_root; }
    const QByteArray &trailer() const { return m_trailer; }
    const QList<int> &pages() const { return m_pages; }
    double pageHeight(int i) const { return m_heights.value(i, 842.0); }

    // The dictionary of object `number`, "<< ... >>", as written.
    QByteArray objectBody(int number) const
    {
        // -1 marks a number without an in-use entry, since an offset is never negative.
        const qint64 at = m_offsets.value(number, -1);
        if (at < 0)
            throw Failure{QStringLiteral("object %1 is not in the cross-reference table").arg(number)};
        // For "12 0 obj << /Type /Page >> endobj" the slice starts just after the first "obj" and
        // stops before "endobj". If the offset led to no object header, the first "obj" found
        // would be the one inside "endobj", so open > end and the object is refused.
        const qint64 end = m_data.indexOf("endobj", at);
        const qint64 open = m_data.indexOf("obj", at);
        if (open < 0 || end < 0 || open > end)
            throw Failure{QStringLiteral("object %1 cannot be read").arg(number)};
        return m_data.mid(open + 3, end - open - 3).trimmed();
    }

    // The object number of "key n 0 R" in `dict`, 0 when absent.
    static int reference(const QByteArray &dict, const char *key)
    {
        // Latin-1 maps each byte to one character, so binary bytes in the dictionary cannot upset
        // the match. "/Root 12 0 R" gives 12; the generation number must be there but is ignored.
        const QRegularExpression re(QRegularExpression::escape(QLatin1String(key))
                                    + QStringLiteral("\\s+(\\d+)\\s+(\\d+)\\s+R"));
        const QRegularExpressionMatch m = re.match(QString::fromLatin1(dict));
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }

private:
    void readXref()
    {
        // The last startxref is the one in force, because each update to a PDF appends its own.
        const qint64 sx = m_data.lastIndexOf("startxref");
        if (sx < 0)
            throw Failure{QStringLiteral("no startxref")};
        bool ok = false;
        m_xrefOffset = m_data.mid(sx + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
        // The offset must lead to the word "xref": a file whose cross-reference is kept in a
        // stream object is refused here.
        if (!ok || m_xrefOffset <= 0 || m_xrefOffset >= m_data.size() || !m_data.mid(m_xrefOffset).startsWith("xref"))
            throw Failure{QStringLiteral("no classic cross-reference table at startxref")};
        const qint64 trailerAt = m_data.indexOf("trailer", m_xrefOffset);
        if (trailerAt < 0)
            throw Failure{QStringLiteral("no trailer")};
        const QList<QByteArray> lines = m_data.mid(m_xrefOffset + 4, trailerAt - m_xrefOffset - 4).split('\n');
        // `left` counts the entries still due in the current subsection; at 0 the next line must
        // be a header. After "0 3", the three lines that follow describe objects 0, 1 and 2.
        int next = -1, left = 0;
        for (QByteArray line : lines) {
            line = line.trimmed();
            if (line.isEmpty())
                continue;
            const QList<QByteArray> parts = line.split(' ');
            if (left == 0) {
                if (parts.size() != 2)
                    throw Failure{QStringLiteral("unreadable cross-reference section")};
                next = parts[0].toInt();
                left = parts[1].toInt();
                continue;
            }
            // Free entries are not stored, but they still use up a number, so the counters below
            // advance for them too.
            if (parts.size() == 3 && parts[2] == "n")
                m_offsets.insert(next, parts[0].toLongLong());
            ++next;
            --left;
        }
        const qint64 sxEnd = m_data.indexOf("startxref", trailerAt);
        m_trailer = m_data.mid(trailerAt + 7, sxEnd - trailerAt - 7).trimmed();
        const QRegularExpressionMatch size
            = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(QString::fromLatin1(m_trailer));
        if (!size.hasMatch())
            throw Failure{QStringLiteral("the trailer has no /Size")};
        // /Size is one more than the highest object number, which makes it the first number free
        // for new objects.
        m_size = size.captured(1).toInt();
    }

    // Walks the tree depth first, so m_pages ends up in reading order. The depth limit stops a
    // tree that refers back to itself from recursing forever.
    void collectPages(int node, int depth)
    {
        if (node <= 0 || depth > 32)
            throw Failure{QStringLiteral("the catalog has no page tree")};
        const QByteArray body = objectBody(node);
        // The final "s" tells an inner node from a leaf: "/Type /Page" does not match and is taken
        // as a page below.
        if (QRegularExpression(QStringLiteral("/Type\\s*/Pages\\b")).match(QString::fromLatin1(body)).hasMatch()) {
            const qint64 kids = body.indexOf("/Kids");
            const qint64 open = body.indexOf('[', kids);
            const qint64 close = body.indexOf(']', open);
            if (kids < 0 || open < 0 || close < 0)
                throw Failure{QStringLiteral("a page tree node without /Kids")};
            const QString list = QString::fromLatin1(body.mid(open + 1, close - open - 1));
            QRegularExpressionMatchIterator it
                = QRegularExpression(QStringLiteral("(\\d+)\\s+\\d+\\s+R")).globalMatch(list);
            while (it.hasNext())
                collectPages(it.next().captured(1).toInt(), depth + 1);
            return;
        }
        const QRegularExpressionMatch box
            = QRegularExpression(
                  QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"))
                  .match(QString::fromLatin1(body));
        // Top minus bottom of the box: [0 0 595 842] gives 842. The height is stored before the
        // page is appended, so that its key equals the index the page is about to get. A page
        // without a box of its own counts as A4, 842 points high.
        m_heights.insert(int(m_pages.size()),
                         box.hasMatch() ? box.captured(4).toDouble() - box.captured(2).toDouble() : 842.0);
        m_pages << node;
    }

    QByteArray m_data;
    qint64 m_xrefOffset = 0;
    int m_size = 0;
    int m_root = 0;
    QByteArray m_trailer;
    QHash<int, qint64> m_offsets;
    QList<int> m_pages;
    QHash<int, double> m_heights;
};

// A PDF text string: UTF-16BE with its byte order mark, in hexadecimal.
QByteArray textString(const QString &s)
{
    // "È" becomes <FEFF00C8>. Hexadecimal needs no escaping of parentheses or backslashes, and a
    // character outside the basic plane goes out as its two surrogates, as UTF-16 requires.
    QByteArray out = "<FEFF";
    for (const QChar c : s)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

QByteArray ref(int n)
{
    return QByteArray::number(n) + " 0 R";
}

QByteArray number(double v)
{
    // Fixed notation, because PDF numbers have no exponent form.
    return QByteArray::number(v, 'f', 2);
}

// Numbers the items depth first, from `first` on.
struct Item {
    // Points into the caller's list, which must outlive the items.
    const OutlineEntry *entry;
    // 0 means "none" in the links, as object 0 is never a real object.
    int number = 0, parent = 0, prev = 0, next = 0, first = 0, last = 0, count = 0;
};

// With parent 50 and nextNumber 51, a chapter A with two sections followed by a chapter B become
// 51, 52, 53 and 54. A then gets first 52, last 53, next 54 and count -2.
void numberItems(const QList<OutlineEntry> &entries, int parent, int &nextNumber, QList<Item> &items)
{
    QList<int> level;
    for (const OutlineEntry &e : entries) {
        Item it{&e};
        it.number = nextNumber++;
        it.parent = parent;
        level << int(items.size());
        items << it;
        // An index rather than a reference, since the recursive call appends to `items` and may
        // move its storage.
        const qsizetype self = items.size() - 1;
        numberItems(e.children, it.number, nextNumber, items);
        if (!e.children.isEmpty()) {
            // Closed: the children show when the reader opens the chapter.
            items[self].count = -int(e.children.size());
        }
    }
    for (int i = 0; i < level.size(); ++i) {
        Item &it = items[level[i]];
        if (i > 0)
            it.prev = items[level[i - 1]].number;
        if (i + 1 < level.size())
            it.next = items[level[i + 1]].number;
    }
    // Each parent's first and last child.
    if (!level.isEmpty() && parent > 0) {
        // For the top level no item carries the parent's number, so nothing is set here;
        // appendOutline writes those two links into the outline root itself.
        for (Item &p : items)
            if (p.number == parent) {
                p.first = items[level.first()].number;
                p.last = items[level.last()].number;
            }
    }
}

} // namespace

bool appendOutline(const QString &path, const QList<OutlineEntry> &entries, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    try {
        const PdfFile pdf(file.readAll());
        file.close();

        // The outline root takes the first free number and the items follow it.
        const int outlines = pdf.objectCount();
        int nextNumber = outlines + 1;
        QList<Item> items;
        numberItems(entries, outlines, nextNumber, items);
        const int catalogNumber = pdf.root();

        QByteArray update = "\n";
        QList<QPair<int, qint64>> written;
        auto writeObject = [&](int n, const QByteArray &dict) {
            // The offset counts from the start of the finished file, so it must be taken before
            // the object is appended. With 1000 bytes in the file and the initial newline in
            // `update`, the first object lies at 1001.
            written.append({n, pdf.size() + update.size()});
            update += QByteArray::number(n) + " 0 obj\n" + dict + "\nendobj\n";
        };

        // The new catalog: as Qt wrote it, with the outline and the page mode.
        QByteArray catalog = pdf.objectBody(catalogNumber);
        // The keys are added by cutting off the closing ">>", so the catalog must end with it, and
        // must not already hold either key, which would then appear twice.
        if (!catalog.endsWith(">>") || catalog.contains("/Outlines") || catalog.contains("/PageMode"))
            return fail(QStringLiteral("unexpected catalog"));
        catalog.chop(2);
        catalog += "/Outlines " + ref(outlines) + "\n/PageMode /UseOutlines\n>>";
        // Reusing the catalog's number makes this copy replace the old one, because readers look
        // in the newest table first.
        writeObject(catalogNumber, catalog);

        QList<int> top;
        for (const Item &it : std::as_const(items))
            if (it.parent == outlines)
                top << it.number;
        if (top.isEmpty())
            return fail(QStringLiteral("no outline entries"));
        // /Count is the number of visible entries, here just the top level, as every item with
        // children starts closed.
        writeObject(outlines, "<< /Type /Outlines /First " + ref(top.first()) + " /Last " + ref(top.last()) + " /Count "
                                  + QByteArray::number(top.size()) + " >>");
        for (const Item &it : std::as_const(items)) {
            const OutlineEntry &e = *it.entry;
            // Pages count from 0 here and from 1 in the message.
            if (e.page < 0 || e.page >= pdf.pages().size())
                return fail(QStringLiteral("\"%1\" points to page %2 of %3")
                                .arg(e.title)
                                .arg(e.page + 1)
                                .arg(pdf.pages().size()));
            QByteArray d = "<< /Title " + textString(e.title) + " /Parent " + ref(it.parent);
            if (it.prev)
                d += " /Prev " + ref(it.prev);
            if (it.next)
                d += " /Next " + ref(it.next);
            if (it.first)
                d += " /First " + ref(it.first) + " /Last " + ref(it.last) + " /Count " + QByteArray::number(it.count);
            // PDF measures upwards from the bottom of the page while `top` runs downwards: on a
            // page 842 high, a top of 100 gives 742.00. The null keeps the reader's current zoom.
            d += " /Dest [" + ref(pdf.pages().at(e.page)) + " /XYZ 0 " + number(pdf.pageHeight(e.page) - e.top)
               + " null] >>";
            writeObject(it.number, d);
        }

        // The cross-reference section of the update: one subsection per run
        // of consecutive numbers.
        std::sort(written.begin(), written.end());
        const qint64 xrefAt = pdf.size() + update.size();
        update += "xref\n0 1\n0000000000 65535 f \n";
        for (int i = 0; i < written.size();) {
            int j = i;
            while (j + 1 < written.size() && written[j + 1].first == written[j].first + 1)
                ++j;
            update += QByteArray::number(written[i].first) + ' ' + QByteArray::number(j - i + 1) + '\n';
            // Each entry must be exactly 20 bytes long, hence the zero padding and the space
            // before the newline.
            for (int k = i; k <= j; ++k)
                update += QByteArray::number(written[k].second).rightJustified(10, '0') + " 00000 n \n";
            i = j + 1;
        }
        QByteArray trailer = "<< /Size " + QByteArray::number(nextNumber) + " /Root " + ref(catalogNumber);
        const int info = PdfFile::reference(pdf.trailer(), "/Info");
        if (info > 0)
            trailer += " /Info " + ref(info);
        // The file identifier is carried over as written, up to its closing bracket.
        const qsizetype id = pdf.trailer().indexOf("/ID");
        if (id >= 0) {
            const qsizetype close = pdf.trailer().indexOf(']', id);
            if (close > id)
                trailer += ' ' + pdf.trailer().mid(id, close - id + 1);
        }
        // Links to the previous table, through which readers find all the objects this update does
        // not replace.
        trailer += " /Prev " + QByteArray::number(pdf.xrefOffset()) + " >>";
        update += "trailer\n" + trailer + "\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";

        // The flush brings out errors of buffered writing before success is reported.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(update) != update.size()
            || !file.flush())
            return fail(file.errorString());
        file.close();
        return true;
    } catch (const Failure &f) {
        return fail(f.why);
    }
}

} // namespace guida
