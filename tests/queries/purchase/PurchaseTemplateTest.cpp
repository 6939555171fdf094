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
#include "tests/queries/support/QueryWindowRows.h"

namespace {

class PurchaseTemplateTest : public test::QueryWindowRowsFixture {};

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
        // The caption is the menu's text (the discount window's own caption is set by the window).
        expectWindowRows(w.description, item->caption, QStringLiteral("进货报表"));
    }
}
