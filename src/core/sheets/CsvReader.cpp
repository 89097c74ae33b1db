#include "core/sheets/CsvReader.h"

#include "core/base/CoreError.h"
#include "core/base/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <csv.h>
#include <exception>

namespace sheets {

namespace {

// A field is gathered whole by libcsv before it is handed on; one that grows
// past this is no spreadsheet's cell, and is refused rather than held.
constexpr size_t kMaxFieldBytes = size_t(1) << 20;
constexpr size_t kBlockBytes = 64 * 1024;
// What the separator is guessed from.
constexpr qsizetype kSampleBytes = 64 * 1024;
constexpr int kSampleRows = 50;

void *cappedRealloc(void *p, size_t n)
{
    if (n > kMaxFieldBytes + kBlockBytes)
        return nullptr;
    return std::realloc(p, n);
}

int noSpaces(unsigned char)
{
    return 0;
}

// A parser set up as the readers use it: every byte of a field kept (no
// blanks dropped around unquoted fields), lines ended by CR, LF or both.
class Parser {
public:
    explicit Parser(char separator)
    {
        if (csv_init(&m_p, 0) != 0)
            throw CoreError::fromErrno(CoreError::Reason::Io, "csv_init", ENOMEM);
        csv_set_delim(&m_p, static_cast<unsigned char>(separator));
        csv_set_space_func(&m_p, noSpaces);
        csv_set_realloc_func(&m_p, cappedRealloc);
        csv_set_blk_size(&m_p, kBlockBytes);
    }
    ~Parser() { csv_free(&m_p); }
    Parser(const Parser &) = delete;
    Parser &operator=(const Parser &) = delete;
    csv_parser *get() { return &m_p; }

private:
    csv_parser m_p{};
};

bool isBlank(const char *p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) > 32)
            return false;
    return true;
}

// The rows being read. libcsv calls back from C: a failure is kept here and
// thrown once the parser has returned.
struct Reading {
    Reading(const CsvFormat &f, const Limits &l, int firstRows) : format(f), limits(l), builder(l, "csv", firstRows) {}
    const CsvFormat &format;
    const Limits &limits;
    SheetBuilder builder;
    QStringList cells;
    int column = 0;
    int rowStart = 0; // the line the row being read begins on; 0 between rows
    std::exception_ptr failure;

    static void field(void *s, size_t len, void *data)
    {
        auto *r = static_cast<Reading *>(data);
        if (r->failure)
            return;
        const char *p = static_cast<const char *>(s);
        ++r->column;
        try {
            if (r->column > r->limits.columns) {
                if (!isBlank(p, len))
                    r->builder.checkColumn(r->rowStart, r->column);
                return;
            }
            // Four bytes at most a character: enough for the characters kept.
            const qsizetype n = qsizetype(qMin<size_t>(len, size_t(r->limits.cellChars) * 4));
            QString text = r->format.encoding == Encoding::Utf8 ? QString::fromUtf8(p, n) : text::fromCp1252(p, n);
            if (text.size() > r->limits.cellChars)
                text.truncate(r->limits.cellChars);
            r->cells.append(text);
        } catch (...) {
            r->failure = std::current_exception();
        }
    }
    static void row(int, void *data)
    {
        auto *r = static_cast<Reading *>(data);
        if (!r->failure) {
            try {
                r->builder.addRow(r->rowStart, std::move(r->cells));
            } catch (...) {
                r->failure = std::current_exception();
            }
        }
        r->cells.clear();
        r->column = 0;
        r->rowStart = 0;
    }
};

// Hands `bytes` to the parser one line at a time, so that each row knows the
// line it begins on; a line ends at LF, CR LF or a CR alone. Stops once the
// first rows asked for are read, and when asked to.
void feedLines(csv_parser *p, const char *bytes, qsizetype size, Reading &r, const ReadOptions &options)
{
    int line = 1;
    qsizetype at = 0, toldAt = 0;
    while (at < size) {
        stopIfAsked(options.stop);
        if (options.progress && at - toldAt >= qsizetype(kBlockBytes)) {
            options.progress(int(qMin<qint64>(999, qint64(at) * 1000 / size)), 1000);
            toldAt = at;
        }
        qsizetype end = at;
        while (end < size && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const bool text = end > at;
        if (end < size) {
            if (bytes[end] == '\r' && end + 1 < size && bytes[end + 1] == '\n')
                ++end;
            ++end;
        }
        if (r.rowStart == 0 && text)
            r.rowStart = line;
        const size_t n = size_t(end - at);
        if (csv_parse(p, bytes + at, n, Reading::field, Reading::row, &r) != n && !r.failure) {
            // Without the strict mode, libcsv fails only for want of memory.
            const std::string what = std::string("csv: ") + csv_strerror(csv_error(p));
            const QString why
                = QStringLiteral("la riga %1 ha un campo di oltre %2 byte").arg(r.rowStart).arg(kMaxFieldBytes);
            r.failure = std::make_exception_ptr(CoreError::found(CoreError::Reason::TooLarge, what, why));
        }
        if (r.failure)
            std::rethrow_exception(r.failure);
        if (r.builder.full())
            return;
        at = end;
        ++line;
    }
    csv_fini(p, Reading::field, Reading::row, &r);
    if (r.failure)
        std::rethrow_exception(r.failure);
}

// Field counts of the first rows read with `separator`.
QList<int> fieldCounts(const QByteArray &sample, char separator)
{
    Parser parser(separator);
    struct Counting {
        QList<int> counts;
        int fields = 0;
        static void field(void *, size_t, void *data) { ++static_cast<Counting *>(data)->fields; }
        static void row(int, void *data)
        {
            auto *c = static_cast<Counting *>(data);
            c->counts.append(c->fields);
            c->fields = 0;
        }
    } counting;
    const char *p = sample.constData();
    for (qsizetype at = 0; at < sample.size() && counting.counts.size() < kSampleRows;) {
        const qsizetype n = qMin<qsizetype>(4096, sample.size() - at);
        if (csv_parse(parser.get(), p + at, size_t(n), Counting::field, Counting::row, &counting) != size_t(n))
            break;
        at += n;
    }
    if (counting.counts.size() < kSampleRows)
        csv_fini(parser.get(), Counting::field, Counting::row, &counting);
    return counting.counts;
}

bool validUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        unsigned int cp = 0, min = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            cp = c & 0x1F;
            min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            cp = c & 0x0F;
            min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            cp = c & 0x07;
            min = 0x10000;
        } else {
            return false;
        }
        if (i + more >= n)
            return false;
        for (int k = 1; k <= more; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

} // namespace

bool hasUtf8ByteOrderMark(const QByteArray &bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF");
}

CsvFormat detectCsvFormat(const QByteArray &bytes)
{
    CsvFormat f;
    f.encoding = hasUtf8ByteOrderMark(bytes) || validUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
    QByteArray sample = bytes.left(kSampleBytes);
    if (hasUtf8ByteOrderMark(sample))
        sample.remove(0, 3);
    // Preferred on a tie, in this order.
    const char order[] = {';', ',', '\t', '|'};
    int best = 0;
    for (char sep : order) {
        const QList<int> counts = fieldCounts(sample, sep);
        if (counts.isEmpty() || counts.first() < 2)
            continue;
        const int same = int(std::count(counts.begin(), counts.end(), counts.first()));
        if (same > best) {
            best = same;
            f.separator = sep;
        }
    }
    return f;
}

Sheet readCsv(const QByteArray &bytes, const CsvFormat &format, const Limits &limits, const ReadOptions &options)
{
    Parser parser(format.separator);
    Reading r(format, limits, options.firstRows);
    qsizetype start = 0;
    if (format.encoding == Encoding::Utf8 && hasUtf8ByteOrderMark(bytes))
        start = 3;
    feedLines(parser.get(), bytes.constData() + start, bytes.size() - start, r, options);
    return r.builder.take();
}

} // namespace sheets
