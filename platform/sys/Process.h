#pragma once
// Process-wide settings every entry point (program, tests, benchmarks) makes first.

namespace sys {

// Fixes the time zone for the C library once. Without TZ set, glibc looks at /etc/localtime on
// every local-time conversion, and Qt converts each date built from a date and a time.
// The dates Qt writes by the desktop's conventions (the file dialogs' lists, the calendars) are
// written the Chinese way, whatever the desktop's language: the program speaks Chinese. Qt reads
// this when the application object is made, so it comes first.
void initProcess();

} // namespace sys
