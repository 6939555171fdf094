/*
 * Shows assembly and disassembly lines from one of two views, switched by two radio buttons. A
 * click calls RunFirstStatement, and StatementDescription supplies the description of the view
 * that is checked at that moment. The two descriptions differ only in the view, so dialog and bill
 * opening hold for both.
 */
#include "queries/stock/uQryCombGoods.h"

#include "ledgers/browsers/BillOpenings.h"
#include "library/grids/DBGridEh.h"
#include "platform/ui/Handlers.h"
#include "queries/stock/StockQueryParts.h"
#include "queries/stock/conditions/uCombCondDlt.h"

#include <QHBoxLayout>
#include <QRadioButton>

namespace queries {

namespace {

framework::QueryDescription combLines(const char* view)
{
    return stocklines::LineWindow("FrmCombGoods", view, &framework::MakeConditionDialog<TFrmCombCondDlt>,
                                  ledgers::OpeningOf(ledgers::OpeningWindow::CombGoods));
}

} // namespace

const framework::QueryDescription& TFrmCombGoods::Description()
{
    static const framework::QueryDescription d = combLines("QueryCombIn");
    return d;
}

const framework::QueryDescription& TFrmCombGoods::OutDescription()
{
    static const framework::QueryDescription d = combLines("QueryCombOut");
    return d;
}

TFrmCombGoods::TFrmCombGoods(QWidget* parent) : TDescribedQuery(Description(), parent)
{
    // The cast is unchecked: Panel1 must keep a horizontal box layout.
    auto* top = static_cast<QHBoxLayout*>(Panel1->layout());
    Rb1 = new QRadioButton(QStringLiteral("查进仓"), Panel1);
    Rb2 = new QRadioButton(QStringLiteral("查出仓"), Panel1);
    // Checking a button in code does not emit clicked, so no statement runs here.
    Rb1->setChecked(true);
    for (QRadioButton* r : {Rb1, Rb2}) top->addWidget(r);
    ui::onEvent(Rb1, &QRadioButton::clicked, this, &TFrmCombGoods::Rb1Click);
    ui::onEvent(Rb2, &QRadioButton::clicked, this, &TFrmCombGoods::Rb2Click);
    // A line's bill opens from the button only.
    DBGridEh1->OnDblClick = nullptr;
    DBGridEh1->setToolTip(QString());
}

// Reads Rb2, so it may be called only once the constructor has created the buttons.
const framework::QueryDescription& TFrmCombGoods::StatementDescription() const
{
    return Rb2->isChecked() ? OutDescription() : Description();
}

void TFrmCombGoods::Rb1Click()
{
    RunFirstStatement();
}

void TFrmCombGoods::Rb2Click()
{
    RunFirstStatement();
}

} // namespace queries
