#include "core/sheets/ZipContainer.h"

#include "core/base/CoreError.h"

#include <limits>
#include <zip.h>

namespace sheets {

namespace {
// `what` (for logs) carries libzip's own words; `why` is what the window shows.
[[noreturn]] void notASpreadsheet(const std::string &what, const QString &why)
{
    throw CoreError::found(CoreError::Reason::NotASpreadsheet, "zip: " + what, why);
}
} // namespace

bool ZipContainer::looksLikeZip(const QByteArray &bytes)
{
    return bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06");
}

ZipContainer::ZipContainer(const QByteArray &bytes, const Limits &limits) : m_limits(limits)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source) {
        const std::string what = zip_error_strerror(&error);
        zip_error_fini(&error);
        notASpreadsheet(what, QStringLiteral("il file non si pu\u00f2 leggere"));
    }
    m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!m_zip) {
        zip_source_free(source);
        const std::string what = zip_error_strerror(&error);
        zip_error_fini(&error);
        notASpreadsheet(what, QStringLiteral("il file non \u00e8 un archivio zip leggibile"));
    }
    zip_error_fini(&error);
}

ZipContainer::~ZipContainer()
{
    if (m_zip)
        zip_discard(m_zip);
}

bool ZipContainer::contains(const QString &name) const
{
    return zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

std::unique_ptr<ZipContainer::Part> ZipContainer::open(const QString &name)
{
    const zip_int64_t index = zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        notASpreadsheet("no part " + name.toStdString(), QStringLiteral("manca la parte %1").arg(name));
    zip_file_t *file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file)
        notASpreadsheet(name.toStdString() + ": " + zip_strerror(m_zip),
                        QStringLiteral("la parte %1 non si pu\u00f2 leggere").arg(name));
    std::unique_ptr<Part> part(new Part(*this, file, name));
    part->open(QIODevice::ReadOnly);
    return part;
}

QByteArray ZipContainer::readSmall(const QString &name, qint64 maxBytes)
{
    if (!contains(name))
        return QByteArray();
    const std::unique_ptr<Part> part = open(name);
    const QByteArray bytes = part->read(maxBytes);
    if (part->failed())
        part->throwFailure();
    return bytes;
}

qint64 ZipContainer::declaredSize(const QString &name) const
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return 0;
    return qint64(qMin<zip_uint64_t>(st.size, zip_uint64_t(std::numeric_limits<qint64>::max() / 2000)));
}

void ZipContainer::tellProgress(ReadProgress progress, qint64 total)
{
    m_progress = std::move(progress);
    m_progressFrom = m_unpacked;
    m_progressTotal = total;
    m_told = -1;
}

void ZipContainer::progressed()
{
    if (!m_progress || m_progressTotal <= 0)
        return;
    const int thousandths = int(qMin<qint64>(999, (m_unpacked - m_progressFrom) * 1000 / m_progressTotal));
    if (thousandths != m_told) {
        m_told = thousandths;
        m_progress(thousandths, 1000);
    }
}

ZipContainer::Part::Part(ZipContainer &owner, void *file, const QString &name)
    : m_owner(owner), m_file(file), m_name(name)
{
}

ZipContainer::Part::~Part()
{
    zip_fclose(static_cast<zip_file_t *>(m_file));
}

qint64 ZipContainer::Part::readData(char *data, qint64 maxSize)
{
    if (m_failed)
        return -1;
    const qint64 room = m_owner.m_limits.unpackedBytes - m_owner.m_unpacked;
    // One byte past the room tells a part that fits from one that does not.
    const qint64 want = qMin(maxSize, room + 1);
    if (want <= 0)
        return 0;
    const zip_int64_t n = zip_fread(static_cast<zip_file_t *>(m_file), data, zip_uint64_t(want));
    if (n < 0) {
        m_failed = true;
        m_what = m_name.toStdString() + ": " + zip_file_strerror(static_cast<zip_file_t *>(m_file));
        m_why = QStringLiteral("la parte %1 \u00e8 danneggiata").arg(m_name);
        return -1;
    }
    m_owner.m_unpacked += n;
    m_owner.progressed();
    // The bytes since the last markup: a text node or a tag that never ends.
    qint64 last = n - 1;
    while (last >= 0 && data[last] != '<' && data[last] != '>')
        --last;
    m_run = last >= 0 ? n - 1 - last : m_run + n;
    if (m_run > kMostUnmarked) {
        m_failed = true;
        m_tooLarge = true;
        m_what = m_name.toStdString() + ": text without markup";
        m_why = QStringLiteral("la parte %1 ha un testo che supera %2 MB di seguito, pi\u00f9 di quanto una cella "
                               "possa contenere")
                    .arg(m_name)
                    .arg(kMostUnmarked >> 20);
        return -1;
    }
    if (m_owner.m_unpacked > m_owner.m_limits.unpackedBytes) {
        m_failed = true;
        m_tooLarge = true;
        m_what = m_name.toStdString() + ": unpacked limit";
        m_why = unpackedLimitText(m_owner.m_limits);
        return -1;
    }
    return n;
}

void ZipContainer::Part::throwFailure() const
{
    throw CoreError::found(m_tooLarge ? CoreError::Reason::TooLarge : CoreError::Reason::NotASpreadsheet,
                           "zip: " + m_what, m_why);
}

} // namespace sheets
