#pragma once
// The lookup edit of the bill headers (supplier, client, staff, storage, account...): bound to a
// base-data table it shows the chosen row's name while the user is elsewhere and its code while
// the user types, and on leaving resolves what was typed, a code or a name, to one row. The code
// lives in Hint (never shown as a tooltip); the windows read it there. It draws its own flat
// border: an underline or a thin grey frame.
//
// What it keeps true:
// - With a table set, Hint and the text always name the same row, or both are empty; typed text
//   reaches SQL only as a bound value and the table name only after a check against the schema.
// - Without a table it is a plain edit and never touches Hint.

#include <QLineEdit>

class QFrame;

namespace db {
class Connection;
}

namespace bills {

enum class TBorderType { btNone, btUnder, btSingle };
enum class TFieldType { ftString, ftBoolean, ftInteger, ftNumeric };

class TMyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMyEdit(QWidget* parent = nullptr);

    TBorderType BorderType() const { return m_borderType; }
    void SetBorderType(TBorderType value);
    // Stored for the form; no behaviour.
    QString FieldName;
    TFieldType FieldType = TFieldType::ftString;
    int FieldLength = 0;
    int DecimalLength = 0;
    QString TableKey;

    db::Connection* AConnection() const { return m_connection; }
    void SetAConnection(db::Connection* connection) { m_connection = connection; }
    const QString& TableName() const { return m_tableName; }
    void SetTableName(const QString& table) { m_tableName = table; }

    // The chosen row's code.
    QString Hint;
    // Sets the code and the name together (after a picker, or when a bill is shown).
    void SetCodeAndName(const QString& code, const QString& name);
    // The lookup of leaving the control; the exit handlers run after it.
    void Lookup();

    QFrame* Shape1;

signals:
    // The window's own exit handler: runs after the lookup.
    void Exited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeBorder();
    TBorderType m_borderType = TBorderType::btNone;
    db::Connection* m_connection = nullptr;
    QString m_tableName;
};

} // namespace bills
