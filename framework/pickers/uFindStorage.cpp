/*
 * Loads the storages that are not stopped and filters them in memory by the start of their code.
 * Adding a storage reloads the rows after the dialog.
 */
#include "framework/pickers/uFindStorage.h"

#include "framework/basedata/uStorageDataEdit.h"
#include "framework/pickers/PickerAdd.h"
#include "platform/ui/Handlers.h"

#include <QLineEdit>
#include <QPushButton>

namespace framework
{

TFrmFindStorage::TFrmFindStorage(QWidget* parent) : RowFilterPicker(parent)
{
    setObjectName(QStringLiteral("FrmFindStorage"));
    LayoutTableCode = QStringLiteral("FindStorage");
    ui::onEvent(BtAdd, &QPushButton::clicked, this, &TFrmFindStorage::BtAddClick);
}

void TFrmFindStorage::SetupForm()
{
    RowFilterPicker::SetupForm();
    setWindowTitle(QStringLiteral("选择仓库编码"));
    OpenRows(QStringLiteral("SELECT * FROM Storage WHERE COALESCE(IsStop, 0) = 0 ORDER BY Id"));
    // Comes after OpenRows, because the caller's text can only filter rows that are already
    // loaded.
    TakeCallerText();
}

void TFrmFindStorage::Edit1Change()
{
    const QString text = Edit1->text();
    if (text.isEmpty()) return FilterRows(nullptr);
    // Typing 01 keeps a code such as 0102 and drops 1010, where 01 stands only in the middle.
    FilterRows([text](db::DataSet& row) { return FieldBeginsWith(row, "Id", text); });
}

void TFrmFindStorage::BtAddClick()
{
    AddRecordThroughDialog(QStringLiteral("FrmStorageData"), QStringLiteral("Storage"),
                           [this] { return std::make_unique<TFrmStorageDataEdit>(this); });
    ReloadRows();
}

} // namespace framework
