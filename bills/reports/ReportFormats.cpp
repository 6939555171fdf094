/*
 * Manages the print formats of one report class as pairs of a Reportbill row and a template file
 * named after the row's code. Paths are all derived from the folder, the class and the code, so
 * the code ties a row to its file and must not change when positions do. A format without a file
 * of its own falls back to the class default.
 */
#include "bills/reports/ReportFormats.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QFile>
#include <QSet>

namespace bills {

ReportFormats::ReportFormats(db::Connection& connection, const QString& reportFolder, const QString& reportClass)
    : m_connection(connection), m_folder(reportFolder), m_class(reportClass)
{
    if (!m_folder.isEmpty() && !m_folder.endsWith(u'/')) m_folder += u'/';
}

QString ReportFormats::FormatFile(const QString& reportCode) const
{
    return m_folder + reportCode + QStringLiteral(".rmf");
}

QString ReportFormats::DefaultFile() const
{
    return m_folder + m_class + QStringLiteral(".rmf");
}

QString ReportFormats::PrintFile(const QString& reportCode) const
{
    const QString own = FormatFile(reportCode);
    return QFile::exists(own) ? own : DefaultFile();
}

// Codes survive renumbering, so a position's number may be in use: with codes PO2 and PO3 left,
// position 3 finds PO3 taken and yields PO4. Lower case is compared because codes also name files,
// and some file systems ignore case.
QString ReportFormats::NewCode(int orderId) const
{
    QSet<QString> taken;
    db::Statement st(m_connection, QStringLiteral("SELECT ReportCode FROM Reportbill WHERE ReportClass = :c"));
    st.bind(QStringLiteral(":c"), m_class);
    while (st.step()) taken.insert(st.value(0).toString().toLower());
    int n = orderId;
    while (taken.contains((m_class + QString::number(n)).toLower())) ++n;
    return m_class + QString::number(n);
}

void ReportFormats::Renumber()
{
    // The ids are collected before any update, so the writes cannot disturb the read. OrderIds 1,
    // 3, 3 become 1, 2, 3, with Id settling the tie.
    QList<qint64> ids;
    db::Statement st(m_connection, QStringLiteral("SELECT Id FROM Reportbill WHERE ReportClass = :c ORDER BY OrderId, Id"));
    st.bind(QStringLiteral(":c"), m_class);
    while (st.step()) ids.append(st.value(0).toLongLong());
    db::Statement update(m_connection, QStringLiteral("UPDATE Reportbill SET OrderId = :o WHERE Id = :id"));
    for (int i = 0; i < ids.size(); ++i) {
        update.reset();
        update.bind(QStringLiteral(":o"), i + 1);
        update.bind(QStringLiteral(":id"), ids[i]);
        update.execute();
    }
}

void ReportFormats::DeleteFormat(const QString& reportCode)
{
    QFile::remove(FormatFile(reportCode));
    // The row's removal and the renumbering commit together; the file removal above is outside the
    // transaction.
    db::Transaction t(m_connection);
    m_connection.execute(QStringLiteral("DELETE FROM Reportbill WHERE ReportClass = :c AND ReportCode = :r"),
                         {{QStringLiteral(":c"), m_class}, {QStringLiteral(":r"), reportCode}});
    Renumber();
    t.commit();
}

void ReportFormats::EnsureDesignFile(const QString& reportCode) const
{
    const QString own = FormatFile(reportCode);
    if (!QFile::exists(own)) QFile::copy(DefaultFile(), own);
}

ReportFormats::FileResult ReportFormats::RestoreDefault(const QString& reportCode) const
{
    const QString own = FormatFile(reportCode);
    if (!QFile::exists(own)) return FileResult::NothingToDo;
    // QFile::copy does not overwrite, so the old template has to go first.
    if (!QFile::remove(own)) return FileResult::Failed;
    QFile::copy(DefaultFile(), own);
    return FileResult::Done;
}

bool ReportFormats::Export(const QString& reportCode, const QString& target) const
{
    if (QFile::exists(target)) return false;
    return QFile::copy(FormatFile(reportCode), target);
}

ReportFormats::FileResult ReportFormats::Import(const QString& reportCode, const QString& source) const
{
    const QString own = FormatFile(reportCode);
    if (!QFile::exists(own) || !QFile::remove(own)) return FileResult::Failed;
    return QFile::copy(source, own) ? FileResult::Done : FileResult::Failed;
}

} // namespace bills
