#pragma once
// The engine switch of the tests: with VELMO_TEST_ENGINE=pg every account set a test creates is a
// database on a PostgreSQL server (libpq's PGHOST, PGPORT and PGUSER name it), a fresh copy of the
// build's template database; otherwise sets are files as in a plain installation.

#include <QString>

namespace test {

bool onServer();
// The template database of this build's schema on the server, created once by the first test that
// asks (the others wait for it).
QString serverTemplate();

} // namespace test

// For a test about files (the lock file, the file copy, the start-up over folders): it has no
// meaning for a set on the server.
#define SKIP_ON_SERVER()                                                                                             \
    do {                                                                                                             \
        if (::test::onServer()) GTEST_SKIP() << "about the set's file";                                               \
    } while (false)

// For a test of SQLite's own query plan (EXPLAIN QUERY PLAN): the server plans on its own, so the
// check has no meaning there.
#define SKIP_QUERY_PLAN_ON_SERVER()                                                                                  \
    do {                                                                                                             \
        if (::test::onServer()) GTEST_SKIP() << "about SQLite's query plan";                                         \
    } while (false)
