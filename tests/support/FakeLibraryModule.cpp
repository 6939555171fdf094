/*
 * Translates the server's SQL into what SQLite accepts and puts a module backed by two temporary
 * database files into the global qv::dmDatabase. Statement first masks literals and bracketed
 * names, then rewrites TOP and the long text types in what is left, and last puts the masked
 * pieces back. The order matters: the rewrites match plain words and count round brackets, which
 * quoted text would upset.
 */
#include "tests/support/FakeLibraryModule.h"

#include <QRegularExpression>
#include <stdexcept>

namespace test {

namespace {

// Quoted literals and bracketed names are taken out of the statement while it is rewritten, so
// that nothing inside them is mistaken for a keyword or a type.
struct Masked {
    QString text;
    // Piece n stands in text as \x01n\x02, with n counted from 0.
    QStringList pieces;

    explicit Masked(const QString& sql)
    {
        for (qsizetype i = 0; i < sql.size();) {
            const QChar c = sql[i];
            if (c != u'\'' && c != u'[') {
                text += c;
                ++i;
                continue;
            }
            qsizetype end = i + 1;
            if (c == u'\'') {
                // '' inside a literal is a quote, not its end.
                while (end < sql.size() && !(sql[end] == u'\'' && (end + 1 >= sql.size() || sql[end + 1] != u'\'')))
                    end += sql[end] == u'\'' ? 2 : 1;
            } else {
                // "]]" inside a bracketed name is a "]", not its end.
                while (end < sql.size() && !(sql[end] == u']' && (end + 1 >= sql.size() || sql[end + 1] != u']')))
                    end += sql[end] == u']' ? 2 : 1;
            }
            // A literal is kept as written; a bracketed name is unescaped and quoted anew, so
            // [a]]b] becomes "a]b".
            QString piece = sql.mid(i, end + 1 - i);
            if (c == u'[')
                piece = u'"' + piece.mid(1, piece.size() - 2).replace(QStringLiteral("]]"), QStringLiteral("]")).replace(u'"', QStringLiteral("\"\"")) + u'"';
            text += QStringLiteral("\x01%1\x02").arg(pieces.size());
            pieces << piece;
            i = end + 1;
        }
    }

    QString restored() const
    {
        QString out = text;
        // The closing \x02 keeps piece 1 from matching the start of piece 10.
        for (qsizetype n = pieces.size() - 1; n >= 0; --n)
            out.replace(QStringLiteral("\x01%1\x02").arg(n), pieces[n]);
        return out;
    }
};

// Where the select that starts at from ends: its closing bracket, or the statement's end
// (before a closing semicolon and blanks).
qsizetype selectEnd(const QString& text, qsizetype from)
{
    // Counts the brackets opened since from, so the one closing a function call inside the select
    // is passed over and only an unmatched one ends it.
    int depth = 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] == u'(') ++depth;
        else if (text[i] == u')' && depth-- == 0) return i;
    }
    qsizetype end = text.size();
    while (end > from && (text[end - 1].isSpace() || text[end - 1] == u';')) --end;
    return end;
}

void rewriteTop(QString& text)
{
    static const QRegularExpression top(
        QStringLiteral("\\bSELECT(\\s+DISTINCT)?\\s+TOP\\s*(?:\\(\\s*(\\d+)\\s*\\)|(\\d+))\\s+"),
        QRegularExpression::CaseInsensitiveOption);
    // Searches again from the start because each rewrite shifts the text; it ends since every pass
    // removes one TOP. "SELECT TOP 5 a FROM T;" becomes "SELECT a FROM T LIMIT 5;".
    for (QRegularExpressionMatch m = top.match(text); m.hasMatch(); m = top.match(text)) {
        const QString rows = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
        const QString head = text.mid(m.capturedStart(), 6) + m.captured(1) + u' ';
        text.replace(m.capturedStart(), m.capturedLength(), head);
        const qsizetype end = selectEnd(text, m.capturedStart() + head.size());
        text.insert(end, QStringLiteral(" LIMIT ") + rows);
    }
}

void rewriteTypes(QString& text)
{
    static const QRegularExpression definition(QStringLiteral("^\\s*(CREATE|ALTER)\\s+TABLE\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    // Other statements pass unchanged, so a column called text in a select keeps its name.
    if (!definition.match(text).hasMatch()) return;
    static const QRegularExpression longText(
        QStringLiteral("\\b(?:n?varchar\\s*\\(\\s*max\\s*\\)|n?text)(?=\\s|,|\\)|$)"),
        QRegularExpression::CaseInsensitiveOption);
    text.replace(longText, QStringLiteral("LONGTEXT"));
}

} // namespace

QString SqliteLibraryDialect::Statement(const QString& serverSql) const
{
    Masked m(serverSql);
    rewriteTop(m.text);
    rewriteTypes(m.text);
    return m.restored();
}

FakeLibraryModule::FakeLibraryModule() : m_qrySystem(&m_system), m_qryBusiness(&m_business), m_previous(qv::dmDatabase)
{
    if (!m_dir.isValid()) throw std::runtime_error("cannot create a temporary folder");
    m_system.open(m_dir.filePath(QStringLiteral("LibrarySystem.db")), true);
    m_business.open(m_dir.filePath(QStringLiteral("LibraryBusiness.db")), true);
    // Done last, so a constructor that throws leaves the global as it was.
    qv::dmDatabase = this;
}

FakeLibraryModule::~FakeLibraryModule()
{
    // Modules that overlap have to be destroyed in reverse order of creation for the earlier
    // pointer to come back.
    qv::dmDatabase = m_previous;
}

} // namespace test
