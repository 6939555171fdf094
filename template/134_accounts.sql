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

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmBankDlt', '现金银行日记帐'),
  ('FrmOtherAccount', '现金银行余额'),
  ('FrmGet', '客户应收款汇总'),
  ('FrmGetClientDlt', '客户应收款明细'),
  ('FrmPay', '供应商应付款汇总'),
  ('FrmPaySupplierDlt', '供应商应付款明细'),
  ('FrmGetNot', '客户应收款(对单)'),
  ('FrmPayNot', '供应商应付款(对单)');

INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmBankDlt', 'QryBankDlt', 0, 0),
  ('FrmOtherAccount', 'QryOtherAccount', 0, 0),
  ('FrmGet', 'QryGetTotal', 0, 0),
  ('FrmGetClientDlt', 'QryGetClientDlt', 0, 0),
  ('FrmPay', 'QryPayTotal', 0, 0),
  ('FrmPaySupplierDlt', 'QryPaySupplierDlt', 0, 0),
  ('FrmGetNot', 'QryGetNot', 0, 0),
  ('FrmPayNot', 'QryPayNot', 0, 0);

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
  ('QryGetTotal', 'lastnotpay', '期初应收', '期初应收', 90, '', 3, 0, 1, 1),
  ('QryGetTotal', 'TotalSum', '本期应收', '本期应收', 90, '', 4, 0, 1, 1),
  ('QryGetTotal', 'Bepay', '本期已收', '本期已收', 90, '', 5, 0, 1, 1),
  ('QryGetTotal', 'Thisnotpay', '期末应收', '期末应收', 90, '', 6, 0, 1, 1),
  ('QryGetTotal', 'Contact', '联系人', '联系人', 70, '', 7, 0, 1, 1),
  ('QryGetTotal', 'Tel', '电话', '电话', 90, '', 8, 0, 1, 1),
  ('QryGetTotal', 'Addr', '地址', '地址', 160, '', 9, 0, 1, 1),
  ('QryPayTotal', 'Supplier', '供应商编码', '供应商编码', 80, '', 1, 1, 1, 1),
  ('QryPayTotal', 'Name', '供应商名称', '供应商名称', 160, '', 2, 0, 1, 1),
  ('QryPayTotal', 'lastnotpay', '期初应付', '期初应付', 90, '', 3, 0, 1, 1),
  ('QryPayTotal', 'TotalSum', '本期应付', '本期应付', 90, '', 4, 0, 1, 1),
  ('QryPayTotal', 'Bepay', '本期已付', '本期已付', 90, '', 5, 0, 1, 1),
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
  ('QryPayNot', 'NotPaySum', '未付金额', '未付金额', 90, '', 7, 0, 1, 1);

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
      UNION ALL SELECT 'FrmPayNot', '供应商应付款(对单)', '应付帐', 788) m
ORDER BY u.UseCode DESC, m.OrderId;
