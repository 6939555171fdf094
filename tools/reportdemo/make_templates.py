#!/usr/bin/env python3
"""Writes the default report templates of the installation (resources/report/*.rmf): the printed
lists of the base-data windows and the purchase bill and purchase return. Run from the
repository's root; the templates are committed, this script only keeps them consistent.

Data sets and variables the templates expect:
- lists: data set "AdoqPrint" (the list's print query, columns under their print aliases),
  variables ReportTitle (firm title), Operator (user name) and PrintTime;
- bills: data sets "RPrintmst" (bill header), "Rprintdlt" (lines) and "RTitle" (account
  settings, ReportTitle), variable PrintTime."""

from xml.sax.saxutils import escape, quoteattr

PAGE_W, MARGIN = 210.0, 10.0


def attrs(**kw):
    return "".join(f" {k}={quoteattr(str(v))}" for k, v in kw.items() if v not in (None, "", False))


def text(name, x, y, w, h, content, size=9, bold=False, align="", font="宋体", frame="", fmt="", stretch=False,
         fill="", valign=""):
    return (f"    <text{attrs(name=name, x=x, y=y, w=w, h=h, font=font, size=size, bold='true' if bold else '', align=align, valign=valign, stretch='true' if stretch else '', format=fmt, fill=fill, frame=frame)}>"
            f"{escape(content)}</text>")


def line(name, x, y, w, width=0.3):
    return f"    <line{attrs(name=name, x=x, y=y, w=w, h=0, lineWidth=width)}/>"


def band(kind, name, height, items, **kw):
    body = "\n".join(items)
    return f"  <band{attrs(type=kind, name=name, height=height, **kw)}>\n{body}\n  </band>"


def report(title, bands, landscape=False):
    orientation = "landscape" if landscape else "portrait"
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<report version="1" title={quoteattr(title)}>\n'
            f'  <page width="210" height="297" orientation="{orientation}" left="10" top="10" right="10" bottom="10"/>\n'
            + "\n".join(bands) + "\n</report>\n")


def field(dataset, name):
    return f'[{dataset}."{name}"]'


# ---------------------------------------------------------------- lists
def list_template(title, columns, landscape=False):
    """columns: (alias, width mm, align, format)"""
    width = (297.0 if landscape else PAGE_W) - 2 * MARGIN
    total = sum(c[1] for c in columns)
    scale = width / total
    heads, cells = [], []
    x = 0.0
    for i, (alias, w, align, fmt) in enumerate(columns):
        w = round(w * scale, 1)
        heads.append(text(f"Title{i + 1}", round(x, 1), 0, w, 7, alias, bold=True, align="center", frame="ltrb",
                          fill="#e8e8e8"))
        cells.append(text(f"Cell{i + 1}", round(x, 1), 0, w, 6, field("AdoqPrint", alias), align=align, frame="ltrb",
                          fmt=fmt, stretch=True))
        x += w
    bands = [
        band("reportTitle", "ReportTitle1", 19, [
            text("FirmTitle", 0, 0, width, 9, "[ReportTitle]", size=16, bold=True, align="center", font="楷体_GB2312"),
            text("ListTitle", 0, 9, width, 7, title, size=12, align="center", font="楷体_GB2312"),
        ]),
        band("masterHeader", "MasterHeader1", 7, heads),
        band("masterData", "MasterData1", 6, cells, dataset="AdoqPrint"),
        band("masterFooter", "MasterFooter1", 8, [
            text("RecordCount", 0, 1, 80, 6, "共 [COUNT()] 条记录"),
        ]),
        band("pageFooter", "PageFooter1", 8, [
            line("FooterLine", 0, 0.5, width, 0.2),
            text("Operator", 0, 1.5, 60, 6, "操作员：[Operator]"),
            text("PageNo", width / 2 - 30, 1.5, 60, 6, "第 [PAGE#] 页  共 [TOTALPAGES] 页", align="center"),
            text("PrintTime", width - 80, 1.5, 80, 6, "打印时间：[PrintTime]", align="right"),
        ]),
    ]
    return report(title, bands, landscape)


LISTS = {
    "GoodsData.rmf": ("商品资料", [("商品编码", 24, "", ""), ("商品名称", 48, "", ""), ("型号", 20, "", ""),
                                   ("规格", 20, "", ""), ("单位", 12, "center", ""), ("商品类别", 24, "", ""),
                                   ("条形码", 28, "", ""), ("进货参考价", 20, "right", "0.00"),
                                   ("零售参考价", 20, "right", "0.00"), ("批发参考价", 20, "right", "0.00"),
                                   ("备注", 40, "", "")], True),
    "ClientData.rmf": ("往来单位资料", [("单位编码", 22, "", ""), ("单位名称", 50, "", ""), ("类别", 20, "", ""),
                                       ("联系人", 18, "", ""), ("电话", 26, "", ""), ("手机", 26, "", ""),
                                       ("地址", 60, "", ""), ("期初欠收", 22, "right", "0.00"),
                                       ("期初欠付", 22, "right", "0.00"), ("备注", 30, "", "")], True),
    "StorageData.rmf": ("仓库资料", [("仓库编码", 30, "", ""), ("仓库名称", 60, "", ""), ("停用", 16, "center", ""),
                                     ("备注", 84, "", "")], False),
    "DepartData.rmf": ("部门资料", [("部门", 70, "", ""), ("备注", 120, "", "")], False),
    "OperationerData.rmf": ("员工资料", [("员工编码", 22, "", ""), ("姓名", 20, "", ""), ("性别", 10, "center", ""),
                                         ("部门", 24, "", ""), ("职位", 20, "", ""), ("电话", 26, "", ""),
                                         ("手机", 26, "", ""), ("业务类型", 22, "", "")], False),
}


# ---------------------------------------------------------------- bills
# The goods lines of most bills: (alias, width mm, align, format, content or None for the field).
# Bills that print other lines (money bills, transfers, orders, the assembly bill) pass their own.
LINE_COLUMNS = [("序号", 9, "center", "", "[LINE#]"), ("商品编码", 22, "", "", None), ("商品名称", 38, "", "", None),
                ("规格", 18, "", "", None), ("单位", 10, "center", "", None), ("仓库名称", 20, "", "", None),
                ("数量", 16, "right", "0.00", None), ("单价", 17, "right", "0.00", None),
                ("金额", 20, "right", "0.00", None), ("备注", 20, "", "", None)]


def line_items(dataset, line_columns, sums, prefix, head_y=0):
    """The column titles, cells and totals of one list of lines over `dataset`; item names start
    with `prefix`, so that two lists can stand in one template."""
    heads, cells, totals = [], [], []
    first_sum = next(i for i, c in enumerate(line_columns) if c[0] in sums)
    x = 0.0
    for i, (alias, w, align, fmt, content) in enumerate(line_columns):
        heads.append(text(f"{prefix}Title{i + 1}", round(x, 1), head_y, w, 7, alias, bold=True, align="center",
                          frame="ltrb", fill="#e8e8e8"))
        cells.append(text(f"{prefix}Cell{i + 1}", round(x, 1), 0, w, 6, content or field(dataset, alias), align=align,
                          frame="ltrb", fmt=fmt, stretch=True))
        if i == 0 and first_sum > 0:
            totals.append(text(f"{prefix}TotalCaption", 0, 0, round(sum(c[1] for c in line_columns[:first_sum]), 1),
                               6.5, "合  计", bold=True, align="center", frame="ltrb"))
        elif alias in sums:
            totals.append(text(f"{prefix}Total{alias}", round(x, 1), 0, w, 6.5, f'[SUM({dataset}."{alias}")]',
                               bold=True, align="right", frame="ltrb", fmt="0.00"))
        elif i > first_sum:
            totals.append(text(f"{prefix}TotalBlank{i}", round(x, 1), 0, w, 6.5, "", frame="ltrb"))
        x += w
    return heads, cells, totals


def bill_template(title, header_fields, summary_fields, line_columns=LINE_COLUMNS, sums=("数量", "金额"),
                  signer="业务员", second=None):
    """line_columns: the line table's columns as LINE_COLUMNS; sums: the aliases totalled under
    the lines; signer: the alias of the staff member signing as "经手人". The total caption spans
    the columns before the first total. second: a further list of lines with the same columns,
    (caption, data set, master field, detail field), printed under the line of the first data set
    whose master field equals its rows' detail field."""
    width = PAGE_W - 2 * MARGIN
    m = "RPrintmst"
    # Header fields in three columns; each (caption, alias, span of columns).
    header, x, y, col = [], 0.0, 0.0, 0
    cw = width / 3
    for i, (caption, alias, span) in enumerate(header_fields):
        if col + span > 3:
            col, y = 0, y + 6
        header.append(text(f"Head{i + 1}", round(col * cw, 1), y, round(cw * span, 1), 6,
                           f"{caption}：{field(m, alias)}"))
        col += span
        if col >= 3:
            col, y = 0, y + 6
    header_height = (y if col == 0 else y + 6) + 1

    heads, cells, totals = line_items("Rprintdlt", line_columns, sums, "")
    summary, sy = [], 1.0
    for i, (caption, alias) in enumerate(summary_fields):
        summary.append(text(f"Sum{i + 1}", round((i % 3) * cw, 1), sy + (i // 3) * 6, round(cw, 1), 6,
                            f"{caption}：{field(m, alias)}", fmt="0.00"))
    sy += ((len(summary_fields) + 2) // 3) * 6 + 2
    summary.append(text("Remark", 0, sy, width, 6, f"备注：{field(m, '备注')}", stretch=True))
    sy += 8
    signs = [("制单", field(m, "操作员")), ("审核", ""), ("仓管", ""), ("经手人", field(m, signer))]
    for i, (caption, value) in enumerate(signs):
        summary.append(text(f"Sign{i + 1}", round(i * width / 4, 1), sy, round(width / 4, 1), 6, f"{caption}：{value}"))
    sy += 7
    summary.append(text("PrintTime", width - 80, sy, 80, 5, "打印时间：[PrintTime]", size=8, align="right"))

    bands = [
        band("reportTitle", "ReportTitle1", 20, [
            text("FirmTitle", 0, 0, width, 9, '[RTitle."ReportTitle"]', size=16, bold=True, align="center",
                 font="楷体_GB2312"),
            text("BillTitle", 0, 10, width, 8, title, size=14, bold=True, align="center", font="楷体_GB2312"),
            line("TitleLine", width / 2 - 25, 18.5, 50, 0.4),
        ]),
        band("pageHeader", "PageHeader1", header_height, header),
        band("masterHeader", "MasterHeader1", 7, heads),
        band("masterData", "MasterData1", 6, cells, dataset="Rprintdlt"),
    ]
    if second:
        caption, dataset, master_field, detail_field = second
        width_lines = sum(c[1] for c in line_columns)
        heads2, cells2, totals2 = line_items(dataset, line_columns, sums, "Detail", head_y=7)
        bands += [
            band("detailHeader", "DetailHeader1", 14, [text("DetailCaption", 0, 0, width_lines, 7, caption, bold=True)]
                 + heads2),
            band("detailData", "DetailData1", 6, cells2, dataset=dataset, masterField=master_field,
                 detailField=detail_field),
            band("detailFooter", "DetailFooter1", 6.5, totals2),
        ]
    bands += [
        band("masterFooter", "MasterFooter1", 6.5, totals),
        band("reportSummary", "ReportSummary1", sy + 6, summary),
        band("pageFooter", "PageFooter1", 7, [
            text("PageNo", width / 2 - 30, 1, 60, 5, "第 [PAGE#] 页  共 [TOTALPAGES] 页", size=8, align="center"),
        ]),
    ]
    return report(title, bands)


BILLS = {
    "GoodsIn.rmf": bill_template(
        "采购进货单",
        [("单号", "单号", 1), ("日期", "录单日期", 1), ("票号", "票号", 1),
         ("供应商", "供应商", 2), ("联系人", "联系人", 1),
         ("电话", "电话", 1), ("传真", "传真", 1), ("部门", "部门", 1),
         ("地址", "地址", 2), ("业务员", "业务员", 1)],
        [("优惠金额", "优惠金额"), ("付款额", "付款额"), ("付款帐号", "付款帐号"), ("供应商欠付", "供应商欠付")]),
    "GoodsInT.rmf": bill_template(
        "进货退货单",
        [("单号", "单号", 1), ("日期", "录单日期", 1), ("票号", "票号", 1),
         ("供应商", "供应商", 2), ("电话", "电话", 1),
         ("地址", "地址", 2), ("进货单号", "进货单号", 1),
         ("部门", "部门", 1), ("业务员", "业务员", 1)],
        [("优惠金额", "优惠金额"), ("退货帐号", "退货帐号")]),
    "GoodsOutT.rmf": bill_template(
        "销售退货单",
        [("单号", "单号", 1), ("日期", "录单日期", 1), ("票号", "票号", 1),
         ("客户", "客户", 2), ("销售单号", "销售单号", 1),
         ("部门", "部门", 1), ("业务员", "业务员", 1)],
        [("总数量", "总数量"), ("总金额", "总金额"), ("优惠金额", "优惠金额"), ("退货帐号", "退货帐号")]),
    "GoodsOut.rmf": bill_template(
        "销售出仓单",
        [("单号", "单号", 1), ("日期", "录单日期", 1), ("票号", "票号", 1),
         ("客户", "客户", 2), ("联系人", "联系人", 1),
         ("电话", "电话", 1), ("传真", "传真", 1), ("部门", "部门", 1),
         ("客户地址", "客户地址", 2), ("业务员", "业务员", 1),
         ("送货地址", "送货地址", 2), ("收款期限", "收款期限", 1)],
        [("总数量", "总数量"), ("总金额", "总金额"), ("优惠金额", "优惠金额"), ("收款金额", "收款金额"),
         ("收款帐号", "收款帐号"), ("客户欠款", "客户欠款")]),
}

# The stock bills: the transfer prints both storages where the others print the line's storage.
TRANSFER_COLUMNS = [c for c in LINE_COLUMNS if c[0] not in ("仓库名称", "备注")]
TRANSFER_COLUMNS[5:5] = [("转出仓名称", 18, "", "", None), ("转入仓名称", 18, "", "", None)]
TRANSFER_COLUMNS.append(("备注", 14, "", "", None))
STOCK_HEADER = [("单号", "单号", 1), ("日期", "录单日期", 1), ("票号", "票号", 1), ("部门", "部门", 1),
                ("经办人", "经办人", 1)]
STOCK_SUMMARY = [("总数量", "总数量"), ("总金额", "总金额")]
BILLS.update({
    "GoodsMove.rmf": bill_template(
        "调 拨 单", [("单号", "单号", 1), ("日期", "日期", 1), ("票号", "票号", 1), ("部门", "部门", 1),
                    ("经办人", "经办人", 1)], STOCK_SUMMARY, TRANSFER_COLUMNS, signer="经办人"),
    "GoodsOtherOut.rmf": bill_template("其他出仓单", STOCK_HEADER[:2] + [("出仓类型", "出仓类型", 1)] + STOCK_HEADER[2:],
                                       STOCK_SUMMARY, signer="经办人"),
    "GoodsOtherIn.rmf": bill_template("其他入仓单", STOCK_HEADER[:2] + [("入仓类型", "入仓类型", 1)] + STOCK_HEADER[2:],
                                      STOCK_SUMMARY, signer="经办人"),
    "GoodsMatOut.rmf": bill_template("领料出仓单", STOCK_HEADER, STOCK_SUMMARY, signer="经办人"),
    "GoodsMatIn.rmf": bill_template("退料入仓单", STOCK_HEADER, STOCK_SUMMARY, signer="经办人"),
    "GoodsProdIn.rmf": bill_template("产品入仓单", STOCK_HEADER, STOCK_SUMMARY, signer="经办人"),
})

# The recipe prints its product and its materials; the assembly bill its in-lines, each with the
# out-lines (data set "Rprintdlt1") taken out for it under it.
MIX_COLUMNS = [c for c in LINE_COLUMNS if c[0] != "仓库名称"]
MIX_COLUMNS[4:4] = [("型号", 20, "", "", None)]
BILLS.update({
    "GoodsMix.rmf": bill_template(
        "成品配料单", [("单号", "单号", 1), ("日期", "日期", 1), ("自编号", "自编号", 1), ("成品编码", "成品编码", 1),
                      ("成品名称", "成品名称", 1), ("成品数量", "成品数量", 1), ("业务员", "业务员", 1)],
        STOCK_SUMMARY, MIX_COLUMNS),
    "GoodsComb.rmf": bill_template(
        "组 拆 单", STOCK_HEADER, STOCK_SUMMARY, signer="经办人",
        second=("组拆出仓明细", "Rprintdlt1", "序号", "入仓序号")),
})


def settlement_lines(side):
    """The allocation lines of a receipt (side "收") or payment ("付")."""
    return [("单号", 32, "", "", None), ("日期", 24, "center", "", None), ("总金额", 26, "right", "0.00", None),
            (f"已{side}金额", 26, "right", "0.00", None), (f"未{side}金额", 26, "right", "0.00", None),
            ("优惠金额", 26, "right", "0.00", None), (f"本次{side}款", 30, "right", "0.00", None)]


BILLS["GoodsGet.rmf"] = bill_template(
    "收款单",
    [("单号", "单号", 1), ("日期", "录单日期", 1), ("票号", "票号", 1),
     ("客户", "客户", 2), ("部门", "部门", 1),
     ("收款帐号", "收款帐号", 1), ("经办人", "经办人", 1)],
    [("收款金额", "总金额")], settlement_lines("收"), sums=("本次收款",), signer="经办人")
BILLS["GoodsPay.rmf"] = bill_template(
    "付款单",
    [("单号", "单号", 1), ("日期", "录单日期", 1), ("票号", "票号", 1),
     ("供应商", "供应商", 2), ("部门", "部门", 1),
     ("付款帐号", "付款帐号", 1), ("经办人", "经办人", 1)],
    [("付款金额", "总金额")], settlement_lines("付"), sums=("本次付款",), signer="经办人")


# The orders print no storage: the lines are what is ordered, wherever it is to go.
ORDER_COLUMNS = [c if c[0] != "商品名称" else ("商品名称", 58, "", "", None) for c in LINE_COLUMNS if c[0] != "仓库名称"]


def order_template(title, partner, money, address):
    return bill_template(
        title,
        [("单号", "单号", 1), ("日期", "录单日期", 1), ("票号", "票号", 1),
         (partner, partner, 2), ("联系人", "联系人", 1),
         ("电话", "电话", 1), ("传真", "传真", 1), ("部门", "部门", 1),
         ("地址", address, 2), ("业务员", "业务员", 1),
         ("到货地点", "到货地点", 2), ("到货日期", "到货日期", 1)],
        [("总数量", "总数量"), ("总金额", "总金额"), (money, money), (f"{money[:2]}帐号", f"{money[:2]}帐号")],
        ORDER_COLUMNS)


BILLS["GoodsInOrder.rmf"] = order_template("采购订单", "供应商", "付款额", "客户地址")
BILLS["GoodsOutOrder.rmf"] = order_template("销售订单", "客户", "收款额", "地址")

# The stock count prints book, counted and difference per line; the adjustment the common lines;
# the opening stock is a list.
COUNT_COLUMNS = [("序号", 9, "center", "", "[LINE#]"), ("商品编码", 22, "", "", None), ("商品名称", 36, "", "", None),
                 ("规格", 16, "", "", None), ("单位", 10, "center", "", None),
                 ("帐面数量", 17, "right", "0.00", None), ("盘点数量", 17, "right", "0.00", None),
                 ("盈亏数量", 17, "right", "0.00", None), ("成本价", 16, "right", "0.00", None),
                 ("盈亏金额", 18, "right", "0.00", None), ("备注", 12, "", "", None)]
BILLS.update({
    "GoodsCheck.rmf": bill_template(
        "盘  点  单", [("单号", "单号", 1), ("日期", "录单日期", 1), ("盘点人", "业务员", 1), ("备注", "备注", 3)],
        [("帐面数量", "帐面数量"), ("实际数量", "实际数量"), ("盈亏数量", "盈亏数量"), ("盈亏金额", "盈亏金额")],
        COUNT_COLUMNS, sums=("帐面数量", "盘点数量", "盈亏数量", "盈亏金额")),
    "GoodsChgPrice.rmf": bill_template(
        "调 价 单", [("单号", "单号", 1), ("日期", "录单日期", 1), ("备注", "备注", 1)],
        [("总数量", "总数量"), ("总金额", "总金额")], signer="操作员"),
})
LISTS["SendAddData.rmf"] = ("短信充值", [("充值日期", 28, "center", ""), ("充值条数", 24, "right", "0"),
                                          ("充值金额", 26, "right", "0.00"), ("经办人", 26, "", ""), ("备注", 86, "", "")],
                             False)
LISTS["FirstStock.rmf"] = ("期初库存", [("商品编码", 24, "", ""), ("商品名称", 44, "", ""), ("仓库名称", 24, "", ""),
                                        ("数量", 18, "right", "0.00"), ("成本价", 18, "right", "0.00"),
                                        ("金额", 20, "right", "0.00"), ("产地", 20, "", ""), ("备注", 22, "", "")], False)


def item_lines(item, amount):
    """The item lines of an expense, income or adjustment bill."""
    return [("序号", 12, "center", "", "[LINE#]"), (item, 60, "", "", None), ("摘要", 78, "", "", None),
            (amount, 40, "right", "0.00", None)]


# The expense bill, other income and other expenditure: (file, title, account title, item, amount).
for _file, _title, _account, _item, _amount in [
        ("GoodsFare.rmf", "费用单", "付款帐号", "费用编号", "费用金额"),
        ("GoodsInCome.rmf", "其他收入单", "收入帐号", "收入编号", "收入金额"),
        ("GoodsOutCome.rmf", "其他支出单", "支出帐号", "支出编号", "支出金额")]:
    BILLS[_file] = bill_template(
        _title,
        [("单号", "单号", 1), ("日期", "录单日期", 1), ("票号", "票号", 1),
         ("往来单位", "往来单位", 2), ("部门", "部门", 1),
         (_account, _account, 1), ("经办人", "经办人", 1)],
        [("总金额", "总金额")], item_lines(_item, _amount), sums=(_amount,), signer="经办人")

# The receivable and payable adjustments: (file, title, item, amount).
for _file, _title, _item, _amount in [
        ("GoodsAddys.rmf", "应收款增加单", "收入名称", "增加金额"),
        ("GoodsDecys.rmf", "应收款减少单", "支出名称", "减少金额"),
        ("GoodsAddyf.rmf", "应付款增加单", "支出名称", "增加金额"),
        ("GoodsDecyf.rmf", "应付款减少单", "收入名称", "减少金额")]:
    BILLS[_file] = bill_template(
        _title,
        [("单号", "单号", 1), ("日期", "录单日期", 1), ("票号", "票号", 1),
         ("往来单位", "往来单位", 2), ("部门", "部门", 1), ("经办人", "经办人", 1)],
        [], item_lines(_item, _amount), sums=(_amount,), signer="经办人")

# The funds adjustments: (file, title, account title, item).
for _file, _title, _account, _item in [
        ("GoodsAddzj.rmf", "资金增加单", "收入帐号", "收入编号"),
        ("GoodsDeczj.rmf", "资金减少单", "支出帐号", "支出编号")]:
    BILLS[_file] = bill_template(
        _title,
        [("单号", "单号", 1), ("日期", "录单日期", 1), ("票号", "票号", 1),
         (_account, _account, 1), ("部门", "部门", 1), ("经办人", "经办人", 1)],
        [("总金额", "总金额")], item_lines(_item, "金额"), sums=("金额",), signer="经办人")


def bank_template():
    """The bank deposit and withdrawal bill: one row, no lines."""
    width = PAGE_W - 2 * MARGIN
    m = "RPrintmst"
    cw = width / 2
    rows = [("单号", "单号"), ("日期", "录单日期"), ("转出帐户", "转出帐户"), ("转入帐户", "转入帐户"),
            ("金额", "总金额"), ("票号", "票号"), ("经办人", "经办人"), ("操作员", "操作员")]
    body = []
    for i, (caption, alias) in enumerate(rows):
        body.append(text(f"Head{i + 1}", round((i % 2) * cw, 1), (i // 2) * 7, round(cw, 1), 7,
                         f"{caption}：{field(m, alias)}", fmt="0.00" if alias == "总金额" else "", frame="ltrb"))
    y = (len(rows) + 1) // 2 * 7
    body.append(text("Remark", 0, y, width, 7, f"摘要：{field(m, '备注')}", stretch=True, frame="ltrb"))
    y += 10
    signs = [("制单", field(m, "操作员")), ("审核", ""), ("经手人", field(m, "经办人"))]
    for i, (caption, value) in enumerate(signs):
        body.append(text(f"Sign{i + 1}", round(i * width / 3, 1), y, round(width / 3, 1), 6, f"{caption}：{value}"))
    y += 7
    body.append(text("PrintTime", width - 80, y, 80, 5, "打印时间：[PrintTime]", size=8, align="right"))
    bands = [
        band("reportTitle", "ReportTitle1", 20, [
            text("FirmTitle", 0, 0, width, 9, '[RTitle."ReportTitle"]', size=16, bold=True, align="center",
                 font="楷体_GB2312"),
            text("BillTitle", 0, 10, width, 8, "银行存取款单", size=14, bold=True, align="center", font="楷体_GB2312"),
            line("TitleLine", width / 2 - 25, 18.5, 50, 0.4),
        ]),
        band("masterData", "MasterData1", y + 6, body, dataset="RPrintmst"),
    ]
    return report("银行存取款单", bands)


BILLS["GoodsBank.rmf"] = bank_template()


if __name__ == "__main__":
    for name, (title, columns, landscape) in LISTS.items():
        with open(f"resources/report/{name}", "w", encoding="utf-8") as f:
            f.write(list_template(title, columns, landscape))
    for name, content in BILLS.items():
        with open(f"resources/report/{name}", "w", encoding="utf-8") as f:
            f.write(content)
