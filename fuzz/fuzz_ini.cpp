// The password store with arbitrary content and an arbitrary "Valore":
// reading never fails on content, writing keeps the value readable, and
// checking a password against whatever the store holds either answers or
// reports a store that is not hexadecimal.
#include "core/access/PasswordStore.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <unistd.h>
// Last: its check() macro must not reach the headers above.
#include "FuzzCheck.h"

namespace {
const QString &tempPath()
{
    static const QString path = fuzzScratchPath("store", ".nfk");
    return path;
}

// Hash strings with large cost settings would only make the check slow.
bool cheapToVerify(const QString &stored)
{
    const QByteArray hash = QByteArray::fromHex(stored.toLatin1());
    static const QRegularExpression cost(QStringLiteral("[mt]=0*([0-9]{1,12})"));
    auto it = cost.globalMatch(QString::fromLatin1(hash));
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(1).toLongLong() > 64)
            return false;
    }
    return true;
}

bool plainValue(const QByteArray &v)
{
    if (v.isEmpty())
        return true;
    if (uchar(v.front()) <= 32 || uchar(v.back()) <= 32)
        return false;
    return !v.contains('\n') && !v.contains('\r');
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const std::string value = in.ConsumeRandomLengthString(300);
    const std::string content = in.ConsumeRemainingBytesAsString();
    const QString path = tempPath();
    {
        std::FILE *f = std::fopen(path.toLocal8Bit().constData(), "wb");
        check(f != nullptr);
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
    }
    const QString section = QStringLiteral("Accesso"), key = QStringLiteral("Valore");

    const QString before = pwstore::readIniValue(path, section, key);
    try {
        if (cheapToVerify(before))
            pwstore::verifyStored(before, QStringLiteral("BRIVELA"));
    } catch (const CoreError &) {
    }

    const QByteArray v = QByteArray::fromStdString(value);
    pwstore::writeIniValue(path, section, key, QString::fromLatin1(v));
    const QString after = pwstore::readIniValue(path, section, key);
    if (plainValue(v))
        check(after == QString::fromLatin1(v));

    // Writing the same value again changes nothing.
    QFile f(path);
    check(f.open(QIODevice::ReadOnly));
    const QByteArray once = f.readAll();
    f.close();
    pwstore::writeIniValue(path, section, key, QString::fromLatin1(v));
    check(f.open(QIODevice::ReadOnly));
    check(f.readAll() == once || !plainValue(v));
    f.close();
    return 0;
}
