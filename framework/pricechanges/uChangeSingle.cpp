/*
 * Shows and changes the prices of the goods item named by GoodsId, with one box for each price. A
 * single index ties everything together: price i has label i, column i, box i and slot i of the
 * array that is written back, so the order in GoodsPrices governs the whole dialog. GoodsId must
 * be set before the dialog is shown, because SetupForm queries by it and BtOkClick writes by it.
 */
#include "framework/pricechanges/uChangeSingle.h"

#include "core/uDMData.h"
#include "framework/bases/FieldGrid.h"
#include "framework/bases/ModuleWindow.h"
#include "framework/pricechanges/GoodsPrices.h"
#include "framework/pricechanges/PriceBox.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FieldNavigator.h"
#include "platform/ui/Handlers.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace framework
{

TFrmChangeSingle::TFrmChangeSingle(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmChangeSingle"));
    setWindowTitle(QStringLiteral("个别调价"));
    auto* fields = new QWidget(this);
    FieldGrid grid(fields, 1);
    for (int i = 0; i < GoodsPriceCount; ++i) {
        EditPrice[i] = NewPriceBox(fields);
        grid.add(GoodsPriceLabel(i), EditPrice[i]);
    }
    BtOk = new QPushButton(QStringLiteral("确定"), this);
    BtCancel = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtOk);
    buttons->addWidget(BtCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fields);
    layout->addLayout(buttons);
    resize(300, 230);
    // The boxes are listed by hand here, so a change of GoodsPriceCount also needs this list and
    // the size of EditPrice changed.
    ui::FieldNavigator::install(this, {EditPrice[0], EditPrice[1], EditPrice[2], EditPrice[3], EditPrice[4]});
    ui::onEvent(BtOk, &QPushButton::clicked, this, &TFrmChangeSingle::BtOkClick);
    ui::onEvent(BtCancel, &QPushButton::clicked, this, &TFrmChangeSingle::BtCancelClick);
}

void TFrmChangeSingle::SetupForm()
{
    TFrmBaseD::SetupForm();
    Paint(this, ui::colors::EditDialog);
    QStringList columns;
    for (int i = 0; i < GoodsPriceCount; ++i) columns << GoodsPriceColumn(i);
    db::Query row(&core::DMData()->ADOConnection1);
    row.setSql(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM Goods WHERE Id = :id"),
               {{QStringLiteral(":id"), GoodsId}});
    row.open();
    // field(i) is the i-th column of the SELECT built above. If no row has this Id, each box gets
    // 0.
    for (int i = 0; i < GoodsPriceCount; ++i)
        ShowPrice(EditPrice[i], row.isEmpty() ? 0.0 : row.field(i)->asFloat());
    EditPrice[0]->setFocus();
}

void TFrmChangeSingle::BtOkClick()
{
    std::array<double, GoodsPriceCount> prices{};
    for (int i = 0; i < GoodsPriceCount; ++i) prices[size_t(i)] = PriceBoxValue(EditPrice[i]).value_or(0.0);
    // The write comes before the modal result, so an exception from it skips the line that would
    // close the dialog as accepted.
    ChangeSinglePrices(core::DMData()->AdoCommPrice, GoodsId, prices);
    SetModalResult(QDialog::Accepted);
}

void TFrmChangeSingle::BtCancelClick()
{
    Close();
}

void RunSinglePriceDialog(const QString& goodsId, QWidget* owner)
{
    TFrmChangeSingle dialog(owner);
    dialog.GoodsId = goodsId;
    ui::DialogService::exec(&dialog);
}

} // namespace framework
