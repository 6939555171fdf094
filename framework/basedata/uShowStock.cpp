/*
 * Shows a query's rows in a read-only grid. ADOQuery1 runs on the application's shared connection,
 * DataSource1 passes its rows on, and the grid draws them. The window holds no SQL of its own, and
 * closing it closes the query.
 */
#include "framework/basedata/uShowStock.h"

#include "core/uDMData.h"
#include "framework/bases/ModuleWindow.h"
#include "library/grids/QvDBGrid.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Handlers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace framework
{

// DataSource1 takes the address of ADOQuery1, so the query must stay declared before it in the
// class: members are constructed in that order and destroyed in reverse.
TFrmShowStock::TFrmShowStock(QWidget* parent)
    : TFrmBaseD(parent), ADOQuery1(&core::DMData()->ADOConnection1), DataSource1(&ADOQuery1)
{
    setObjectName(QStringLiteral("FrmShowStock"));
    setWindowTitle(QStringLiteral("查看库存"));
    DBGrid1 = new qv::TQvDBGrid(this);
    DBGrid1->SetReadOnly(true);
    // The query must deliver fields with these names. Titles are decoded as UTF-8 because they
    // hold Chinese text, while the field names are plain ASCII.
    const struct {
        const char* field;
        const char* title;
        int width;
    } columns[] = {
        {"GoodsId", "商品编码", 110}, {"StorageName", "仓库", 140}, {"Quantity", "数量", 90}};
    for (const auto& c : columns) {
        qv::TQvColumn* col = DBGrid1->Columns()->Add();
        col->SetFieldName(QString::fromLatin1(c.field));
        col->Title()->SetCaption(QString::fromUtf8(c.title));
        col->Title()->SetAlignment(Qt::AlignHCenter);
        col->SetWidth(c.width);
    }
    DBGrid1->SetDataSource(&DataSource1);
    BtExit = new QPushButton(QStringLiteral("退出(&E)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    resize(400, 280);
    ui::onEvent(BtExit, &QPushButton::clicked, this, &TFrmShowStock::BtExitClick);
}

void TFrmShowStock::SetupForm()
{
    TFrmBaseD::SetupForm();
    Paint(this, ui::colors::EditDialog);
}

void TFrmShowStock::BtExitClick()
{
    Close();
}

void TFrmShowStock::FormClose()
{
    ADOQuery1.close();
}

} // namespace framework
