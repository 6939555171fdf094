#pragma once
// How a save benchmark compares its two sides: the layer's save path and raw SQLite statements
// writing the same rows. Each side is a function that saves `count` items, with or without the
// commit's disk sync, and returns the nanoseconds it took.

#include <QtGlobal>

#include <functional>

namespace bench {

using SaveRun = std::function<qint64(bool fullSync)>;

// Prints both sides' rates with full sync, then, each side run twice without the sync and the
// better run kept, the same figures and last `ratio`. `plural` and `singular` name the saved
// items ("bills", "bill"). Returns main's exit code (1 after a failure, printed).
int compareSaves(const char* plural, const char* singular, int count, const SaveRun& raw, const SaveRun& layer);

} // namespace bench
