#include "core/access/PasswordStore.h"
#include "BrivelaConfig.h"
#include "core/base/ProgramFolder.h"
#include "core/base/ReplacingFile.h"
#include "core/base/Text.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pwstore {

namespace {
// Where the hash lies in the store.
const QString kSection = QStringLiteral("Accesso");
const QString kKey = QStringLiteral("Valore");
// A store the program writes is a few hundred bytes; one beyond this size is
// not a store at all, and is never read into memory whole.
constexpr qint64 kMaxStoreBytes = 1024 * 1024;

[[noreturn]] void fail(const char *what, const QString &detail = QString())
{
    throw CoreError(CoreError::Reason::Io, what, detail);
}

void initSodium()
{
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        fail("libsodium initialisation failed");
}

// Splits into lines, keeping each line's own ending.
QList<QByteArray> splitLines(const QByteArray &data)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data.at(i) == '\n') {
            lines.append(data.mid(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < data.size())
        lines.append(data.mid(start));
    return lines;
}

QByteArrayView lineBody(QByteArrayView line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

// Section name when the line is "[name]", else a null array.
QByteArray sectionOf(QByteArrayView line)
{
    const QByteArrayView t = lineBody(line).trimmed();
    if (t.startsWith('[')) {
        const qsizetype close = t.indexOf(']');
        if (close > 0)
            return t.sliced(1, close - 1).trimmed().toByteArray();
    }
    return QByteArray();
}

bool sameName(const QByteArray &a, const QString &b)
{
    return QString::fromUtf8(a).compare(b, Qt::CaseInsensitive) == 0;
}

// Key of a "key=value" line, or a null array.
QByteArray keyOf(QByteArrayView line, QByteArray *value = nullptr)
{
    const QByteArrayView body = lineBody(line);
    const qsizetype eq = body.indexOf('=');
    if (eq < 0 || body.trimmed().startsWith(';'))
        return QByteArray();
    if (value)
        *value = body.sliced(eq + 1).trimmed().toByteArray();
    return body.first(eq).trimmed().toByteArray();
}

// Opens the store for reading; false when it is not there. Anything but a
// regular file (a pipe, a device, a socket, a folder) is a failure at once:
// reading a pipe nobody writes to would hold the program for ever.
bool openStore(QFile &f, const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT)
            return false;
        throw CoreError::fromErrno(CoreError::Reason::Io, "cannot read the password store", err);
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw CoreError::fromErrno(CoreError::Reason::Io, "the password store is not a regular file",
                                   S_ISDIR(st.st_mode) ? EISDIR : ESPIPE);
    }
    ::fcntl(fd, F_SETFL, O_RDONLY);
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        fail("cannot read the password store", f.errorString());
    }
    return true;
}

// The whole of an opened store; one larger than the limit is a failure.
QByteArray readStore(QFile &f)
{
    const QByteArray data = f.read(kMaxStoreBytes + 1);
    if (data.size() > kMaxStoreBytes)
        fail("the password store is too large");
    if (f.error() != QFileDevice::NoError)
        fail("cannot read the password store", f.errorString());
    return data;
}
} // namespace

QString storePath()
{
    return programFolder() + QStringLiteral("xkhxi654.nfk");
}

QString NormalisePassword(const QString &typed)
{
    return text::trimmed(text::upperAZ(typed));
}

QString readIniValue(const QString &file, const QString &section, const QString &key)
{
    // Open first and ask whether the file exists only when that fails: a
    // store being replaced by another workstation can look missing for an
    // instant to a separate existence check, never to the open itself.
    QFile f;
    if (!openStore(f, file))
        return QString();
    const QByteArray data = readStore(f);
    // Line by line over the bytes read, with no copy of each line.
    bool inSection = false;
    for (qsizetype start = 0; start < data.size();) {
        qsizetype end = data.indexOf('\n', start);
        end = end < 0 ? data.size() : end + 1;
        const QByteArrayView line(data.constData() + start, end - start);
        start = end;
        const QByteArray sec = sectionOf(line);
        if (!sec.isNull()) {
            inSection = sameName(sec, section);
            continue;
        }
        QByteArray value;
        const QByteArray k = keyOf(line, &value);
        if (inSection && !k.isNull() && sameName(k, key))
            return QString::fromLatin1(value);
    }
    return QString();
}

void writeIniValue(const QString &file, const QString &section, const QString &key, const QString &value)
{
    QByteArray old;
    QFile in;
    // Open first: while another workstation replaces the store, an existence
    // test can briefly fail, and the other lines of the file would be lost.
    if (openStore(in, file)) {
        if (!QFileInfo(file).isWritable())
            fail("the password store is read-only");
        old = readStore(in);
        in.close();
    }
    QList<QByteArray> lines = splitLines(old);
    const QByteArray newLine = key.toLatin1() + '=' + value.toLatin1() + "\r\n";
    int sectionAt = -1, insertAt = -1;
    bool done = false;
    for (int i = 0; i < lines.size() && !done; ++i) {
        const QByteArray sec = sectionOf(lines[i]);
        if (!sec.isNull()) {
            if (sectionAt >= 0)
                break; // end of our section
            if (sameName(sec, section)) {
                sectionAt = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (sectionAt < 0)
            continue;
        const QByteArray k = keyOf(lines[i]);
        if (!k.isNull() && sameName(k, key)) {
            lines[i] = newLine;
            done = true;
        } else if (!lineBody(lines[i]).trimmed().isEmpty()) {
            insertAt = i + 1;
        }
    }
    if (!done) {
        if (sectionAt < 0) {
            if (!lines.isEmpty() && !lines.last().endsWith('\n'))
                lines.last().append("\r\n");
            lines.append('[' + section.toLatin1() + "]\r\n");
            lines.append(newLine);
        } else {
            if (insertAt > 0 && !lines[insertAt - 1].endsWith('\n'))
                lines[insertAt - 1].append("\r\n");
            lines.insert(insertAt, newLine);
        }
    }
    QByteArray data;
    for (const QByteArray &l : lines)
        data += l;
    // Written whole beside the store and renamed over it, never in its place:
    // a failure leaves the store as it was. A link is followed to the store
    // it names. The failure is the store's, as the windows tell it, with the
    // system's words for logs only.
    try {
        ReplacingFile out(file, ReplacingFile::Options{.inPlace = false, .followLink = true});
        out.buffer().append(data);
        out.commit();
    } catch (const CoreError &e) {
        fail("cannot write the password store", e.detail());
    }
}

QString hashPassword(const QString &normalised)
{
    initSodium();
    const QByteArray pw = normalised.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), quint64(pw.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        fail("out of memory while hashing the password");
    return QString::fromLatin1(QByteArray(out).toHex().toUpper());
}

bool verifyStored(const QString &storedValue, const QString &normalised)
{
    const QString v = text::trimmed(storedValue);
    if (v.isEmpty())
        return false;
    for (QChar c : v) {
        const bool hex = (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                      || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
                      || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
        if (!hex)
            fail("the stored password is not hexadecimal");
    }
    // A last odd digit is ignored.
    const QByteArray hash = QByteArray::fromHex(v.left(v.size() & ~qsizetype(1)).toLatin1());
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES || hash.contains('\0'))
        return false;
    initSodium();
    const QByteArray pw = normalised.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), pw.constData(), quint64(pw.size())) == 0;
}

QString ReadStoredPassword()
{
    return readIniValue(storePath(), kSection, kKey);
}

bool CheckPassword(const QString &typed)
{
    return verifyStored(ReadStoredPassword(), NormalisePassword(typed));
}

void WriteStoredPassword(const QString &normalised)
{
    writeIniValue(storePath(), kSection, kKey, hashPassword(normalised));
}

bool ensureInitialStore()
{
    if (QFile::exists(storePath()))
        return false;
    WriteStoredPassword(NormalisePassword(QStringLiteral(BRIVELA_INITIAL_PASSWORD)));
    return true;
}

} // namespace pwstore
