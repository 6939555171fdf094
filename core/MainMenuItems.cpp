/*
 * Describes the main menu and the tool bar as constant data and finds menu entries in it. Small
 * maker functions turn each row of build() into a MenuEntry carrying its rule, rights test and
 * target; menu() nests them into a tree. MainMenuEntries builds that tree once and keeps it, and
 * both Find functions walk it depth first through findIn, returning pointers into it. Nothing here
 * opens a window or tests a right: the entries only say what is to be tested and opened. Tool bar
 * buttons refer to menu items by name, so the names work as keys.
 */
#include "core/MainMenuItems.h"

#include <functional>

namespace core {

namespace {

using V = QueryVariant;

// The common base of the item makers; sep() and menu() do without it. Variant, dialog,
// windowModule, hidden and items keep their defaults here, and Q, alsoChecks and hidden fill in
// theirs afterwards. The pointers go straight to QString and must not be null; a value that does
// not apply is passed as "".
MenuEntry entry(const char* name, const char* caption, MenuRule rule, const char* moduleId, const char* right,
                const char* target)
{
    MenuEntry e;
    e.name = QString::fromLatin1(name);
    // Captions are Chinese and need UTF-8; read as Latin-1, each of their bytes would become a
    // character of its own. The other strings are plain ASCII identifiers, for which Latin-1 is
    // enough.
    e.caption = QString::fromUtf8(caption);
    e.rule = rule;
    e.moduleId = QString::fromLatin1(moduleId);
    e.right = QString::fromLatin1(right);
    e.target = QString::fromLatin1(target);
    return e;
}

// One maker per rule, so a row reads as the item's rule, its rights test and what it opens.
MenuEntry L(const char* name, const char* caption, const char* moduleId, const char* target = "")
{
    // A list window asks for the browse right "RBrow" on its own module. NGoodsSet, for example,
    // becomes rule List, module "frmGoodsData", right "RBrow" and target "TFrmGoodsData".
    return entry(name, caption, MenuRule::List, moduleId, "RBrow", target);
}

// Category items carry neither module nor right, so the entry itself names no rights test. Whoever
// handles MenuRule::Category cannot take one from here.
MenuEntry K(const char* name, const char* caption, const char* target = "")
{
    return entry(name, caption, MenuRule::Category, "", "", target);
}

// Like K, a bill leaves module and right empty: NOut holds just its rule, its caption and the
// target "TFrmBillOut". A right that a bill needs cannot be read from its menu entry.
MenuEntry B(const char* name, const char* caption, const char* target = "")
{
    return entry(name, caption, MenuRule::Bill, "", "", target);
}

MenuEntry M(const char* name, const char* caption, const char* moduleId, const char* target = "")
{
    // The right follows the module: with a module it is "RRun", with "" it is empty too, so an
    // entry never names a right without saying on what. The test reads the first character, which
    // is why moduleId may be empty but not null.
    return entry(name, caption, MenuRule::Modal, moduleId, *moduleId ? "RRun" : "", target);
}

// A query item: its module (browse right), its hand-over, its condition dialog (empty: none) and
// the window it opens (empty while the window belongs to a later piece of work).
MenuEntry Q(const char* name, const char* caption, const char* moduleId, QueryVariant variant, const char* dialog = "",
            const char* target = "")
{
    // Browsing is the right for queries, as for lists. NQryStockQuick gives module "FrmStock",
    // right "RBrow", dialog "TFrmStockCond" and target "TFrmStock"; NQryStockDlt passes "" for the
    // dialog and so goes without a condition dialog.
    MenuEntry e = entry(name, caption, MenuRule::Query, moduleId, "RBrow", target);
    e.variant = variant;
    e.dialog = QString::fromLatin1(dialog);
    return e;
}

// A query item that checks the browse right of another window's module: the window's own module
// is checked as well, so a user refused the window cannot open it through the other's right.
MenuEntry alsoChecks(MenuEntry e, const char* windowModule)
{
    // Wraps a finished entry and leaves its moduleId as it was, so both modules are on record.
    // NQryOutyh keeps "FrmOutClient" as its module and gets "FrmOutClientDec" as windowModule.
    e.windowModule = QString::fromLatin1(windowModule);
    return e;
}

// An item with a handler of its own; target says what it opens or does.
MenuEntry own(const char* name, const char* caption, const char* moduleId, const char* target)
{
    // Module and right are paired as in M: NBackup asks "RRun" on "SysBackup", while NExit and
    // NPrint have no module and therefore no right. The target is a plain string whose meaning
    // depends on the item, so a new value here needs a handler that knows it.
    return entry(name, caption, MenuRule::Own, moduleId, *moduleId ? "RRun" : "", target);
}

// Wraps an entry the way alsoChecks does. The entry stays in the tree and findIn does not look at
// the flag, so FindMenuEntry("NPayModeSet") still returns it; a caller that must not offer hidden
// items has to test the flag itself.
MenuEntry hidden(MenuEntry e)
{
    e.hidden = true;
    return e;
}

MenuEntry sep()
{
    // A separator is an entry with nothing set. An item or menu therefore always needs its name
    // and caption, or it could no longer be told from a line between items.
    return MenuEntry{};
}

// Builds a submenu or a top-level menu; the nesting of the calls in build() is the nesting of the
// tree. Rule, module, right and target keep their defaults, since a menu opens no window itself.
// The item list may be empty, as for NSelectIme.
MenuEntry menu(const char* name, const char* caption, std::vector<MenuEntry> items)
{
    MenuEntry e;
    e.name = QString::fromLatin1(name);
    e.caption = QString::fromUtf8(caption);
    // The list is taken by value and moved in, so the whole subtree is not copied once more at
    // each level of nesting.
    e.items = std::move(items);
    return e;
}

// Targets of the items that are not windows: "close" closes the main window, a file or setting
// name is handed to the desktop, a function name runs that function.
std::vector<MenuEntry> build()
{
    // Names are the keys of FindMenuEntry and ToolBarEntries, so renaming a row means changing its
    // users too. Module ids are strings of their own: they differ from the targets in more than
    // the leading T, and in case, as with "FrmMonstat" and "TFrmMonStat", so neither can be
    // derived from the other. Some rows share a module and with it the right: NYearStat and
    // NDateStat both ask "FrmYearStat", and N23, NRestore and Nupdata all ask "SysRestore". Row
    // order also counts, because a caption search takes the first match.
    return {
        menu("MenuSystem", "【系统 】",
             {own("NChangeAccount", "重新登录", "SysLogin", "TFrmSetAccount"),
              M("NChangePassword", "更换口令", "FrmChangePassword", "TFrmChangePassword"),
              M("NOperatorRight", "操作员及权限", "FrmRightSet", "TFrmRightSet"),
              sep(),
              M("NParameter", "帐套参数", "FrmParameter", "TFrmParameter"),
              own("NPrint", "打印设置", "", "QPrintDialog"),
              M("NLog", "系统日志", "FrmLog", "TFrmLog"),
              own("N23", "修复数据", "SysRestore", "RepairData"),
              sep(),
              own("NBackup", "数据备份", "SysBackup", "BackupData"),
              own("NRestore", "数据恢复", "SysRestore", "RestoreData"),
              M("NClearData", "数据清理", "FrmClearData", "TFrmClearData"),
              M("Nupdata", "数据升级", "SysRestore", "TFrmUpData"),
              sep(),
              M("NMonStat", "月结", "FrmMonthStat", "TFrmMonthStat"),
              M("NMonstatT", "反月结", "FrmMonthStatRe", "TFrmMonthStatRe"),
              M("NYearStat", "年结", "FrmYearStat", "TFrmYearStat"),
              M("NDateStat", "数据结转新帐套", "FrmYearStat", "TFrmDateStat"),
              sep(),
              menu("NSelectIme", "打开输入法", {}),
              own("NExit", "退出", "", "close")}),
        menu("MenuBaseInfo", "【资料】",
             {L("NGoodsSet", "商品资料", "frmGoodsData", "TFrmGoodsData"),
              L("NClientSet", "往来单位", "frmClientData", "TFrmClientData"),
              L("NDepartmentData", "部门资料", "FrmDepartmentData", "TFrmDepartmentData"),
              L("NOperationerSet", "员工资料", "frmOperationerData", "TFrmOperationerData"),
              L("NStorageSet", "仓库资料", "frmStorageData", "TFrmStorageData"),
              sep(),
              K("NGoodsSort", "商品类别", "TFrmGoodsSort"),
              K("NClientSort", "往来单位类别", "TFrmClientSort"),
              sep(),
              hidden(L("NPayModeSet", "支付方式", "FrmPayModeData", "TFrmPayModeData")),
              L("NFareSet", "费用类型", "FrmFareData", "TFrmFareData"),
              L("NOtherTypeSet", "其他收支类型", "FrmOtherTypeData", "TFrmOtherTypeData"),
              L("N37", "摘要设置", "FrmBriefSetData", "TFrmBriefSetData"),
              sep(),
              L("NFirstStock", "期初库存", "frmFirstStock", "TFrmFirstStock"),
              L("NAccountSet", "期初现金银行", "frmAccountData", "TFrmAccountData")}),
        menu("MenuBill", "【进销存】",
             {B("NInOrder", "进货订单", "TFrmOrderIn"),
              B("Nin", "进货入库", "TFrmBillIn"),
              B("NInT", "进货退货", "TFrmBillInT"),
              sep(),
              B("NOutOrder", "销售订单", "TFrmOrderOut"),
              B("NOut", "销售出库", "TFrmBillOut"),
              B("NOutT", "销售退货", "TFrmBillOutT"),
              sep(),
              B("NMove", "调拨单", "TFrmBillMove"),
              B("NCheck", "盘点单", "TFrmBillCheck"),
              sep(),
              B("NOtherIn", "其他入库", "TFrmBillOtherIn"),
              B("NOtherOut", "其他出库", "TFrmBillOtherOut"),
              B("NMatOut", "领料出库", "TFrmBillMatOut"),
              B("NMatIn", "退料入库", "TFrmBillMatIn"),
              B("NChgPrice", "库存调价单(成本)", "TFrmBillChgPrice"),
              B("NProdIn", "产品入库", "TFrmBillProdIn"),
              sep(),
              B("NComb", "组拆单", "TFrmBillComb"),
              B("NMix", "配料单", "TFrmBillMix")}),
        menu("MenuCW", "【财务】",
             {B("NFundGet", "收款单", "TFrmFundGet"),
              B("NFundGet1", "预收款结算(对单)", "TFrmFundGet1"),
              B("NFundPay", "付款单", "TFrmFundPay"),
              B("NFundPay1", "预付款结算(对单)", "TFrmFundPay1"),
              sep(),
              B("NFundFare", "费用单", "TFrmOtherFare"),
              B("NFundOtherIn", "其他收入", "TFrmOtherInCome"),
              B("NFundOtherOut", "其他支出", "TFrmOtherOutCome"),
              B("NFundBank", "银行存取款", "TFrmOtherBank"),
              sep(),
              menu("NFundtz", "财务调帐",
                   {B("NFundyszj", "应收款增加", "TFrmOtheraddys"), B("NFundysjs", "应收款减少", "TFrmOtherDecys"), sep(),
                    B("NFundyfzj", "应付款增加", "TFrmOtherAddyf"), B("NFundyfjs", "应付款减少", "TFrmOtherdecyf"), sep(),
                    B("NFundzjzj", "资金增加", "TFrmOtherAddzj"), B("NFundzjjs", "资金减少", "TFrmOtherDeczj")})}),
        menu("MenuQuery", "【查帐】",
             {menu("NQryBillMenu", "单据查询",
                   {Q("N48", "业务单据", "frmQryBill", V::N, "", "TFrmQryBill"), Q("N49", "财务单据", "FrmQryFundBill", V::NModal, "", "TFrmQryFundBill")}),
              sep(),
              menu("NQryOutMenu", "销售报表",
                   {Q("NOutGoodsList", "商品销售排行榜", "FrmOutGoodsList", V::M, "TFrmOutCondDlt", "TFrmOutGoodsList"),
                    Q("NOutClientList", "客户销售排行榜", "FrmOutClientList", V::M, "TFrmOutCondDlt", "TFrmOutClientList"),
                    Q("NOutOperationerList", "业务员销售排行榜", "FrmOutOperationerList", V::M, "TFrmOutCondDlt",
                      "TFrmOutOperationerList"),
                    Q("NQryMonGsSale", "月商品销售分析", "FrmMonGsSale", V::N, "", "TFrmMonGsSale"), sep(),
                    Q("NQryOutClient", "客户销售汇总", "FrmOutClient", V::A, "TFrmOutCondDlt", "TFrmOutClient"),
                    Q("NQryOutGoods", "商品销售汇总", "FrmOutGoods", V::A, "TFrmOutCondDlt", "TFrmOutGoods"),
                    Q("NQryOutDept", "部门销售汇总", "FrmOutDept", V::A, "TFrmOutCondDlt", "TFrmOutDept"), sep(),
                    Q("NQryOutClientDlt", "客户销售明细", "FrmOutClientDlt", V::A, "TFrmOutCondDlt", "TFrmOutClientDlt"),
                    Q("NQryOutGoodsDlt", "商品销售明细", "FrmOutGoodsDlt", V::A, "TFrmOutCondDlt", "TFrmOutGoodsDlt"),
                    alsoChecks(Q("NQryOutyh", "客户优惠统计", "FrmOutClient", V::A, "TFrmOutCondDlt", "TFrmOutClientDec"),
                               "FrmOutClientDec"),
                    sep(), Q("N45", "销售毛利明细", "FrmOutGainDlt", V::A, "TFrmOutCondDlt", "TFrmOutGainDlt"),
                    Q("NQryOutGain", "商品销售毛利", "FrmOutGain", V::A, "TFrmOutCondDlt", "TFrmOutGain"),
                    Q("NOutClientGain", "客户销售毛利", "FrmOutClientGain", V::A, "TFrmOutCondDlt", "TFrmOutClientGain"),
                    Q("NQryOutOperationer", "按单销售业绩分析", "FrmOutOperationersa", V::A, "TFrmOutCondOper",
                      "TFrmOutOperationersa"),
                    Q("NOutOprGain", "客户/员工利润分析", "FrmOutGainStat", V::N, "", "TFrmOutGainStat"), sep(),
                    Q("NQryMonSale", "月销售报表统计", "FrmMonsaleStat", V::C, "TFrmOutSaleDateCond", "TFrmMonSaleStat"),
                    Q("NQryYearSale", "年销售报表统计", "FrmYearsaleStat", V::C, "TFrmOutSaleYearCond", "TFrmYearSaleStat"), sep(),
                    Q("NQryOrderOut", "销售订单查询", "FrmOutOrderBill", V::A, "TFrmOutOrderCond1", "TFrmOutOrderBill"),
                    Q("NQryOutOrder", "销售订单明细", "FrmOutOrder", V::A, "TFrmOutCondDlt", "TFrmOutOrder"), sep(),
                    Q("NQrySaleBack", "商品销售退货统计", "FrmSaleBackGoods", V::A, "TFrmOutCondDlt", "TFrmSaleBackGoods"),
                    Q("NQrySaleBackClient", "客户销售退货统计", "FrmSaleBackClient", V::A, "TFrmOutCondDlt",
                      "TFrmSaleBackClient"),
                    Q("NQryOutBack", "销售退货明细", "FrmOutBack", V::A, "TFrmOutCondDlt", "TFrmOutBack")}),
              menu("NQryInMenu", "进货报表",
                   {Q("NQryInSupplierDlt", "供应商进货明细", "FrmInSupplierDlt", V::A, "TFrmInCondDlt", "TFrmINSupplierDlt"),
                    Q("NQryInSupplier", "供应商进货汇总", "FrmInSupplier", V::A, "TFrmInCondDlt", "TFrmINSupplier"),
                    alsoChecks(Q("NInSupplieryh", "供应商进货优惠", "FrmInSupplier", V::A, "TFrmInCondDlt",
                                 "TFrmInSupplierDec"),
                               "FrmInSupplierDec"),
                    sep(), Q("NQryInGoodsDlt", "商品进货明细", "FrmInGoodsDlt", V::A, "TFrmInCondDlt", "TFrmINGoodsDlt"),
                    Q("NQryInGoods", "商品进货汇总", "FrmInGoods", V::A, "TFrmInCondDlt", "TFrmINGoods"),
                    Q("NQryInDept", "部门进货汇总", "FrmInDept", V::A, "TFrmInCondDlt", "TFrmINDept"), sep(),
                    Q("NQryInOperationerDlt", "业务员进货明细", "FrmInOperationerDlt", V::A, "TFrmInCondDlt",
                      "TFrmINOperationerDlt"),
                    Q("NQryInOperationer", "业务员进货汇总", "FrmInOperationer", V::A, "TFrmInCondDlt",
                      "TFrmINOperationer"),
                    sep(), Q("NQryInPrice", "进货价格分析", "FrmINSupPrice", V::D, "TFrmInPriceCond", "TFrmINSupPrice"),
                    sep(), Q("NQryInOrder", "进货订单查询", "FrmInOrder", V::A, "TFrmInCondDlt", "TFrmINOrder"), sep(),
                    Q("N68", "商品进货退货统计", "FrmBuyBackGoods", V::A, "TFrmInCondDlt", "TFrmBuyBackGoods"),
                    Q("N69", "供应商进货退货统计", "FrmBuyBackSupplier", V::A, "TFrmInCondDlt", "TFrmBuyBackSupplier"),
                    Q("NQryInBack", "进货退货明细", "FrmInBack", V::A, "TFrmInCondDlt", "TFrmINBack")}),
              menu("NQryStockMenu", "库存报表",
                   {Q("NQryStockQuick", "实时库存明细(分仓)", "FrmStock", V::E, "TFrmStockCond", "TFrmStock"),
                    Q("NQryStockZong", "实时库存查询(总仓)", "FrmStockZong", V::E, "TFrmStockCond", "TFrmStockZong"),
                    Q("NQryStockfb", "库存状况分布", "FrmStockfb", V::Computed, "TFrmStockfbCond", "TFrmStockfb"),
                    Q("NQryStockDlt", "进销存明细帐", "FrmStockDlt", V::N, "", "TFrmStockDlt"),
                    Q("NQryStockTotal", "进销存汇总帐", "FrmStockTotal", V::Computed, "", "TFrmStockTotal"),
                    Q("N35", "实时库存金额", "FrmStockCang", V::NModal, "", "TFrmStockCang"), sep(),
                    Q("NQryMoveGoods", "商品调拨查询", "FrmMoveGoods", V::A, "TFrmMoveCondDlt", "TFrmMoveGoods"),
                    Q("NQryOtherOutGoods", "其他出库查询", "FrmOtherOutGoods", V::A, "TFrmOtherOutCondDlt",
                      "TFrmOtherOutGoods"),
                    Q("NQryOtherInGoods", "其他入库查询", "FrmOtherInGoods", V::A, "TFrmOtherInCondDlt",
                      "TFrmOtherInGoods"),
                    Q("N36", "盘点盈亏查询", "FrmcheckGoods", V::A, "TFrmStockCondDlt", "TFrmCheckGoods"),
                    Q("NQryProdIn", "产品入库查询", "FrmProdInGoods", V::A, "TFrmProdInCond", "TFrmProdInGoods"),
                    Q("NQryGoodsComb", "商品组拆查询", "FrmCombGoods", V::A, "TFrmCombCondDlt",
                      "TFrmCombGoods"), sep(),
                    Q("N54", "部门领料汇总", "FrmMatOutDeptZ", V::B, "TFrmProdInCond", "TFrmMatOutDeptZ"),
                    Q("N60", "部门领料明细", "FrmMatOutDept", V::B, "TFrmProdInCond", "TFrmMatOutDept"),
                    Q("NQryMatOutZ", "领料出库汇总", "FrmMatOutGoodsZ", V::A, "TFrmProdInCond",
                      "TFrmMatOutGoodsZ"),
                    Q("NQryMatOut", "领料出库明细", "FrmMatOutGoods", V::A, "TFrmProdInCond", "TFrmMatOutGoods"),
                    Q("N63", "退料入库查询", "FrmMatInGoods", V::A, "TFrmProdInCond", "TFrmMatInGoods"),
                    Q("NQryChgPriceGoods", "库存调价查询", "FrmchgPriceGoods", V::A, "TFrmStockCondDlt",
                      "TFrmChgPriceGoods")}),
              sep(),
              menu("NQryBankMenu", "现金银行",
                   {Q("NOtherBank", "现金银行日记帐", "frmBankDlt", V::N, "", "TFrmBankDlt"),
                    Q("NOtherBankTotal", "现金银行余额", "FrmOtherAccount", V::NStatement, "", "TFrmOtherAccount")}),
              menu("NQryGetMenu", "应收帐",
                   {Q("NQryGetTotal", "客户应收款汇总", "FrmGet", V::Computed, "", "TFrmGet"),
                    Q("NQryGetClientdlt", "客户应收款明细", "FrmGetClientDlt", V::T, "", "TFrmGetClientDlt"), sep(),
                    Q("N5", "客户应收款(对单)", "FrmGetNot", V::N, "", "TFrmGetNot")}),
              menu("NQryPayMenu", "应付帐",
                   {Q("NQryPayTotal", "供应商应付款汇总", "FrmPay", V::Computed, "", "TFrmPay"),
                    Q("NQryPaySupDlt", "供应商应付款明细", "FrmPaySupplierDlt", V::T, "", "TFrmPaySupplierDlt"), sep(),
                    Q("N32", "供应商应付款(对单)", "FrmPayNot", V::N, "", "TFrmPayNot")}),
              menu("NQryFlowMenu", "流水帐",
                   {Q("N20", "单位往来对账", "FrmClientAcct", V::A, "TFrmClientAcctCond", "TFrmClientAcct"), sep(),
                    Q("NQryGetDlt", "收款单收款明细", "FrmGetDlt", V::M, "TFrmGetCondDlt", "TFrmGetDlt"),
                    Q("NQryPayDlt", "付款单付款明细", "FrmPayDlt", V::M, "TFrmPayCondDlt", "TFrmPayDlt"), sep(),
                    Q("NQryFareType", "费用类型汇总", "FrmFareZong", V::A, "TFrmFareCondDlt", "TFrmFareZong"),
                    Q("N66", "部门费用汇总", "FrmFareDept", V::Computed, "TFrmFareCondDlt", "TFrmFareDept"),
                    Q("N67", "员工费用汇总", "FrmFareOpr", V::Computed, "TFrmFareCondDlt", "TFrmFareOpr"),
                    Q("NOtherFare", "费用明细帐", "FrmFareDlt", V::B, "TFrmFareCondDlt", "TFrmFareDlt"), sep(),
                    Q("NOtherInCome", "其他收支帐", "FrmInComeDlt", V::B, "TFrmInComeCondDlt", "TFrmInComeDlt"),
                    Q("NOtherBankDlt", "银行存取款", "FrmOtherBankDlt", V::B, "TFrmBankCond", "TFrmOtherBankDlt")}),
              sep(),
              menu("NQryStatMenu", "统计报表",
                   {Q("NQryDayOutStat", "月销售及回款统计", "FrmDaySaleStat2", V::CF, "TFrmOutCondtj", "TFrmDaySaleStat2"),
                    alsoChecks(Q("NQryMonthOutStat", "年销售及回款统计", "FrmMonthSaleStat2", V::CF, "TFrmOutCondtj2", "TFrmMonSaleStat2"),
                               "FrmMonSaleStat2"),
                    sep(), Q("NMonGainStat", "经营状况分析(时间段)", "FrmMonGainstat1", V::N, "", "TFrmMonGainStat1"),
                    Q("NMonAcctStat", "资产负债分析(时间段)", "FrmMonAcctStat1", V::N, "", "TFrmMonAcctStat1"), sep(),
                    Q("N50", "月经营状况分析", "FrmMonGainstat", V::N, "", "TFrmMonGainStat"),
                    Q("N53", "月资产负债统计", "FrmMonAcctStat", V::N, "", "TFrmMonAcctStat"), sep(),
                    Q("NQryMonStat", "月业务金额统计", "FrmMonstat", V::NModal, "", "TFrmMonStat")})}),
        menu("MenuOther", "【辅助】",
             {M("NChangePrice", "物价调整", "FrmChangePrice", "TFrmChangePrice"),
              L("NStockAlert", "启动报警", "FrmMainAlert", "TFrmMainAlert")}),
        menu("N72", "【短信】",
             {M("NSmsReg", "帐号登记", "FrmNtAcct", "TFrmNtAcct"),
              L("NSmsAdd", "帐号充值", "FrmSmsAddData", "TFrmSmsAddData"),
              own("NSmsBls", "帐号余额", "", "SmsQueryBalance"),
              M("NSmsChgpsw", "更改帐号密码", "FrmNtAcct", "TFrmSmsChgPass"),
              sep(),
              L("NSmsSend", "短信发送", "FrmNtSend", "TFrmNtSend"),
              L("NQrySmsSend", "已发短信查询", "FrmQryNtSend", "TFrmQryNtSend")}),
        menu("H1", "【帮助】",
             {own("MenuItemContents", "帮助主题", "", "Velmotekkvd.chm"),
              own("N38", "系统挂起", "", "TFrmKeyPassword"),
              sep(),
              own("N24", "快捷导航", "", "TFrmMainIDE1"),
              own("N44", "访问Velmo网站", "", "WebSite"),
              own("MenuItemAbout", "关于本软件...", "", "Taboutform")}),
    };
}

// Searches depth first in menu order and returns the first match, or null when there is none. An
// entry is tested before its children, so a menu wins over an item inside it. The result points
// into the vector passed in and is valid only as long as that vector lives unchanged, so a
// temporary list must not be searched this way.
const MenuEntry* findIn(const std::vector<MenuEntry>& entries, const std::function<bool(const MenuEntry&)>& match)
{
    for (const MenuEntry& e : entries) {
        // Separators are never a result, and the match functions need not allow for entries
        // without name or caption.
        if (e.isSeparator()) continue;
        if (match(e)) return &e;
        // Going down before moving on to the next sibling keeps the search in reading order: the
        // items of NQryOutMenu are tried before NQryInMenu itself. For an item without children
        // the inner call finds an empty list and returns null.
        if (const MenuEntry* found = findIn(e.items, match)) return found;
    }
    return nullptr;
}

} // namespace

// Gives out the one shared tree by reference. It is const and lives until the program ends, which
// is what lets the Find functions return bare pointers that callers may keep but must not delete.
const std::vector<MenuEntry>& MainMenuEntries()
{
    // Built on the first call, not at program start, so it does not depend on the order in which
    // other static objects are set up. The language also guarantees a single build when several
    // threads make that first call together.
    static const std::vector<MenuEntry> entries = build();
    return entries;
}

// The comparison is exact and case-sensitive: "Nin" finds the purchase receipt, "NIn" finds
// nothing. Menus are found as well as items, so "NQryOutMenu" returns the submenu with its items.
// An unknown name gives null, which the caller has to test.
const MenuEntry* FindMenuEntry(const QString& name)
{
    return findIn(MainMenuEntries(), [&](const MenuEntry& e) { return e.name == name; });
}

// Captions are not unique. "银行存取款" is the caption of both NFundBank and NOtherBankDlt, and the
// search returns NFundBank because 【财务】 comes before 【查帐】. Where the exact item matters,
// FindMenuEntry is the one to use. The caption must match in full, including any brackets or dots,
// as in "关于本软件...".
const MenuEntry* FindMenuEntryByCaption(const QString& caption)
{
    // Entries with children are passed over, so the caption of a filled submenu such as "销售报表"
    // finds nothing, though its items are still searched. A menu without items, like NSelectIme,
    // counts as an item here.
    return findIn(MainMenuEntries(), [&](const MenuEntry& e) { return e.items.empty() && e.caption == caption; });
}

// The buttons in order, kept for the life of the program like the menu tree. The last string of
// each row is the name of a menu item: "NQryStockQuick" leads through FindMenuEntry to the rights,
// dialog and window of that item, so a button needs no copy of them.
const std::vector<ToolButtonEntry>& ToolBarEntries()
{
    // The button captions are texts of their own, shorter than the menu's and with a leading dot,
    // so FindMenuEntryByCaption does not find an item by them. A new row needs a name that exists
    // in build(), since nothing here checks it.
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
