#pragma once
// Process-wide settings every entry point (program, tests, benchmarks) makes first.

namespace sys {

// Fixes the time zone for the C library once. Without TZ set, glibc looks at /etc/localtime on
// every local-time conversion, and Qt converts each date built from a date and a time.
void initProcess();

} // namespace sys
