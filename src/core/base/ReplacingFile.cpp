#include "core/base/ReplacingFile.h"

#include "core/base/SystemIo.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

ReplacingFile::ReplacingFile(const QString &path, Options options)
{
    // A link followed leads to the file that is replaced: the last of the
    // links, where they end.
    QFileInfo place(path);
    for (int depth = 0; options.followLink && place.isSymLink() && depth < 40; ++depth)
        place.setFile(place.symLinkTarget());
    m_path = QFile::encodeName(options.followLink ? place.absoluteFilePath() : path);
    struct stat st;
    bool keepMode = false;
    if (::lstat(m_path.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            fail("cannot create ", EISDIR);
        // A pipe, a device or a socket in the file's place is no file to
        // replace (writing to it could wait for ever).
        if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
            fail("cannot create ", ESPIPE);
        // The file is replaced, but one that may not be written is kept,
        // as writing it in place would have kept it.
        if (S_ISREG(st.st_mode)) {
            if (::access(m_path.constData(), W_OK) != 0)
                fail("cannot create ", errno);
            keepMode = true;
        }
    }
    try {
        m_file = FileBeside(place.absolutePath(), place.fileName(), QString());
        m_temp = QFile::encodeName(m_file.path());
    } catch (const CoreError &e) {
        const int err = e.systemError();
        // A folder that takes no new file, where the file itself may be
        // written: it is written in place, as the only way left.
        if (!((err == EACCES || err == EPERM) && keepMode && options.inPlace))
            fail("cannot create ", err);
        m_inPlace = true;
        m_inPlaceFd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_inPlaceFd < 0)
            fail("cannot write ", errno);
        ::fcntl(m_inPlaceFd, F_SETFL, O_WRONLY);
    }
    if (keepMode && !m_inPlace)
        ::fchmod(fd(), st.st_mode & 07777);
    m_buf.reserve(kSize + 16384); // a writer's piece (the export's row) fits beyond kSize
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

ReplacingFile::~ReplacingFile()
{
    if (m_inPlaceFd >= 0)
        ::close(m_inPlaceFd);
}

qint64 ReplacingFile::writeData(const char *data, qint64 len)
{
    if (m_failed)
        return -1;
    try {
        m_buf.append(data, qsizetype(len));
        maybeFlush();
    } catch (const CoreError &e) {
        m_failed = e;
        return -1;
    }
    return len;
}

void ReplacingFile::flush()
{
    const qint64 put = sysio::writeAll(fd(), m_buf.constData(), m_buf.size());
    m_written += off_t(put);
    if (put < m_buf.size())
        fail("cannot write ", errno);
    m_buf.resize(0); // emptied, its room kept: reserved once for the whole file
    startWriteBack();
}

void ReplacingFile::startWriteBack()
{
    if (m_written - m_writeBackFrom < kWriteBackStep)
        return;
    ::sync_file_range(fd(), m_writeBackFrom, m_written - m_writeBackFrom, SYNC_FILE_RANGE_WRITE);
    m_writeBackFrom = m_written;
}

void ReplacingFile::throwIfFailed() const
{
    if (m_failed)
        throw *m_failed;
}

void ReplacingFile::finish()
{
    if (m_finished)
        return;
    throwIfFailed();
    flush();
    if (m_inPlace) {
        // Written in place: what is left of the old file goes.
        const off_t end = ::lseek(m_inPlaceFd, 0, SEEK_CUR);
        if (end < 0 || ::ftruncate(m_inPlaceFd, end) != 0 || ::fsync(m_inPlaceFd) != 0)
            fail("cannot write ", errno);
        if (::close(std::exchange(m_inPlaceFd, -1)) != 0)
            fail("cannot close ", errno);
    } else {
        m_file.sync();
        m_file.close();
    }
    m_finished = true;
}

void ReplacingFile::commit()
{
    finish();
    if (!m_inPlace)
        m_file.replace(QFile::decodeName(m_path));
    m_temp.clear();
    QIODevice::close();
}

void ReplacingFile::fail(const char *what, int err) const
{
    throw CoreError::fromErrno(CoreError::Reason::Io, what + m_path.toStdString(), err);
}
