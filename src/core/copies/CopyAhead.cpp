#include "core/copies/CopyAhead.h"

#include "core/archive/ArchiveLock.h"

#include <QFile>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <time.h>
#include <utility>

namespace copies {

namespace {
// How long after the archive's last change a copy of it must end to be kept:
// a change within the same tick of the file system's clock would leave the
// archive's time of modification as it was (FAT stamps it to two seconds).
constexpr qint64 kSettledNs = 2'000'000'000;
// A copy that ended too soon after a change is made again this much later,
// this many times at most.
constexpr int kSettleTries = 3;
constexpr std::chrono::milliseconds kSettleWait(2100);

qint64 ns(const timespec &t)
{
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// What tells that an archive is still the file it was copied from, as it was.
struct Identity {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    qint64 modified = 0, changed = 0; // ns
};

Identity identityOf(const struct stat &st)
{
    return Identity{st.st_dev, st.st_ino, st.st_size, ns(st.st_mtim), ns(st.st_ctim)};
}

bool operator==(const Identity &a, const Identity &b)
{
    return a.dev == b.dev && a.ino == b.ino && a.size == b.size && a.modified == b.modified && a.changed == b.changed;
}

// The one copy ahead: being made (by the job numbered `job`), or waiting.
struct State {
    std::mutex lock;
    std::condition_variable changed;
    QString archive; // of the copy being made or waiting; empty: none
    quint64 job = 0; // the latest job started
    bool running = false;
    // The job copies (or is about to): false while it waits to copy again.
    bool copying = false;
    // Set to stop the latest job (each job has its own).
    std::shared_ptr<std::atomic<bool>> stop;
    std::optional<PendingCopy> ready;
    Identity readyOf;
    std::atomic<int> done{0}, total{0};
    std::thread thread;

    ~State()
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            if (stop)
                *stop = true;
            ++job;
            changed.notify_all();
        }
        if (thread.joinable())
            thread.join();
        if (ready)
            ready->remove();
    }
};

State &state()
{
    static State s;
    return s;
}

bool madeToday(const TournamentCopies &copies)
{
    const QDate today = now().date();
    for (const Copy &c : copies.list())
        if (c.taken.date() == today)
            return true;
    return false;
}

// One try of the copy: nothing when none is needed (a copy of today is
// there) or it ended too soon after the archive's last change (then
// `tooSoon`). Throws CoreError.
std::optional<PendingCopy> copyOnce(const QString &archivePath, const std::atomic<bool> &stop, Identity &id,
                                    bool &tooSoon, ino_t &file)
{
    State &s = state();
    const TournamentCopies copies(archivePath);
    TArchivio a;
    a.OpenArchive(archivePath, TArchivio::IfMissing::Fail);
    if (madeToday(copies))
        return std::nullopt;
    // Changed a moment ago, by this clock: nothing is copied (nor locked)
    // before the moment has passed.
    struct stat before;
    timespec clock;
    if (::fstat(a.handle(), &before) != 0 || ::clock_gettime(CLOCK_REALTIME, &clock) != 0)
        return std::nullopt;
    // A later try copies only the file the first one found: an archive
    // replaced meanwhile is left to the first change.
    if (file != 0 && before.st_ino != file)
        return std::nullopt;
    file = before.st_ino;
    if (ns(clock) - ns(before.st_mtim) < kSettledNs) {
        tooSoon = true;
        return std::nullopt;
    }
    LockWait wait;
    wait.whileWaiting = [&stop] {
        if (stop)
            throw CoreError(CoreError::Reason::Stopped, "copy ahead: stopped");
    };
    const ArchiveLock held(a, archivePath, wait, [&] { a.OpenArchive(archivePath, TArchivio::IfMissing::Fail); });
    struct stat archive, copy;
    if (madeToday(copies) || ::fstat(a.handle(), &archive) != 0)
        return std::nullopt;
    const ReadProgress progress = [&s](int done, int total) {
        s.done = done;
        s.total = total;
    };
    PendingCopy pending = copies.copyFiles(a.handle(), progress, &stop);
    // Ended long enough after the last change, by the file system's own
    // clock (the copy's time of change), for any later change to show in the
    // archive's time of modification.
    tooSoon = ::fstat(pending.handle(), &copy) != 0 || ns(copy.st_ctim) - ns(archive.st_mtim) < kSettledNs;
    if (tooSoon) {
        pending.remove();
        return std::nullopt;
    }
    id = identityOf(archive);
    return pending;
}

// The job numbered `job`: the copy of `archivePath`, when one is needed,
// under its lock; kept as the one waiting unless a later job started.
void makeCopy(const QString &archivePath, quint64 job, const std::shared_ptr<std::atomic<bool>> &stop)
{
    State &s = state();
    std::optional<PendingCopy> made;
    Identity id;
    ino_t file = 0; // the archive's file, as the first try found it
    try {
        for (int attempt = 0; attempt < kSettleTries && !*stop; ++attempt) {
            if (attempt > 0) {
                // A writer that comes meanwhile does not wait: it stops this
                // job and copies by itself.
                std::unique_lock<std::mutex> guard(s.lock);
                if (s.job == job)
                    s.copying = false;
                s.changed.notify_all();
                if (s.changed.wait_for(guard, kSettleWait, [&] { return stop->load(); }))
                    break;
                if (s.job == job)
                    s.copying = true;
            }
            bool tooSoon = false;
            made = copyOnce(archivePath, *stop, id, tooSoon, file);
            if (!tooSoon)
                break;
        }
    } catch (const CoreError &) {
        // No copy ahead: the first change makes it, and tells if it cannot.
    }
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.job == job && !*stop) {
        s.running = false;
        if (made) {
            s.ready = std::move(made);
            s.readyOf = id;
        } else {
            s.archive.clear();
        }
    } else if (made) {
        made->remove();
    }
    s.changed.notify_all();
}

// Lets go of the copy waiting, under the state's lock.
void letGoReady(State &s)
{
    if (s.ready)
        s.ready->discard();
    s.ready.reset();
}

// True when the archive at the path is still the one the copy waiting holds,
// as far as its times tell without its lock.
bool readyFits(const State &s, const QString &archivePath)
{
    struct stat st;
    return s.ready && s.ready->stillThere() && ::stat(QFile::encodeName(archivePath).constData(), &st) == 0
        && identityOf(st) == s.readyOf;
}
} // namespace

void copyAhead(const QString &archivePath)
{
    State &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.archive == archivePath && (s.running || readyFits(s, archivePath)))
        return;
    letGoReady(s);
    // The job before, if still at work, is stopped; the new one waits for
    // its end before it starts.
    if (s.stop)
        *s.stop = true;
    std::thread before = std::move(s.thread);
    const quint64 job = ++s.job;
    const auto stop = std::make_shared<std::atomic<bool>>(false);
    s.stop = stop;
    s.archive = archivePath;
    s.running = true;
    s.copying = true;
    s.done = 0;
    s.total = 0;
    s.changed.notify_all();
    s.thread = std::thread([archivePath, job, stop, before = std::move(before)]() mutable {
        if (before.joinable())
            before.join();
        makeCopy(archivePath, job, stop);
    });
}

void waitForCopyAhead(const QString &archivePath, const ReadProgress &progress)
{
    State &s = state();
    std::unique_lock<std::mutex> guard(s.lock);
    while (s.running && s.archive == archivePath) {
        if (!s.copying) {
            // Waiting to copy again (the archive had just changed): the
            // writer copies by itself rather than wait.
            *s.stop = true;
            ++s.job;
            s.running = false;
            s.archive.clear();
            s.changed.notify_all();
            return;
        }
        s.changed.wait_for(guard, std::chrono::milliseconds(20));
        if (progress && s.running) {
            const int done = s.done, total = s.total;
            guard.unlock();
            progress(done, total);
            guard.lock();
        }
    }
}

std::optional<PendingCopy> takeCopyAhead(const QString &archivePath, int archiveFd)
{
    State &s = state();
    std::optional<PendingCopy> taken;
    Identity of;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.archive != archivePath || !s.ready)
            return std::nullopt;
        taken = std::move(s.ready);
        s.ready.reset();
        of = s.readyOf;
        s.archive.clear();
    }
    struct stat archive, copy;
    if (::fstat(archiveFd, &archive) == 0 && identityOf(archive) == of && taken->stillThere()
        && ::fstat(taken->handle(), &copy) == 0 && copy.st_size == archive.st_size)
        return taken;
    taken->discard();
    return std::nullopt;
}

bool copyAheadReady(const QString &archivePath)
{
    State &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.archive == archivePath && s.ready.has_value();
}

} // namespace copies
