#pragma once
// The grid column dialog "数据编辑框参数设定": one row per column of a data grid in two check
// lists, which columns are shown and at which columns the cursor stops when the user moves with
// Tab or Enter. The title menu's "输入及显示控制" and "数据转入转出" open it.
//
// What it keeps true: nothing changes on the grid unless the user leaves with "确定"; with no
// tab row ticked every column takes the cursor again.

#include "library/dialogs/FrmBase.h"

class QMenu;

namespace qv
{

class TQvButton;
class TQvDBGrid;
class TQvListBox;

class TFrmDBGridDlg : public TFrmBase
{
    Q_OBJECT
public:
    explicit TFrmDBGridDlg(QWidget* parent = nullptr);

    TQvListBox* LbxColumns;
    TQvListBox* LbxTabStop;
    QMenu* PopupMenu1;
    TQvButton* BtnOK;
    TQvButton* BtnCancel;

    TQvDBGrid* Grid = nullptr;
    int Mode = 0;
    bool OK = false;

    void FormShow() override;
    void BtnOKClick();
    void BtnCancelClick();
    // The pop-up menu of LbxColumns.
    void MenuSelectAllClick();
    void MenuDefaultClick();
    void MenuClearClick();
    // The user's choices onto the grid ("确定" does it before the dialog closes).
    void Apply();

private:
    void CheckAllColumns(bool checked);
};

// Shows the dialog for the grid; "确定" applies the choices.
void ShowGridColumnDialog(TQvDBGrid* grid, int mode);

} // namespace qv
