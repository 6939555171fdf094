// The template rows of the stock-movement, production and material query windows: each module's
// caption is its menu item's text, its layout shows only columns its statement selects (the
// assembly window's under either choice), the line and goods-summary layouts keep the codes whose
// cost columns follow the user's right, and the template users may browse, print and lay out each
// window under "查帐" / "库存报表".

#include "core/MainMenuItems.h"
#include "framework/bases/DescribedQuery.h"
#include "framework/layouts/ModuleMetadata.h"
#include "queries/stock/uQryCheckGoods.h"
#include "queries/stock/uQryChgPriceGoods.h"
#include "queries/stock/uQryCombGoods.h"
#include "queries/stock/uQryMatInGoods.h"
#include "queries/stock/uQryMatOutDept.h"
#include "queries/stock/uQryMatOutDeptZ.h"
#include "queries/stock/uQryMatOutGoods.h"
#include "queries/stock/uQryMatOutGoodsZ.h"
#include "queries/stock/uQryMoveGoods.h"
#include "queries/stock/uQryOtherInGoods.h"
#include "queries/stock/uQryOtherOutGoods.h"
#include "queries/stock/uQryProdInGoods.h"
#include "tests/support/TemplateRowsFixture.h"

namespace {

class StockQueriesTemplateTest : public test::TemplateRowsFixture {};

struct WindowRows {
    const char* item; // the menu item; its module and caption are the window's
    QList<const framework::QueryDescription*> statements;
    bool costColumnsByRight; // Price and Sums follow the right to see costs
};

} // namespace

TEST_F(StockQueriesTemplateTest, EachWindowHasItsCaptionLayoutAndRights)
{
    using namespace queries;
    const WindowRows windows[] = {
        {"NQryMoveGoods", {&TFrmMoveGoods::Description()}, true},
        {"NQryOtherOutGoods", {&TFrmOtherOutGoods::Description()}, true},
        {"NQryOtherInGoods", {&TFrmOtherInGoods::Description()}, true},
        {"N36", {&TFrmCheckGoods::Description()}, true},
        {"NQryProdIn", {&TFrmProdInGoods::Description()}, true},
        {"NQryGoodsComb", {&TFrmCombGoods::Description(), &TFrmCombGoods::OutDescription()}, false},
        {"N54", {&TFrmMatOutDeptZ::Description()}, false},
        {"N60", {&TFrmMatOutDept::Description()}, false},
        {"NQryMatOutZ", {&TFrmMatOutGoodsZ::Description()}, true},
        {"NQryMatOut", {&TFrmMatOutGoods::Description()}, true},
        {"N63", {&TFrmMatInGoods::Description()}, true},
        {"NQryChgPriceGoods", {&TFrmChgPriceGoods::Description()}, false},
    };
    for (const WindowRows& w : windows) {
        const core::MenuEntry* item = core::FindMenuEntry(QString::fromLatin1(w.item));
        ASSERT_TRUE(item) << w.item;
        const QString module = w.statements.first()->module;
        SCOPED_TRACE(module.toStdString());
        EXPECT_EQ(module, item->moduleId) << "the window's module is spelt as the menu's";
        const db::Params m{{":m", module}};
        EXPECT_EQ(rows("SELECT ModuleName FROM SystemModule WHERE ModuleCode = :m", m), QStringList{item->caption});
        const QStringList tables = rows("SELECT TableCode FROM ModuleTable WHERE ModuleCode = :m", m);
        ASSERT_EQ(tables.size(), 1);

        const QStringList layout = rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t ORDER BY TableOrder",
                                        {{":t", tables.first()}});
        EXPECT_GE(layout.size(), 3);
        for (const framework::QueryDescription* d : w.statements) {
            db::Params none;
            const QSet<QString> selected = columnsOf(framework::QueryStatement(*d, db::Condition(QStringLiteral("0 = 1")), &none));
            for (const QString& column : layout) EXPECT_TRUE(selected.contains(column.toLower())) << column.toStdString();
        }
        core::Session().ShowCostColumns = false;
        EXPECT_EQ(!framework::SessionMayShow(tables.first(), QStringLiteral("Sums")), w.costColumnsByRight);
        core::Session().ShowCostColumns = true;

        EXPECT_EQ(rows("SELECT UseCode || ':' || RBrow || RPrint || RFace || RAdd || ':' || Sortmst || '/' || Sortdlt "
                       "FROM UserModule WHERE ModuleId = :m ORDER BY UseCode",
                       m),
                  (QStringList{"000000:√√√⊙:查帐/库存报表", "Admin:√√√⊙:查帐/库存报表"}));
    }
}
