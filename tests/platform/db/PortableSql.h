#pragma once
// The checks behind the portable-SQL guard: finds the SQL texts of the program (string literals of
// its sources, the views of the template) and tells which of the shared SQL rules a text breaks.
// The checks read tokens, not a full grammar: they look for the forms only one engine accepts and
// for the shapes that engines answer differently, and they stay quiet where a text is too
// fragmentary (a piece joined to others at run time) to judge.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace sqlguard {

// The rules as README states them, by number.
QString ruleText(int rule);

struct Breach {
    int rule = 0;
    QString detail; // what in the text breaks it
};

// The names of the template (tables, views and the tables' columns) with their spellings.
class Spellings {
public:
    void add(const QString& name) { m_names[name.toLower()].insert(name); }
    // Empty when the word is no name of the template or is spelled as the template spells it;
    // otherwise the template's spellings.
    QStringList misspelled(const QString& word) const;
    bool isEmpty() const { return m_names.isEmpty(); }

private:
    QHash<QString, QSet<QString>> m_names;
};

// Whether a text reads as SQL (a statement, or a condition or clause of one).
bool looksLikeSql(const QString& text);
QList<Breach> breaches(const QString& sql, const Spellings& spellings = Spellings());

struct SqlText {
    QString file;
    int line = 0;
    QString text;
};

// The string literals of a C++ source; literals that follow each other with only blanks or
// comments between them are one text, as the compiler joins them.
QList<SqlText> literalsOf(const QString& source, const QString& file);
// The CREATE VIEW statements of a template SQL file.
QList<SqlText> viewsOf(const QString& sql, const QString& file);

} // namespace sqlguard
