/*
 * Holds small helpers, without state of their own, that recognise entry keys and convert between
 * typed text and numeric fields.
 */
#include "bills/base/HeaderEntry.h"

#include "platform/db/DataSet.h"
#include "platform/sys/Format.h"

#include <QKeyEvent>

namespace bills {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isPickerKey(const QKeyEvent* e)
{
    // The plus of the main keyboard lacks the keypad modifier, so it remains an ordinary
    // character.
    return e->key() == Qt::Key_F5 || (e->key() == Qt::Key_Plus && (e->modifiers() & Qt::KeypadModifier));
}

void setField(db::DataSet& ds, const QString& name, const QVariant& value)
{
    if (db::Field* f = ds.findField(name)) f->setValue(value);
}

void storeTyped(db::Field& field, const QString& text)
{
    if (text.trimmed().isEmpty())
        field.clear();
    else
        field.setAsString(text.trimmed());
}

double typed(const QString& text)
{
    return text.trimmed().isEmpty() ? 0.0 : sys::strToFloat(text);
}

QString shownNumber(const QVariant& v)
{
    // A stored 0 is a value and is formatted; only null or empty text shows nothing.
    return v.isNull() || v.toString().isEmpty() ? QString() : sys::floatToStr(v.toDouble());
}

} // namespace bills
