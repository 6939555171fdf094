/*
 * Offers the prices as radio buttons whose position in Radios is the PriceBasis number: FormShow
 * checks the button of the current basis and OK writes the checked position back.
 */
#include "ledgers/stock/uPriceType.h"

#include "platform/ui/Handlers.h"

#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ledgers {

TFrmPriceType::TFrmPriceType(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmPriceType"));
    setWindowTitle(QStringLiteral("价格方式"));
    // Qt heeds single title bar hints only together with CustomizeWindowHint.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    for (const char* text : {"成本价", "进货价", "最近进价", "批发价", "零售价", "销价1", "销价2"}) {
        auto* radio = new QRadioButton(QString::fromUtf8(text), this);
        layout->addWidget(radio);
        Radios.append(radio);
    }
    BtOk = new QPushButton(QStringLiteral("确定(&O)"), this);
    layout->addWidget(BtOk);
    ui::onEvent(BtOk, &QPushButton::clicked, this, &TFrmPriceType::BtOkClick);
}

void TFrmPriceType::FormShow()
{
    TFrmBaseD::FormShow();
    // A basis with no button falls back to the first one, the stock cost.
    Radios.value(PriceBasis, Radios.first())->setChecked(true);
}

void TFrmPriceType::BtOkClick()
{
    for (int i = 0; i < Radios.size(); ++i)
        if (Radios[i]->isChecked()) PriceBasis = i;
    SetModalResult(QDialog::Accepted);
}

} // namespace ledgers
