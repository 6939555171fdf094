/*
 * Translates field types between three forms: the table's own code, the name stored in files and
 * the data set's coarser type. The is... tests group the codes for the code that reads and writes
 * values. Several of them rest on the numeric order of TFieldType, so moving a code changes their
 * answers as well as the names.
 */
#include "library/data/MemTableTypes.h"

namespace qv {

namespace {

// Indexed by type code, so the order must follow the enum: entry 14, "AutoInc", belongs to
// ftAutoInc. A forgotten last entry would still compile and leave a null pointer.
const char* const TypeNames[FieldTypeCount] = {
    "Unknown", "String", "SmallInt", "Integer", "Word", "Boolean", "Float", "Currency", "BCD",
    "Date", "Time", "DateTime", "Bytes", "VarBytes", "AutoInc", "Blob", "Memo", "Graphic",
    "FmtMemo", "ParadoxOle", "dBaseOle", "TypedBinary", "Cursor", "FixedChar", "WideString",
    "LargeInt", "ADT", "Array", "Reference", "DataSet", "OraBlob", "OraClob", "Variant",
    "Interface", "Dispatch", "Guid", "SQLTimeStamp", "FMTBcdField",
};

} // namespace

QString fieldTypeName(TFieldType type)
{
    const int code = int(type);
    return code >= 0 && code < FieldTypeCount ? QString::fromLatin1(TypeNames[code]) : QString();
}

// On failure *type keeps its old value, so callers must test the result before using it.
bool fieldTypeFromName(const QString& name, TFieldType* type)
{
    for (int i = 0; i < FieldTypeCount; ++i)
        if (name == QLatin1String(TypeNames[i])) {
            *type = TFieldType(i);
            return true;
        }
    return false;
}

// Accepts codes 1 to 27 except ftCursor, which is 22.
bool isSupportedFieldType(TFieldType type)
{
    const int code = int(type);
    return code > 0 && code < int(TFieldType::ftReference) && type != TFieldType::ftCursor;
}

// ftVarBytes (13) is named apart because ftAutoInc (14) lies between it and the range from ftBlob
// (15) to ftTypedBinary (21). That range includes both memo types, so a caller that treats text
// differently has to test for text first.
bool isBlobFieldType(TFieldType type)
{
    return type == TFieldType::ftVarBytes
           || (int(type) >= int(TFieldType::ftBlob) && int(type) <= int(TFieldType::ftTypedBinary));
}

bool isTextFieldType(TFieldType type)
{
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftWideString:
    case TFieldType::ftMemo:
    case TFieldType::ftFmtMemo:
        return true;
    default:
        return false;
    }
}

// Several types share one result, so the way back through memFieldType can lose detail: ftWord
// becomes Integer and returns as ftInteger.
db::FieldType dataSetFieldType(TFieldType type)
{
    using T = TFieldType;
    switch (type) {
    case T::ftMemo:
    case T::ftFmtMemo:
        return db::FieldType::Memo;
    case T::ftSmallint:
    case T::ftInteger:
    case T::ftWord:
    case T::ftLargeint:
        return db::FieldType::Integer;
    case T::ftAutoInc:
        return db::FieldType::AutoInc;
    case T::ftBoolean:
        return db::FieldType::Boolean;
    case T::ftFloat:
        return db::FieldType::Float;
    case T::ftCurrency:
    case T::ftBCD:
        return db::FieldType::Currency;
    case T::ftDate:
    case T::ftTime:
    case T::ftDateTime:
        return db::FieldType::DateTime;
    case T::ftBytes:
    case T::ftVarBytes:
    case T::ftBlob:
    case T::ftGraphic:
    case T::ftParadoxOle:
    case T::ftDBaseOle:
    case T::ftTypedBinary:
        return db::FieldType::Blob;
    default:
        return db::FieldType::String;
    }
}

TFieldType memFieldType(db::FieldType type)
{
    switch (type) {
    case db::FieldType::String:
        return TFieldType::ftString;
    case db::FieldType::Memo:
        return TFieldType::ftMemo;
    case db::FieldType::Integer:
        return TFieldType::ftInteger;
    case db::FieldType::AutoInc:
        return TFieldType::ftAutoInc;
    case db::FieldType::Float:
        return TFieldType::ftFloat;
    case db::FieldType::Currency:
        return TFieldType::ftCurrency;
    case db::FieldType::Boolean:
        return TFieldType::ftBoolean;
    case db::FieldType::DateTime:
        return TFieldType::ftDateTime;
    case db::FieldType::Blob:
        return TFieldType::ftBlob;
    }
    // Reached only by a value that matches no case above.
    return TFieldType::ftString;
}

} // namespace qv
