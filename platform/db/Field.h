#pragma once
// A field of a data set: its definition (name, type, size, display properties) and typed access
// to the value of the data set's current record. Names are matched without regard to case.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

namespace db {

class DataSet;

enum class FieldType { String, Memo, Integer, AutoInc, Float, Currency, Boolean, DateTime, Blob };

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0; // characters of a String field
    bool required = false;
    // Where a record set writes the field back; empty for computed or joined columns.
    QString originTable;
    QString originColumn;
};

bool isNumericType(FieldType type);

class Field {
public:
    Field(DataSet* dataSet, const FieldDef& def, int index);

    DataSet* dataSet() const { return m_dataSet; }
    const QString& fieldName() const { return m_def.name; }
    FieldType dataType() const { return m_def.type; }
    int size() const { return m_def.size; }
    int index() const { return m_index; }
    const FieldDef& def() const { return m_def; }
    bool isNumeric() const { return isNumericType(m_def.type); }

    // Display properties, free for windows to change.
    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_def.name : m_displayLabel; }
    void setDisplayLabel(const QString& label) { m_displayLabel = label; }
    int displayWidth() const; // in characters
    void setDisplayWidth(int width) { m_displayWidth = width; }
    bool visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool required() const { return m_required; }
    void setRequired(bool required) { m_required = required; }
    const QString& displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& mask) { m_displayFormat = mask; }
    const QString& editFormat() const { return m_editFormat; }
    void setEditFormat(const QString& mask) { m_editFormat = mask; }
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }

    // The current record's value. Writing needs the data set in edit or insert state.
    QVariant value() const;
    void setValue(const QVariant& value);
    bool isNull() const;
    void clear() { setValue(QVariant()); }

    QString asString() const;
    void setAsString(const QString& text);
    double asFloat() const;
    void setAsFloat(double value) { setValue(value); }
    int asInteger() const;
    qint64 asLargeInt() const;
    void setAsInteger(qint64 value) { setValue(QVariant(qlonglong(value))); }
    bool asBoolean() const;
    void setAsBoolean(bool value) { setValue(value); }
    QDateTime asDateTime() const;
    void setAsDateTime(const QDateTime& value) { setValue(value); }
    QDate asDate() const { return asDateTime().date(); }

    // The text a grid or edit shows (displayText) or edits: OnGetText when assigned, otherwise
    // the value formatted with displayFormat / editFormat.
    QString displayText() const;
    QString text() const;
    // Typed text into the field: OnSetText when assigned, otherwise setAsString.
    void setText(const QString& text);

    // Converts any value to this field's type (as it would be stored); raises sys::Error for
    // text that does not convert.
    QVariant convert(const QVariant& value) const;
    // Text of a value of this field's type, with an optional number mask.
    QString formatValue(const QVariant& value, const QString& mask = QString()) const;

    std::function<void(Field&, QString& text, bool displayText)> onGetText;
    std::function<void(Field&, const QString& text)> onSetText;
    std::function<void(Field&)> onChange;
    // Runs with the new value in place; raising an exception rejects it.
    std::function<void(Field&)> onValidate;

private:
    DataSet* m_dataSet;
    FieldDef m_def;
    int m_index;
    QString m_displayLabel;
    int m_displayWidth = 0;
    bool m_visible = true;
    bool m_readOnly = false;
    bool m_required = false;
    QString m_displayFormat;
    QString m_editFormat;
    Qt::Alignment m_alignment = {};
};

} // namespace db
