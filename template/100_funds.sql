-- Receipts and payments settled bill by bill: their number prefixes, the open bills of a client
-- or supplier, the grid layouts of the allocation lines and of the finder, the windows' modules,
-- rights and print formats.

INSERT INTO BillType VALUES ('GoodsGet', 'SK'), ('GoodsPay', 'FK');

-- One row per sales bill and sales return of a client, and one opening row "期初欠收" per
-- client dated at the start of the accounts with the opening debt. Returns owe the client, so
-- their amounts are negative. PaySum is what the allocation lines have settled on the bill
-- (settlement discounts count as settled); the opening row's lines are those of receipts of
-- the same client, as every client's opening row has the same number. Dates is the day a row
-- falls due: a sales bill's date plus its days of credit (limitDay), every other row its own
-- date, so receipts settle the bills in the order they fall due. A reversed goods bill and its
-- red copy are not listed: the reversal settles the bill. Name, SortCode and Operationer (the
-- salesman) are those the open-bill windows filter on, '' when empty.
CREATE VIEW QueryGetNot AS
SELECT o.Client AS Client, o.BillNo AS BillNo, DateAddDays(o.Dates, COALESCE(o.limitDay, 0)) AS Dates,
       COALESCE(o.TotalSum, 0) AS TotalSum, COALESCE(o.DecSum, 0) AS DecSum,
       COALESCE((SELECT SUM(COALESCE(d.ThisPay, 0) + COALESCE(d.ThisDecSum, 0)) FROM DetailGet d
                 WHERE d.BillNo = o.BillNo), 0) AS PaySum,
       COALESCE(c.Name, '') AS Name, COALESCE(c.SortCode, '') AS SortCode, COALESCE(o.Operationer, '') AS Operationer
FROM GoodsOut o
LEFT JOIN Client c ON c.Id = o.Client
WHERE COALESCE(o.ChongNo, '') = ''
UNION ALL
SELECT t.Client, t.BillNo, t.Dates, -COALESCE(t.TotalSum, 0), -COALESCE(t.DecSum, 0),
       COALESCE((SELECT SUM(COALESCE(d.ThisPay, 0) + COALESCE(d.ThisDecSum, 0)) FROM DetailGet d
                 WHERE d.BillNo = t.BillNo), 0),
       COALESCE(c.Name, ''), COALESCE(c.SortCode, ''), COALESCE(t.Operationer, '')
FROM GoodsOutT t
LEFT JOIN Client c ON c.Id = t.Client
WHERE COALESCE(t.ChongNo, '') = ''
UNION ALL
SELECT c.Id, '期初欠收', (SELECT StartDate FROM AcctInfo LIMIT 1), COALESCE(c.FirstOwe, 0), 0,
       COALESCE((SELECT SUM(COALESCE(d.ThisPay, 0) + COALESCE(d.ThisDecSum, 0)) FROM DetailGet d
                 JOIN GoodsGet g ON g.FundBillNo = d.FundBillNo
                 WHERE d.BillNo = '期初欠收' AND g.Client = c.Id), 0),
       COALESCE(c.Name, ''), COALESCE(c.SortCode, ''), ''
FROM Client c
UNION ALL
-- The receivable (payable) adjustments: an increase is owed like a bill, a decrease counts against it.
SELECT a.Client, a.FundBillNo, a.Dates,
       CASE WHEN a.FundBillNo LIKE 'GC%' THEN -COALESCE(a.FareSum, 0) ELSE COALESCE(a.FareSum, 0) END, 0,
       COALESCE((SELECT SUM(COALESCE(d.ThisPay, 0) + COALESCE(d.ThisDecSum, 0)) FROM DetailGet d
                 WHERE d.BillNo = a.FundBillNo), 0),
       COALESCE(c.Name, ''), COALESCE(c.SortCode, ''), COALESCE(a.Clerk, '')
FROM GoodstzAcct a
LEFT JOIN Client c ON c.Id = a.Client
WHERE a.FundBillNo LIKE 'GA%' OR a.FundBillNo LIKE 'GC%';

-- The same for the purchase bills and purchase returns of a supplier, with "期初欠付"; every row
-- falls due on its own date.
CREATE VIEW QueryPayNot AS
SELECT i.Supplier AS Supplier, i.BillNo AS BillNo, i.Dates AS Dates,
       COALESCE(i.TotalSum, 0) AS TotalSum, COALESCE(i.DecSum, 0) AS DecSum,
       COALESCE((SELECT SUM(COALESCE(d.ThisPay, 0) + COALESCE(d.ThisDecSum, 0)) FROM DetailPay d
                 WHERE d.BillNo = i.BillNo), 0) AS PaySum,
       COALESCE(c.Name, '') AS Name, COALESCE(c.SortCode, '') AS SortCode, COALESCE(i.Operationer, '') AS Operationer
FROM GoodsIn i
LEFT JOIN Client c ON c.Id = i.Supplier
WHERE COALESCE(i.ChongNo, '') = ''
UNION ALL
SELECT t.Supplier, t.BillNo, t.Dates, -COALESCE(t.TotalSum, 0), -COALESCE(t.DecSum, 0),
       COALESCE((SELECT SUM(COALESCE(d.ThisPay, 0) + COALESCE(d.ThisDecSum, 0)) FROM DetailPay d
                 WHERE d.BillNo = t.BillNo), 0),
       COALESCE(c.Name, ''), COALESCE(c.SortCode, ''), COALESCE(t.Operationer, '')
FROM GoodsInT t
LEFT JOIN Client c ON c.Id = t.Supplier
WHERE COALESCE(t.ChongNo, '') = ''
UNION ALL
SELECT c.Id, '期初欠付', (SELECT StartDate FROM AcctInfo LIMIT 1), COALESCE(c.SFirstOwe, 0), 0,
       COALESCE((SELECT SUM(COALESCE(d.ThisPay, 0) + COALESCE(d.ThisDecSum, 0)) FROM DetailPay d
                 JOIN GoodsPay g ON g.FundBillNo = d.FundBillNo
                 WHERE d.BillNo = '期初欠付' AND g.Supplier = c.Id), 0),
       COALESCE(c.Name, ''), COALESCE(c.SortCode, ''), ''
FROM Client c
UNION ALL
-- The receivable (payable) adjustments: an increase is owed like a bill, a decrease counts against it.
SELECT a.Client, a.FundBillNo, a.Dates,
       CASE WHEN a.FundBillNo LIKE 'PC%' THEN -COALESCE(a.FareSum, 0) ELSE COALESCE(a.FareSum, 0) END, 0,
       COALESCE((SELECT SUM(COALESCE(d.ThisPay, 0) + COALESCE(d.ThisDecSum, 0)) FROM DetailPay d
                 WHERE d.BillNo = a.FundBillNo), 0),
       COALESCE(c.Name, ''), COALESCE(c.SortCode, ''), COALESCE(a.Clerk, '')
FROM GoodstzAcct a
LEFT JOIN Client c ON c.Id = a.Client
WHERE a.FundBillNo LIKE 'PA%' OR a.FundBillNo LIKE 'PC%';

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmFundGet', '收款单'),
  ('FrmFundPay', '付款单');

INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmFundGet', 'GoodsGet', 1, 0),
  ('FrmFundGet', 'DetailGet', 0, 1),
  ('FrmFundPay', 'GoodsPay', 1, 0),
  ('FrmFundPay', 'DetailPay', 0, 1);

-- Grid layouts. ColumnsNameb is the field name of the printed bill.
INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('GoodsGet', 'FundBillNo', '单号', '单号', 110, 'Edit', 1, 1, 1, 1),
  ('GoodsGet', 'Dates', '日期', '录单日期', 80, '', 2, 0, 1, 1),
  ('GoodsGet', 'Client', '客户', '客户', 90, 'Edit', 3, 0, 1, 1),
  ('GoodsGet', 'PaySum', '金额', '总金额', 80, '', 4, 0, 1, 1),
  ('GoodsPay', 'FundBillNo', '单号', '单号', 110, 'Edit', 1, 1, 1, 1),
  ('GoodsPay', 'Dates', '日期', '录单日期', 80, '', 2, 0, 1, 1),
  ('GoodsPay', 'Supplier', '供应商', '供应商', 90, 'Edit', 3, 0, 1, 1),
  ('GoodsPay', 'PaySum', '金额', '总金额', 80, '', 4, 0, 1, 1),

  ('DetailGet', 'BillNo', '单号', '单号', 120, '', 1, 0, 1, 1),
  ('DetailGet', 'Dates', '日期', '日期', 80, '', 2, 0, 1, 1),
  ('DetailGet', 'TotalSum', '总金额', '总金额', 90, '', 3, 0, 1, 1),
  ('DetailGet', 'DecSum', '优惠金额', '优惠金额', 80, '', 4, 0, 1, 1),
  ('DetailGet', 'BePay', '已收金额', '已收金额', 90, '', 5, 0, 1, 1),
  ('DetailGet', 'NotPay', '未收金额', '未收金额', 90, '', 6, 0, 1, 1),
  ('DetailGet', 'ThisPay', '本次收款', '本次收款', 90, '', 7, 0, 1, 1),
  ('DetailGet', 'ThisDecSum', '本次优惠', '本次优惠', 80, '', 8, 0, 1, 1),
  ('DetailGet', 'Settle', '结清', '结清', 40, '', 9, 0, 0, 1),

  ('DetailPay', 'BillNo', '单号', '单号', 120, '', 1, 0, 1, 1),
  ('DetailPay', 'Dates', '日期', '日期', 80, '', 2, 0, 1, 1),
  ('DetailPay', 'TotalSum', '总金额', '总金额', 90, '', 3, 0, 1, 1),
  ('DetailPay', 'DecSum', '优惠金额', '优惠金额', 80, '', 4, 0, 1, 1),
  ('DetailPay', 'BePay', '已付金额', '已付金额', 90, '', 5, 0, 1, 1),
  ('DetailPay', 'NotPay', '未付金额', '未付金额', 90, '', 6, 0, 1, 1),
  ('DetailPay', 'ThisPay', '本次付款', '本次付款', 90, '', 7, 0, 1, 1),
  ('DetailPay', 'ThisDecSum', '本次优惠', '本次优惠', 80, '', 8, 0, 1, 1),
  ('DetailPay', 'Settle', '结清', '结清', 40, '', 9, 0, 0, 1),

  ('FindFundBill', 'FundBillNo', '单据编号', '单据编号', 110, '', 1, 1, 1, 1),
  ('FindFundBill', 'Dates', '日期', '日期', 80, '', 2, 0, 1, 1),
  ('FindFundBill', 'OriginalNo', '票号', '票号', 80, '', 3, 0, 1, 1),
  ('FindFundBill', 'Checkstr', '审核', '审核', 50, '', 4, 0, 1, 1),
  ('FindFundBill', 'ClientName', '往来单位', '往来单位', 150, '', 5, 0, 1, 1),
  ('FindFundBill', 'TotalSum', '金额', '金额', 80, '', 6, 0, 1, 1),
  ('FindFundBill', 'AccountNo', '帐户', '帐户', 80, '', 7, 0, 1, 1),
  ('FindFundBill', 'ClerkName', '经办人', '经办人', 60, '', 8, 0, 1, 1),
  ('FindFundBill', 'Department', '部门', '部门', 70, '', 9, 0, 1, 1),
  ('FindFundBill', 'Remarks', '备注', '备注', 120, '', 10, 0, 1, 1),
  ('FindFundBill', 'Operator', '制单人', '制单人', 60, '', 11, 0, 1, 1);

INSERT INTO Reportbill (ReportClass, ReportCode, ReportName, OrderId) VALUES
  ('GoodsGet', 'GoodsGet1', '收款单', 1),
  ('GoodsPay', 'GoodsPay1', '付款单', 1);

INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, '√', '√', '√', '√', '√', '⊙', '√', '√', '√',
       '财务', '收款付款', m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmFundGet' AS ModuleId, '收款单' AS ModuleName, 501 AS OrderId
      UNION ALL SELECT 'FrmFundPay', '付款单', 502) m
ORDER BY u.UseCode DESC, m.OrderId;
