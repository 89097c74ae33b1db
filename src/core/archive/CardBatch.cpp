#include "core/archive/CardBatch.h"

#include "core/base/SizeLimitGuard.h"

#include <cerrno>
#include <unistd.h>

CardBatch::CardBatch(TArchivio &archive) : m_a(archive)
{
    m_a.requireOpen();
    m_oldSize = m_a.fileSize();
    m_start = (qMin(m_oldSize, kMaxArchiveBytes) / kCardSize) * kCardSize;
    // Past the largest archive (a foreign file) nothing can be appended, and
    // append() says so before writing: no fragment to keep then.
    const qint64 fragment = m_oldSize - m_start;
    if (fragment > 0 && fragment < kCardSize) {
        m_fragment.resize(fragment);
        for (qint64 got = 0; got < fragment;) {
            const ssize_t n = ::pread(m_a.m_fd, m_fragment.data() + got, size_t(fragment - got), m_start + got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                if (n == 0)
                    errno = EIO;
                m_a.fail("read");
            }
            got += n;
        }
    }
    m_a.m_bufStart = m_a.m_bufLen = 0;
}

CardBatch::~CardBatch()
{
    if (!m_committed) {
        SizeLimitGuard guard;
        takeBack();
    }
}

void CardBatch::takeBack() noexcept
{
    if (m_written == 0)
        return;
    const int err = errno;
    m_a.m_pos = m_start;
    m_a.undoWrite(m_fragment.constData(), m_fragment.size(), m_written, m_oldSize);
    m_a.m_size = m_oldSize;
    m_a.m_bufStart = m_a.m_bufLen = 0;
    m_written = 0;
    errno = err;
}

void CardBatch::append(const TScheda *cards, int count)
{
    if (count <= 0)
        return;
    const qint64 bytes = qint64(count) * kCardSize;
    SizeLimitGuard guard;
    if (m_start + m_written + bytes > kMaxArchiveBytes) {
        takeBack();
        errno = EFBIG;
        m_a.fail("write");
    }
    const char *p = reinterpret_cast<const char *>(cards);
    for (qint64 done = 0; done < bytes;) {
        const ssize_t n = ::pwrite(m_a.m_fd, p + done, size_t(bytes - done), m_start + m_written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            takeBack();
            m_a.fail("write");
        }
        done += n;
        m_written += n;
    }
    m_a.m_pos = m_start + m_written;
    m_a.m_size = qMax(m_oldSize, m_a.m_pos);
}

int CardBatch::commit()
{
    m_committed = true;
    return int((m_start + m_written) / kCardSize);
}
