#pragma once
// The functions report expressions may call, by name. The engine's own (SUM, COUNT, AVG, MIN,
// MAX, IIF, IF, FORMATFLOAT, FORMATDATETIME) are entered first; a program adds its own at
// start-up. A name is looked up without regard to case and the first registration of a name
// holds, so a later one can neither replace an engine function nor another program function.
// A function only computes a value from its arguments: none may reach a file, a command or the
// database, which keeps every template plain data.

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <functional>

namespace report {

class EvalContext;

// The value of a call that failed (wrong arguments, a conversion that did not work). Reports
// print its text, which is usually empty.
struct EvalError {
    QString text;
};

QVariant errorValue(const QString& text = QString());
bool isError(const QVariant& value);
QString errorText(const QVariant& value);

// Gets the call's arguments, already evaluated, in order.
using ReportFunction = std::function<QVariant(const QVariantList& args, EvalContext& context)>;

struct FunctionInfo {
    QString name;
    // The signature, a vertical bar and the help text, as an expression builder lists it.
    QString description;
    QString vendor;
    // The builder's group digit, then one letter per argument (N number, S string).
    QString argumentCode;
    ReportFunction call; // empty for the engine's own functions
    bool builtIn() const { return !call; }
};

class FunctionLibrary {
public:
    // False, and nothing changes, when the name is taken already.
    static bool add(const QString& name, const QString& description, const QString& vendor,
                    const QString& argumentCode, ReportFunction call);
    // Null when no function has that name.
    static const FunctionInfo* find(const QString& name);
    static QList<FunctionInfo> all();
};

} // namespace report

Q_DECLARE_METATYPE(report::EvalError)
