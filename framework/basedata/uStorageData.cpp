/*
 * Shows the storages in the shared coded-data list, with Panel1 hidden and whole rows selected.
 * SetupForm opens the list without a condition, and CreateEditDialog supplies the storage dialog.
 */
#include "framework/basedata/uStorageData.h"

#include "framework/basedata/uStorageDataEdit.h"
#include "library/grids/QvDBGrid.h"

namespace framework
{

TFrmStorageData::TFrmStorageData(QWidget* parent) : CodedDataList(BaseDataKind::Storage, parent)
{
    setObjectName(QStringLiteral("FrmStorageData"));
    setWindowTitle(QStringLiteral("仓库资料"));
    Panel1->hide();
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect);
}

void TFrmStorageData::SetupForm()
{
    CodedDataList::SetupForm();
    OpenList(db::Condition());
    ReportFile = QStringLiteral("StorageData.rmf");
    ShowRecordCount();
}

std::unique_ptr<CodedDataEdit> TFrmStorageData::CreateEditDialog(int)
{
    // The edit mode is ignored, since adding and editing use the same dialog class.
    return std::make_unique<TFrmStorageDataEdit>(this);
}

} // namespace framework
