/*
 * Builds the storage dialog from controls bound to fields by name, stacked one to a row, and names
 * the code box to the base class. On showing, the code box gets the focus if there is a data set
 * to edit.
 */
#include "framework/basedata/uStorageDataEdit.h"

#include "framework/bases/FieldGrid.h"
#include "platform/ui/DataControls.h"

namespace framework
{

TFrmStorageDataEdit::TFrmStorageDataEdit(QWidget* parent)
    : CodedDataEdit(BaseDataKind::Storage, parent)
{
    setObjectName(QStringLiteral("FrmStorageDataEdit"));
    setWindowTitle(QStringLiteral("仓库"));
    EditCode = NewFieldEdit("Id");
    EditCode->setAttribute(Qt::WA_InputMethodEnabled, false);
    EditName = NewFieldEdit("Name");
    EditRemarks = NewRemarksMemo(60);
    ChkStop = NewFieldCheckBox(QStringLiteral("停用"), "IsStop");
    FieldGrid g(Panel1, 1);
    g.add(QStringLiteral("仓库编码:"), EditCode);
    g.add(QStringLiteral("仓库名称:"), EditName);
    g.add(QStringLiteral("备注:"), EditRemarks);
    // The empty label still occupies the label column, which keeps the check box aligned with the
    // fields above.
    g.add(QString(), ChkStop);
    resize(420, 240);
    ChainTabOrder({EditCode, EditName, EditRemarks, ChkStop, BtSaveAdd, BtSaveExit, BtCancelExit});
    SetCodeEdit(EditCode);
}

void TFrmStorageDataEdit::FormShow()
{
    CodedDataEdit::FormShow();
    if (EditDataSet()) FocusCode();
}

} // namespace framework
