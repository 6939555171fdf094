// The template rows of the purchase query windows: each module's caption is its menu item's text,
// its layout shows only columns its statement selects, and the template users may browse, print
// and lay out each window under "查帐" / "进货报表".

#include "core/MainMenuItems.h"
#include "framework/bases/DescribedQuery.h"
#include "queries/purchase/uQryBuyBackGoods.h"
#include "queries/purchase/uQryBuyBackSupplier.h"
#include "queries/purchase/uQryInBack.h"
#include "queries/purchase/uQryInDept.h"
#include "queries/purchase/uQryInGoods.h"
#include "queries/purchase/uQryInGoodsDlt.h"
#include "queries/purchase/uQryInOperationer.h"
#include "queries/purchase/uQryInOperationerDlt.h"
#include "queries/purchase/uQryInOrder.h"
#include "queries/purchase/uQryInSupPrice.h"
#include "queries/purchase/uQryInSupplier.h"
#include "queries/purchase/uQryInSupplierDec.h"
#include "queries/purchase/uQryInSupplierDlt.h"
#include "tests/support/TemplateRowsFixture.h"

namespace {

class PurchaseTemplateTest : public test::TemplateRowsFixture {};

struct WindowRows {
    const char* item; // the menu item; its module and caption are the window's
    const framework::QueryDescription& description;
};

} // namespace

TEST_F(PurchaseTemplateTest, EachWindowHasItsCaptionLayoutAndRights)
{
    using namespace queries;
    const WindowRows windows[] = {
        {"NQryInSupplierDlt", TFrmINSupplierDlt::Description()}, {"NQryInSupplier", TFrmINSupplier::Description()},
        {"NInSupplieryh", TFrmInSupplierDec::Description()},     {"NQryInGoodsDlt", TFrmINGoodsDlt::Description()},
        {"NQryInGoods", TFrmINGoods::Description()},             {"NQryInDept", TFrmINDept::Description()},
        {"NQryInOperationerDlt", TFrmINOperationerDlt::Description()},
        {"NQryInOperationer", TFrmINOperationer::Description()}, {"NQryInPrice", TFrmINSupPrice::Description()},
        {"NQryInOrder", TFrmINOrder::Description()},             {"N68", TFrmBuyBackGoods::Description()},
        {"N69", TFrmBuyBackSupplier::Description()},             {"NQryInBack", TFrmINBack::Description()},
    };
    for (const WindowRows& w : windows) {
        const core::MenuEntry* item = core::FindMenuEntry(QString::fromLatin1(w.item));
        ASSERT_TRUE(item) << w.item;
        const QString module = w.description.module;
        SCOPED_TRACE(module.toStdString());
        const db::Params m{{":m", module}};
        // The caption is the menu's text (the discount window's own caption is set by the window).
        EXPECT_EQ(rows("SELECT ModuleName FROM SystemModule WHERE ModuleCode = :m", m), QStringList{item->caption});
        const QStringList tables = rows("SELECT TableCode FROM ModuleTable WHERE ModuleCode = :m", m);
        ASSERT_EQ(tables.size(), 1);

        db::Params none;
        const QSet<QString> selected =
            columnsOf(framework::QueryStatement(w.description, db::Condition(QStringLiteral("0 = 1")), &none));
        const QStringList layout = rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t ORDER BY TableOrder",
                                        {{":t", tables.first()}});
        EXPECT_GE(layout.size(), 4);
        for (const QString& column : layout) EXPECT_TRUE(selected.contains(column.toLower())) << column.toStdString();

        EXPECT_EQ(rows("SELECT UseCode || ':' || RBrow || RPrint || RFace || RAdd || ':' || Sortmst || '/' || Sortdlt "
                       "FROM UserModule WHERE ModuleId = :m ORDER BY UseCode",
                       m),
                  (QStringList{"000000:√√√⊙:查帐/进货报表", "Admin:√√√⊙:查帐/进货报表"}));
    }
}
