#pragma once
// The template's SQL for a database server: mkdb --pg writes it as one script that a fresh
// C-locale database runs to become the server's template of account sets.

#include <sqlite3.h>
#include <string>
#include <vector>

struct TemplateStatement {
    std::string file;
    std::string sql;
};

// The script for the statements of the template as they ran on `built` (the SQLite template,
// whose catalog gives the name dictionary and the declared types). Empty with *error set when a
// statement has no server form.
std::string serverSchema(const std::vector<TemplateStatement>& statements, sqlite3* built, std::string* error);
