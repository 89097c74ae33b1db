#pragma once
// What the fuzz targets share: a property check that aborts, so that
// libFuzzer keeps the input, and a scratch file of this process, in memory
// when /dev/shm can be written.
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#define check(ok) fuzzCheckAt((ok), __LINE__)
inline void fuzzCheckAt(bool ok, int line)
{
    if (!ok) {
        std::fprintf(stderr, "property at line %d does not hold\n", line);
        std::abort();
    }
}

// The same path on every call: <dir>/brivela_fuzz_<stem>_<pid><suffix>.
inline QString fuzzScratchPath(const char *stem, const char *suffix)
{
    const char *dir = std::getenv("TMPDIR");
    std::string d = dir && *dir ? dir : "/tmp";
    if (access("/dev/shm", W_OK) == 0)
        d = "/dev/shm";
    return QString::fromStdString(d + "/brivela_fuzz_" + stem + "_" + std::to_string(getpid()) + suffix);
}
