#include "core/MainMenuItems.h"

namespace core {

namespace {

MenuEntry item(const char* name, const char* caption)
{
    return MenuEntry{QString::fromLatin1(name), QString::fromUtf8(caption), {}, false};
}

MenuEntry hiddenItem(const char* name, const char* caption)
{
    MenuEntry e = item(name, caption);
    e.hidden = true;
    return e;
}

MenuEntry sep()
{
    return MenuEntry{};
}

MenuEntry menu(const char* name, const char* caption, std::vector<MenuEntry> items)
{
    return MenuEntry{QString::fromLatin1(name), QString::fromUtf8(caption), std::move(items), false};
}

std::vector<MenuEntry> build()
{
    return {
        menu("MenuSystem", "【系统 】",
             {item("NChangeAccount", "重新登录"), item("NChangePassword", "更换口令"),
              item("NOperatorRight", "操作员及权限"), sep(), item("NParameter", "帐套参数"),
              item("NPrint", "打印设置"), item("NLog", "系统日志"), item("N23", "修复数据"), sep(),
              item("NBackup", "数据备份"), item("NRestore", "数据恢复"), item("NClearData", "数据清理"),
              item("Nupdata", "数据升级"), sep(), item("NMonStat", "月结"), item("NMonstatT", "反月结"),
              item("NYearStat", "年结"), item("NDateStat", "数据结转新帐套"), sep(),
              menu("NSelectIme", "打开输入法", {}), item("NExit", "退出")}),
        menu("MenuBaseInfo", "【资料】",
             {item("NGoodsSet", "商品资料"), item("NClientSet", "往来单位"),
              item("NDepartmentData", "部门资料"), item("NOperationerSet", "员工资料"),
              item("NStorageSet", "仓库资料"), sep(), item("NGoodsSort", "商品类别"),
              item("NClientSort", "往来单位类别"), sep(), hiddenItem("NPayModeSet", "支付方式"),
              item("NFareSet", "费用类型"), item("NOtherTypeSet", "其他收支类型"), item("N37", "摘要设置"),
              sep(), item("NFirstStock", "期初库存"), item("NAccountSet", "期初现金银行")}),
        menu("MenuBill", "【进销存】",
             {item("NInOrder", "进货订单"), item("Nin", "进货入库"), item("NInT", "进货退货"), sep(),
              item("NOutOrder", "销售订单"), item("NOut", "销售出库"), item("NOutT", "销售退货"), sep(),
              item("NMove", "调拨单"), item("NCheck", "盘点单"), sep(), item("NOtherIn", "其他入库"),
              item("NOtherOut", "其他出库"), item("NMatOut", "领料出库"), item("NMatIn", "退料入库"),
              item("NChgPrice", "库存调价单(成本)"), item("NProdIn", "产品入库"), sep(),
              item("NComb", "组拆单"), item("NMix", "配料单")}),
        menu("MenuCW", "【财务】",
             {item("NFundGet", "收款单"), item("NFundGet1", "预收款结算(对单)"), item("NFundPay", "付款单"),
              item("NFundPay1", "预付款结算(对单)"), sep(), item("NFundFare", "费用单"),
              item("NFundOtherIn", "其他收入"), item("NFundOtherOut", "其他支出"),
              item("NFundBank", "银行存取款"), sep(),
              menu("NFundtz", "财务调帐",
                   {item("NFundyszj", "应收款增加"), item("NFundysjs", "应收款减少"), sep(),
                    item("NFundyfzj", "应付款增加"), item("NFundyfjs", "应付款减少"), sep(),
                    item("NFundzjzj", "资金增加"), item("NFundzjjs", "资金减少")})}),
        menu("MenuQuery", "【查帐】",
             {menu("NQryBillMenu", "单据查询", {item("N48", "业务单据"), item("N49", "财务单据")}),
              sep(),
              menu("NQryOutMenu", "销售报表",
                   {item("NOutGoodsList", "商品销售排行榜"), item("NOutClientList", "客户销售排行榜"),
                    item("NOutOperationerList", "业务员销售排行榜"), item("NQryMonGsSale", "月商品销售分析"),
                    sep(), item("NQryOutClient", "客户销售汇总"), item("NQryOutGoods", "商品销售汇总"),
                    item("NQryOutDept", "部门销售汇总"), sep(), item("NQryOutClientDlt", "客户销售明细"),
                    item("NQryOutGoodsDlt", "商品销售明细"), item("NQryOutyh", "客户优惠统计"), sep(),
                    item("N45", "销售毛利明细"), item("NQryOutGain", "商品销售毛利"),
                    item("NOutClientGain", "客户销售毛利"), item("NQryOutOperationer", "按单销售业绩分析"),
                    item("NOutOprGain", "客户/员工利润分析"), sep(), item("NQryMonSale", "月销售报表统计"),
                    item("NQryYearSale", "年销售报表统计"), sep(), item("NQryOrderOut", "销售订单查询"),
                    item("NQryOutOrder", "销售订单明细"), sep(), item("NQrySaleBack", "商品销售退货统计"),
                    item("NQrySaleBackClient", "客户销售退货统计"), item("NQryOutBack", "销售退货明细")}),
              menu("NQryInMenu", "进货报表",
                   {item("NQryInSupplierDlt", "供应商进货明细"), item("NQryInSupplier", "供应商进货汇总"),
                    item("NInSupplieryh", "供应商进货优惠"), sep(), item("NQryInGoodsDlt", "商品进货明细"),
                    item("NQryInGoods", "商品进货汇总"), item("NQryInDept", "部门进货汇总"), sep(),
                    item("NQryInOperationerDlt", "业务员进货明细"), item("NQryInOperationer", "业务员进货汇总"),
                    sep(), item("NQryInPrice", "进货价格分析"), sep(), item("NQryInOrder", "进货订单查询"), sep(),
                    item("N68", "商品进货退货统计"), item("N69", "供应商进货退货统计"),
                    item("NQryInBack", "进货退货明细")}),
              menu("NQryStockMenu", "库存报表",
                   {item("NQryStockQuick", "实时库存明细(分仓)"), item("NQryStockZong", "实时库存查询(总仓)"),
                    item("NQryStockfb", "库存状况分布"), item("NQryStockDlt", "进销存明细帐"),
                    item("NQryStockTotal", "进销存汇总帐"), item("N35", "实时库存金额"), sep(),
                    item("NQryMoveGoods", "商品调拨查询"), item("NQryOtherOutGoods", "其他出库查询"),
                    item("NQryOtherInGoods", "其他入库查询"), item("N36", "盘点盈亏查询"),
                    item("NQryProdIn", "产品入库查询"), item("NQryGoodsComb", "商品组拆查询"), sep(),
                    item("N54", "部门领料汇总"), item("N60", "部门领料明细"), item("NQryMatOutZ", "领料出库汇总"),
                    item("NQryMatOut", "领料出库明细"), item("N63", "退料入库查询"),
                    item("NQryChgPriceGoods", "库存调价查询")}),
              sep(),
              menu("NQryBankMenu", "现金银行",
                   {item("NOtherBank", "现金银行日记帐"), item("NOtherBankTotal", "现金银行余额")}),
              menu("NQryGetMenu", "应收帐",
                   {item("NQryGetTotal", "客户应收款汇总"), item("NQryGetClientdlt", "客户应收款明细"), sep(),
                    item("N5", "客户应收款(对单)")}),
              menu("NQryPayMenu", "应付帐",
                   {item("NQryPayTotal", "供应商应付款汇总"), item("NQryPaySupDlt", "供应商应付款明细"), sep(),
                    item("N32", "供应商应付款(对单)")}),
              menu("NQryFlowMenu", "流水帐",
                   {item("N20", "单位往来对账"), sep(), item("NQryGetDlt", "收款单收款明细"),
                    item("NQryPayDlt", "付款单付款明细"), sep(), item("NQryFareType", "费用类型汇总"),
                    item("N66", "部门费用汇总"), item("N67", "员工费用汇总"), item("NOtherFare", "费用明细帐"),
                    sep(), item("NOtherInCome", "其他收支帐"), item("NOtherBankDlt", "银行存取款")}),
              sep(),
              menu("NQryStatMenu", "统计报表",
                   {item("NQryDayOutStat", "月销售及回款统计"), item("NQryMonthOutStat", "年销售及回款统计"),
                    sep(), item("NMonGainStat", "经营状况分析(时间段)"), item("NMonAcctStat", "资产负债分析(时间段)"),
                    sep(), item("N50", "月经营状况分析"), item("N53", "月资产负债统计"), sep(),
                    item("NQryMonStat", "月业务金额统计")})}),
        menu("MenuOther", "【辅助】", {item("NChangePrice", "物价调整"), item("NStockAlert", "启动报警")}),
        menu("N72", "【短信】",
             {item("NSmsReg", "帐号登记"), item("NSmsAdd", "帐号充值"), item("NSmsBls", "帐号余额"),
              item("NSmsChgpsw", "更改帐号密码"), sep(), item("NSmsSend", "短信发送"),
              item("NQrySmsSend", "已发短信查询")}),
        menu("H1", "【帮助】",
             {item("MenuItemContents", "帮助主题"), item("N38", "系统挂起"), sep(), item("N24", "快捷导航"),
              item("N44", "访问Velmo网站"), item("MenuItemAbout", "关于本软件...")}),
    };
}

} // namespace

const std::vector<MenuEntry>& MainMenuEntries()
{
    static const std::vector<MenuEntry> entries = build();
    return entries;
}

const std::vector<ToolButtonEntry>& ToolBarEntries()
{
    static const std::vector<ToolButtonEntry> entries = {
        {QStringLiteral("TbtStock"), QStringLiteral("·库存明细"), QStringLiteral("NQryStockQuick")},
        {QStringLiteral("TbtOutGoods"), QStringLiteral("·销售汇总"), QStringLiteral("NQryOutGoods")},
        {QStringLiteral("TbtGet"), QStringLiteral("·应收款汇总"), QStringLiteral("NQryGetTotal")},
        {QStringLiteral("TbtPay"), QStringLiteral("·应付款汇总"), QStringLiteral("NQryPayTotal")},
        {QStringLiteral("TbtOtherBank"), QStringLiteral("·现金银行"), QStringLiteral("NOtherBank")},
    };
    return entries;
}

} // namespace core
