#pragma once
// The print formats of one bill class (table Reportbill) and their template files in the report
// folder: a format's template is "<ReportCode>.rmf", the class's default template
// "<ReportClass>.rmf". Adding, renaming, renumbering and deleting formats, and the file work of
// the report-format manager (design copy, restore, export, import).
//
// What it keeps true:
// - Formats of a class are numbered 1..n by OrderId; every format keeps its own code, and a new
//   format never takes the code (and so the template file) of an existing one.
// - A format that has never been designed prints with the class's default template.
// - An export never overwrites an existing file; an import replaces only a template that exists.

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace bills {

class ReportFormats {
public:
    ReportFormats(db::Connection& connection, const QString& reportFolder, const QString& reportClass);

    const QString& ReportClass() const { return m_class; }
    QString FormatFile(const QString& reportCode) const;
    QString DefaultFile() const;
    // The template a format prints with.
    QString PrintFile(const QString& reportCode) const;

    // The code a new format gets: the class followed by its position, or the next number that no
    // format of the class has.
    QString NewCode(int orderId) const;
    // After a delete: OrderId := position from 1, codes kept.
    void Renumber();
    // Deletes the format's template file and then its row; the rest are renumbered.
    void DeleteFormat(const QString& reportCode);

    // "设计": a format without its own template starts from a copy of the default.
    void EnsureDesignFile(const QString& reportCode) const;
    enum class FileResult { Done, NothingToDo, Failed };
    // "恢复默认": an existing template is replaced by the default; none: nothing to do.
    FileResult RestoreDefault(const QString& reportCode) const;
    // "导出": copies the template to `target` unless a file is there already.
    bool Export(const QString& reportCode, const QString& target) const;
    // "导入": the template is replaced by `source`; a format without a template fails.
    FileResult Import(const QString& reportCode, const QString& source) const;

private:
    db::Connection& m_connection;
    QString m_folder;
    QString m_class;
};

} // namespace bills
