#pragma once
// The account-set chooser: lists the sets of the index database, makes new ones, deletes them and,
// where the installation names a database server, moves a set between its file and the server.
// It is the only place where the open set (code, name, data folder) is chosen.

#include "core/uBaseD.h"
#include "platform/db/Connection.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"

class QPushButton;

namespace qv {
class TQvDBGrid;
}

namespace core {

class TFrmSetAccount : public TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmSetAccount(QWidget* parent = nullptr);
    ~TFrmSetAccount() override;

    void SetupForm() override;
    void BtOkClick();          // also the grid's double click
    void GridEnter();          // Enter in the grid: takes the current set without the version test
    void BtCancelClick();
    void BtNewClick();
    void BtDeleteClick();
    void BtMoveClick();
    void OpenList();

    bool Chosen = false;
    db::Connection Connection;
    db::Query ADOQuery1{&Connection};
    db::DataSource DataSource1{&ADOQuery1};
    qv::TQvDBGrid* DBGrid1;
    QPushButton* BtOk;
    QPushButton* BtCancel;
    QPushButton* BtNew;
    QPushButton* BtDelete;
    // Shown only when the installation names a database server.
    QPushButton* BtMove;

protected:
    void FormClose() override;

private:
    void Choose();
    // The superuser check of the set at target (core::businessTarget), as before a delete.
    bool Verified(const QString& target);
};

// Shows the chooser; true when a set was chosen (CurAcctCode, CurAcctName and DataPath are then
// set).
bool RunAccountSetDialog();

} // namespace core
