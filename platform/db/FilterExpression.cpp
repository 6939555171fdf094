/*
 * Turns filter text into a tree of nodes and evaluates that tree against one record's values. The
 * lexer hands out tokens on demand, and the recursive-descent parser holds one token of lookahead.
 * While parsing, field names become indexes, literals compared with a field are converted to its
 * type, and literal LIKE patterns become regular expressions. Evaluation therefore needs only the
 * tree and a value list in field index order. Syntax and name errors surface at construction,
 * through the lexer's fail.
 */
#include "platform/db/FilterExpression.h"

#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlValue.h"
#include "platform/sys/Format.h"

#include <QRegularExpression>

namespace db {

// One tree node; which members count depends on kind. Not and IsNull use only left, while Or, And,
// Compare and Like use both children.
struct FilterExpression::Node {
    enum Kind { Or, And, Not, Compare, Like, IsNull, FieldRef, Literal } kind;
    QString op;                    // Compare: = <> < > <= >=
    bool negated = false;          // Like / IsNull
    int field = -1;                // FieldRef
    // Set for field references and literals; eval picks the comparison rule of a Compare from it.
    FieldType type = FieldType::String;
    QVariant value;                // Literal
    std::unique_ptr<Node> left, right;
    QRegularExpression pattern;    // Like with a literal pattern
};

namespace {

using Node = FilterExpression::Node;

// The default kind is End, so a token returned before anything is filled in signals the end of the
// text. pos counts from 0.
struct Token {
    enum Kind { End, Name, Text, Number, Date, Op, LParen, RParen } kind = End;
    QString text;
    int pos = 0;
};

// Keeps a reference to the text, not a copy, so the string must outlive the lexer. The
// FilterExpression constructor meets this because its parser is a local variable.
class Lexer {
public:
    explicit Lexer(const QString& s) : m_s(s) {}

    Token next()
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace()) ++m_i;
        Token t;
        t.pos = m_i;
        if (m_i >= m_s.size()) return t;
        const QChar c = m_s[m_i];
        if (c == u'\'' || c == u'"') {
            t.kind = Token::Text;
            ++m_i;
            for (;;) {
                if (m_i >= m_s.size()) fail(t.pos, QStringLiteral("unterminated text"));
                // A doubled quote stands for one quote inside the text: 'O''Brien' yields O'Brien.
                // A single one ends the token. The other quote character needs no doubling.
                if (m_s[m_i] == c) {
                    if (m_i + 1 < m_s.size() && m_s[m_i + 1] == c) {
                        t.text += c;
                        m_i += 2;
                        continue;
                    }
                    ++m_i;
                    break;
                }
                t.text += m_s[m_i++];
            }
            return t;
        }
        // Only the delimiters are checked here; parseOperand decides whether the content is a
        // date.
        if (c == u'#') {
            t.kind = Token::Date;
            const int end = int(m_s.indexOf(u'#', m_i + 1));
            if (end < 0) fail(t.pos, QStringLiteral("unterminated date"));
            t.text = m_s.mid(m_i + 1, end - m_i - 1);
            m_i = end + 1;
            return t;
        }
        if (c == u'[') {
            t.kind = Token::Name;
            const int end = int(m_s.indexOf(u']', m_i + 1));
            if (end < 0) fail(t.pos, QStringLiteral("unterminated name"));
            t.text = m_s.mid(m_i + 1, end - m_i - 1);
            m_i = end + 1;
            return t;
        }
        if (c == u'(' || c == u')') {
            t.kind = c == u'(' ? Token::LParen : Token::RParen;
            ++m_i;
            return t;
        }
        if (c == u'<' || c == u'>' || c == u'=' || c == u'!') {
            t.kind = Token::Op;
            t.text = c;
            ++m_i;
            // Takes the second character at once so that <=, >= and <> arrive as one token. != is
            // then rewritten to <>, the spelling eval tests for.
            if (m_i < m_s.size() && (m_s[m_i] == u'=' || (c == u'<' && m_s[m_i] == u'>'))) t.text += m_s[m_i++];
            if (t.text == u"!=") t.text = QStringLiteral("<>");
            if (t.text == u"!") fail(t.pos, QStringLiteral("unexpected '!'"));
            return t;
        }
        // The grammar has no arithmetic, so a minus can only be the sign of a number. The scan is
        // loose, and parseOperand rejects what does not convert.
        if (c.isDigit() || ((c == u'-' || c == u'.') && m_i + 1 < m_s.size() && (m_s[m_i + 1].isDigit() || m_s[m_i + 1] == u'.'))) {
            t.kind = Token::Number;
            int j = m_i + 1;
            while (j < m_s.size() && (m_s[j].isDigit() || m_s[j] == u'.' || m_s[j] == u'e' || m_s[j] == u'E'))
                ++j;
            t.text = m_s.mid(m_i, j - m_i);
            m_i = j;
            return t;
        }
        if (c.isLetter() || c == u'_') {
            t.kind = Token::Name;
            // Dots belong to the name, so a qualified column such as Orders.ID, the form
            // Query::doOpen gives to duplicate names, is one token.
            int j = m_i + 1;
            while (j < m_s.size() && (m_s[j].isLetterOrNumber() || m_s[j] == u'_' || m_s[j] == u'.')) ++j;
            t.text = m_s.mid(m_i, j - m_i);
            m_i = j;
            return t;
        }
        fail(t.pos, QStringLiteral("unexpected '%1'").arg(c));
    }

    [[noreturn]] void fail(int pos, const QString& what) const
    {
        // The position is shown counting from 1. The message and the filter text are substituted
        // in one call, so a %1 or %2 typed by the user is not taken for a placeholder.
        throw DbError(QStringLiteral("Filter expression error at %1: %2 in \"%3\"").arg(pos + 1).arg(what, m_s));
    }

private:
    const QString& m_s;
    int m_i = 0;
};

// Each parse method starts with m_tok on its first token and leaves it on the first token it did
// not use. From loosest to tightest the levels are OR, AND, NOT, comparison, operand.
class Parser {
public:
    Parser(const QString& text, const DataSet& ds) : m_lex(text), m_ds(ds) { advance(); }

    std::unique_ptr<Node> parse()
    {
        auto n = parseOr();
        // A complete expression followed by more text is an error: in "a = 1 b" the b is reported.
        if (m_tok.kind != Token::End) m_lex.fail(m_tok.pos, QStringLiteral("unexpected '%1'").arg(m_tok.text));
        return n;
    }

private:
    void advance() { m_tok = m_lex.next(); }
    // Keywords arrive as Name tokens and are recognised only here, without regard to case. A
    // quoted 'and' is a Text token and stays a value.
    bool isWord(const char* w) const
    {
        return m_tok.kind == Token::Name && m_tok.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }

    std::unique_ptr<Node> binary(Node::Kind k, std::unique_ptr<Node> l, std::unique_ptr<Node> r)
    {
        auto n = std::make_unique<Node>();
        n->kind = k;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    // Operands come from parseAnd, so AND binds tighter: "a or b and c" becomes Or(a, And(b, c)).
    // Repeated ORs nest to the left.
    std::unique_ptr<Node> parseOr()
    {
        auto l = parseAnd();
        while (isWord("or")) {
            advance();
            l = binary(Node::Or, std::move(l), parseAnd());
        }
        return l;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto l = parseNot();
        while (isWord("and")) {
            advance();
            l = binary(Node::And, std::move(l), parseNot());
        }
        return l;
    }

    // NOT takes in the whole comparison after it: "not a = 1" is Not(a = 1). The recursion admits
    // repeated NOTs.
    std::unique_ptr<Node> parseNot()
    {
        if (isWord("not")) {
            advance();
            return binary(Node::Not, parseNot(), nullptr);
        }
        return parseComparison();
    }

    std::unique_ptr<Node> parseComparison()
    {
        auto l = parseOperand();
        if (m_tok.kind == Token::Op) {
            const QString op = m_tok.text;
            advance();
            auto r = parseOperand();
            if (r->kind == Node::Literal && r->value.isNull()) {
                // "= NULL" and "<> NULL" read as IS [NOT] NULL.
                auto n = binary(Node::IsNull, std::move(l), nullptr);
                n->negated = op == u"<>";
                return n;
            }
            auto n = binary(Node::Compare, std::move(l), std::move(r));
            n->op = op;
            typeLiterals(*n);
            return n;
        }
        bool negated = false;
        // After an operand, NOT can only introduce LIKE; the prefix form was already handled by
        // parseNot.
        if (isWord("not")) {
            negated = true;
            advance();
            if (!isWord("like")) m_lex.fail(m_tok.pos, QStringLiteral("LIKE expected"));
        }
        if (isWord("like")) {
            advance();
            auto n = binary(Node::Like, std::move(l), parseOperand());
            n->negated = negated;
            // Compiling the pattern here spares a compilation per record; a pattern taken from a
            // field is built during evaluation.
            if (n->right->kind == Node::Literal) n->pattern = likePattern(n->right->value.toString());
            return n;
        }
        if (isWord("is")) {
            advance();
            bool neg = false;
            if (isWord("not")) {
                neg = true;
                advance();
            }
            if (!isWord("null")) m_lex.fail(m_tok.pos, QStringLiteral("NULL expected"));
            advance();
            auto n = binary(Node::IsNull, std::move(l), nullptr);
            n->negated = neg;
            return n;
        }
        // An operand alone is a condition too, such as a Boolean field or a parenthesised
        // expression.
        return l;
    }

    // Parentheses restart at the loosest level and return the inner tree without a node of their
    // own.
    std::unique_ptr<Node> parseOperand()
    {
        auto n = std::make_unique<Node>();
        switch (m_tok.kind) {
        case Token::LParen: {
            advance();
            auto inner = parseOr();
            if (m_tok.kind != Token::RParen) m_lex.fail(m_tok.pos, QStringLiteral("')' expected"));
            advance();
            return inner;
        }
        case Token::Text:
            n->kind = Node::Literal;
            n->value = m_tok.text;
            break;
        case Token::Date: {
            n->kind = Node::Literal;
            const QDateTime d = sys::strToDateTime(m_tok.text);
            if (!d.isValid()) m_lex.fail(m_tok.pos, QStringLiteral("invalid date"));
            n->value = d;
            n->type = FieldType::DateTime;
            break;
        }
        case Token::Number: {
            n->kind = Node::Literal;
            double v = 0;
            if (!sys::tryStrToFloat(m_tok.text, &v)) m_lex.fail(m_tok.pos, QStringLiteral("invalid number"));
            n->value = v;
            n->type = FieldType::Float;
            break;
        }
        case Token::Name:
            // Value stays an invalid QVariant, which isNull reports as null; parseComparison
            // relies on that to detect NULL.
            if (isWord("null")) {
                n->kind = Node::Literal;
            } else if (isWord("true") || isWord("false")) {
                n->kind = Node::Literal;
                n->value = isWord("true");
                n->type = FieldType::Boolean;
            } else {
                const Field* f = m_ds.findField(m_tok.text);
                if (!f) m_lex.fail(m_tok.pos, QStringLiteral("unknown field '%1'").arg(m_tok.text));
                n->kind = Node::FieldRef;
                // Only the index is kept, so records must list their values in the same field
                // order as the data set.
                n->field = f->index();
                n->type = f->dataType();
            }
            break;
        default:
            m_lex.fail(m_tok.pos, QStringLiteral("operand expected"));
        }
        advance();
        return n;
    }

    // A literal compared with a field takes the field's type.
    void typeLiterals(Node& n)
    {
        // The field may stand on either side. With a field on both sides the other node is not a
        // literal, and nothing is converted.
        Node* f = n.left->kind == Node::FieldRef ? n.left.get() : n.right->kind == Node::FieldRef ? n.right.get() : nullptr;
        if (!f) return;
        Node* lit = f == n.left.get() ? n.right.get() : n.left.get();
        if (lit->kind != Node::Literal) return;
        const Field* field = m_ds.field(f->field);
        try {
            // For example, with an integer field Qty, "Qty > '10'" compares numbers rather than
            // texts. Converting now also reports an unsuitable literal before any record is
            // tested.
            lit->value = field->convert(lit->value);
        } catch (const std::exception&) {
            m_lex.fail(0, QStringLiteral("'%1' does not fit field '%2'").arg(lit->value.toString(), field->fieldName()));
        }
        lit->type = field->dataType();
    }

    // Anchored at both ends, so the pattern must cover the whole text: 'ab%' becomes ^ab.*$ and
    // matches "ABC" but not "cab". Other characters are escaped, and wildcards also match line
    // breaks.
    static QRegularExpression likePattern(const QString& pattern)
    {
        QString re = QStringLiteral("^");
        for (QChar c : pattern) {
            if (c == u'%' || c == u'*') re += QStringLiteral(".*");
            else if (c == u'_' || c == u'?') re += u'.';
            else re += QRegularExpression::escape(QString(c));
        }
        re += u'$';
        return QRegularExpression(re, QRegularExpression::CaseInsensitiveOption |
                                          QRegularExpression::DotMatchesEverythingOption);
    }

    Lexer m_lex;
    const DataSet& m_ds;
    Token m_tok;
};

QVariant evalOperand(const Node& n, const QVector<QVariant>& values)
{
    if (n.kind == Node::FieldRef) return values[n.field];
    return n.value;
}

// Logic is two-valued, unlike SQL: a comparison with null is false, not unknown. For a record
// where a is null, "a = 1" and "a <> 1" are both false, yet "not a = 1" is true.
bool eval(const Node& n, const QVector<QVariant>& values)
{
    switch (n.kind) {
    case Node::Or:
        return eval(*n.left, values) || eval(*n.right, values);
    case Node::And:
        return eval(*n.left, values) && eval(*n.right, values);
    case Node::Not:
        return !eval(*n.left, values);
    case Node::IsNull: {
        const bool isNull = n.left->kind == Node::FieldRef || n.left->kind == Node::Literal
                                ? evalOperand(*n.left, values).isNull()
                                : false;
        return isNull != n.negated;
    }
    case Node::Like: {
        const QVariant v = evalOperand(*n.left, values);
        // Returns before negated is applied, so a null value satisfies neither LIKE nor NOT LIKE.
        if (v.isNull()) return false;
        bool m;
        if (n.right->kind == Node::Literal) {
            m = n.pattern.match(v.toString()).hasMatch();
        } else {
            const QVariant p = evalOperand(*n.right, values);
            QString re = QRegularExpression::escape(p.toString());
            re.replace(QStringLiteral("%"), QStringLiteral(".*"));
            m = QRegularExpression(u'^' + re + u'$', QRegularExpression::CaseInsensitiveOption).match(v.toString()).hasMatch();
        }
        return m != n.negated;
    }
    case Node::Compare: {
        const QVariant a = evalOperand(*n.left, values);
        const QVariant b = evalOperand(*n.right, values);
        if (a.isNull() || b.isNull()) return false;
        // A literal beside a field already has the field's type. With two fields the left one
        // decides, and with two literals the right one.
        const FieldType t = n.left->kind == Node::FieldRef ? n.left->type : n.right->type;
        const int c = compareValues(a, b, t, true);
        if (n.op == u"=") return c == 0;
        if (n.op == u"<>") return c != 0;
        if (n.op == u"<") return c < 0;
        if (n.op == u">") return c > 0;
        if (n.op == u"<=") return c <= 0;
        return c >= 0;
    }
    case Node::FieldRef:
    case Node::Literal: {
        const QVariant v = evalOperand(n, values);
        return !v.isNull() && v.toBool();
    }
    }
    return false;
}

} // namespace

// Empty text raises "operand expected", so callers must not build a filter from it. The tree keeps
// no pointer to the data set, only field indexes, and is valid as long as the field order stays
// the same.
FilterExpression::FilterExpression(const QString& text, const DataSet& dataSet)
{
    Parser p(text, dataSet);
    m_root = p.parse();
}

// Defined here because unique_ptr needs the complete Node type to delete it, and the header only
// declares it.
FilterExpression::~FilterExpression() = default;

bool FilterExpression::matches(const QVector<QVariant>& values) const
{
    return !m_root || eval(*m_root, values);
}

} // namespace db
