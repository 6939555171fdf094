/*
 * Adds three radio buttons to a described query that narrow its lines by completion. Each click
 * reruns the statement, and OwnCondition reads the buttons whenever it is asked, so the choice is
 * stored nowhere else.
 */
#include "queries/common/OrderLinesQuery.h"

#include "platform/ui/Handlers.h"

#include <QHBoxLayout>
#include <QRadioButton>

namespace queries {

TOrderLinesQuery::TOrderLinesQuery(const framework::QueryDescription& description, QWidget* parent)
    : TDescribedQuery(description, parent)
{
    auto* top = static_cast<QHBoxLayout*>(Panel1->layout());
    Rb1 = new QRadioButton(QStringLiteral("全部"), Panel1);
    Rb2 = new QRadioButton(QStringLiteral("未完成"), Panel1);
    Rb3 = new QRadioButton(QStringLiteral("已完成"), Panel1);
    // setChecked does not emit clicked, so this choice runs no statement while the window is being
    // built.
    Rb2->setChecked(true);
    for (QRadioButton* r : {Rb1, Rb2, Rb3}) top->addWidget(r);
    ui::onEvent(Rb1, &QRadioButton::clicked, this, &TOrderLinesQuery::Rb1Click);
    ui::onEvent(Rb2, &QRadioButton::clicked, this, &TOrderLinesQuery::Rb2Click);
    ui::onEvent(Rb3, &QRadioButton::clicked, this, &TOrderLinesQuery::Rb3Click);
}

db::Condition TOrderLinesQuery::OwnCondition() const
{
    // With Quantity 10, a BeQuantity of 4 is unfinished, while 10 or 12 falls under the next test.
    if (Rb2->isChecked()) return db::Condition(QStringLiteral("Quantity > BeQuantity"));
    if (Rb3->isChecked()) return db::Condition(QStringLiteral("Quantity <= BeQuantity"));
    return db::Condition();
}

void TOrderLinesQuery::Rb1Click()
{
    RunFirstStatement();
}

void TOrderLinesQuery::Rb2Click()
{
    RunFirstStatement();
}

void TOrderLinesQuery::Rb3Click()
{
    RunFirstStatement();
}

} // namespace queries
