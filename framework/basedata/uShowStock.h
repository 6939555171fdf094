#pragma once
// The stock view "查看库存": a goods item's stock per storage, from a query the caller sets and
// opens before showing the dialog.

#include "core/uBaseD.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"

class QPushButton;

namespace qv
{
class TQvDBGrid;
}

namespace framework
{

class TFrmShowStock : public core::TFrmBaseD
{
    Q_OBJECT
public:
    explicit TFrmShowStock(QWidget* parent = nullptr);

    void SetupForm() override;
    void BtExitClick();

    db::Query ADOQuery1;
    db::DataSource DataSource1;
    qv::TQvDBGrid* DBGrid1;
    QPushButton* BtExit;

protected:
    void FormClose() override;
};

} // namespace framework
