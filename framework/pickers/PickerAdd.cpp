#include "framework/pickers/PickerAdd.h"

#include "core/uDMData.h"
#include "framework/basedata/CodedDataEdit.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DialogService.h"

namespace framework
{

void AddRecordThroughDialog(const QString& listModule, const QString& table,
                            const std::function<std::unique_ptr<CodedDataEdit>()>& makeDialog)
{
    if (!core::CheckRight(listModule, QStringLiteral("RAdd"), true)) sys::Abort();
    static const QStringList tables = {QStringLiteral("Goods"), QStringLiteral("Client"), QStringLiteral("Storage"),
                                       QStringLiteral("Department"), QStringLiteral("Operationer")};
    if (!tables.contains(table)) throw sys::Error(QStringLiteral("非法的表名: %1").arg(table));
    db::Query rows(&core::DMData()->ADOConnection1);
    rows.setSql(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 0 = 1"));
    rows.open();
    std::unique_ptr<CodedDataEdit> dialog = makeDialog();
    dialog->EditMode = 1;
    dialog->DSEdit.setDataSet(&rows);
    ui::DialogService::exec(dialog.get());
}

} // namespace framework
