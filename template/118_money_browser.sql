-- The money-bill browser "财务单据", the money line queries of 【查帐】 > 流水帐 and the expense
-- analyses: the saved queries of the money lines, the browser's column layouts of the twelve
-- kinds of money bill, the line windows' layouts, the modules and the rights of the template
-- users. Every stored bill counts in the views, red copies included, so that a reversed bill and
-- its copy cancel in every sum; amounts are never NULL and grouping texts are '' when empty.

-- Bank deposits and withdrawals with the clerk's name.
CREATE VIEW QueryBank AS
SELECT b.FundBillNo AS FundBillNo, b.Dates AS Dates, COALESCE(b.Sums, 0) AS Sums,
       COALESCE(b.AccountNo1, '') AS AccountNo1, COALESCE(b.AccountNo2, '') AS AccountNo2, b.Clerk AS Clerk,
       COALESCE(b.OriginalNo, '') AS OriginalNo, b.Operator AS Operator, COALESCE(b.Remarks, '') AS Remarks,
       b.Checkstr AS Checkstr, b.IsRed AS IsRed, b.Confirms AS Confirms, b.ChongNo AS ChongNo,
       COALESCE(o.Name, '') AS ClerkName
FROM GoodsBank b
LEFT JOIN Operationer o ON o.Id = b.Clerk;

-- One row per allocation line of a receipt with the receipt's header: Dates is the receipt's,
-- BillDates the settled bill's; PaySum is what the line received, so the lines of a receipt add
-- up to what it allocated.
CREATE VIEW QueryGet AS
SELECT d.Id AS Id, g.FundBillNo AS FundBillNo, g.Dates AS Dates, g.Client AS Client, COALESCE(c.Name, '') AS Name,
       d.BillNo AS BillNo, d.Dates AS BillDates, COALESCE(d.TotalSum, 0) AS TotalSum,
       COALESCE(d.ThisPay, 0) AS PaySum, COALESCE(d.ThisDecSum, 0) AS ThisDecSum,
       COALESCE(g.AccountNo, '') AS AccountNo, g.Clerk AS Clerk, COALESCE(o.Name, '') AS ClerkName,
       COALESCE(g.Department, '') AS Department, COALESCE(g.OriginalNo, '') AS OriginalNo,
       COALESCE(g.Remarks, '') AS Remarks, COALESCE(g.PayType, '') AS PayType, g.Operator AS Operator,
       g.Checkstr AS Checkstr, g.IsRed AS IsRed, g.ChongNo AS ChongNo
FROM DetailGet d
JOIN GoodsGet g ON g.FundBillNo = d.FundBillNo
LEFT JOIN Client c ON c.Id = g.Client
LEFT JOIN Operationer o ON o.Id = g.Clerk;

-- The same for the lines of payments.
CREATE VIEW QueryPay AS
SELECT d.Id AS Id, g.FundBillNo AS FundBillNo, g.Dates AS Dates, g.Supplier AS Supplier, COALESCE(c.Name, '') AS Name,
       d.BillNo AS BillNo, d.Dates AS BillDates, COALESCE(d.TotalSum, 0) AS TotalSum,
       COALESCE(d.ThisPay, 0) AS PaySum, COALESCE(d.ThisDecSum, 0) AS ThisDecSum,
       COALESCE(g.AccountNo, '') AS AccountNo, g.Clerk AS Clerk, COALESCE(o.Name, '') AS ClerkName,
       COALESCE(g.Department, '') AS Department, COALESCE(g.OriginalNo, '') AS OriginalNo,
       COALESCE(g.Remarks, '') AS Remarks, COALESCE(g.PayType, '') AS PayType, g.Operator AS Operator,
       g.Checkstr AS Checkstr, g.IsRed AS IsRed, g.ChongNo AS ChongNo
FROM DetailPay d
JOIN GoodsPay g ON g.FundBillNo = d.FundBillNo
LEFT JOIN Client c ON c.Id = g.Supplier
LEFT JOIN Operationer o ON o.Id = g.Clerk;

-- One row per expense line with its bill's date, clerk and department.
CREATE VIEW QueryFare AS
SELECT d.Id AS Id, m.FundBillNo AS FundBillNo, m.Dates AS Dates, COALESCE(d.FareId, '') AS FareId,
       COALESCE(d.Brief, '') AS Brief, COALESCE(d.ItemSum, 0) AS ItemSum, m.Clerk AS Clerk,
       COALESCE(o.Name, '') AS ClerkName, COALESCE(m.Department, '') AS Department,
       COALESCE(m.AccountNo, '') AS AccountNo, m.Client AS Client, COALESCE(c.Name, '') AS ClientName,
       COALESCE(m.OriginalNo, '') AS OriginalNo, COALESCE(m.Remarks, '') AS Remarks, m.Operator AS Operator,
       m.CheckStr AS CheckStr, m.isRed AS isRed, m.ChongNo AS ChongNo
FROM DetailFare d
JOIN GoodsFare m ON m.FundBillNo = d.FundBillNo
LEFT JOIN Operationer o ON o.Id = m.Clerk
LEFT JOIN Client c ON c.Id = m.Client;

-- The lines of other income (QS) and other expenditure (QZ) bills: an income amount in ItemSum,
-- an expenditure amount in Itemsumz, the other column 0.
CREATE VIEW QueryIncome AS
SELECT d.Id AS Id, m.FundBillNo AS FundBillNo, m.Dates AS Dates, COALESCE(d.FareId, '') AS FareId,
       COALESCE(d.Brief, '') AS Brief, COALESCE(d.ItemSum, 0) AS ItemSum, 0 AS Itemsumz, m.Clerk AS Clerk,
       COALESCE(o.Name, '') AS ClerkName, COALESCE(m.Department, '') AS Department,
       COALESCE(m.AccountNo, '') AS AccountNo, COALESCE(m.OriginalNo, '') AS OriginalNo,
       COALESCE(m.Remarks, '') AS Remarks, m.CheckStr AS CheckStr, m.isRed AS isRed, m.ChongNo AS ChongNo
FROM DetailIncome d
JOIN GoodsIncome m ON m.FundBillNo = d.FundBillNo
LEFT JOIN Operationer o ON o.Id = m.Clerk
UNION ALL
SELECT d.Id, m.FundBillNo, m.Dates, COALESCE(d.FareId, ''), COALESCE(d.Brief, ''), 0, COALESCE(d.ItemSum, 0),
       m.Clerk, COALESCE(o.Name, ''), COALESCE(m.Department, ''), COALESCE(m.AccountNo, ''),
       COALESCE(m.OriginalNo, ''), COALESCE(m.Remarks, ''), m.CheckStr, m.isRed, m.ChongNo
FROM DetailOutcome d
JOIN GoodsOutcome m ON m.FundBillNo = d.FundBillNo
LEFT JOIN Operationer o ON o.Id = m.Clerk;

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmQryFundBill', '财务单据'),
  ('FrmGetDlt', '收款单收款明细'),
  ('FrmPayDlt', '付款单付款明细'),
  ('FrmFareDlt', '费用明细帐'),
  ('FrmInComeDlt', '其他收支帐'),
  ('FrmOtherBankDlt', '银行存取款'),
  ('FrmFareZong', '费用类型汇总'),
  ('FrmFareDept', '部门费用统计'),
  ('FrmFareOpr', '员工费用统计');

-- The cross tables lay their columns out from the departments and staff on file, not from a
-- layout.
INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmQryFundBill', 'GoodsGet', 1, 0),
  ('FrmQryFundBill', 'DetailGet1', 0, 1),
  ('FrmGetDlt', 'QryGetDlt', 0, 0),
  ('FrmPayDlt', 'QryPayDlt', 0, 0),
  ('FrmFareDlt', 'QryFareDlt', 0, 0),
  ('FrmInComeDlt', 'QryInComeDlt', 0, 0),
  ('FrmOtherBankDlt', 'QryOtherBankDlt', 0, 0),
  ('FrmFareZong', 'QryFareZong', 0, 0);

-- The browser's master lists: the receipts', payments' and item bills' layouts go on after the
-- columns their windows already read there; the adjustments and the bank bills have their own.
INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('GoodsGet', 'ClientName', '客户名称', '客户名称', 120, '', 5, 0, 1, 1),
  ('GoodsGet', 'AccountNo', '收款帐户', '收款帐户', 80, '', 6, 0, 1, 1),
  ('GoodsGet', 'PayType', '收款类型', '收款类型', 70, '', 7, 0, 1, 1),
  ('GoodsGet', 'ClerkName', '经办人', '经办人', 60, '', 8, 0, 1, 1),
  ('GoodsGet', 'Department', '部门', '部门', 70, '', 9, 0, 1, 1),
  ('GoodsGet', 'OriginalNo', '票号', '票号', 80, '', 10, 0, 1, 1),
  ('GoodsGet', 'Remarks', '备注', '备注', 120, '', 11, 0, 1, 1),
  ('GoodsGet', 'Operator', '制单人', '制单人', 60, '', 12, 0, 1, 1),
  ('GoodsGet', 'Checkstr', '审核', '审核', 50, '', 13, 0, 1, 1),
  ('GoodsGet', 'IsRed', '红冲单', '红冲单', 50, '', 14, 0, 1, 1),
  ('GoodsGet', 'ChongNo', '红冲单号', '红冲单号', 110, '', 15, 0, 1, 1),

  ('GoodsPay', 'SupplierName', '供应商名称', '供应商名称', 120, '', 5, 0, 1, 1),
  ('GoodsPay', 'AccountNo', '付款帐户', '付款帐户', 80, '', 6, 0, 1, 1),
  ('GoodsPay', 'PayType', '付款类型', '付款类型', 70, '', 7, 0, 1, 1),
  ('GoodsPay', 'ClerkName', '经办人', '经办人', 60, '', 8, 0, 1, 1),
  ('GoodsPay', 'Department', '部门', '部门', 70, '', 9, 0, 1, 1),
  ('GoodsPay', 'OriginalNo', '票号', '票号', 80, '', 10, 0, 1, 1),
  ('GoodsPay', 'Remarks', '备注', '备注', 120, '', 11, 0, 1, 1),
  ('GoodsPay', 'Operator', '制单人', '制单人', 60, '', 12, 0, 1, 1),
  ('GoodsPay', 'Checkstr', '审核', '审核', 50, '', 13, 0, 1, 1),
  ('GoodsPay', 'IsRed', '红冲单', '红冲单', 50, '', 14, 0, 1, 1),
  ('GoodsPay', 'ChongNo', '红冲单号', '红冲单号', 110, '', 15, 0, 1, 1),

  ('QryOtherBankDlt', 'FundBillNo', '单号', '单号', 110, '', 1, 1, 1, 1),
  ('QryOtherBankDlt', 'Dates', '日期', '日期', 80, '', 2, 0, 1, 1),
  ('QryOtherBankDlt', 'AccountNo1', '转出帐户', '转出帐户', 90, '', 3, 0, 1, 1),
  ('QryOtherBankDlt', 'AccountNo2', '转入帐户', '转入帐户', 90, '', 4, 0, 1, 1),
  ('QryOtherBankDlt', 'Sums', '金额', '金额', 80, '', 5, 0, 1, 1),
  ('QryOtherBankDlt', 'ClerkName', '经办人', '经办人', 60, '', 6, 0, 1, 1),
  ('QryOtherBankDlt', 'OriginalNo', '票号', '票号', 80, '', 7, 0, 1, 1),
  ('QryOtherBankDlt', 'Remarks', '摘要', '摘要', 120, '', 8, 0, 1, 1),
  ('QryOtherBankDlt', 'Operator', '制单人', '制单人', 60, '', 9, 0, 1, 1),
  ('QryOtherBankDlt', 'Checkstr', '审核', '审核', 50, '', 10, 0, 1, 1),
  ('QryOtherBankDlt', 'IsRed', '红冲单', '红冲单', 50, '', 11, 0, 1, 1),
  ('QryOtherBankDlt', 'ChongNo', '红冲单号', '红冲单号', 110, '', 12, 0, 1, 1),

  -- The allocation lines of a receipt and of a payment in the browser.
  ('DetailGet1', 'BillNo', '销售单号', '销售单号', 120, '', 1, 0, 1, 1),
  ('DetailGet1', 'Dates', '日期', '日期', 80, '', 2, 0, 1, 1),
  ('DetailGet1', 'TotalSum', '总金额', '总金额', 90, '', 3, 0, 1, 1),
  ('DetailGet1', 'ThisPay', '本次收款', '本次收款', 90, '', 4, 0, 1, 1),
  ('DetailGet1', 'ThisDecSum', '本次优惠', '本次优惠', 80, '', 5, 0, 1, 1),
  ('DetailPay1', 'BillNo', '进货单号', '进货单号', 120, '', 1, 0, 1, 1),
  ('DetailPay1', 'Dates', '日期', '日期', 80, '', 2, 0, 1, 1),
  ('DetailPay1', 'TotalSum', '总金额', '总金额', 90, '', 3, 0, 1, 1),
  ('DetailPay1', 'ThisPay', '本次付款', '本次付款', 90, '', 4, 0, 1, 1),
  ('DetailPay1', 'ThisDecSum', '本次优惠', '本次优惠', 80, '', 5, 0, 1, 1),

  -- The line windows.
  ('QryGetDlt', 'Dates', '日期', '日期', 80, '', 1, 0, 1, 1),
  ('QryGetDlt', 'FundBillNo', '收款单号', '收款单号', 110, '', 2, 1, 1, 1),
  ('QryGetDlt', 'Client', '客户编码', '客户编码', 80, '', 3, 0, 1, 1),
  ('QryGetDlt', 'Name', '客户名称', '客户名称', 120, '', 4, 0, 1, 1),
  ('QryGetDlt', 'BillNo', '销售单号', '销售单号', 110, '', 5, 0, 1, 1),
  ('QryGetDlt', 'TotalSum', '单据金额', '单据金额', 80, '', 6, 0, 1, 1),
  ('QryGetDlt', 'PaySum', '收款金额', '收款金额', 80, '', 7, 0, 1, 1),
  ('QryGetDlt', 'ThisDecSum', '优惠金额', '优惠金额', 70, '', 8, 0, 1, 1),
  ('QryGetDlt', 'AccountNo', '收款帐户', '收款帐户', 80, '', 9, 0, 1, 1),
  ('QryGetDlt', 'ClerkName', '经办人', '经办人', 60, '', 10, 0, 1, 1),
  ('QryGetDlt', 'Remarks', '备注', '备注', 120, '', 11, 0, 1, 1),
  ('QryPayDlt', 'Dates', '日期', '日期', 80, '', 1, 0, 1, 1),
  ('QryPayDlt', 'FundBillNo', '付款单号', '付款单号', 110, '', 2, 1, 1, 1),
  ('QryPayDlt', 'Supplier', '供应商编码', '供应商编码', 80, '', 3, 0, 1, 1),
  ('QryPayDlt', 'Name', '供应商名称', '供应商名称', 120, '', 4, 0, 1, 1),
  ('QryPayDlt', 'BillNo', '进货单号', '进货单号', 110, '', 5, 0, 1, 1),
  ('QryPayDlt', 'TotalSum', '单据金额', '单据金额', 80, '', 6, 0, 1, 1),
  ('QryPayDlt', 'PaySum', '付款金额', '付款金额', 80, '', 7, 0, 1, 1),
  ('QryPayDlt', 'ThisDecSum', '优惠金额', '优惠金额', 70, '', 8, 0, 1, 1),
  ('QryPayDlt', 'AccountNo', '付款帐户', '付款帐户', 80, '', 9, 0, 1, 1),
  ('QryPayDlt', 'ClerkName', '经办人', '经办人', 60, '', 10, 0, 1, 1),
  ('QryPayDlt', 'Remarks', '备注', '备注', 120, '', 11, 0, 1, 1),
  ('QryFareDlt', 'Dates', '日期', '日期', 80, '', 1, 0, 1, 1),
  ('QryFareDlt', 'FundBillNo', '单号', '单号', 110, '', 2, 1, 1, 1),
  ('QryFareDlt', 'FareId', '费用类型', '费用类型', 120, '', 3, 0, 1, 1),
  ('QryFareDlt', 'Brief', '摘要', '摘要', 160, '', 4, 0, 1, 1),
  ('QryFareDlt', 'ItemSum', '金额', '金额', 80, '', 5, 0, 1, 1),
  ('QryFareDlt', 'AccountNo', '付款帐户', '付款帐户', 80, '', 6, 0, 1, 1),
  ('QryFareDlt', 'Department', '部门', '部门', 70, '', 7, 0, 1, 1),
  ('QryFareDlt', 'ClerkName', '经办人', '经办人', 60, '', 8, 0, 1, 1),
  ('QryFareDlt', 'Remarks', '备注', '备注', 120, '', 9, 0, 1, 1),
  ('QryInComeDlt', 'Dates', '日期', '日期', 80, '', 1, 0, 1, 1),
  ('QryInComeDlt', 'FundBillNo', '单号', '单号', 110, '', 2, 1, 1, 1),
  ('QryInComeDlt', 'FareId', '收支类型', '收支类型', 120, '', 3, 0, 1, 1),
  ('QryInComeDlt', 'Brief', '摘要', '摘要', 160, '', 4, 0, 1, 1),
  ('QryInComeDlt', 'Itemsum', '收入金额', '收入金额', 80, '', 5, 0, 1, 1),
  ('QryInComeDlt', 'Itemsumz', '支出金额', '支出金额', 80, '', 6, 0, 1, 1),
  ('QryInComeDlt', 'AccountNo', '帐户', '帐户', 80, '', 7, 0, 1, 1),
  ('QryInComeDlt', 'Department', '部门', '部门', 70, '', 8, 0, 1, 1),
  ('QryInComeDlt', 'ClerkName', '经办人', '经办人', 60, '', 9, 0, 1, 1),
  ('QryInComeDlt', 'Remarks', '备注', '备注', 120, '', 10, 0, 1, 1),
  ('QryFareZong', 'FareId', '费用类型', '费用类型', 160, '', 1, 0, 1, 1),
  ('QryFareZong', 'ItemSum', '金额', '金额', 100, '', 2, 0, 1, 1);

-- The item bills' master lists (the adjustments' under a layout per kind), after their number.
INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
SELECT t.TableCode, c.ColumnsCode, CASE WHEN c.ColumnsCode = 'AccountNo' THEN t.AccountTitle ELSE c.ColumnsName END,
       CASE WHEN c.ColumnsCode = 'AccountNo' THEN t.AccountTitle ELSE c.ColumnsName END, c.ColumnsLength, '',
       c.Place, CASE WHEN c.ColumnsCode = 'FundBillNo' THEN 1 ELSE 0 END, 1, 1
FROM (SELECT 'GoodsFare' AS TableCode, 'item' AS Kind, '付款帐户' AS AccountTitle
      UNION ALL SELECT 'GoodsIncome', 'item', '收款帐户'
      UNION ALL SELECT 'GoodsOutcome', 'item', '付款帐户'
      UNION ALL SELECT 'GoodsOtherAddys', 'partner', ''
      UNION ALL SELECT 'GoodsOtherDecys', 'partner', ''
      UNION ALL SELECT 'GoodsOtherAddyf', 'partner', ''
      UNION ALL SELECT 'GoodsOtherDecyf', 'partner', ''
      UNION ALL SELECT 'GoodsOtherAddzj', 'funds', '收款帐户'
      UNION ALL SELECT 'GoodsOtherDeczj', 'funds', '支出帐户') t,
     (SELECT 1 AS Place, 'FundBillNo' AS ColumnsCode, '单号' AS ColumnsName, 110 AS ColumnsLength
      UNION ALL SELECT 2, 'Dates', '日期', 80
      UNION ALL SELECT 3, 'tztype', '调帐类型', 80
      UNION ALL SELECT 4, 'ClientName', '往来单位', 120
      UNION ALL SELECT 5, 'AccountNo', '', 80
      UNION ALL SELECT 6, 'FareSum', '金额', 80
      UNION ALL SELECT 7, 'ClerkName', '经办人', 60
      UNION ALL SELECT 8, 'Department', '部门', 70
      UNION ALL SELECT 9, 'OriginalNo', '票号', 80
      UNION ALL SELECT 10, 'Remarks', '备注', 120
      UNION ALL SELECT 11, 'Operator', '制单人', 60
      UNION ALL SELECT 12, 'CheckStr', '审核', 50
      UNION ALL SELECT 13, 'isRed', '红冲单', 50
      UNION ALL SELECT 14, 'ChongNo', '红冲单号', 110) c
WHERE NOT (t.Kind = 'item' AND c.ColumnsCode IN ('FundBillNo', 'tztype'))
  AND NOT (t.Kind = 'partner' AND c.ColumnsCode = 'AccountNo')
  AND NOT (t.Kind = 'funds' AND c.ColumnsCode = 'ClientName')
ORDER BY t.TableCode, c.Place;

INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, '√', '⊙', '⊙', '⊙', '√', '⊙', '√', '⊙', '⊙', '查帐', m.Sortdlt,
       m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmQryFundBill' AS ModuleId, '财务单据' AS ModuleName, '单据查询' AS Sortdlt, 502 AS OrderId
      UNION ALL SELECT 'FrmGetDlt', '收款单收款明细', '流水帐', 771
      UNION ALL SELECT 'FrmPayDlt', '付款单付款明细', '流水帐', 772
      UNION ALL SELECT 'FrmFareZong', '费用类型汇总', '流水帐', 773
      UNION ALL SELECT 'FrmFareDept', '部门费用汇总', '流水帐', 774
      UNION ALL SELECT 'FrmFareOpr', '员工费用汇总', '流水帐', 775
      UNION ALL SELECT 'FrmFareDlt', '费用明细帐', '流水帐', 776
      UNION ALL SELECT 'FrmInComeDlt', '其他收支帐', '流水帐', 777
      UNION ALL SELECT 'FrmOtherBankDlt', '银行存取款', '流水帐', 778) m
ORDER BY u.UseCode DESC, m.OrderId;
