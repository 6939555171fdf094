-- The money ledgers of 【查帐】: the cash and bank journal and balances, the receivables and
-- payables summaries, the client and supplier statements and the open bills per partner. The balance of an
-- account at the end of a day is its balance as it is now (AccountSet.BalanceSum) less every
-- money-ledger movement of the account dated after that day; the opening of a period is that rule
-- at the day before it starts. So a journal's closing row equals its last running balance, and
-- today's balance equals the account. Dates are compared as whole days: :StartDate is the
-- period's first day and :AfterEnd the day after its last.

-- The journal of one account over a period and the balance after a date read the ledger by
-- account and date.
CREATE INDEX FundGetPayDlt_Account ON FundGetPayDlt (AccountNo, Dates);

-- Every cash and bank account with its balance now.
CREATE VIEW StkGetPayTotal3 AS
SELECT Id, COALESCE(BalanceSum, 0) AS BalanceSum, COALESCE(FirstSum, 0) AS FirstSum
FROM AccountSet;

-- Opening (FirstSum) and closing (LastSum) of every account over a period (StkGetPayTotal), of
-- one account (StkGetPayTotal1, :AccountPara), each to four decimals.
INSERT INTO SavedQuery (QueryName, SqlText) VALUES
('StkGetPayTotal',
'SELECT a.Id AS AccountNo,
        RoundEven(COALESCE(a.BalanceSum, 0) -
                  (SELECT COALESCE(SUM(COALESCE(f.GetSum, 0) - COALESCE(f.PaySum, 0)), 0) FROM FundGetPayDlt f
                   WHERE f.AccountNo = a.Id AND f.Dates >= :StartDate), 4) AS FirstSum,
        RoundEven(COALESCE(a.BalanceSum, 0) -
                  (SELECT COALESCE(SUM(COALESCE(f.GetSum, 0) - COALESCE(f.PaySum, 0)), 0) FROM FundGetPayDlt f
                   WHERE f.AccountNo = a.Id AND f.Dates >= :AfterEnd), 4) AS LastSum
 FROM AccountSet a
 ORDER BY a.Id'),
('StkGetPayTotal1',
'SELECT RoundEven(a.Bal - m.FromSum, 4) AS FirstSum, RoundEven(a.Bal - m.AfterSum, 4) AS LastSum
 FROM (SELECT COALESCE(SUM(BalanceSum), 0) AS Bal FROM AccountSet WHERE Id = :AccountPara) a
 CROSS JOIN
      (SELECT COALESCE(SUM(COALESCE(GetSum, 0) - COALESCE(PaySum, 0)), 0) AS FromSum,
              COALESCE(SUM(CASE WHEN Dates >= :AfterEnd THEN COALESCE(GetSum, 0) - COALESCE(PaySum, 0) ELSE 0 END), 0) AS AfterSum
       FROM FundGetPayDlt WHERE AccountNo = :AccountPara AND Dates >= :StartDate) m');

-- The reconciliation of unit accounts by goods detail: the lines of the sales bills, sales
-- returns, purchase bills and purchase returns (Optype 销售出仓, 销售退货, 进货入仓, 进货退货, the
-- line's mark), one row per such bill with a discount (销售优惠, 销售退货优惠, 进货优惠, 进货退货优惠,
-- the bill's mark), and every other money-ledger row of a partner with its Id in ItemIndex and
-- its own mark. A goods bill's own ledger rows are left out: its lines and discount stand for
-- them. Client is the partner, a client or a supplier.
CREATE VIEW QueryClientAcctdlt AS
SELECT m.Dates AS Dates, d.BillNo AS BillNo, d.ItemIndex AS ItemIndex, '销售出仓' AS Optype,
       COALESCE(d.Isdz, 0) AS Isdz, COALESCE(m.Client, '') AS Client, COALESCE(c.Name, '') AS ClientName,
       COALESCE(o.Name, '') AS ClerkName, COALESCE(d.StorageNo, '') AS StorageNo, COALESCE(d.GoodsId, '') AS GoodsId,
       COALESCE(g.Name, '') AS GoodsName, COALESCE(d.Quantity, 0) AS Quantity, COALESCE(d.Price, 0) AS Price,
       COALESCE(d.Sums, 0) AS Sums, '' AS Brief
FROM DetailGsO d
JOIN GoodsOut m ON m.BillNo = d.BillNo
LEFT JOIN Client c ON c.Id = m.Client
LEFT JOIN Operationer o ON o.Id = m.Operationer
LEFT JOIN Goods g ON g.Id = d.GoodsId
UNION ALL
SELECT m.Dates AS Dates, d.BillNo AS BillNo, d.ItemIndex AS ItemIndex, '销售退货' AS Optype,
       COALESCE(d.Isdz, 0) AS Isdz, COALESCE(m.Client, '') AS Client, COALESCE(c.Name, '') AS ClientName,
       COALESCE(o.Name, '') AS ClerkName, COALESCE(d.StorageNo, '') AS StorageNo, COALESCE(d.GoodsId, '') AS GoodsId,
       COALESCE(g.Name, '') AS GoodsName, COALESCE(d.Quantity, 0) AS Quantity, COALESCE(d.Price, 0) AS Price,
       COALESCE(d.Sums, 0) AS Sums, '' AS Brief
FROM DetailGsOutT d
JOIN GoodsOutT m ON m.BillNo = d.BillNo
LEFT JOIN Client c ON c.Id = m.Client
LEFT JOIN Operationer o ON o.Id = m.Operationer
LEFT JOIN Goods g ON g.Id = d.GoodsId
UNION ALL
SELECT m.Dates AS Dates, d.BillNo AS BillNo, d.ItemIndex AS ItemIndex, '进货入仓' AS Optype,
       COALESCE(d.Isdz, 0) AS Isdz, COALESCE(m.Supplier, '') AS Client, COALESCE(c.Name, '') AS ClientName,
       COALESCE(o.Name, '') AS ClerkName, COALESCE(d.StorageNo, '') AS StorageNo, COALESCE(d.GoodsId, '') AS GoodsId,
       COALESCE(g.Name, '') AS GoodsName, COALESCE(d.Quantity, 0) AS Quantity, COALESCE(d.Price, 0) AS Price,
       COALESCE(d.Sums, 0) AS Sums, '' AS Brief
FROM DetailGsIn d
JOIN GoodsIn m ON m.BillNo = d.BillNo
LEFT JOIN Client c ON c.Id = m.Supplier
LEFT JOIN Operationer o ON o.Id = m.Operationer
LEFT JOIN Goods g ON g.Id = d.GoodsId
UNION ALL
SELECT m.Dates AS Dates, d.BillNo AS BillNo, d.ItemIndex AS ItemIndex, '进货退货' AS Optype,
       COALESCE(d.Isdz, 0) AS Isdz, COALESCE(m.Supplier, '') AS Client, COALESCE(c.Name, '') AS ClientName,
       COALESCE(o.Name, '') AS ClerkName, COALESCE(d.StorageNo, '') AS StorageNo, COALESCE(d.GoodsId, '') AS GoodsId,
       COALESCE(g.Name, '') AS GoodsName, COALESCE(d.Quantity, 0) AS Quantity, COALESCE(d.Price, 0) AS Price,
       COALESCE(d.Sums, 0) AS Sums, '' AS Brief
FROM DetailGsInT d
JOIN GoodsInT m ON m.BillNo = d.BillNo
LEFT JOIN Client c ON c.Id = m.Supplier
LEFT JOIN Operationer o ON o.Id = m.Operationer
LEFT JOIN Goods g ON g.Id = d.GoodsId
UNION ALL
SELECT m.Dates, m.BillNo, 0, '销售优惠', COALESCE(m.Isdz, 0), COALESCE(m.Client, ''), COALESCE(c.Name, ''),
       COALESCE(o.Name, ''), '', '', '', 0, 0, COALESCE(m.DecSum, 0), ''
FROM GoodsOut m
LEFT JOIN Client c ON c.Id = m.Client
LEFT JOIN Operationer o ON o.Id = m.Operationer
WHERE COALESCE(m.DecSum, 0) <> 0
UNION ALL
SELECT m.Dates, m.BillNo, 0, '销售退货优惠', COALESCE(m.Isdz, 0), COALESCE(m.Client, ''), COALESCE(c.Name, ''),
       COALESCE(o.Name, ''), '', '', '', 0, 0, COALESCE(m.DecSum, 0), ''
FROM GoodsOutT m
LEFT JOIN Client c ON c.Id = m.Client
LEFT JOIN Operationer o ON o.Id = m.Operationer
WHERE COALESCE(m.DecSum, 0) <> 0
UNION ALL
SELECT m.Dates, m.BillNo, 0, '进货优惠', COALESCE(m.Isdz, 0), COALESCE(m.Supplier, ''), COALESCE(c.Name, ''),
       COALESCE(o.Name, ''), '', '', '', 0, 0, COALESCE(m.DecSum, 0), ''
FROM GoodsIn m
LEFT JOIN Client c ON c.Id = m.Supplier
LEFT JOIN Operationer o ON o.Id = m.Operationer
WHERE COALESCE(m.DecSum, 0) <> 0
UNION ALL
SELECT m.Dates, m.BillNo, 0, '进货退货优惠', COALESCE(m.Isdz, 0), COALESCE(m.Supplier, ''), COALESCE(c.Name, ''),
       COALESCE(o.Name, ''), '', '', '', 0, 0, COALESCE(m.DecSum, 0), ''
FROM GoodsInT m
LEFT JOIN Client c ON c.Id = m.Supplier
LEFT JOIN Operationer o ON o.Id = m.Operationer
WHERE COALESCE(m.DecSum, 0) <> 0
UNION ALL
SELECT f.Dates, f.FundBillNo, f.Id, COALESCE(f.Optype, ''), COALESCE(f.Isdz, 0), f.Client, COALESCE(f.ClientName, ''),
       COALESCE(f.ClerkName, ''), '', '', '', 0, 0, COALESCE(f.GetSum, 0) + COALESCE(f.PaySum, 0), COALESCE(f.Brief, '')
FROM FundGetPayDlt f
WHERE COALESCE(f.Client, '') <> ''
  AND NOT EXISTS (SELECT 1 FROM GoodsOut b WHERE b.BillNo = f.FundBillNo)
  AND NOT EXISTS (SELECT 1 FROM GoodsOutT b WHERE b.BillNo = f.FundBillNo)
  AND NOT EXISTS (SELECT 1 FROM GoodsIn b WHERE b.BillNo = f.FundBillNo)
  AND NOT EXISTS (SELECT 1 FROM GoodsInT b WHERE b.BillNo = f.FundBillNo);

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmBankDlt', '现金银行日记帐'),
  ('FrmOtherAccount', '现金银行余额'),
  ('FrmGet', '客户应收款汇总'),
  ('FrmGetClientDlt', '客户应收款明细'),
  ('FrmPay', '供应商应付款汇总'),
  ('FrmPaySupplierDlt', '供应商应付款明细'),
  ('FrmGetNot', '客户应收款(对单)'),
  ('FrmPayNot', '供应商应付款(对单)'),
  ('FrmClientAcct', '单位往来对账');

INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmBankDlt', 'QryBankDlt', 0, 0),
  ('FrmOtherAccount', 'QryOtherAccount', 0, 0),
  ('FrmGet', 'QryGetTotal', 0, 0),
  ('FrmGetClientDlt', 'QryGetClientDlt', 0, 0),
  ('FrmPay', 'QryPayTotal', 0, 0),
  ('FrmPaySupplierDlt', 'QryPaySupplierDlt', 0, 0),
  ('FrmGetNot', 'QryGetNot', 0, 0),
  ('FrmPayNot', 'QryPayNot', 0, 0),
  ('FrmClientAcct', 'QryClientAcct', 0, 0);

INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('QryBankDlt', 'Dates', '日期', '日期', 80, '', 1, 0, 1, 1),
  ('QryBankDlt', 'OriginalNo', '原始单号', '原始单号', 90, '', 2, 0, 1, 1),
  ('QryBankDlt', 'Brief', '摘要', '摘要', 220, '', 3, 0, 1, 1),
  ('QryBankDlt', 'GetSum', '收入金额', '收入金额', 90, '', 4, 0, 1, 1),
  ('QryBankDlt', 'PaySum', '支出金额', '支出金额', 90, '', 5, 0, 1, 1),
  ('QryBankDlt', 'Balance', '余额', '余额', 90, '', 6, 0, 1, 1),
  ('QryBankDlt', 'FundBillNo', '单号', '单号', 110, '', 7, 0, 1, 1),
  ('QryOtherAccount', 'Id', '帐户', '帐户', 140, '', 1, 1, 1, 1),
  ('QryOtherAccount', 'BalanceSum', '余额', '余额', 110, '', 2, 0, 1, 1),
  ('QryGetTotal', 'Client', '客户编码', '客户编码', 80, '', 1, 1, 1, 1),
  ('QryGetTotal', 'Name', '客户名称', '客户名称', 160, '', 2, 0, 1, 1),
  ('QryGetTotal', 'LastNotpay', '期初应收', '期初应收', 90, '', 3, 0, 1, 1),
  ('QryGetTotal', 'TotalSum', '本期应收', '本期应收', 90, '', 4, 0, 1, 1),
  ('QryGetTotal', 'BePay', '本期已收', '本期已收', 90, '', 5, 0, 1, 1),
  ('QryGetTotal', 'Thisnotpay', '期末应收', '期末应收', 90, '', 6, 0, 1, 1),
  ('QryGetTotal', 'Contact', '联系人', '联系人', 70, '', 7, 0, 1, 1),
  ('QryGetTotal', 'Tel', '电话', '电话', 90, '', 8, 0, 1, 1),
  ('QryGetTotal', 'Addr', '地址', '地址', 160, '', 9, 0, 1, 1),
  ('QryPayTotal', 'Supplier', '供应商编码', '供应商编码', 80, '', 1, 1, 1, 1),
  ('QryPayTotal', 'Name', '供应商名称', '供应商名称', 160, '', 2, 0, 1, 1),
  ('QryPayTotal', 'LastNotpay', '期初应付', '期初应付', 90, '', 3, 0, 1, 1),
  ('QryPayTotal', 'TotalSum', '本期应付', '本期应付', 90, '', 4, 0, 1, 1),
  ('QryPayTotal', 'BePay', '本期已付', '本期已付', 90, '', 5, 0, 1, 1),
  ('QryPayTotal', 'Thisnotpay', '期末应付', '期末应付', 90, '', 6, 0, 1, 1),
  ('QryPayTotal', 'Contact', '联系人', '联系人', 70, '', 7, 0, 1, 1),
  ('QryPayTotal', 'Tel', '电话', '电话', 90, '', 8, 0, 1, 1),
  ('QryPayTotal', 'Addr', '地址', '地址', 160, '', 9, 0, 1, 1),
  ('QryGetClientDlt', 'Dates', '日期', '日期', 80, '', 1, 0, 1, 1),
  ('QryGetClientDlt', 'OriginalNo', '原始单号', '原始单号', 90, '', 2, 0, 1, 1),
  ('QryGetClientDlt', 'Brief', '摘要', '摘要', 220, '', 3, 0, 1, 1),
  ('QryGetClientDlt', 'GetSum', '应收金额', '应收金额', 90, '', 4, 0, 1, 1),
  ('QryGetClientDlt', 'PaySum', '已收金额', '已收金额', 90, '', 5, 0, 1, 1),
  ('QryGetClientDlt', 'Balance', '应收余额', '应收余额', 90, '', 6, 0, 1, 1),
  ('QryGetClientDlt', 'FundBillNo', '单号', '单号', 110, '', 7, 0, 1, 1),
  ('QryPaySupplierDlt', 'Dates', '日期', '日期', 80, '', 1, 0, 1, 1),
  ('QryPaySupplierDlt', 'OriginalNo', '原始单号', '原始单号', 90, '', 2, 0, 1, 1),
  ('QryPaySupplierDlt', 'Brief', '摘要', '摘要', 220, '', 3, 0, 1, 1),
  ('QryPaySupplierDlt', 'GetSum', '已付金额', '已付金额', 90, '', 4, 0, 1, 1),
  ('QryPaySupplierDlt', 'PaySum', '应付金额', '应付金额', 90, '', 5, 0, 1, 1),
  ('QryPaySupplierDlt', 'Balance', '应付余额', '应付余额', 90, '', 6, 0, 1, 1),
  ('QryPaySupplierDlt', 'FundBillNo', '单号', '单号', 110, '', 7, 0, 1, 1),
  ('QryGetNot', 'BillNo', '单号', '单号', 110, '', 1, 1, 1, 1),
  ('QryGetNot', 'Dates', '到限日期', '到限日期', 80, '', 2, 0, 1, 1),
  ('QryGetNot', 'Name', '客户名称', '客户名称', 160, '', 3, 0, 1, 1),
  ('QryGetNot', 'TotalSum', '单据金额', '单据金额', 90, '', 4, 0, 1, 1),
  ('QryGetNot', 'DecSum', '优惠金额', '优惠金额', 80, '', 5, 0, 1, 1),
  ('QryGetNot', 'PaySum', '已收金额', '已收金额', 90, '', 6, 0, 1, 1),
  ('QryGetNot', 'NotPaySum', '未收金额', '未收金额', 90, '', 7, 0, 1, 1),
  ('QryPayNot', 'BillNo', '单号', '单号', 110, '', 1, 1, 1, 1),
  ('QryPayNot', 'Dates', '日期', '日期', 80, '', 2, 0, 1, 1),
  ('QryPayNot', 'Name', '供应商名称', '供应商名称', 160, '', 3, 0, 1, 1),
  ('QryPayNot', 'TotalSum', '单据金额', '单据金额', 90, '', 4, 0, 1, 1),
  ('QryPayNot', 'DecSum', '优惠金额', '优惠金额', 80, '', 5, 0, 1, 1),
  ('QryPayNot', 'PaySum', '已付金额', '已付金额', 90, '', 6, 0, 1, 1),
  ('QryPayNot', 'NotPaySum', '未付金额', '未付金额', 90, '', 7, 0, 1, 1),
  ('QryClientAcct', 'Isdz', '对账', '对账', 40, '', 1, 0, 1, 1),
  ('QryClientAcct', 'Dates', '日期', '日期', 80, '', 2, 0, 1, 1),
  ('QryClientAcct', 'FundBillNo', '单号', '单号', 110, '', 3, 1, 1, 1),
  ('QryClientAcct', 'Optype', '类型', '类型', 80, '', 4, 0, 1, 1),
  ('QryClientAcct', 'ClientName', '往来单位', '往来单位', 140, '', 5, 0, 1, 1),
  ('QryClientAcct', 'GetSum', '收入金额', '收入金额', 90, '', 6, 0, 1, 1),
  ('QryClientAcct', 'PaySum', '支出金额', '支出金额', 90, '', 7, 0, 1, 1),
  ('QryClientAcct', 'Brief', '摘要', '摘要', 220, '', 8, 0, 1, 1),
  ('QryClientAcct', 'ClerkName', '经办人', '经办人', 70, '', 9, 0, 1, 1),
  ('QryClientAcctDlt', 'Isdz', '对账', '对账', 40, '', 1, 0, 1, 1),
  ('QryClientAcctDlt', 'Dates', '日期', '日期', 80, '', 2, 0, 1, 1),
  ('QryClientAcctDlt', 'BillNo', '单号', '单号', 110, '', 3, 1, 1, 1),
  ('QryClientAcctDlt', 'Optype', '类型', '类型', 90, '', 4, 0, 1, 1),
  ('QryClientAcctDlt', 'ClientName', '往来单位', '往来单位', 140, '', 5, 0, 1, 1),
  ('QryClientAcctDlt', 'GoodsId', '商品编码', '商品编码', 90, '', 6, 0, 1, 1),
  ('QryClientAcctDlt', 'GoodsName', '商品名称', '商品名称', 140, '', 7, 0, 1, 1),
  ('QryClientAcctDlt', 'Quantity', '数量', '数量', 64, '', 8, 0, 1, 1),
  ('QryClientAcctDlt', 'Price', '单价', '单价', 64, '', 9, 0, 1, 1),
  ('QryClientAcctDlt', 'Sums', '金额', '金额', 90, '', 10, 0, 1, 1),
  ('QryClientAcctDlt', 'Brief', '摘要', '摘要', 200, '', 11, 0, 1, 1),
  ('QryClientAcctDlt', 'ClerkName', '经办人', '经办人', 70, '', 12, 0, 1, 1),
  ('QryClientAcctDlt', 'StorageNo', '仓库', '仓库', 60, '', 13, 0, 0, 1);

INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, '√', '⊙', '⊙', '⊙', '√', '⊙', '√', '⊙', '⊙', '查帐', m.Sortdlt,
       m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmBankDlt' AS ModuleId, '现金银行日记帐' AS ModuleName, '现金银行' AS Sortdlt, 781 AS OrderId
      UNION ALL SELECT 'FrmOtherAccount', '现金银行余额', '现金银行', 782
      UNION ALL SELECT 'FrmGet', '客户应收款汇总', '应收帐', 783
      UNION ALL SELECT 'FrmGetClientDlt', '客户应收款明细', '应收帐', 784
      UNION ALL SELECT 'FrmPay', '供应商应付款汇总', '应付帐', 786
      UNION ALL SELECT 'FrmPaySupplierDlt', '供应商应付款明细', '应付帐', 787
      UNION ALL SELECT 'FrmGetNot', '客户应收款(对单)', '应收帐', 785
      UNION ALL SELECT 'FrmPayNot', '供应商应付款(对单)', '应付帐', 788
      UNION ALL SELECT 'FrmClientAcct', '单位往来对账', '流水帐', 789) m
ORDER BY u.UseCode DESC, m.OrderId;
