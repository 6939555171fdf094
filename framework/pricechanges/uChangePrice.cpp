/*
 * Shows goods with their five reference prices and opens the dialogs that change them. The query
 * button turns the boxes into m_filter, and RunList builds the list from it. The batch dialog
 * receives the same m_filter, so it works on the goods of the last query and not on text typed
 * since. Both change buttons run the list again afterwards. The key of a picked category travels
 * in the tooltip of EditSort.
 */
#include "framework/pricechanges/uChangePrice.h"

#include "core/uDMData.h"
#include "framework/bases/ModuleWindow.h"
#include "framework/categories/CategoryPicker.h"
#include "framework/pricechanges/uChangeBatch.h"
#include "framework/pricechanges/uChangeSingle.h"
#include "library/grids/DBGridEh.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/FieldNavigator.h"
#include "platform/ui/Handlers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace framework
{

TFrmChangePrice::TFrmChangePrice(QWidget* parent)
    : TFrmBaseD(parent), ADOQuery1(&core::DMData()->ADOConnection1), DataSource1(&ADOQuery1)
{
    setObjectName(QStringLiteral("FrmChangePrice"));
    setWindowTitle(QStringLiteral("商品调价"));
    Panel1 = new QWidget(this);
    auto* filters = new QHBoxLayout(Panel1);
    EditCode = new QLineEdit(Panel1);
    EditName = new QLineEdit(Panel1);
    EditSort = new QLineEdit(Panel1);
    SpeedButton1 = new QToolButton(Panel1);
    SpeedButton1->setText(QStringLiteral("..."));
    BitBtn4 = new QPushButton(QStringLiteral("查询"), Panel1);
    filters->addWidget(new QLabel(QStringLiteral("商品编码:"), Panel1));
    filters->addWidget(EditCode, 1);
    filters->addWidget(new QLabel(QStringLiteral("商品名称:"), Panel1));
    filters->addWidget(EditName, 2);
    filters->addWidget(new QLabel(QStringLiteral("商品类别:"), Panel1));
    filters->addWidget(EditSort, 1);
    filters->addWidget(SpeedButton1);
    filters->addWidget(BitBtn4);

    DBGrid1 = new qv::TDBGridEh(this);
    DBGrid1->SetReadOnly(true);
    // Whole rows are selected because the single change works on the current item, not on a cell.
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect);
    const auto addColumn = [this](const QString& field, const QString& title, int width) {
        qv::TColumnEh* c = DBGrid1->Columns()->Add();
        c->SetFieldName(field);
        c->Title()->SetCaption(title);
        c->Title()->SetAlignment(Qt::AlignHCenter);
        c->SetWidth(width);
        return c;
    };
    addColumn(QStringLiteral("Id"), QStringLiteral("商品编码"), 100);
    addColumn(QStringLiteral("Name"), QStringLiteral("商品名称及规格"), 200);
    for (int i = 0; i < GoodsPriceCount; ++i)
        addColumn(GoodsPriceColumn(i), GoodsPriceTitle(i), 86)->SetAlignment(Qt::AlignRight);
    DBGrid1->SetDataSource(&DataSource1);

    BitBtn1 = new QPushButton(QStringLiteral("个别调整"), this);
    BitBtn2 = new QPushButton(QStringLiteral("批量调整"), this);
    BitBtn3 = new QPushButton(QStringLiteral("退出"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) buttons->addWidget(b);
    // In a dialog, Qt makes push buttons auto-default, and Enter in a filter box could then press
    // one of them.
    for (QPushButton* b : {BitBtn4, BitBtn1, BitBtn2, BitBtn3}) b->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    resize(860, 480);

    ui::FieldNavigator::install(this, {EditCode, EditName, EditSort, SpeedButton1, BitBtn4, BitBtn1, BitBtn2, BitBtn3});
    // Filling one box empties the other two, so the boxes show at most one condition at a time.
    for (QLineEdit* box : {EditCode, EditName, EditSort})
        connect(box, &QLineEdit::textChanged, this, [this, box] { KeepOnlyBox(box); });
    // A category typed by hand has no key.
    connect(EditSort, &QLineEdit::textChanged, this, [this] { EditSort->setToolTip(QString()); });
    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TFrmChangePrice::SpeedButton1Click);
    ui::onEvent(BitBtn4, &QPushButton::clicked, this, &TFrmChangePrice::BitBtn4Click);
    ui::onEvent(BitBtn1, &QPushButton::clicked, this, &TFrmChangePrice::BitBtn1Click);
    ui::onEvent(BitBtn2, &QPushButton::clicked, this, &TFrmChangePrice::BitBtn2Click);
    ui::onEvent(BitBtn3, &QPushButton::clicked, this, &TFrmChangePrice::BitBtn3Click);
}

void TFrmChangePrice::SetupForm()
{
    TFrmBaseD::SetupForm();
    setWindowTitle(QStringLiteral("商品调价"));
    Paint(this, ui::colors::Panel);
    Paint(Panel1, ui::colors::Panel);
    DBGrid1->SetFixedColor(ui::colors::ButtonBar);
    // Each run of the setup starts without a filter and lists all goods.
    m_filter = PriceListFilter();
    RunList();
}

void TFrmChangePrice::KeepOnlyBox(QLineEdit* box)
{
    // Clearing a box emits textChanged and leads back here with empty text. Returning at once ends
    // that chain; otherwise the clearing would wipe the box just typed in.
    if (box->text().isEmpty()) return;
    for (QLineEdit* other : {EditCode, EditName, EditSort})
        if (other != box) other->clear();
}

void TFrmChangePrice::RunList()
{
    QStringList prices;
    // The prefix ties each price to Goods, as the statement also joins GoodsSort.
    for (int i = 0; i < GoodsPriceCount; ++i) prices << QStringLiteral("g.") + GoodsPriceColumn(i);
    ADOQuery1.close();
    // The left join keeps goods whose SortCode has no match in GoodsSort.
    ADOQuery1.setSql(QStringLiteral("SELECT g.Id, g.Name, ") + prices.join(QStringLiteral(", ")) +
                         QStringLiteral(" FROM Goods g LEFT JOIN GoodsSort s ON g.SortCode = s.sKey"),
                     m_filter.condition(), QStringLiteral(" ORDER BY g.Id"));
    ADOQuery1.open();
}

void TFrmChangePrice::SpeedButton1Click()
{
    QString key, name;
    PickCategory(CategoryKind::Goods, this, key, name);
    // The text must be set before the key: a changed text runs the handler that empties the
    // tooltip, which would wipe a key stored earlier. The same change also clears the code and
    // name boxes.
    EditSort->setText(name);
    EditSort->setToolTip(key);
}

void TFrmChangePrice::BitBtn4Click()
{
    // The filter is copied from the boxes only here, so later typing affects neither the list nor
    // a batch change until the next query.
    m_filter = PriceListFilter::fromBoxes(EditCode->text(), EditName->text(), EditSort->text(), EditSort->toolTip());
    RunList();
}

void TFrmChangePrice::BitBtn1Click()
{
    QString id;
    if (ADOQuery1.isActive() && !ADOQuery1.isEmpty()) {
        // Copied out before the list is run again, since the reload closes the query and loses the
        // current row.
        id = ADOQuery1.fieldByName(QStringLiteral("Id")).asString();
        RunSinglePriceDialog(id, this);
    }
    // Runs even if the list was empty and no dialog was shown, so the button then just refreshes.
    RunList();
    // The clerk stays on the item he changed.
    if (!id.isEmpty()) ADOQuery1.locate(QStringLiteral("Id"), id);
}

void TFrmChangePrice::BitBtn2Click()
{
    // Passes the filter in force, so the batch covers all goods that match it, whichever row is
    // current.
    RunBatchPriceDialog(m_filter, this);
    // Uses the unchanged filter, so the same selection comes back with its new prices.
    RunList();
}

void TFrmChangePrice::BitBtn3Click()
{
    Close();
}

} // namespace framework
