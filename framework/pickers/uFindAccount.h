#pragma once
// The account picker "选择帐户": every cash and bank account (AccountSet) by its name, which is
// its code, filtered by the beginning of the name as the user types. Contract: the caller may
// put the typed text into SelectedId (the list starts unfiltered all the same), runs it through
// ui::DialogService::exec and reads SelectedId (the account; empty: nothing chosen).
//
// "增加" opens the account dialog of the money subsystem, which sits above this folder: it
// installs AddAccount when it exists, and until then the button is disabled.

#include "framework/pickers/RowFilterPicker.h"

#include <functional>

class QAction;

namespace framework
{

class TFrmFindAccount : public RowFilterPicker
{
    Q_OBJECT
public:
    explicit TFrmFindAccount(QWidget* parent = nullptr);

    // Runs the account dialog in add mode for a new account (the caller has checked nothing);
    // installed by the money subsystem.
    static std::function<void(QWidget* owner)> AddAccount;

    void SetupForm() override;
    void Edit1Change() override;
    // "按编码查找": search by the beginning of the name, the list sorted by it.
    void N1Click();
    // "增加(&A)": with the right RAdd on the account list "FrmAccountData", the account dialog;
    // the list is read again afterwards.
    void BtAddClick();

    QAction* N1;
    QAction* N2;
};

} // namespace framework
