#include "queries/purchase/uQryInOrder.h"

#include "platform/ui/Handlers.h"
#include "queries/purchase/PurchaseQueryParts.h"

#include <QHBoxLayout>
#include <QRadioButton>

namespace queries {

const framework::QueryDescription& TFrmINOrder::Description()
{
    static const framework::QueryDescription d = purchase::LineWindow("FrmINOrder", "QueryInOrder", "JD");
    return d;
}

TFrmINOrder::TFrmINOrder(QWidget* parent) : TDescribedQuery(Description(), parent)
{
    auto* top = static_cast<QHBoxLayout*>(Panel1->layout());
    Rb1 = new QRadioButton(QStringLiteral("全部"), Panel1);
    Rb2 = new QRadioButton(QStringLiteral("未完成"), Panel1);
    Rb3 = new QRadioButton(QStringLiteral("已完成"), Panel1);
    Rb2->setChecked(true);
    for (QRadioButton* r : {Rb1, Rb2, Rb3}) top->addWidget(r);
    ui::onEvent(Rb1, &QRadioButton::clicked, this, &TFrmINOrder::Rb1Click);
    ui::onEvent(Rb2, &QRadioButton::clicked, this, &TFrmINOrder::Rb2Click);
    ui::onEvent(Rb3, &QRadioButton::clicked, this, &TFrmINOrder::Rb3Click);
}

db::Condition TFrmINOrder::OwnCondition() const
{
    if (Rb2->isChecked()) return db::Condition(QStringLiteral("Quantity > BeQuantity"));
    if (Rb3->isChecked()) return db::Condition(QStringLiteral("Quantity <= BeQuantity"));
    return db::Condition();
}

void TFrmINOrder::Rb1Click()
{
    RunFirstStatement();
}

void TFrmINOrder::Rb2Click()
{
    RunFirstStatement();
}

void TFrmINOrder::Rb3Click()
{
    RunFirstStatement();
}

} // namespace queries
