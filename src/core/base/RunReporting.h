#pragma once
// A long piece of work on a thread of its own while the calling thread
// reports progress, so that the windows keep painting.
#include "core/base/ReadProgress.h"

#include <functional>

// Runs `work` (e.g. the sort of a list just read) and, when `progress` is
// set, calls progress(total, total) every 20 ms from the calling thread until
// it is done: the work runs on a thread of its own meanwhile, so that the
// windows keep painting. `work` must touch nothing the calling thread uses
// while it runs. Without `progress` it simply runs. An exception thrown by
// `work` is thrown again here.
void runReporting(const std::function<void()> &work, const ReadProgress &progress, int total);
