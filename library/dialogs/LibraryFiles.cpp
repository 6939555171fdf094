/*
 * Finds files in the program folder and reads and writes typed settings. A read fetches the stored
 * text, returns the default if it is empty, and otherwise cuts the comment and converts the rest
 * by the default's type. The one state kept here is the folder override, which ProgramFolder
 * consults at each call, so a change applies to paths built afterwards.
 */
#include "library/dialogs/LibraryFiles.h"

#include "library/controls/ImeDictionary.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"
#include "platform/sys/IniFile.h"

#include <QCoreApplication>

namespace qv {

namespace {

// The local static is created at first use, so it is ready even for a call made during static
// initialisation. An empty text means no override.
QString& programFolderOverride()
{
    static QString folder;
    return folder;
}

QVariant convertTo(const QVariant& defaultValue, const QString& text)
{
    // The default's type alone picks the conversion. Integer types share one branch, so the result
    // holds the type strToInt returns, not the default's own width.
    switch (defaultValue.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sys::strToInt(text);
    case QMetaType::Float:
    case QMetaType::Double:
        return sys::strToFloat(text);
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime: {
        const QDateTime value = sys::strToDateTime(text);
        if (!value.isValid())
            throw sys::Error(QStringLiteral("'%1' is not a valid date and time").arg(text));
        // A default holding just a date or a time keeps that half of the parsed value.
        if (defaultValue.metaType().id() == QMetaType::QDate) return value.date();
        if (defaultValue.metaType().id() == QMetaType::QTime) return value.time();
        return value;
    }
    case QMetaType::Bool:
        // A stored 0 or 2 both read as false.
        return sys::strToInt(text) == 1;
    default:
        return text;
    }
}

} // namespace

QString ProgramFolder()
{
    const QString& set = programFolderOverride();
    // applicationDirPath ends without a slash, and callers append file names directly.
    return set.isEmpty() ? QCoreApplication::applicationDirPath() + u'/' : set;
}

void SetProgramFolder(const QString& folder)
{
    programFolderOverride() = folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

QString ProgramFilePath(const QString& fileName)
{
    return ProgramFolder() + fileName;
}

QString StripIniComment(const QString& value)
{
    // The cut starts at the full length and moves to the earlier mark: in "12 * old # x" the marks
    // are at 9 and 3, so "12" remains.
    qsizetype cut = value.size();
    for (QChar mark : {u'#', u'*'}) {
        const qsizetype at = value.indexOf(mark);
        if (at >= 0 && at < cut) cut = at;
    }
    return value.left(cut).trimmed();
}

QVariant IniReadValue(const QString& fileName, const QString& section, const QString& key,
                      const QVariant& defaultValue)
{
    const QString stored = sys::IniFile(fileName).readString(section, key);
    // Emptiness is judged before the comment is cut, as the settings file always was.
    if (stored.isEmpty()) return defaultValue;
    return convertTo(defaultValue, StripIniComment(stored));
}

void IniWriteValue(const QString& fileName, const QString& section, const QString& key,
                   const QString& value)
{
    // The value is stored as given, marks included: "A#1" comes back from IniReadValue as "A".
    sys::IniFile(fileName).writeString(section, key, value);
}

void QvImeInitials(const QString& text, QString& PY, QString& WBH, QString& WB)
{
    // The codes are complete before an output is assigned, so text may be the same variable as one
    // of them.
    const ImeCodes codes = imeInitials(text, ProgramFilePath(QStringLiteral("Ime.DCT")));
    PY = codes.py;
    WBH = codes.wbh;
    WB = codes.wb;
}

QString ResolveTableName(const QString& name)
{
    return name;
}

} // namespace qv
