#pragma once
// Spreadsheet files for the tests: zip containers put together part by part
// (libzip), small OpenDocument and Office Open XML workbooks written by hand,
// and files converted by a real spreadsheet, headless LibreOffice, with a
// profile of its own.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <cstring>
#include <zip.h>

namespace sheetfiles {

using Parts = QList<QPair<QString, QByteArray>>;

// A zip file of these parts, in order, each compressed (deflate) unless
// `stored`.
inline QByteArray zipOf(const Parts &parts, bool stored = false)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("parts.zip")));
    int error = 0;
    zip_t *z = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return QByteArray();
    QList<QByteArray> keep = {}; // libzip reads the buffers when it closes
    for (const auto &[name, bytes] : parts) {
        keep.append(bytes);
        zip_source_t *s = zip_source_buffer(z, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        const zip_int64_t i = zip_file_add(z, name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
        if (i < 0) {
            zip_source_free(s);
            zip_discard(z);
            return QByteArray();
        }
        zip_set_file_compression(z, zip_uint64_t(i), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    if (zip_close(z) != 0) {
        zip_discard(z);
        return QByteArray();
    }
    QFile f(dir.filePath(QStringLiteral("parts.zip")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A part too large to hold in a test: `head`, then `fill` copies of
// `filler`, then `tail`, made while libzip compresses it.
struct HugePart {
    QString name;
    QByteArray head, filler;
    qint64 fill = 0;
    QByteArray tail;
};

namespace detail {
struct HugeSource {
    HugePart part;
    qint64 at = 0; // bytes given so far
    qint64 size() const { return part.head.size() + part.fill * part.filler.size() + part.tail.size(); }
    static zip_int64_t call(void *state, void *data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        auto *s = static_cast<HugeSource *>(state);
        switch (cmd) {
        case ZIP_SOURCE_OPEN: s->at = 0; return 0;
        case ZIP_SOURCE_READ: {
            auto *out = static_cast<char *>(data);
            zip_uint64_t n = 0;
            const qint64 head = s->part.head.size(), unit = s->part.filler.size();
            const qint64 fillEnd = head + s->part.fill * unit;
            while (n < len && s->at < s->size()) {
                const char *from;
                qint64 run;
                if (s->at < head) {
                    from = s->part.head.constData() + s->at;
                    run = head - s->at;
                } else if (s->at < fillEnd) {
                    const qint64 in = (s->at - head) % unit;
                    from = s->part.filler.constData() + in;
                    run = unit - in;
                } else {
                    from = s->part.tail.constData() + (s->at - fillEnd);
                    run = s->size() - s->at;
                }
                run = qMin<qint64>(run, qint64(len - n));
                memcpy(out + n, from, size_t(run));
                n += zip_uint64_t(run);
                s->at += run;
            }
            return zip_int64_t(n);
        }
        case ZIP_SOURCE_CLOSE: return 0;
        case ZIP_SOURCE_STAT: {
            auto *st = static_cast<zip_stat_t *>(data);
            zip_stat_init(st);
            st->size = zip_uint64_t(s->size());
            st->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR: return 2 * sizeof(int);
        case ZIP_SOURCE_FREE: delete s; return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default: return -1;
        }
    }
};
} // namespace detail

// A zip file of `parts` (compressed) followed by the huge parts.
inline QByteArray zipWithHuge(const Parts &parts, const QList<HugePart> &huge)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("parts.zip")));
    int error = 0;
    zip_t *z = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return QByteArray();
    QList<QByteArray> keep = {};
    for (const auto &[name, bytes] : parts) {
        keep.append(bytes);
        zip_source_t *s = zip_source_buffer(z, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        if (zip_file_add(z, name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(s);
            zip_discard(z);
            return QByteArray();
        }
    }
    for (const HugePart &h : huge) {
        zip_source_t *s = zip_source_function(z, detail::HugeSource::call, new detail::HugeSource{h});
        const zip_int64_t i = zip_file_add(z, h.name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
        if (i < 0) {
            zip_source_free(s);
            zip_discard(z);
            return QByteArray();
        }
        zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, 1);
    }
    if (zip_close(z) != 0) {
        zip_discard(z);
        return QByteArray();
    }
    QFile f(dir.filePath(QStringLiteral("parts.zip")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The start and the end of an OpenDocument spreadsheet's content.xml around
// its <office:spreadsheet> element's content.
inline QByteArray odsContentHead()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.3\">"
           "<office:body><office:spreadsheet>";
}
inline QByteArray odsContentTail()
{
    return "</office:spreadsheet></office:body></office:document-content>";
}

// An OpenDocument spreadsheet whose content.xml has this body (the
// <office:spreadsheet> element's content).
inline QByteArray odsOf(const QByteArray &spreadsheetBody)
{
    const QByteArray content
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
          "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
          "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
          "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.3\">"
          "<office:body><office:spreadsheet>"
        + spreadsheetBody + "</office:spreadsheet></office:body></office:document-content>";
    return zipOf({{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
                  {QStringLiteral("content.xml"), content}});
}

// An Office Open XML workbook with these sheets (name and the <sheetData>
// element's content), shared strings (the <si> items) and cell formats (the
// <cellXfs> items, and the <numFmts> items they use).
struct XlsxSheet {
    QString name;
    QByteArray sheetData;
};
inline QByteArray xlsxOf(const QList<XlsxSheet> &sheets, const QByteArray &sharedItems = QByteArray(),
                         const QByteArray &cellXfs = QByteArray(), const QByteArray &numFmts = QByteArray())
{
    const QByteArray main = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const QByteArray rel = "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    const QByteArray relsNs = "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"";
    const QByteArray relType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    QByteArray workbook = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook " + main + " " + rel + "><sheets>";
    QByteArray wbRels = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships " + relsNs + ">";
    Parts parts;
    parts.append({QStringLiteral("[Content_Types].xml"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
                  "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"});
    parts.append(
        {QStringLiteral("_rels/.rels"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships " + relsNs
                                            + "><Relationship Id=\"rId1\" Type=\"" + relType
                                            + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"});
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        workbook += "<sheet name=\"" + sheets[i].name.toUtf8() + "\" sheetId=\"" + n + "\" r:id=\"rIdS" + n + "\"/>";
        wbRels += "<Relationship Id=\"rIdS" + n + "\" Type=\"" + relType + "worksheet\" Target=\"worksheets/sheet" + n
                + ".xml\"/>";
        parts.append({QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1),
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet " + main + "><sheetData>"
                          + sheets[i].sheetData + "</sheetData></worksheet>"});
    }
    workbook += "</sheets></workbook>";
    wbRels += "<Relationship Id=\"rIdT\" Type=\"" + relType + "sharedStrings\" Target=\"sharedStrings.xml\"/>";
    wbRels += "<Relationship Id=\"rIdU\" Type=\"" + relType + "styles\" Target=\"/xl/styles.xml\"/>";
    wbRels += "</Relationships>";
    parts.append({QStringLiteral("xl/workbook.xml"), workbook});
    parts.append({QStringLiteral("xl/_rels/workbook.xml.rels"), wbRels});
    parts.append({QStringLiteral("xl/sharedStrings.xml"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst " + main + ">" + sharedItems + "</sst>"});
    parts.append({QStringLiteral("xl/styles.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet " + main
                                                       + "><numFmts>" + numFmts + "</numFmts><cellXfs>" + cellXfs
                                                       + "</cellXfs></styleSheet>"});
    return zipOf(parts);
}

// A sheet of `rows` competitors under a row of titles (Nome, Responsabile,
// Telefono, E-mail, Punteggio, Note), as a spreadsheet saves it: an .xlsx
// whose texts are shared, numbered in the order of their first use, and the
// same rows as a CSV file (semicolons, UTF-8). Row r (from 1) is "Squadra r",
// "Responsabile r", "0543 r", "squadra.r@esempio.it", r and "nota della
// riga r".
inline QByteArray xlsxOfRows(int rows)
{
    const QList<QByteArray> titles = {"Nome", "Responsabile", "Telefono", "E-mail", "Punteggio", "Note"};
    QByteArray data, shared;
    data.reserve(qsizetype(rows) * 260);
    shared.reserve(qsizetype(rows) * 130);
    qint64 next = 0; // the next shared text's index
    const auto text = [&](const QByteArray &column, const QByteArray &line, const QByteArray &t) {
        shared += "<si><t>" + t + "</t></si>";
        data += "<c r=\"" + column + line + "\" t=\"s\"><v>" + QByteArray::number(next++) + "</v></c>";
    };
    data += "<row r=\"1\">";
    for (qsizetype c = 0; c < titles.size(); ++c)
        text(QByteArray(1, char('A' + c)), "1", titles[c]);
    data += "</row>";
    for (int r = 1; r <= rows; ++r) {
        const QByteArray n = QByteArray::number(r), line = QByteArray::number(r + 1);
        data += "<row r=\"" + line + "\">";
        text("A", line, "Squadra " + n);
        text("B", line, "Responsabile " + n);
        text("C", line, "0543 " + n);
        text("D", line, "squadra." + n + "@esempio.it");
        data += "<c r=\"E" + line + "\"><v>" + n + "</v></c>";
        text("F", line, "nota della riga " + n);
        data += "</row>";
    }
    return xlsxOf({{QStringLiteral("Iscritti"), data}}, shared);
}
inline QByteArray csvOfRows(int rows)
{
    QByteArray csv;
    csv.reserve(qsizetype(rows) * 100);
    csv += "Nome;Responsabile;Telefono;E-mail;Punteggio;Note\n";
    for (int r = 1; r <= rows; ++r) {
        const QByteArray n = QByteArray::number(r);
        csv += "Squadra " + n + ";Responsabile " + n + ";0543 " + n + ";squadra." + n + "@esempio.it;" + n
             + ";nota della riga " + n + "\n";
    }
    return csv;
}

// Headless LibreOffice, each run with a profile of its own (its locale set).
class LibreOffice {
public:
    explicit LibreOffice(const QString &locale = QStringLiteral("it-IT"))
        : m_soffice(QStandardPaths::findExecutable(QStringLiteral("soffice")))
    {
        QDir().mkpath(m_profile.filePath(QStringLiteral("user")));
        QFile f(m_profile.filePath(QStringLiteral("user/registrymodifications.xcu")));
        if (f.open(QIODevice::WriteOnly))
            f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
                    "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                    "<item oor:path=\"/org.openoffice.Setup/L10N\"><prop oor:name=\"ooSetupSystemLocale\" "
                    "oor:op=\"fuse\"><value>"
                    + locale.toLatin1() + "</value></prop></item>\n</oor:items>\n");
    }
    bool installed() const { return !m_soffice.isEmpty(); }

    // Converts `file` with `filter` ("ods", "xlsx", "csv:...") into `outDir`,
    // the input read with `inFilter` when one is given. Returns the path of
    // the file made, empty on failure (and `log` tells why).
    QString convert(const QString &file, const QString &filter, const QString &outDir,
                    const QString &inFilter = QString(), QByteArray *log = nullptr) const
    {
        QStringList args = {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(m_profile.path()).toString(),
                            QStringLiteral("--headless"), QStringLiteral("--norestore")};
        if (!inFilter.isEmpty())
            args << QStringLiteral("--infilter=") + inFilter;
        args << QStringLiteral("--convert-to") << filter << QStringLiteral("--outdir") << outDir << file;
        QProcess lo;
        lo.setProcessChannelMode(QProcess::MergedChannels);
        lo.start(m_soffice, args);
        lo.waitForFinished(300000);
        if (log)
            *log = lo.readAll();
        const QString ext = filter.section(QLatin1Char(':'), 0, 0);
        const QString made = QDir(outDir).filePath(QFileInfo(file).completeBaseName() + QLatin1Char('.') + ext);
        return QFile::exists(made) ? made : QString();
    }

    // The lines of `file` as the spreadsheet writes it to CSV (comma-separated,
    // text in double quotes, UTF-8, the cells as they show; parseCsvLine
    // reads a line's cells), converted into `outDir`, the input read with
    // `inFilter` when one is given. None when the conversion failed (and
    // `log` tells why).
    QStringList csvLines(const QString &file, const QString &outDir, const QString &inFilter = QString(),
                         QByteArray *log = nullptr) const
    {
        const QString csv = convert(file,
                                    QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,true"),
                                    outDir, inFilter, log);
        QFile f(csv);
        if (csv.isEmpty() || !f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (QString &l : lines)
            if (l.endsWith(QLatin1Char('\r')))
                l.chop(1);
        return lines;
    }

private:
    QString m_soffice;
    QTemporaryDir m_profile;
};

} // namespace sheetfiles
