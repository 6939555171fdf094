-- The advance settlements: an unsettled receipt or payment distributed over the counterpart's
-- open bills. Their windows, tables, rights, and the work table they empty.

-- A work table of the allocation grid; the settlements empty it whenever the counterpart is
-- picked. It holds no base-data code.
CREATE TABLE TmpFund (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  BillNo TEXT(20) COLLATE NOCASE,
  Dates DATETIME,
  TotalSum CURRENCY DEFAULT 0,
  DecSum REAL DEFAULT 0,
  BePay CURRENCY DEFAULT 0,
  NotPay CURRENCY DEFAULT 0,
  ThisPay CURRENCY DEFAULT 0
);

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmFundGet1', '预收款对单结算'),
  ('FrmFundPay1', '预付款对单结算');

-- The settlements work on the receipt's and payment's tables; their grids and print formats
-- are those of the receipt and payment.
INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmFundGet1', 'GoodsGet', 1, 0),
  ('FrmFundGet1', 'DetailGet', 0, 1),
  ('FrmFundPay1', 'GoodsPay', 1, 0),
  ('FrmFundPay1', 'DetailPay', 0, 1);

INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, '√', '√', '√', '√', '√', '⊙', '√', '√', '√',
       '财务', '收款付款', m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmFundGet1' AS ModuleId, '预收款对单结算' AS ModuleName, 503 AS OrderId
      UNION ALL SELECT 'FrmFundPay1', '预付款对单结算', 504) m
ORDER BY u.UseCode DESC, m.OrderId;
