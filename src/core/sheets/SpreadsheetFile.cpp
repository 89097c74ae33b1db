#include "core/sheets/SpreadsheetFile.h"

#include "core/base/CoreError.h"
#include "core/base/SystemIo.h"
#include "core/sheets/OdsReader.h"
#include "core/sheets/XlsxReader.h"
#include "core/sheets/ZipContainer.h"

#include <QFile>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sheets {

namespace {

[[noreturn]] void notASpreadsheet(const QString &why)
{
    throw CoreError::found(CoreError::Reason::NotASpreadsheet, "spreadsheet", why);
}

[[noreturn]] void failed(const char *what, const QString &path, int err)
{
    throw CoreError::fromErrno(CoreError::Reason::Io, what + (" " + path.toStdString()), err);
}

QString sizeText(qint64 bytes)
{
    return bytes >= (1 << 20) ? QStringLiteral("%1 MB").arg(bytes >> 20) : QStringLiteral("%1 byte").arg(bytes);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

const char kOpenDocumentSpreadsheet[] = "application/vnd.oasis.opendocument.spreadsheet";
const char kOpenDocument[] = "application/vnd.oasis.opendocument.";
} // namespace

SpreadsheetFile SpreadsheetFile::open(const QString &path, const Limits &limits)
{
    // Not blocking: a pipe or a device is refused, never waited on.
    const Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        failed("open", path, errno);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        failed("stat", path, errno);
    if (S_ISDIR(st.st_mode))
        failed("open", path, EISDIR);
    if (!S_ISREG(st.st_mode))
        notASpreadsheet(QStringLiteral("non \u00e8 un file ordinario"));
    if (st.st_size > limits.fileBytes)
        throw CoreError::found(CoreError::Reason::TooLarge, "spreadsheet",
                               QStringLiteral("il file supera %1").arg(sizeText(limits.fileBytes)));
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    const qint64 got = sysio::readUpTo(fd.get(), bytes.data(), bytes.size());
    if (got < 0)
        failed("read", path, errno);
    bytes.truncate(qsizetype(got)); // a file cut meanwhile is read as it now is
    return SpreadsheetFile(std::move(bytes), limits);
}

SpreadsheetFile SpreadsheetFile::fromBytes(QByteArray bytes, const Limits &limits)
{
    if (bytes.size() > limits.fileBytes)
        throw CoreError::found(CoreError::Reason::TooLarge, "spreadsheet",
                               QStringLiteral("il file supera %1").arg(sizeText(limits.fileBytes)));
    return SpreadsheetFile(std::move(bytes), limits);
}

SpreadsheetFile::SpreadsheetFile(QByteArray bytes, const Limits &limits) : m_bytes(std::move(bytes)), m_limits(limits)
{
    if (ZipContainer::looksLikeZip(m_bytes)) {
        ZipContainer zip(m_bytes, m_limits);
        const QByteArray mimetype = zip.readSmall(QStringLiteral("mimetype"), 200).trimmed();
        if (mimetype.startsWith(kOpenDocumentSpreadsheet))
            m_format = Format::Ods;
        else if (mimetype.startsWith(kOpenDocument))
            notASpreadsheet(QStringLiteral("\u00e8 un documento OpenDocument ma non un foglio di calcolo (%1)")
                                .arg(QString::fromLatin1(mimetype)));
        else if (zip.contains(QStringLiteral("[Content_Types].xml")) || zip.contains(QStringLiteral("xl/workbook.xml")))
            m_format = Format::Xlsx;
        else if (zip.contains(QStringLiteral("content.xml")))
            m_format = Format::Ods;
        else
            notASpreadsheet(QStringLiteral("\u00e8 un archivio zip ma non un foglio di calcolo"));
        return;
    }
    if (m_bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        notASpreadsheet(QStringLiteral("\u00e8 una cartella di lavoro nel vecchio formato di Excel (.xls): "
                                       "salvarla come .xlsx, .ods o .csv"));
    const QByteArray start = m_bytes.left(512).trimmed().toLower();
    if (start.startsWith("<html") || start.startsWith("<!doctype html") || start.startsWith("<?xml"))
        notASpreadsheet(QStringLiteral("\u00e8 una pagina HTML o XML, come Torneo.xls: aprirla con il foglio di "
                                       "calcolo e salvarla come .xlsx, .ods o .csv"));
    if (m_bytes.contains('\0'))
        notASpreadsheet(QStringLiteral("non \u00e8 un file di testo n\u00e9 un foglio di calcolo"));
    m_csv = detectCsvFormat(m_bytes);
}

bool SpreadsheetFile::hasByteOrderMark() const
{
    return m_format == Format::Csv && hasUtf8ByteOrderMark(m_bytes);
}

QStringList SpreadsheetFile::sheetNames() const
{
    if (!m_sheetNames) {
        switch (m_format) {
        case Format::Ods: m_sheetNames = odsSheetNames(m_bytes, m_limits); break;
        case Format::Xlsx: m_sheetNames = xlsxSheetNames(m_bytes, m_limits); break;
        case Format::Csv: m_sheetNames = QStringList(); break;
        }
    }
    return *m_sheetNames;
}

Sheet SpreadsheetFile::read(const QString &name, const ReadOptions &options) const
{
    switch (m_format) {
    case Format::Ods: return readOds(m_bytes, name, m_limits, options);
    case Format::Xlsx: return readXlsx(m_bytes, name, m_limits, options);
    case Format::Csv: break;
    }
    if (!name.isEmpty())
        notASpreadsheet(QStringLiteral("il file non contiene il foglio %1").arg(name));
    return readCsv(m_bytes, m_csv, m_limits, options);
}

} // namespace sheets
