#pragma once
// The column choosers ("界面设置"): the rows of a layout that this session may show, with their
// titles, visibility, widths and order to edit. The edits are held until "确定" writes them in
// one batch; any other way out leaves the layout as it was.

#include "core/uBaseD.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"

class QPushButton;

namespace qv {
class TDBGridEh;
}

namespace framework {

class TFrmSetInterfaceT : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmSetInterfaceT(const QString& layoutCode, QWidget* parent = nullptr);

    void SetupForm() override;
    void BtOkClick();
    void BtCancelClick();

    bool Saved = false;
    QString LayoutCode;
    db::Query ADOQuery1;
    db::DataSource DataSource1;
    qv::TDBGridEh* DBGrid1;
    QPushButton* BtOk;
    QPushButton* BtCancel;

protected:
    void FormClose() override;
};

// The chooser of a module's grid (the layout of its first ModuleTable row that is not master).
class TFrmSetInterface : public TFrmSetInterfaceT {
    Q_OBJECT
public:
    explicit TFrmSetInterface(const QString& moduleCode, QWidget* parent = nullptr);
};

// True when the user saved ("确定").
bool ChooseModuleColumns(const QString& moduleCode);
bool ChooseTableColumns(const QString& layoutCode);

} // namespace framework
