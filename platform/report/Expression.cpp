/*
 * Turns the text of a report item into literal parts and expression trees, and computes the trees'
 * values. A recursive descent parser goes from comparison() down through additive(), term() and
 * unary() to primary(), so the depth of the call decides how tightly an operator binds. Syntax
 * errors and wrong calls of the built-in functions are raised while parsing, and evaluate() relies
 * on that when it indexes a node's arguments. Names, fields and aggregates are left to the
 * EvalContext. Null and error values travel through evaluation as ordinary values.
 */
#include "platform/report/Expression.h"

#include "platform/report/FunctionLibrary.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"

#include <QDateTime>
#include <cmath>

namespace report {

namespace {

// The names are in upper case because primary() converts a function name before looking it up
// here. A name in this list wins over a program function of the same name.
const QStringList kFunctions = {QStringLiteral("SUM"),  QStringLiteral("COUNT"), QStringLiteral("AVG"),
                                QStringLiteral("MIN"),  QStringLiteral("MAX"),   QStringLiteral("IIF"),
                                QStringLiteral("IF"),   QStringLiteral("FORMATFLOAT"), QStringLiteral("FORMATDATETIME")};

// A function a program added to the library (the engine's own are parsed by themselves).
bool isProgramFunction(const QString& name)
{
    const FunctionInfo* f = FunctionLibrary::find(name);
    return f && !f->builtIn();
}

bool isNameChar(QChar c)
{
    // '#' admits PAGE# and LINE#. Everything beyond ASCII counts as part of a name, so a
    // full-width comma inside one does not separate arguments.
    return c.isLetterOrNumber() || c == u'_' || c == u'#' || c.unicode() > 0x7F;
}

class Parser {
public:
    explicit Parser(const QString& text) : m_s(text) {}

    NodePtr parseAll()
    {
        NodePtr n = comparison();
        skipSpace();
        // Whatever the grammar did not consume is an error. In "a=b=c" the second "=" is left
        // over, since comparison() takes one operator at most.
        if (m_i < m_s.size()) fail(QStringLiteral("多余的“%1”").arg(m_s.mid(m_i, 10)));
        return n;
    }

private:
    [[noreturn]] void fail(const QString& why) const
    {
        // The position counts from 1 and is where reading stood at the failure; for a wrong
        // argument count that is behind the closing parenthesis.
        throw sys::Error(QStringLiteral("表达式“%1”有错误（第%2个字符）：%3").arg(m_s).arg(m_i + 1).arg(why));
    }

    void skipSpace()
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace()) ++m_i;
    }

    // Moves past the token only on a match, but skips the spaces before it either way.
    bool take(QStringView token)
    {
        skipSpace();
        if (QStringView(m_s).mid(m_i).startsWith(token)) {
            m_i += int(token.size());
            return true;
        }
        return false;
    }

    NodePtr make(Node::Kind kind, const QString& name = QString())
    {
        auto n = std::make_shared<Node>();
        n->kind = kind;
        n->name = name;
        return n;
    }

    NodePtr comparison()
    {
        NodePtr left = additive();
        // The two-character operators must be tried first: otherwise "<=" would be taken as "<"
        // and the right side would fail on the "=".
        for (const char* op : {"<>", "<=", ">=", "=", "<", ">"}) {
            const QString o = QString::fromLatin1(op);
            if (take(o)) {
                NodePtr n = make(Node::Binary, o);
                n->args = {left, additive()};
                return n;
            }
        }
        return left;
    }

    NodePtr additive()
    {
        NodePtr left = term();
        while (true) {
            QString op;
            if (take(u"+")) op = QStringLiteral("+");
            else if (take(u"-")) op = QStringLiteral("-");
            else return left;
            NodePtr n = make(Node::Binary, op);
            n->args = {left, term()};
            // The tree built so far becomes the left operand, which makes the operators group from
            // the left: 10-4-3 is (10-4)-3 = 3, not 9.
            left = n;
        }
    }

    NodePtr term()
    {
        // Operands are read here before additive() sees a plus or minus, so 2+3*4 gives 14.
        NodePtr left = unary();
        while (true) {
            QString op;
            if (take(u"*")) op = QStringLiteral("*");
            else if (take(u"/")) op = QStringLiteral("/");
            else return left;
            NodePtr n = make(Node::Binary, op);
            n->args = {left, unary()};
            left = n;
        }
    }

    NodePtr unary()
    {
        if (take(u"-")) {
            NodePtr n = make(Node::Unary, QStringLiteral("-"));
            // Calling itself allows repeated signs, as in --5. The minus binds tighter than "*"
            // does, so -2*3 is (-2)*3.
            n->args = {unary()};
            return n;
        }
        return primary();
    }

    QString quoted(QChar quote)
    {
        // m_i is on the opening quote; a doubled quote stands for itself.
        QString out;
        ++m_i;
        while (m_i < m_s.size()) {
            if (m_s[m_i] == quote) {
                // The doubled quote has to be tested before the closing one; 'it''s' would
                // otherwise end after "it".
                if (m_i + 1 < m_s.size() && m_s[m_i + 1] == quote) {
                    out += quote;
                    m_i += 2;
                    continue;
                }
                ++m_i;
                return out;
            }
            out += m_s[m_i++];
        }
        fail(QStringLiteral("缺少结束的引号"));
    }

    QString name()
    {
        skipSpace();
        const int start = m_i;
        while (m_i < m_s.size() && isNameChar(m_s[m_i])) ++m_i;
        // An empty name means that no operand starts here, so the message tells a stray character
        // from an expression that simply ends too early.
        if (m_i == start) fail(m_i < m_s.size() ? QStringLiteral("不应出现“%1”").arg(m_s[m_i]) : QStringLiteral("表达式不完整"));
        return m_s.mid(start, m_i - start);
    }

    NodePtr primary()
    {
        skipSpace();
        if (m_i >= m_s.size()) fail(QStringLiteral("表达式不完整"));
        const QChar c = m_s[m_i];
        if (c == u'(') {
            ++m_i;
            // Starts again at the loosest level, so a comparison in parentheses can serve as an
            // operand: (a=b)=c parses where a=b=c does not.
            NodePtr n = comparison();
            if (!take(u")")) fail(QStringLiteral("缺少“)”"));
            return n;
        }
        if (c == u'\'') {
            NodePtr n = make(Node::Text);
            n->value = quoted(c);
            return n;
        }
        if (c == u'"') {
            // Double quotes mark a field, single quotes a text. The data set stays empty, which
            // means the one of the band being printed.
            NodePtr n = make(Node::FieldRef, quoted(c));
            return n;
        }
        if (c.isDigit() || (c == u'.' && m_i + 1 < m_s.size() && m_s[m_i + 1].isDigit())) {
            const int start = m_i;
            while (m_i < m_s.size() && (m_s[m_i].isDigit() || m_s[m_i] == u'.')) ++m_i;
            const QString digits = m_s.mid(start, m_i - start);
            bool ok = false;
            NodePtr n = make(Node::Number);
            // Whole numbers stay integers, so that functions asking for an integer get one.
            if (!digits.contains(u'.')) {
                // A whole number too large for 64 bits is not an error: it falls through and is
                // kept as a double.
                const qlonglong whole = digits.toLongLong(&ok);
                if (ok) {
                    n->value = whole;
                    return n;
                }
            }
            const double d = digits.toDouble(&ok);
            if (!ok) fail(QStringLiteral("数字“%1”无效").arg(digits));
            n->value = d;
            return n;
        }
        const QString id = name();
        skipSpace();
        if (m_i < m_s.size() && m_s[m_i] == u'(') {
            const QString fn = id.toUpper();
            const bool own = kFunctions.contains(fn);
            // A name followed by "(" can only be a call, so an unknown one is refused at parse
            // time instead of being treated as a variable.
            if (!own && !isProgramFunction(fn)) fail(QStringLiteral("未知的函数“%1”").arg(id));
            ++m_i;
            NodePtr n = make(Node::Call, fn);
            if (!take(u")")) {
                do {
                    n->args.append(comparison());
                } while (take(u","));
                if (!take(u")")) fail(QStringLiteral("缺少“)”"));
            }
            // A program function checks its arguments when called and answers a wrong call
            // with an error value, as the report prints it.
            if (own) checkCall(*n);
            return n;
        }
        // A field name starting with a digit has to be quoted after the dot, as in Data."1st".
        if (m_i < m_s.size() && m_s[m_i] == u'.' && m_i + 1 < m_s.size() && !m_s[m_i + 1].isDigit()) {
            ++m_i;
            skipSpace();
            NodePtr n = make(Node::FieldRef);
            n->dataSet = id;
            n->name = (m_i < m_s.size() && m_s[m_i] == u'"') ? quoted(u'"') : name();
            return n;
        }
        // A program function without arguments may be written without parentheses (PAGENUM).
        if (isProgramFunction(id)) return make(Node::Call, id.toUpper());
        // Nothing checks here whether the name exists; the context resolves it during evaluation.
        return make(Node::Name, id);
    }

    void checkCall(const Node& n)
    {
        const qsizetype count = n.args.size();
        auto need = [&](qsizetype lo, qsizetype hi) {
            if (count < lo || count > hi) fail(QStringLiteral("函数%1的参数个数不对").arg(n.name));
        };
        // These counts guard the argument indexes in evaluate(). SUM, AVG, MIN and MAX fall into
        // the last case: a value and an optional band name.
        if (n.name == u"COUNT") need(0, 1);
        else if (n.name == u"IIF" || n.name == u"IF") need(3, 3);
        else if (n.name.startsWith(u"FORMAT")) need(2, 2);
        else need(1, 2);
        if (n.isAggregate()) {
            // The whole tree under each argument is searched, so SUM(1+SUM(x)) is refused as well
            // as SUM(SUM(x)).
            for (const NodePtr& a : n.args)
                Expression::visit(a, [this](const NodePtr& inner) {
                    if (inner->isAggregate()) fail(QStringLiteral("汇总函数不能嵌套"));
                });
            // The optional last argument names the data band summed over.
            const qsizetype bandArg = n.name == u"COUNT" ? 0 : 1;
            // The band must be a quoted text: SUM(Qty,'MasterData1') passes, while COUNT(Qty) is
            // refused because COUNT takes no value, only a band.
            if (count > bandArg && n.args[bandArg]->kind != Node::Text)
                fail(QStringLiteral("函数%1的第%2个参数应是带区名称，如'MasterData1'").arg(n.name).arg(bandArg + 1));
        }
    }

    QString m_s;
    int m_i = 0;
};

// Null and texts that do not read as a number count as 0, so arithmetic goes on over empty or
// unsuitable fields.
double toNumber(const QVariant& v)
{
    if (v.isNull()) return 0;
    if (v.metaType().id() == QMetaType::QString) {
        double d = 0;
        return sys::tryStrToFloat(v.toString(), &d) ? d : 0;
    }
    return v.toDouble();
}

QString toText(const QVariant& v)
{
    // Null prints as nothing, not as 0.
    if (v.isNull()) return QString();
    if (isError(v)) return errorText(v);
    if (Expression::isDate(v)) return sys::dateTimeToStr(v.toDateTime());
    if (Expression::isNumber(v) && v.metaType().id() == QMetaType::Double) return sys::floatToStr(v.toDouble());
    if (v.metaType().id() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

int compare(const QVariant& a, const QVariant& b)
{
    if (Expression::isNumber(a) && Expression::isNumber(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (Expression::isDate(a) && Expression::isDate(b)) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Values of different kinds are compared as text: the number 10 is less than the text '9',
    // because "1" sorts before "9". Null equals the empty text but not 0.
    return QString::compare(toText(a), toText(b));
}

QVariant number(double d)
{
    return QVariant(d);
}

// Decides whether arithmetic stays in 64-bit integers; one floating-point operand is enough to
// make the result a double.
bool isWhole(const QVariant& v)
{
    const int type = v.metaType().id();
    return Expression::isNumber(v) && type != QMetaType::Double && type != QMetaType::Float;
}

} // namespace

bool Node::isAggregate() const
{
    return kind == Call && (name == u"SUM" || name == u"COUNT" || name == u"AVG" || name == u"MIN" || name == u"MAX");
}

NodePtr Expression::parse(const QString& text)
{
    if (text.trimmed().isEmpty()) throw sys::Error(QStringLiteral("表达式为空"));
    return Parser(text).parseAll();
}

void Expression::visit(const NodePtr& node, const std::function<void(const NodePtr&)>& fn)
{
    // Literal text parts carry a null expression, so callers may pass theirs without testing it.
    if (!node) return;
    fn(node);
    for (const NodePtr& a : node->args) visit(a, fn);
}

bool Expression::isNumber(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool Expression::isDate(const QVariant& v)
{
    return v.metaType().id() == QMetaType::QDateTime || v.metaType().id() == QMetaType::QDate;
}

QVariant Expression::evaluate(const Node& n, EvalContext& ctx)
{
    switch (n.kind) {
    case Node::Number:
    case Node::Text:
        return n.value;
    case Node::Name:
        return ctx.nameValue(n.name);
    case Node::FieldRef:
        return ctx.fieldValue(n.dataSet, n.name);
    case Node::Unary: {
        const QVariant v = evaluate(*n.args[0], ctx);
        // Null stays null under a minus instead of turning into 0.
        if (v.isNull() || isError(v)) return v;
        return isWhole(v) ? QVariant(-v.toLongLong()) : number(-toNumber(v));
    }
    case Node::Binary: {
        const QVariant a = evaluate(*n.args[0], ctx);
        const QVariant b = evaluate(*n.args[1], ctx);
        // An error in either operand becomes the result; if both fail, the left one is reported.
        if (isError(a)) return a;
        if (isError(b)) return b;
        const QString& op = n.name;
        const bool whole = isWhole(a) && isWhole(b);
        if (op == u"+") {
            // One text operand turns "+" into joining: 'No. '+5 gives "No. 5". Without a text, 1+2
            // stays the integer 3, and an empty field counts as 0.
            if (a.metaType().id() == QMetaType::QString || b.metaType().id() == QMetaType::QString)
                return toText(a) + toText(b);
            return whole ? QVariant(a.toLongLong() + b.toLongLong()) : number(toNumber(a) + toNumber(b));
        }
        if (op == u"-") return whole ? QVariant(a.toLongLong() - b.toLongLong()) : number(toNumber(a) - toNumber(b));
        if (op == u"*") return whole ? QVariant(a.toLongLong() * b.toLongLong()) : number(toNumber(a) * toNumber(b));
        if (op == u"/") {
            const double d = toNumber(b);
            // Division gives a double even for whole operands, so 7/2 is 3.5. A zero, null or
            // unreadable divisor gives null, which prints as nothing.
            return d == 0 ? QVariant() : number(toNumber(a) / d);
        }
        const int c = compare(a, b);
        if (op == u"=") return c == 0;
        if (op == u"<>") return c != 0;
        if (op == u"<") return c < 0;
        if (op == u">") return c > 0;
        if (op == u"<=") return c <= 0;
        return c >= 0;
    }
    case Node::Call: {
        // The arguments are not evaluated here: the context keeps the running value and is handed
        // the call itself.
        if (n.isAggregate()) return ctx.aggregateValue(n);
        if (!kFunctions.contains(n.name)) {
            const FunctionInfo* f = FunctionLibrary::find(n.name);
            // Looked up again at each evaluation, so a function that is no longer in the library
            // yields an error value and does not raise.
            if (!f || f->builtIn()) return errorValue();
            QVariantList args;
            args.reserve(n.args.size());
            for (const NodePtr& a : n.args) args.append(evaluate(*a, ctx));
            return f->call(args, ctx);
        }
        if (n.name == u"IIF" || n.name == u"IF") {
            const QVariant c = evaluate(*n.args[0], ctx);
            const bool yes = c.metaType().id() == QMetaType::Bool ? c.toBool() : toNumber(c) != 0;
            // Only the chosen branch is evaluated. A condition that is not a Boolean holds when
            // its number is other than 0.
            return evaluate(*n.args[yes ? 1 : 2], ctx);
        }
        const QString pattern = toText(evaluate(*n.args[0], ctx));
        const QVariant v = evaluate(*n.args[1], ctx);
        // An empty field formats to empty text, so FORMATFLOAT does not show a zero for it.
        if (v.isNull()) return QString();
        if (n.name == u"FORMATFLOAT") return sys::formatFloat(pattern, toNumber(v));
        // A value that is not a date ignores the pattern and prints as plain text.
        return isDate(v) ? sys::formatDateTime(pattern, v.toDateTime()) : toText(v);
    }
    }
    return QVariant();
}

// Splits "Sum: [SUM(x)] pcs" into the literal "Sum: ", a parsed expression and the literal " pcs".
// A "]" outside an expression is ordinary text, and an empty "[]" raises the parser's error for
// blank expressions.
QList<TextPart> parseTextTemplate(const QString& text)
{
    QList<TextPart> parts;
    QString literal;
    int i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'[' && i + 1 < text.size() && text[i + 1] == u'[') {
            literal += u'[';
            i += 2;
            continue;
        }
        if (c != u'[') {
            literal += c;
            ++i;
            continue;
        }
        // Find the closing bracket outside quotes.
        int j = i + 1;
        // Null while outside quotes. A "]" within quotes does not end the expression, as in
        // [Data."a]b"]. A doubled quote closes and reopens at once, so it needs no case of its
        // own.
        QChar quote;
        for (; j < text.size(); ++j) {
            const QChar d = text[j];
            if (!quote.isNull()) {
                if (d == quote) quote = QChar();
            } else if (d == u'\'' || d == u'"') {
                quote = d;
            } else if (d == u']') {
                break;
            }
        }
        if (j >= text.size())
            throw sys::Error(QStringLiteral("文本“%1”中的“[”没有对应的“]”").arg(text));
        // Pending text goes out before the expression to keep the parts in reading order.
        if (!literal.isEmpty()) parts.append({literal, nullptr});
        literal.clear();
        parts.append({QString(), Expression::parse(text.mid(i + 1, j - i - 1))});
        i = j + 1;
    }
    if (!literal.isEmpty()) parts.append({literal, nullptr});
    return parts;
}

} // namespace report
