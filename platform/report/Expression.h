#pragma once
// The expressions inside a report's text items: field references (Data."Field", "Field"),
// variables and built-ins (PAGE#, TOTALPAGES, LINE#), numbers (whole numbers stay integers),
// 'texts', + - * /, comparisons, the functions SUM, COUNT, AVG, MIN, MAX, IIF (or IF),
// FORMATFLOAT, FORMATDATETIME and those a program entered in the function library (a function
// without arguments may be named without parentheses). Parsing only builds a tree; evaluating
// only reads values through a context. Nothing in a template can reach a file, a command or
// the database, whatever it holds.

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace report {

struct Node {
    enum Kind { Number, Text, Name, FieldRef, Unary, Binary, Call } kind = Number;
    QVariant value;  // Number, Text
    QString name;    // Name, FieldRef (the field), Call (upper-case function), Unary/Binary operator
    QString dataSet; // FieldRef; empty: the band's data set
    QList<std::shared_ptr<Node>> args;
    bool isAggregate() const;
};
using NodePtr = std::shared_ptr<Node>;

class EvalContext {
public:
    virtual ~EvalContext() = default;
    // A field of a named data set (empty name: the data set of the band being printed).
    virtual QVariant fieldValue(const QString& dataSet, const QString& field) = 0;
    // A variable, a built-in (PAGE#, TOTALPAGES, LINE#) or a field of the band's data set.
    virtual QVariant nameValue(const QString& name) = 0;
    // The running value of an aggregate call (SUM, COUNT...) of the template.
    virtual QVariant aggregateValue(const Node& call) = 0;
};

class Expression {
public:
    // Raises sys::Error with the position and the reason of a syntax error.
    static NodePtr parse(const QString& text);
    static QVariant evaluate(const Node& node, EvalContext& context);
    // Calls every function with each node of the tree (pre-order).
    static void visit(const NodePtr& node, const std::function<void(const NodePtr&)>& fn);

    static bool isNumber(const QVariant& v);
    static bool isDate(const QVariant& v);
};

// A text item's content: literal text with [expressions] inside; "[[" stands for '['.
struct TextPart {
    QString literal;
    NodePtr expression; // null for a literal part
};
QList<TextPart> parseTextTemplate(const QString& text);

} // namespace report
