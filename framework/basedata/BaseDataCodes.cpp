/*
 * Checks the codes of base-data records and proposes new ones, for the table of the kind given to
 * the constructor. checkCodeOnExit tests a code for duplicates alone, while checkBeforeSave also
 * tests for missing and overlong input. Both look codes up through codeExists and take their texts
 * from messagesOf.
 */
#include "framework/basedata/BaseDataCodes.h"

#include "framework/basedata/IncrementCode.h"
#include "platform/db/Connection.h"
#include "platform/sys/Gbk.h"

namespace framework
{

namespace
{

struct Messages {
    const char* missing;
    const char* tooLong;
    const char* duplicateOnSave;
    const char* duplicateOnExit;
    // Copied into the check result for those two problems only; a duplicate leaves the result's
    // own default.
    bool plainBox; // the missing and too-long messages
};

Messages messagesOf(BaseDataKind kind)
{
    switch (kind) {
    case BaseDataKind::Goods:
        return {"商品编码和名称必须填写！", "商品编码不能超过30位！", "该商品已有重码！请重新录入",
                "该商品已有重码！请重新录入", false};
    case BaseDataKind::Client:
        return {"客户编码和名称必须填写！", "客户编码不能超过30位！", "该客户已有重码！请重新录入",
                "该客户已有重码！请重新录入", true};
    case BaseDataKind::Storage:
        return {"仓库编码和名称必须填写！", "仓库编码不能超过30位！", "该仓库已有重码！请重新录入",
                "该仓库已有重码！请重新录入", true};
    case BaseDataKind::Department:
        return {"名称必须填写！", "名称不能超过30位！", "该部门已有重码！请重新录入",
                "该部门已有重码！请重新录入", true};
    case BaseDataKind::Operationer:
        return {"操作员编码和名称必须填写！", "操作员编码不能超过30位！",
                "该操作员已有重码！请重新录入", "该员工已有重码！请重新录入", true};
    }
    return {"", "", "", "", false};
}

} // namespace

BaseDataCodes::BaseDataCodes(db::Connection& connection, BaseDataKind kind)
    : m_db(connection), m_kind(kind)
{
}

// Counts GBK bytes, not characters: with a limit of 30, 15 Chinese characters of two bytes each
// fit and 16 do not.
bool BaseDataCodes::fitsBytes(const QString& text, int maxBytes)
{
    return gbk::byteLength(text) <= maxBytes;
}

bool BaseDataCodes::codeExists(const QString& code, qint64 editedAutoId) const
{
    const QString table = db::quoteIdentifier(baseDataTable(m_kind));
    // With a usable AutoId the edited record is left out of the search. Otherwise every row
    // counts, the edited record's own included.
    if (hasAutoId(m_kind) && editedAutoId > 0)
        return m_db
            .scalar(QStringLiteral("SELECT EXISTS(SELECT 1 FROM ") + table +
                        QStringLiteral(" WHERE Id = :code AND AutoId <> :autoId)"),
                    {{QStringLiteral(":code"), code}, {QStringLiteral(":autoId"), editedAutoId}})
            .toBool();
    return m_db
        .scalar(QStringLiteral("SELECT EXISTS(SELECT 1 FROM ") + table +
                    QStringLiteral(" WHERE Id = :code)"),
                {{QStringLiteral(":code"), code}})
        .toBool();
}

QString BaseDataCodes::checkCodeOnExit(const QString& code, bool adding, qint64 editedAutoId) const
{
    if (code.isEmpty()) return QString();
    // When editing without a usable AutoId, the lookup would find the record itself and report a
    // false duplicate, so it is skipped.
    if (!adding && (m_kind == BaseDataKind::Department || editedAutoId <= 0)) return QString();
    if (!codeExists(code, adding ? 0 : editedAutoId)) return QString();
    return QString::fromUtf8(messagesOf(m_kind).duplicateOnExit);
}

// Reports the first problem found, in the order missing, too long, duplicate, so the database is
// asked only when the input passes the first two tests.
BaseDataCheck BaseDataCodes::checkBeforeSave(const QString& code, const QString& name, bool adding,
                                             qint64 editedAutoId) const
{
    const Messages m = messagesOf(m_kind);
    BaseDataCheck check;
    // A department is judged by its code alone, which its messages call the name.
    const bool nameMissing = m_kind != BaseDataKind::Department && name.trimmed().isEmpty();
    if (code.trimmed().isEmpty() || nameMissing) {
        check.problem = BaseDataCheck::Problem::Missing;
        check.message = QString::fromUtf8(m.missing);
        check.plainBox = m.plainBox;
    } else if (!fitsBytes(code, MaxCodeBytes)) {
        check.problem = BaseDataCheck::Problem::TooLong;
        check.message = QString::fromUtf8(m.tooLong);
        check.plainBox = m.plainBox;
    } else if (adding ? codeExists(code)
                      : m_kind != BaseDataKind::Department && editedAutoId > 0 &&
                            codeExists(code, editedAutoId)) {
        check.problem = BaseDataCheck::Problem::Duplicate;
        check.message = QString::fromUtf8(m.duplicateOnSave);
    }
    return check;
}

QString BaseDataCodes::proposeFirstCode() const
{
    const QVariant greatest = m_db.scalar(QStringLiteral("SELECT max(Id) FROM ") +
                                          db::quoteIdentifier(baseDataTable(m_kind)));
    // max(Id) over an empty table is NULL; there is then nothing to count up from and the proposal
    // is empty.
    if (greatest.isNull()) return QString();
    return IncrementCode(greatest.toString());
}

// Counts on from the code just saved without asking the table, so the result may already be in
// use; the duplicate checks find that.
QString BaseDataCodes::proposeNextCode(const QString& lastSavedCode)
{
    return IncrementCode(lastSavedCode);
}

} // namespace framework
