#pragma once
// The vocabulary of the memory table: field type codes and their names as both file formats
// write them, save flags, compare and index options, index definitions and the error class.
// The type codes and names are part of the file formats and never change.

#include "platform/db/DbError.h"
#include "platform/db/Field.h"

#include <QFlags>
#include <QString>

namespace qv {

// Codes of the field types, as stored in files by name.
enum class TFieldType : int {
    ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD,
    ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic,
    ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor, ftFixedChar, ftWideString,
    ftLargeint, ftADT, ftArray, ftReference, ftDataSet, ftOraBlob, ftOraClob, ftVariant,
    ftInterface, ftIDispatch, ftGuid, ftTimeStamp, ftFMTBcd,
};
constexpr int FieldTypeCount = 38;

// "String", "SmallInt", ... ; empty for a code outside the list.
QString fieldTypeName(TFieldType type);
// The type of a name (case-sensitive); false for a name not in the list.
bool fieldTypeFromName(const QString& name, TFieldType* type);
// Types a table can hold: everything but Unknown, Cursor and Reference upward.
bool isSupportedFieldType(TFieldType type);
// VarBytes and Blob to TypedBinary: kept outside the record as blob values.
bool isBlobFieldType(TFieldType type);
// String, FixedChar, WideString and the memo types: texts.
bool isTextFieldType(TFieldType type);
// The data-set type that shows a field of this type, and the type a data-set field comes as.
db::FieldType dataSetFieldType(TFieldType type);
TFieldType memFieldType(db::FieldType type);

// What a file save writes (a set stored in two bytes; bit n is member n).
enum class TQvMemTableSaveFlag : quint16 {
    mtfSaveData = 1 << 0,
    mtfSaveCalculated = 1 << 1,
    mtfSaveLookup = 1 << 2,
    mtfSaveNonVisible = 1 << 3,
    mtfSaveBlobs = 1 << 4,
    mtfSaveDef = 1 << 5,
    mtfSaveIndexDef = 1 << 6,
    mtfSkipRest = 1 << 7,
    mtfSaveFiltered = 1 << 8,
    mtfSaveInLocalFormat = 1 << 9,
};
Q_DECLARE_FLAGS(TQvMemTableSaveFlags, TQvMemTableSaveFlag)

enum class TQvMemTableCompareOption { mtcoDescending = 1, mtcoCaseInsensitive = 2, mtcoPartialKey = 4 };
Q_DECLARE_FLAGS(TQvMemTableCompareOptions, TQvMemTableCompareOption)

enum class TQvMemTableSaveFormat { mtsfBinary, mtsfCSV };
// The storage kind passed to OnSave and OnLoad.
enum class TQvMemTableStorageType { mtstTextFile = 3, mtstBinaryFile = 4 };

enum class TIndexOption { ixUnique = 1, ixDescending = 2, ixCaseInsensitive = 4, ixNonMaintained = 8 };
Q_DECLARE_FLAGS(TIndexOptions, TIndexOption)

struct TQvIndexDef {
    QString name;
    QString fields; // field names separated by ';'
    TIndexOptions options;
};

// A field definition with what the data set's definitions do not carry: the table's own type
// and the field's display properties as a file gives them.
struct TQvFieldDef {
    QString name;
    TFieldType type = TFieldType::ftString;
    int size = 0;
    bool required = false;
    QString displayLabel;
    QString editMask;
    int displayWidth = 0; // 0: the type's default
    bool readOnly = false;
    bool visible = true;
};

// Every error the memory table raises itself; a database error.
class EMemTableError : public db::DbError {
public:
    explicit EMemTableError(const QString& message) : db::DbError(message) {}
};

} // namespace qv

Q_DECLARE_OPERATORS_FOR_FLAGS(qv::TQvMemTableSaveFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(qv::TQvMemTableCompareOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(qv::TIndexOptions)
