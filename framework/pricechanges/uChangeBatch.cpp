/*
 * Collects up to five rows of target price, base price and factor and hands them to
 * ChangeBatchPrices as one update for the goods of Filter. The row position is the target's price
 * index and the combo position is the base's, so both follow the order of the price table. Filter
 * must be set before the dialog runs, as RunBatchPriceDialog does.
 */
#include "framework/pricechanges/uChangeBatch.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/ModuleWindow.h"
#include "framework/pricechanges/PriceBox.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FieldNavigator.h"
#include "platform/ui/Handlers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace framework
{

TFrmChangeBatch::TFrmChangeBatch(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmChangeBatch"));
    setWindowTitle(QStringLiteral("批量调价"));
    auto* rows = new QGridLayout;
    QList<QWidget*> order;
    for (int i = 0; i < GoodsPriceCount; ++i) {
        CbxBase[i] = new QComboBox(this);
        for (int b = 0; b < GoodsPriceCount; ++b) CbxBase[i]->addItem(GoodsPriceBaseItem(b));
        // No base is preselected, so a row the user leaves alone is skipped by the confirm
        // handler.
        CbxBase[i]->setCurrentIndex(-1);
        EditFactor[i] = NewPriceBox(this);
        rows->addWidget(new QLabel(GoodsPriceLabel(i), this), i, 0);
        rows->addWidget(CbxBase[i], i, 1);
        rows->addWidget(new QLabel(QStringLiteral("*"), this), i, 2);
        rows->addWidget(EditFactor[i], i, 3);
        // Builds the field order row by row: base, factor, then the next row's base.
        order << CbxBase[i] << EditFactor[i];
    }
    BtOk = new QPushButton(QStringLiteral("确定"), this);
    BtCancel = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtOk);
    buttons->addWidget(BtCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addLayout(buttons);
    resize(340, 240);
    ui::FieldNavigator::install(this, order);
    ui::onEvent(BtOk, &QPushButton::clicked, this, &TFrmChangeBatch::BtOkClick);
    ui::onEvent(BtCancel, &QPushButton::clicked, this, &TFrmChangeBatch::BtCancelClick);
}

void TFrmChangeBatch::SetupForm()
{
    TFrmBaseD::SetupForm();
    Paint(this, ui::colors::EditDialog);
    CbxBase[0]->setFocus();
}

void TFrmChangeBatch::BtOkClick()
{
    QList<BatchPriceRow> rows;
    for (int i = 0; i < GoodsPriceCount; ++i) {
        // The factor is not even read when no base is chosen, so text left in that box cannot stop
        // the confirmation.
        if (CbxBase[i]->currentIndex() < 0) continue;
        // A text that is no number ends the handler here. Nothing has been written by then,
        // because the update runs only after the loop.
        const std::optional<double> factor = PriceBoxValue(EditFactor[i]);
        if (!factor) continue;
        // Row 2 with the first base and factor 1.1 becomes {2, 0, 1.1}, which sets BatchPrice from
        // InPrice times 1.1.
        rows.append({i, CbxBase[i]->currentIndex(), *factor});
    }
    ChangeBatchPrices(core::DMData()->AdoCommPrice, rows, Filter, core::Session().AcctSettings.PriceDeci);
    SetModalResult(QDialog::Accepted);
}

void TFrmChangeBatch::BtCancelClick()
{
    Close();
}

void RunBatchPriceDialog(const PriceListFilter& filter, QWidget* owner)
{
    TFrmChangeBatch dialog(owner);
    dialog.Filter = filter;
    ui::DialogService::exec(&dialog);
}

} // namespace framework
