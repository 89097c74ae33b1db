#include "core/copies/ArchiveCheck.h"

#include "core/archive/AppendJournal.h"
#include "core/archive/TournamentFiles.h"
#include "core/base/SystemIo.h"
#include "core/copies/StoreCopies.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace archivecheck {

namespace {
// The bytes that are no character of a text: in the matches (lines), and in
// every other slot, where the line ends are not characters either.
struct Unreadable {
    std::array<bool, 256> inLines{}, inText{};
    Unreadable()
    {
        for (int b = 1; b < 32; ++b)
            inLines[size_t(b)] = inText[size_t(b)] = true;
        for (int b : {127, 0x81, 0x8D, 0x8F, 0x90, 0x9D})
            inLines[size_t(b)] = inText[size_t(b)] = true;
        inLines['\r'] = inLines['\n'] = false;
    }
};

// Appends the faults of one card.
void checkCard(const char *card, QList<SlotFault> &faults)
{
    static const Unreadable unreadable;
    for (const cardschema::FieldRow &slot : cardschema::kFields) {
        const char *p = card + cardschema::offset(slot.id);
        const int width = slot.width;
        const void *zero = std::memchr(p, 0, size_t(width));
        const int n = zero ? int(static_cast<const char *>(zero) - p) : width;
        const std::array<bool, 256> &bad = (slot.roles & cardschema::Lines) ? unreadable.inLines : unreadable.inText;
        for (int i = 0; i < n; ++i) {
            if (bad[static_cast<unsigned char>(p[i])]) {
                faults.append({slot.id, Fault::ControlCharacter});
                break;
            }
        }
        if (!zero)
            faults.append({slot.id, Fault::NoZeroByte});
    }
}

[[noreturn]] void fail(const char *what, int err)
{
    throw CoreError::fromErrno(err == ENOENT ? CoreError::Reason::Missing : CoreError::Reason::Io, what, err);
}

StoreCheck &storeCheck()
{
    static StoreCheck c;
    return c;
}

// Checks the calendar's store that goes with the archive or copy, when
// there is one: its faults into the report.
void checkStore(const QString &path, Report &r)
{
    if (!storeCheck())
        return;
    const QString store = path.endsWith(QLatin1String(".copia")) ? copies::storeCopyOf(path)
                                                                 : tournamentfiles::calendarStorePath(path);
    struct stat st;
    if (::lstat(QFile::encodeName(store).constData(), &st) != 0)
        return;
    r.storeFaults = storeCheck()(path, store);
    r.calendarChecked = true;
}
} // namespace

void setStoreCheck(StoreCheck check)
{
    storeCheck() = std::move(check);
}

Report check(const QString &path, const ReadProgress &progress)
{
    constexpr int kProgressStep = 2048;
    constexpr qint64 kBlockCards = 1024; // about 6 MB a read
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail("check: open", errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0)
        fail("check: stat", errno);
    if (!S_ISREG(st.st_mode))
        fail("check: open", EISDIR);

    Report r;
    // An append under way or cut short is not the archive's yet: it is read
    // up to the length its journal records (AppendJournal.h).
    const qint64 limit = appendjournal::trustedSize(fd, path, kMaxArchiveBytes);
    const int total = int(std::min<qint64>(std::min<qint64>(st.st_size, limit) / kCardSize, kMaxCards));
    const std::unique_ptr<char[]> buf(new char[size_t(kBlockCards * kCardSize)]);
    qint64 at = 0;
    int done = 0;
    for (;;) {
        const qint64 want = std::min<qint64>(kBlockCards * kCardSize, limit - at);
        const qint64 got = sysio::readUpTo(fd, buf.get(), want, at);
        if (got < 0)
            fail("check: read", errno);
        const qint64 whole = got / kCardSize;
        for (qint64 i = 0; i < whole && r.cards < kMaxCards; ++i) {
            ++r.cards;
            QList<SlotFault> faults;
            checkCard(buf.get() + i * kCardSize, faults);
            if (!faults.isEmpty()) {
                if (r.badCardCount++ < kMostListed)
                    r.badCards.append({r.cards, faults});
            }
            if (progress && ++done % kProgressStep == 0)
                progress(done, total);
        }
        at += whole * kCardSize;
        if (got < want || at + got >= limit || r.cards >= kMaxCards) {
            // What follows the last whole card, as the file is now.
            if (::fstat(fd, &st) != 0)
                fail("check: stat", errno);
            r.fragment = std::max<qint64>(0, std::min<qint64>(st.st_size, limit) - at);
            checkStore(path, r);
            return r;
        }
    }
}

std::optional<GoodCopy> lastGoodCopy(const copies::TournamentCopies &copies, const ReadProgress &progress)
{
    for (const copies::Copy &c : copies.list()) {
        try {
            const Report r = check(c.path, progress);
            if (r.good())
                return GoodCopy{c, r};
        } catch (const CoreError &) {
        }
    }
    return std::nullopt;
}

} // namespace archivecheck
