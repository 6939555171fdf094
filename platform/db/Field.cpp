/*
 * Converts and formats the values of one column. A Field keeps no value itself: reads take the
 * data set's buffer at the field's index, and writes are handed back to the data set, so two reads
 * may differ once the buffer changes. convert() brings a value to the field's type, while
 * formatValue() is the way out to text that asString(), displayText() and text() share. Null stays
 * null in convert(), but the typed getters flatten it to 0 or false.
 */
#include "platform/db/Field.h"

#include "platform/db/DataSet.h"
#include "platform/db/SqlValue.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"

#include <cmath>

namespace db {

bool isNumericType(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::Float:
    case FieldType::Currency:
        return true;
    default:
        return false;
    }
}

// A field the engine numbers starts out read-only, whatever the rest of its definition says.
Field::Field(DataSet* dataSet, const FieldDef& def, int index)
    : m_dataSet(dataSet), m_def(def), m_index(index), m_readOnly(def.type == FieldType::AutoInc),
      m_required(def.required)
{
}

int Field::displayWidth() const
{
    if (m_displayWidth > 0) return m_displayWidth;
    switch (m_def.type) {
    case FieldType::String:
        // Size 10 gives 10, size 200 is capped at 64, and a size of 0 gives 20.
        return m_def.size > 0 ? std::min(m_def.size, 64) : 20;
    case FieldType::Memo:
        return 30;
    case FieldType::Boolean:
        return 5;
    case FieldType::DateTime:
        return 18;
    case FieldType::Integer:
    case FieldType::AutoInc:
        return 10;
    default:
        return 12;
    }
}

Qt::Alignment Field::alignment() const
{
    // An alignment without flags counts as not set, and the type then decides.
    if (m_alignment) return m_alignment;
    return isNumeric() ? Qt::AlignRight : Qt::AlignLeft;
}

QVariant Field::value() const
{
    return m_dataSet->bufferValue(m_index);
}

void Field::setValue(const QVariant& value)
{
    m_dataSet->setFieldValue(*this, value);
}

bool Field::isNull() const
{
    return value().isNull();
}

static bool isTextValue(const QVariant& v)
{
    return v.metaType().id() == QMetaType::QString;
}

QVariant Field::convert(const QVariant& v) const
{
    // Nulls of every type become the same untyped null, before a conversion could turn them into 0
    // or an empty string.
    if (v.isNull()) return QVariant();
    switch (m_def.type) {
    case FieldType::String:
    case FieldType::Memo:
        // Doubles, booleans and dates are spelled as formatValue() spells them without a mask, so
        // a value copied into a text field reads as it did in its own field.
        if (v.metaType().id() == QMetaType::Double) return sys::floatToStr(v.toDouble());
        if (v.metaType().id() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        if (v.metaType().id() == QMetaType::QDateTime || v.metaType().id() == QMetaType::QDate)
            return sys::dateTimeToStr(dateTimeFromSql(v));
        return v.toString();
    case FieldType::Integer:
    case FieldType::AutoInc:
        if (isTextValue(v)) {
            const QString t = v.toString().trimmed();
            // Blank text clears the field; it is not read as 0.
            if (t.isEmpty()) return QVariant();
            bool ok = false;
            const qlonglong n = t.toLongLong(&ok);
            if (!ok) throw sys::Error(QStringLiteral("'%1' is not a valid integer value").arg(t));
            return QVariant(n);
        }
        // A number is rounded, halves away from zero (2.5 gives 3, -2.5 gives -3), whereas the
        // text "2.5" is refused above.
        if (v.metaType().id() == QMetaType::Double) return QVariant(qlonglong(std::llround(v.toDouble())));
        return QVariant(v.toLongLong());
    case FieldType::Float:
    case FieldType::Currency:
        if (isTextValue(v)) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty()) return QVariant();
            return QVariant(sys::strToFloat(t));
        }
        return QVariant(v.toDouble());
    case FieldType::Boolean:
        if (isTextValue(v)) {
            const QString t = v.toString().trimmed().toUpper();
            if (t.isEmpty()) return QVariant();
            // Text is matched against these fixed words after trimming and upper-casing, so " yes
            // " is true but "2" raises an error, although the number 2 converts to true below.
            if (t == u"TRUE" || t == u"T" || t == u"Y" || t == u"YES" || t == u"1" || t == u"-1") return true;
            if (t == u"FALSE" || t == u"F" || t == u"N" || t == u"NO" || t == u"0") return false;
            throw sys::Error(QStringLiteral("'%1' is not a valid boolean value").arg(v.toString()));
        }
        return QVariant(v.toBool());
    case FieldType::DateTime: {
        // Tested before parsing, so that blank text becomes null instead of being reported as an
        // invalid date.
        if (isTextValue(v) && v.toString().trimmed().isEmpty()) return QVariant();
        const QDateTime d = dateTimeFromSql(v);
        if (!d.isValid())
            throw sys::Error(QStringLiteral("'%1' is not a valid date").arg(v.toString()));
        return d;
    }
    case FieldType::Blob:
        return v.toByteArray();
    }
    return v;
}

QString Field::formatValue(const QVariant& v, const QString& mask) const
{
    if (v.isNull()) return QString();
    switch (m_def.type) {
    case FieldType::Float:
    case FieldType::Currency:
        return mask.isEmpty() ? sys::floatToStr(v.toDouble()) : sys::formatFloat(mask, v.toDouble());
    case FieldType::Integer:
    case FieldType::AutoInc:
        return mask.isEmpty() ? QString::number(v.toLongLong()) : sys::formatFloat(mask, v.toDouble());
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::DateTime: {
        const QDateTime d = dateTimeFromSql(v);
        return mask.isEmpty() ? sys::dateTimeToStr(d) : sys::formatDateTime(mask, d);
    }
    default:
        return v.toString();
    }
}

QString Field::asString() const
{
    return formatValue(value());
}

void Field::setAsString(const QString& text)
{
    setValue(text);
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull()) return 0;
    if (isTextValue(v)) {
        const QString t = v.toString().trimmed();
        // Text may sit in the buffer of any field; blank text counts as 0 here, like null, and
        // other text has to parse.
        return t.isEmpty() ? 0 : sys::strToFloat(t);
    }
    return v.toDouble();
}

qint64 Field::asLargeInt() const
{
    const QVariant v = value();
    if (v.isNull()) return 0;
    if (isTextValue(v)) {
        const QString t = v.toString().trimmed();
        return t.isEmpty() ? 0 : sys::strToInt(t);
    }
    // Rounds as convert() does, so 2.5 reads as 3 and is not cut to 2.
    if (v.metaType().id() == QMetaType::Double) return std::llround(v.toDouble());
    return v.toLongLong();
}

int Field::asInteger() const
{
    return int(asLargeInt());
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    if (v.isNull()) return false;
    // Text goes through convert() for its word list: "N" is false, blank becomes null and so
    // false, and an unknown word raises an error.
    if (isTextValue(v)) return convert(v).toBool();
    return v.toBool();
}

QDateTime Field::asDateTime() const
{
    return dateTimeFromSql(value());
}

QString Field::displayText() const
{
    QString t = formatValue(value(), m_displayFormat);
    // The hook gets the formatted text by reference and may replace it; true means text for
    // display, false text for editing. It takes a non-const Field, hence the cast.
    if (onGetText) onGetText(const_cast<Field&>(*this), t, true);
    return t;
}

QString Field::text() const
{
    // Without an edit format the plain form is used, never the display format, so the display
    // mask's decoration stays out of the text being edited.
    QString t = formatValue(value(), m_editFormat.isEmpty() ? QString() : m_editFormat);
    if (onGetText) onGetText(const_cast<Field&>(*this), t, false);
    return t;
}

void Field::setText(const QString& text)
{
    // A handler replaces the assignment altogether: the value changes only if the handler sets it.
    // It should not call setText() on the same field, which would lead straight back here.
    if (onSetText) onSetText(*this, text);
    else setAsString(text);
}

} // namespace db
