#include "core/archive/CardBatch.h"

#include "core/base/SizeLimitGuard.h"
#include "core/base/SystemIo.h"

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
        if (!sysio::readExactly(m_a.m_fd, m_fragment.data(), fragment, m_start))
            m_a.fail("read");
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
    const qint64 put = sysio::writeAll(m_a.m_fd, cards, bytes, m_start + m_written);
    m_written += put;
    if (put < bytes) {
        takeBack();
        m_a.fail("write");
    }
    m_a.m_pos = m_start + m_written;
    m_a.m_size = qMax(m_oldSize, m_a.m_pos);
}

int CardBatch::commit()
{
    m_committed = true;
    return int((m_start + m_written) / kCardSize);
}
