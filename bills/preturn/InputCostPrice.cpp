/*
 * Takes one unit cost from the clerk and hands it to the caller through two public members. The
 * constructor builds the widgets and ties both the button and the Enter key in the price field to
 * BtOkClick. SetupForm clears the confirmation and puts the cursor in the price, and BtOkClick
 * either keeps the dialog open with a message or stores the price and closes it.
 */
#include "bills/preturn/InputCostPrice.h"

#include "core/uFunction.h"
#include "framework/bases/FieldGrid.h"
#include "framework/bases/ModuleWindow.h"
#include "platform/sys/Format.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Handlers.h"

#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bills {

TFrmInputCostPrice::TFrmInputCostPrice(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmInputCostPrice"));
    setWindowTitle(QStringLiteral("输入库存成本价"));
    lbcaption = new QLabel(QStringLiteral("此商品没有库存成本价,请输入:"), this);
    QFont bold = lbcaption->font();
    bold.setBold(true);
    lbcaption->setFont(bold);
    EditGoods = new QLineEdit(this);
    EditGoods->setFrame(false);
    EditGoods->setReadOnly(true);
    EditStorage = new QLineEdit(this);
    EditStorage->setFrame(false);
    EditStorage->setReadOnly(true);
    EditPrice = new QLineEdit(this);
    // Standard notation keeps out exponents such as 1e5. No lower bound is set here, so zero can
    // be typed and BtOkClick has to test for it.
    auto* validator = new QDoubleValidator(EditPrice);
    validator->setDecimals(6);
    validator->setNotation(QDoubleValidator::StandardNotation);
    EditPrice->setValidator(validator);
    BtOk = new QPushButton(QStringLiteral("确定(&O)"), this);
    BtOk->setDefault(true);

    auto* fields = new QWidget(this);
    framework::FieldGrid grid(fields, 1);
    grid.add(QStringLiteral("商品:"), EditGoods);
    grid.add(QStringLiteral("仓库:"), EditStorage);
    grid.add(QStringLiteral("成本价:"), EditPrice);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbcaption);
    layout->addWidget(fields);
    layout->addLayout(buttons);
    resize(340, 170);

    EditPrice->installEventFilter(this);
    ui::onEvent(BtOk, &QPushButton::clicked, this, &TFrmInputCostPrice::BtOkClick);
}

void TFrmInputCostPrice::SetupForm()
{
    TFrmBaseD::SetupForm();
    framework::Paint(this, ui::colors::Panel);
    // A confirmation left from an earlier run must not pass for this one. EnteredPrice is not
    // reset, so it means something only while Confirmed is true.
    Confirmed = false;
    EditPrice->setFocus(Qt::OtherFocusReason);
}

void TFrmInputCostPrice::BtOkClick()
{
    double price = 0;
    if (!sys::tryStrToFloat(EditPrice->text().trimmed(), &price) || price <= 0) {
        core::ShowMessage(QStringLiteral("成本价必须大于零！"));
        EditPrice->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Both members are set before the dialog closes, so the caller finds them ready.
    EnteredPrice = price;
    Confirmed = true;
    SetModalResult(QDialog::Accepted);
}

bool TFrmInputCostPrice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditPrice && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::runHandler([this] { BtOkClick(); });
            // Swallowing the key press keeps it from also reaching the default button, which would
            // run the handler again.
            return true;
        }
    }
    return TFrmBaseD::eventFilter(watched, event);
}

} // namespace bills
