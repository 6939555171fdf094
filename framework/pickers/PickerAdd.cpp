/*
 * Opens an edit dialog in add mode on a dataset that has the table's columns but no rows, once the
 * right is confirmed.
 */
#include "framework/pickers/PickerAdd.h"

#include "core/uDMData.h"
#include "framework/bases/uBaseDataEdit.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DialogService.h"

namespace framework
{

void AddRecordThroughDialog(const QString& listModule, const QString& table,
                            const std::function<std::unique_ptr<TFrmBaseDataEdit>()>& makeDialog)
{
    if (!core::CheckRight(listModule, QStringLiteral("RAdd"), true)) sys::Abort();
    db::Connection& c = core::DMData()->ADOConnection1;
    db::Query rows(&c);
    rows.setSql(QStringLiteral("SELECT * FROM ") + db::quoteIdentifier(c.checkedTable(table)) +
                QStringLiteral(" WHERE 0 = 1"));
    rows.open();
    // Declared after rows, so the dialog is destroyed first and its data source never outlives the
    // dataset it points to.
    std::unique_ptr<TFrmBaseDataEdit> dialog = makeDialog();
    dialog->EditMode = 1;
    dialog->DSEdit.setDataSet(&rows);
    ui::DialogService::exec(dialog.get());
}

} // namespace framework
