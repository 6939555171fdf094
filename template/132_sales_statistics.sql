-- The sales statistics of 【查帐】: the profit per client and per staff member with the movements
-- behind it, sales by day and by month, the goods sold in each month of the year, and sales beside
-- the money received and paid. Every stored bill counts, red copies included, so a reversed bill
-- and its copy cancel in every sum; amounts are never NULL and the texts grouped by are '' where
-- nothing is named. Each branch compares the dates of its own master table, so a date range on
-- Dates reaches that table's date index.

-- The dated movements of clients and clerks, one row per bill, 0 in the columns a kind of bill
-- does not fill. The clerk of a goods bill is its salesman. Sales and returns are their lines'
-- amounts less the bill's discount; the cost of a return comes back as a negative cost of sales.
-- Other income and other expenditure flagged "非经营核算项目" (NoCalcu) stay out of the result;
-- adjustments raise it for "应收款增加", "应付款减少" and "资金增加" and lower it for
-- "应收款减少", "应付款增加" and "资金减少"; other kinds of adjustment are no movement here.
-- Receipts and payments carry their lines' discounts; a payment goes to a supplier, who is no
-- client. BillQty1 counts the sales bills, a red copy taking its bill's count back.
CREATE VIEW QuerySaletj AS
SELECT m.BillNo AS FundBillNo, m.Dates AS Dates, '销售单' AS BillType,
       COALESCE(m.Client, '') AS Client, COALESCE(c.Name, '') AS ClientName,
       COALESCE(m.Operationer, '') AS Clerk, COALESCE(o.Name, '') AS ClerkName,
       (SELECT COALESCE(SUM(d.Sums), 0) FROM DetailGsO d WHERE d.BillNo = m.BillNo) - COALESCE(m.DecSum, 0) AS OutSum1,
       0.0 AS OutTsum1,
       (SELECT COALESCE(SUM(d.CostSum), 0) FROM DetailGsO d WHERE d.BillNo = m.BillNo) AS CostSum1,
       0.0 AS FareSum1, 0.0 AS OtherGetSum1, 0.0 AS OtherPaySum1, 0.0 AS tzGetSum1,
       0.0 AS GetSum1, 0.0 AS PaySum1, 0.0 AS GetDecSum1, 0.0 AS PayDecSum1,
       CASE WHEN COALESCE(m.isRed, 0) = 1 THEN -1 ELSE 1 END AS BillQty1
FROM GoodsOut m
LEFT JOIN Client c ON c.Id = m.Client
LEFT JOIN Operationer o ON o.Id = m.Operationer
UNION ALL
SELECT r.BillNo, r.Dates, '销售退货单', COALESCE(r.Client, ''), COALESCE(c.Name, ''),
       COALESCE(r.Operationer, ''), COALESCE(o.Name, ''),
       0.0,
       (SELECT COALESCE(SUM(t.Sums), 0) FROM DetailGsOutT t WHERE t.BillNo = r.BillNo) - COALESCE(r.DecSum, 0),
       0 - (SELECT COALESCE(SUM(t.CostSum), 0) FROM DetailGsOutT t WHERE t.BillNo = r.BillNo),
       0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0
FROM GoodsOutT r
LEFT JOIN Client c ON c.Id = r.Client
LEFT JOIN Operationer o ON o.Id = r.Operationer
UNION ALL
SELECT f.FundBillNo, f.Dates, '费用单', COALESCE(f.Client, ''), COALESCE(c.Name, ''),
       COALESCE(f.Clerk, ''), COALESCE(o.Name, ''),
       0.0, 0.0, 0.0, COALESCE(f.FareSum, 0), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0
FROM GoodsFare f
LEFT JOIN Client c ON c.Id = f.Client
LEFT JOIN Operationer o ON o.Id = f.Clerk
UNION ALL
SELECT i.FundBillNo, i.Dates, '其他收入单', COALESCE(i.Client, ''), COALESCE(c.Name, ''),
       COALESCE(i.Clerk, ''), COALESCE(o.Name, ''),
       0.0, 0.0, 0.0, 0.0, COALESCE(i.FareSum, 0), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0
FROM GoodsIncome i
LEFT JOIN Client c ON c.Id = i.Client
LEFT JOIN Operationer o ON o.Id = i.Clerk
WHERE COALESCE(i.NoCalcu, 0) = 0
UNION ALL
SELECT x.FundBillNo, x.Dates, '其他支出单', COALESCE(x.Client, ''), COALESCE(c.Name, ''),
       COALESCE(x.Clerk, ''), COALESCE(o.Name, ''),
       0.0, 0.0, 0.0, 0.0, 0.0, COALESCE(x.FareSum, 0), 0.0, 0.0, 0.0, 0.0, 0.0, 0
FROM GoodsOutcome x
LEFT JOIN Client c ON c.Id = x.Client
LEFT JOIN Operationer o ON o.Id = x.Clerk
WHERE COALESCE(x.NoCalcu, 0) = 0
UNION ALL
SELECT a.FundBillNo, a.Dates, '调帐单', COALESCE(a.Client, ''), COALESCE(c.Name, ''),
       COALESCE(a.Clerk, ''), COALESCE(o.Name, ''),
       0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
       CASE WHEN a.tztype IN ('应收款增加', '应付款减少', '资金增加') THEN COALESCE(a.FareSum, 0)
            ELSE 0 - COALESCE(a.FareSum, 0) END,
       0.0, 0.0, 0.0, 0.0, 0
FROM GoodstzAcct a
LEFT JOIN Client c ON c.Id = a.Client
LEFT JOIN Operationer o ON o.Id = a.Clerk
WHERE a.tztype IN ('应收款增加', '应付款减少', '资金增加', '应收款减少', '应付款增加', '资金减少')
UNION ALL
SELECT g.FundBillNo, g.Dates, '收款单', COALESCE(g.Client, ''), COALESCE(c.Name, ''),
       COALESCE(g.Clerk, ''), COALESCE(o.Name, ''),
       0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, COALESCE(g.PaySum, 0), 0.0,
       (SELECT COALESCE(SUM(l.ThisDecSum), 0) FROM DetailGet l WHERE l.FundBillNo = g.FundBillNo), 0.0, 0
FROM GoodsGet g
LEFT JOIN Client c ON c.Id = g.Client
LEFT JOIN Operationer o ON o.Id = g.Clerk
UNION ALL
SELECT p.FundBillNo, p.Dates, '付款单', '', '', COALESCE(p.Clerk, ''), COALESCE(o.Name, ''),
       0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, COALESCE(p.PaySum, 0), 0.0,
       (SELECT COALESCE(SUM(l.ThisDecSum), 0) FROM DetailPay l WHERE l.FundBillNo = p.FundBillNo), 0
FROM GoodsPay p
LEFT JOIN Operationer o ON o.Id = p.Clerk;

-- The movements behind the profit analysis, one per row of QuerySaletj: AddSum what raises the
-- profit (net of a red copy's sign), DecSum what lowers it, so that a client's or clerk's
-- sum of AddSum - DecSum is its profit. A receipt or payment changes no profit: both are 0.
CREATE VIEW QueryOutGainstat AS
SELECT FundBillNo, 1 AS OrderId, Dates, BillType, Client, ClientName, Clerk, ClerkName,
       OutSum1 + OtherGetSum1 + CASE WHEN tzGetSum1 > 0 THEN tzGetSum1 ELSE 0 END
           + CASE WHEN CostSum1 < 0 THEN 0 - CostSum1 ELSE 0 END AS AddSum,
       OutTsum1 + FareSum1 + OtherPaySum1 + CASE WHEN tzGetSum1 < 0 THEN 0 - tzGetSum1 ELSE 0 END
           + CASE WHEN CostSum1 > 0 THEN CostSum1 ELSE 0 END AS DecSum,
       OutSum1, OutTsum1, CostSum1, FareSum1, OtherGetSum1, OtherPaySum1, tzGetSum1
FROM QuerySaletj;

-- The sales and return lines of QueryOutGain with the year, month and day of their date.
CREATE VIEW QueryDateStat AS
SELECT Id, BillNo, ItemIndex, Dates, Year(Dates) AS cyear, Month(Dates) AS cmonth, Day(Dates) AS cDay,
       GoodsId, GoodsName, Model, Standard, Unit, SortCode, Client, ClientName, Operationer, OperationerName,
       StorageNo, StorageName, Quantity, Sums, CostSum, BackQty, BackSum, BCostsum
FROM QueryOutGain;

-- The sales lines of the present calendar year (the year of the computer's clock, which the goods
-- chart also shows), each amount and quantity in the column of its month and 0 in the others.
CREATE VIEW QueryMonGsSale AS
SELECT d.GoodsId AS GoodsId, COALESCE(g.Name, '') AS GoodsName, COALESCE(g.Model, '') AS Model,
       COALESCE(g.Standard, '') AS Standard, COALESCE(g.Unit, '') AS Unit, m.Dates AS Dates,
       CASE WHEN Month(m.Dates) = 1 THEN COALESCE(d.Sums, 0) ELSE 0 END AS OutSum1,
       CASE WHEN Month(m.Dates) = 2 THEN COALESCE(d.Sums, 0) ELSE 0 END AS OutSum2,
       CASE WHEN Month(m.Dates) = 3 THEN COALESCE(d.Sums, 0) ELSE 0 END AS OutSum3,
       CASE WHEN Month(m.Dates) = 4 THEN COALESCE(d.Sums, 0) ELSE 0 END AS OutSum4,
       CASE WHEN Month(m.Dates) = 5 THEN COALESCE(d.Sums, 0) ELSE 0 END AS OutSum5,
       CASE WHEN Month(m.Dates) = 6 THEN COALESCE(d.Sums, 0) ELSE 0 END AS OutSum6,
       CASE WHEN Month(m.Dates) = 7 THEN COALESCE(d.Sums, 0) ELSE 0 END AS OutSum7,
       CASE WHEN Month(m.Dates) = 8 THEN COALESCE(d.Sums, 0) ELSE 0 END AS OutSum8,
       CASE WHEN Month(m.Dates) = 9 THEN COALESCE(d.Sums, 0) ELSE 0 END AS OutSum9,
       CASE WHEN Month(m.Dates) = 10 THEN COALESCE(d.Sums, 0) ELSE 0 END AS OutSum10,
       CASE WHEN Month(m.Dates) = 11 THEN COALESCE(d.Sums, 0) ELSE 0 END AS OutSum11,
       CASE WHEN Month(m.Dates) = 12 THEN COALESCE(d.Sums, 0) ELSE 0 END AS OutSum12,
       CASE WHEN Month(m.Dates) = 1 THEN COALESCE(d.Quantity, 0) ELSE 0 END AS OutQty1,
       CASE WHEN Month(m.Dates) = 2 THEN COALESCE(d.Quantity, 0) ELSE 0 END AS OutQty2,
       CASE WHEN Month(m.Dates) = 3 THEN COALESCE(d.Quantity, 0) ELSE 0 END AS OutQty3,
       CASE WHEN Month(m.Dates) = 4 THEN COALESCE(d.Quantity, 0) ELSE 0 END AS OutQty4,
       CASE WHEN Month(m.Dates) = 5 THEN COALESCE(d.Quantity, 0) ELSE 0 END AS OutQty5,
       CASE WHEN Month(m.Dates) = 6 THEN COALESCE(d.Quantity, 0) ELSE 0 END AS OutQty6,
       CASE WHEN Month(m.Dates) = 7 THEN COALESCE(d.Quantity, 0) ELSE 0 END AS OutQty7,
       CASE WHEN Month(m.Dates) = 8 THEN COALESCE(d.Quantity, 0) ELSE 0 END AS OutQty8,
       CASE WHEN Month(m.Dates) = 9 THEN COALESCE(d.Quantity, 0) ELSE 0 END AS OutQty9,
       CASE WHEN Month(m.Dates) = 10 THEN COALESCE(d.Quantity, 0) ELSE 0 END AS OutQty10,
       CASE WHEN Month(m.Dates) = 11 THEN COALESCE(d.Quantity, 0) ELSE 0 END AS OutQty11,
       CASE WHEN Month(m.Dates) = 12 THEN COALESCE(d.Quantity, 0) ELSE 0 END AS OutQty12
FROM DetailGsO d
JOIN GoodsOut m ON m.BillNo = d.BillNo
LEFT JOIN Goods g ON g.Id = d.GoodsId
WHERE Year(m.Dates) = Year(CURRENT_DATE);

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmOutGainStat', '客户/员工利润分析'),
  ('FrmOutGainStatDlt', '利润分析明细'),
  ('FrmMonsaleStat', '月销售报表统计'),
  ('FrmYearsaleStat', '年销售报表统计'),
  ('FrmMonGsSale', '月商品销售分析'),
  ('FrmDaySaleStat2', '月销售及回款统计'),
  ('FrmMonSaleStat2', '年销售及回款统计');

INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmOutGainStat', 'QryOutGainStat', 0, 0),
  ('FrmOutGainStat', 'QryOutGainStat2', 0, 1),
  ('FrmOutGainStatDlt', 'QryOutGainStatDlt', 0, 0),
  ('FrmMonsaleStat', 'QryMonSaleStat', 0, 0),
  ('FrmYearsaleStat', 'QryYearSaleStat', 0, 0),
  ('FrmMonGsSale', 'QryMonGsSale', 0, 0),
  ('FrmDaySaleStat2', 'QryDaySaleStat2', 0, 0),
  ('FrmMonSaleStat2', 'QryMonSaleStat2', 0, 0);

INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('QryOutGainStat', 'Client', '客户编码', '客户编码', 80, '', 1, 1, 1, 1),
  ('QryOutGainStat', 'ClientName', '客户名称', '客户名称', 140, '', 2, 0, 1, 1),
  ('QryOutGainStat', 'OutSum', '净销售额', '净销售额', 80, '', 3, 0, 1, 1),
  ('QryOutGainStat', 'CostSum', '销售成本', '销售成本', 80, '', 4, 0, 1, 1),
  ('QryOutGainStat', 'FareSum', '费用', '费用', 70, '', 5, 0, 1, 1),
  ('QryOutGainStat', 'OtherGetSum', '其他收入', '其他收入', 70, '', 6, 0, 1, 1),
  ('QryOutGainStat', 'OtherPaysum', '其他支出', '其他支出', 70, '', 7, 0, 1, 1),
  ('QryOutGainStat', 'tzGetSum', '调帐', '调帐', 70, '', 8, 0, 1, 1),
  ('QryOutGainStat', 'GainSum', '利润', '利润', 80, '', 9, 0, 1, 1),
  ('QryOutGainStat', 'GainRate', '利润率(%)', '利润率(%)', 70, '', 10, 0, 1, 1),

  ('QryOutGainStat2', 'Clerk', '员工编码', '员工编码', 80, '', 1, 1, 1, 1),
  ('QryOutGainStat2', 'ClerkName', '员工姓名', '员工姓名', 100, '', 2, 0, 1, 1),
  ('QryOutGainStat2', 'OutSum', '净销售额', '净销售额', 80, '', 3, 0, 1, 1),
  ('QryOutGainStat2', 'CostSum', '销售成本', '销售成本', 80, '', 4, 0, 1, 1),
  ('QryOutGainStat2', 'FareSum', '费用', '费用', 70, '', 5, 0, 1, 1),
  ('QryOutGainStat2', 'OtherGetSum', '其他收入', '其他收入', 70, '', 6, 0, 1, 1),
  ('QryOutGainStat2', 'OtherPaysum', '其他支出', '其他支出', 70, '', 7, 0, 1, 1),
  ('QryOutGainStat2', 'tzGetSum', '调帐', '调帐', 70, '', 8, 0, 1, 1),
  ('QryOutGainStat2', 'GainSum', '利润', '利润', 80, '', 9, 0, 1, 1),
  ('QryOutGainStat2', 'GainRate', '利润率(%)', '利润率(%)', 70, '', 10, 0, 1, 1),

  ('QryOutGainStatDlt', 'Dates', '日期', '日期', 80, '', 1, 0, 1, 1),
  ('QryOutGainStatDlt', 'FundBillNo', '单号', '单号', 110, '', 2, 1, 1, 1),
  ('QryOutGainStatDlt', 'BillType', '单据类型', '单据类型', 80, '', 3, 0, 1, 1),
  ('QryOutGainStatDlt', 'ClientName', '客户名称', '客户名称', 140, '', 4, 0, 1, 1),
  ('QryOutGainStatDlt', 'ClerkName', '员工', '员工', 70, '', 5, 0, 1, 1),
  ('QryOutGainStatDlt', 'AddSum', '增加利润', '增加利润', 80, '', 6, 0, 1, 1),
  ('QryOutGainStatDlt', 'DecSum', '减少利润', '减少利润', 80, '', 7, 0, 1, 1),
  ('QryOutGainStatDlt', 'Client', '客户编码', '客户编码', 80, '', 8, 0, 0, 1),
  ('QryOutGainStatDlt', 'Clerk', '员工编码', '员工编码', 70, '', 9, 0, 0, 1),

  ('QryMonSaleStat', 'cyear', '年', '年', 50, '', 1, 0, 1, 1),
  ('QryMonSaleStat', 'cmonth', '月', '月', 40, '', 2, 0, 1, 1),
  ('QryMonSaleStat', 'cDay', '日', '日', 40, '', 3, 1, 1, 1),
  ('QryMonSaleStat', 'Sums', '销售金额', '销售金额', 80, '', 4, 0, 1, 1),
  ('QryMonSaleStat', 'BackSum', '退货金额', '退货金额', 80, '', 5, 0, 1, 1),
  ('QryMonSaleStat', 'CostSum', '销售成本', '销售成本', 80, '', 6, 0, 1, 1),
  ('QryMonSaleStat', 'BCostsum', '退货成本', '退货成本', 80, '', 7, 0, 1, 1),
  ('QryMonSaleStat', 'GainSum', '毛利金额', '毛利金额', 80, '', 8, 0, 1, 1),
  ('QryMonSaleStat', 'NetSum', '净销售金额', '净销售金额', 80, '', 9, 0, 1, 1),
  ('QryMonSaleStat', 'GainRate', '毛利率(%)', '毛利率(%)', 70, '', 10, 0, 1, 1),

  ('QryYearSaleStat', 'cyear', '年', '年', 50, '', 1, 0, 1, 1),
  ('QryYearSaleStat', 'cmonth', '月', '月', 40, '', 2, 1, 1, 1),
  ('QryYearSaleStat', 'Sums', '销售金额', '销售金额', 80, '', 3, 0, 1, 1),
  ('QryYearSaleStat', 'BackSum', '退货金额', '退货金额', 80, '', 4, 0, 1, 1),
  ('QryYearSaleStat', 'CostSum', '销售成本', '销售成本', 80, '', 5, 0, 1, 1),
  ('QryYearSaleStat', 'BCostsum', '退货成本', '退货成本', 80, '', 6, 0, 1, 1),
  ('QryYearSaleStat', 'GainSum', '毛利金额', '毛利金额', 80, '', 7, 0, 1, 1),
  ('QryYearSaleStat', 'NetSum', '净销售金额', '净销售金额', 80, '', 8, 0, 1, 1),
  ('QryYearSaleStat', 'GainRate', '毛利率(%)', '毛利率(%)', 70, '', 9, 0, 1, 1),

  ('QryMonGsSale', 'GoodsId', '商品编码', '商品编码', 90, '', 1, 1, 1, 1),
  ('QryMonGsSale', 'GoodsName', '商品名称', '商品名称', 140, '', 2, 0, 1, 1),
  ('QryMonGsSale', 'Model', '型号', '型号', 70, '', 3, 0, 1, 1),
  ('QryMonGsSale', 'Standard', '规格', '规格', 70, '', 4, 0, 1, 1),
  ('QryMonGsSale', 'Unit', '单位', '单位', 40, '', 5, 0, 1, 1),
  ('QryMonGsSale', 'OutSum1', '1月|金额', '1月|金额', 70, '', 6, 0, 1, 1),
  ('QryMonGsSale', 'OutQty1', '1月|数量', '1月|数量', 56, '', 7, 0, 1, 1),
  ('QryMonGsSale', 'OutSum2', '2月|金额', '2月|金额', 70, '', 8, 0, 1, 1),
  ('QryMonGsSale', 'OutQty2', '2月|数量', '2月|数量', 56, '', 9, 0, 1, 1),
  ('QryMonGsSale', 'OutSum3', '3月|金额', '3月|金额', 70, '', 10, 0, 1, 1),
  ('QryMonGsSale', 'OutQty3', '3月|数量', '3月|数量', 56, '', 11, 0, 1, 1),
  ('QryMonGsSale', 'OutSum4', '4月|金额', '4月|金额', 70, '', 12, 0, 1, 1),
  ('QryMonGsSale', 'OutQty4', '4月|数量', '4月|数量', 56, '', 13, 0, 1, 1),
  ('QryMonGsSale', 'OutSum5', '5月|金额', '5月|金额', 70, '', 14, 0, 1, 1),
  ('QryMonGsSale', 'OutQty5', '5月|数量', '5月|数量', 56, '', 15, 0, 1, 1),
  ('QryMonGsSale', 'OutSum6', '6月|金额', '6月|金额', 70, '', 16, 0, 1, 1),
  ('QryMonGsSale', 'OutQty6', '6月|数量', '6月|数量', 56, '', 17, 0, 1, 1),
  ('QryMonGsSale', 'OutSum7', '7月|金额', '7月|金额', 70, '', 18, 0, 1, 1),
  ('QryMonGsSale', 'OutQty7', '7月|数量', '7月|数量', 56, '', 19, 0, 1, 1),
  ('QryMonGsSale', 'OutSum8', '8月|金额', '8月|金额', 70, '', 20, 0, 1, 1),
  ('QryMonGsSale', 'OutQty8', '8月|数量', '8月|数量', 56, '', 21, 0, 1, 1),
  ('QryMonGsSale', 'OutSum9', '9月|金额', '9月|金额', 70, '', 22, 0, 1, 1),
  ('QryMonGsSale', 'OutQty9', '9月|数量', '9月|数量', 56, '', 23, 0, 1, 1),
  ('QryMonGsSale', 'OutSum10', '10月|金额', '10月|金额', 70, '', 24, 0, 1, 1),
  ('QryMonGsSale', 'OutQty10', '10月|数量', '10月|数量', 56, '', 25, 0, 1, 1),
  ('QryMonGsSale', 'OutSum11', '11月|金额', '11月|金额', 70, '', 26, 0, 1, 1),
  ('QryMonGsSale', 'OutQty11', '11月|数量', '11月|数量', 56, '', 27, 0, 1, 1),
  ('QryMonGsSale', 'OutSum12', '12月|金额', '12月|金额', 70, '', 28, 0, 1, 1),
  ('QryMonGsSale', 'OutQty12', '12月|数量', '12月|数量', 56, '', 29, 0, 1, 1),
  ('QryMonGsSale', 'OutSumhj', '全年合计|金额', '全年合计|金额', 80, '', 30, 0, 1, 1),
  ('QryMonGsSale', 'OutQtyhj', '全年合计|数量', '全年合计|数量', 64, '', 31, 0, 1, 1),

  ('QryDaySaleStat2', 'CDay', '日', '日', 40, '', 1, 1, 1, 1),
  ('QryDaySaleStat2', 'OutSum', '净销售额', '净销售额', 80, '', 2, 0, 1, 1),
  ('QryDaySaleStat2', 'CostSum', '销售成本', '销售成本', 80, '', 3, 0, 1, 1),
  ('QryDaySaleStat2', 'GainSum', '毛利', '毛利', 80, '', 4, 0, 1, 1),
  ('QryDaySaleStat2', 'GainRate', '毛利率', '毛利率', 64, '', 5, 0, 1, 1),
  ('QryDaySaleStat2', 'GetSum', '收款金额', '收款金额', 80, '', 6, 0, 1, 1),
  ('QryDaySaleStat2', 'GetDecSum', '收款优惠', '收款优惠', 70, '', 7, 0, 1, 1),
  ('QryDaySaleStat2', 'PaySum', '付款金额', '付款金额', 80, '', 8, 0, 1, 1),
  ('QryDaySaleStat2', 'PayDecSum', '付款优惠', '付款优惠', 70, '', 9, 0, 1, 1),
  ('QryDaySaleStat2', 'FareSum', '费用', '费用', 70, '', 10, 0, 1, 1),
  ('QryDaySaleStat2', 'OtherGetSum', '其他收入', '其他收入', 70, '', 11, 0, 1, 1),
  ('QryDaySaleStat2', 'OtherPaySum', '其他支出', '其他支出', 70, '', 12, 0, 1, 1),
  ('QryDaySaleStat2', 'BillQty', '单据数', '单据数', 56, '', 13, 0, 1, 1),

  ('QryMonSaleStat2', 'CMonth', '月', '月', 40, '', 1, 1, 1, 1),
  ('QryMonSaleStat2', 'OutSum', '净销售额', '净销售额', 80, '', 2, 0, 1, 1),
  ('QryMonSaleStat2', 'CostSum', '销售成本', '销售成本', 80, '', 3, 0, 1, 1),
  ('QryMonSaleStat2', 'GainSum', '毛利', '毛利', 80, '', 4, 0, 1, 1),
  ('QryMonSaleStat2', 'GainRate', '毛利率', '毛利率', 64, '', 5, 0, 1, 1),
  ('QryMonSaleStat2', 'GetSum', '收款金额', '收款金额', 80, '', 6, 0, 1, 1),
  ('QryMonSaleStat2', 'GetDecSum', '收款优惠', '收款优惠', 70, '', 7, 0, 1, 1),
  ('QryMonSaleStat2', 'PaySum', '付款金额', '付款金额', 80, '', 8, 0, 1, 1),
  ('QryMonSaleStat2', 'PayDecSum', '付款优惠', '付款优惠', 70, '', 9, 0, 1, 1),
  ('QryMonSaleStat2', 'FareSum', '费用', '费用', 70, '', 10, 0, 1, 1),
  ('QryMonSaleStat2', 'OtherGetSum', '其他收入', '其他收入', 70, '', 11, 0, 1, 1),
  ('QryMonSaleStat2', 'OtherPaySum', '其他支出', '其他支出', 70, '', 12, 0, 1, 1),
  ('QryMonSaleStat2', 'BillQty', '单据数', '单据数', 56, '', 13, 0, 1, 1);

-- Rights of the template users: browsing, printing and the grid layout, under "查帐" and the
-- window's group ("销售报表" or "统计报表"). The menu item "年销售及回款统计" checks its own module
-- (FrmMonthSaleStat2) besides its window's.
INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, '√', '⊙', '⊙', '⊙', '√', '⊙', '√', '⊙', '⊙', '查帐', m.GroupName,
       m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmMonGsSale' AS ModuleId, '月商品销售分析' AS ModuleName, '销售报表' AS GroupName, 619 AS OrderId
      UNION ALL SELECT 'FrmOutGainStat', '客户/员工利润分析', '销售报表', 620
      UNION ALL SELECT 'FrmOutGainStatDlt', '利润分析明细', '销售报表', 621
      UNION ALL SELECT 'FrmMonsaleStat', '月销售报表统计', '销售报表', 622
      UNION ALL SELECT 'FrmYearsaleStat', '年销售报表统计', '销售报表', 623
      UNION ALL SELECT 'FrmDaySaleStat2', '月销售及回款统计', '统计报表', 624
      UNION ALL SELECT 'FrmMonSaleStat2', '年销售及回款统计', '统计报表', 625
      UNION ALL SELECT 'FrmMonthSaleStat2', '年销售及回款统计', '统计报表', 626) m
ORDER BY u.UseCode DESC, m.OrderId;
