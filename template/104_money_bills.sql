-- The item-line money bills (expense, other income, other expenditure, the six adjustments) and
-- the bank deposit and withdrawal bill: their line tables, number prefixes, grid layouts, the
-- finders' layouts, the windows' modules, rights and print formats.

-- The item lines of the four item-line masters (one record for all four).
CREATE TABLE DetailFare (
  Id INTEGER PRIMARY KEY,
  FundBillNo TEXT(13) COLLATE NOCASE,
  ItemIndex INTEGER,
  FareId TEXT(100) COLLATE NOCASE,
  Brief TEXT(200),
  ItemSum REAL DEFAULT 0
);
CREATE INDEX DetailFare_Bill ON DetailFare (FundBillNo);
CREATE TABLE DetailIncome (
  Id INTEGER PRIMARY KEY,
  FundBillNo TEXT(13) COLLATE NOCASE,
  ItemIndex INTEGER,
  FareId TEXT(100) COLLATE NOCASE,
  Brief TEXT(200),
  ItemSum REAL DEFAULT 0
);
CREATE INDEX DetailIncome_Bill ON DetailIncome (FundBillNo);
CREATE TABLE DetailOutcome (
  Id INTEGER PRIMARY KEY,
  FundBillNo TEXT(13) COLLATE NOCASE,
  ItemIndex INTEGER,
  FareId TEXT(100) COLLATE NOCASE,
  Brief TEXT(200),
  ItemSum REAL DEFAULT 0
);
CREATE INDEX DetailOutcome_Bill ON DetailOutcome (FundBillNo);
CREATE TABLE DetailtzAcct (
  Id INTEGER PRIMARY KEY,
  FundBillNo TEXT(13) COLLATE NOCASE,
  ItemIndex INTEGER,
  FareId TEXT(100) COLLATE NOCASE,
  Brief TEXT(200),
  ItemSum REAL DEFAULT 0
);
CREATE INDEX DetailtzAcct_Bill ON DetailtzAcct (FundBillNo);

-- The six adjustments number by their window ("GA" ... "JC"), not by BillType.
INSERT INTO BillType VALUES ('GoodsFare', 'FY'), ('GoodsIncome', 'QS'), ('GoodsOutcome', 'QZ'), ('GoodsBank', 'YH');

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmOtherFare', '费用单'),
  ('FrmOtherInCome', '其他收入'),
  ('FrmOtherOutCome', '其他支出'),
  ('FrmOtheraddys', '应收款增加'),
  ('FrmOtherDecys', '应收款减少'),
  ('FrmOtherAddyf', '应付款增加'),
  ('FrmOtherdecyf', '应付款减少'),
  ('FrmOtherAddzj', '资金增加'),
  ('FrmOtherDeczj', '资金减少'),
  ('FrmOtherBank', '银行存取款');

INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmOtherFare', 'GoodsFare', 1, 0), ('FrmOtherFare', 'DetailFare', 0, 1),
  ('FrmOtherInCome', 'GoodsIncome', 1, 0), ('FrmOtherInCome', 'DetailIncome', 0, 1),
  ('FrmOtherOutCome', 'GoodsOutcome', 1, 0), ('FrmOtherOutCome', 'DetailOutcome', 0, 1),
  ('FrmOtheraddys', 'GoodstzAcct', 1, 0), ('FrmOtheraddys', 'DetailtzAcct', 0, 1),
  ('FrmOtherDecys', 'GoodstzAcct', 1, 0), ('FrmOtherDecys', 'DetailtzAcct', 0, 1),
  ('FrmOtherAddyf', 'GoodstzAcct', 1, 0), ('FrmOtherAddyf', 'DetailtzAcct', 0, 1),
  ('FrmOtherdecyf', 'GoodstzAcct', 1, 0), ('FrmOtherdecyf', 'DetailtzAcct', 0, 1),
  ('FrmOtherAddzj', 'GoodstzAcct', 1, 0), ('FrmOtherAddzj', 'DetailtzAcct', 0, 1),
  ('FrmOtherDeczj', 'GoodstzAcct', 1, 0), ('FrmOtherDeczj', 'DetailtzAcct', 0, 1),
  ('FrmOtherBank', 'GoodsBank', 1, 0);

-- Grid layouts. ColumnsNameb is the field name of the printed bill.
INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('GoodsFare', 'FundBillNo', '单号', '单号', 110, 'Edit', 1, 1, 1, 1),
  ('GoodsIncome', 'FundBillNo', '单号', '单号', 110, 'Edit', 1, 1, 1, 1),
  ('GoodsOutcome', 'FundBillNo', '单号', '单号', 110, 'Edit', 1, 1, 1, 1),
  ('GoodstzAcct', 'FundBillNo', '单号', '单号', 110, 'Edit', 1, 1, 1, 1),
  ('GoodsBank', 'FundBillNo', '单号', '单号', 110, 'Edit', 1, 1, 1, 1),

  ('DetailFare', 'FareId', '费用名称', '费用编号', 160, 'Edit', 1, 0, 1, 1),
  ('DetailFare', 'Brief', '摘要', '摘要', 260, 'Edit', 2, 0, 1, 1),
  ('DetailFare', 'ItemSum', '金额', '费用金额', 100, 'Edit', 3, 0, 1, 1),
  ('DetailIncome', 'FareId', '收入名称', '收入编号', 160, 'Edit', 1, 0, 1, 1),
  ('DetailIncome', 'Brief', '摘要', '摘要', 260, 'Edit', 2, 0, 1, 1),
  ('DetailIncome', 'ItemSum', '金额', '收入金额', 100, 'Edit', 3, 0, 1, 1),
  ('DetailOutcome', 'FareId', '支出名称', '支出编号', 160, 'Edit', 1, 0, 1, 1),
  ('DetailOutcome', 'Brief', '摘要', '摘要', 260, 'Edit', 2, 0, 1, 1),
  ('DetailOutcome', 'ItemSum', '金额', '支出金额', 100, 'Edit', 3, 0, 1, 1),
  ('DetailtzAcct', 'FareId', '项目名称', '项目名称', 160, 'Edit', 1, 0, 1, 1),
  ('DetailtzAcct', 'Brief', '摘要', '摘要', 260, 'Edit', 2, 0, 1, 1),
  ('DetailtzAcct', 'ItemSum', '金额', '金额', 100, 'Edit', 3, 0, 1, 1),
  ('DetailOtheraddys', 'FareId', '收入名称', '收入名称', 160, 'Edit', 1, 0, 1, 1),
  ('DetailOtheraddys', 'Brief', '摘要', '摘要', 260, 'Edit', 2, 0, 1, 1),
  ('DetailOtheraddys', 'ItemSum', '增加金额', '增加金额', 100, 'Edit', 3, 0, 1, 1),
  ('DetailOtherDecys', 'FareId', '支出名称', '支出名称', 160, 'Edit', 1, 0, 1, 1),
  ('DetailOtherDecys', 'Brief', '摘要', '摘要', 260, 'Edit', 2, 0, 1, 1),
  ('DetailOtherDecys', 'ItemSum', '减少金额', '减少金额', 100, 'Edit', 3, 0, 1, 1),
  ('DetailOtheraddyf', 'FareId', '支出名称', '支出名称', 160, 'Edit', 1, 0, 1, 1),
  ('DetailOtheraddyf', 'Brief', '摘要', '摘要', 260, 'Edit', 2, 0, 1, 1),
  ('DetailOtheraddyf', 'ItemSum', '增加金额', '增加金额', 100, 'Edit', 3, 0, 1, 1),
  ('DetailOtherDecyf', 'FareId', '收入名称', '收入名称', 160, 'Edit', 1, 0, 1, 1),
  ('DetailOtherDecyf', 'Brief', '摘要', '摘要', 260, 'Edit', 2, 0, 1, 1),
  ('DetailOtherDecyf', 'ItemSum', '减少金额', '减少金额', 100, 'Edit', 3, 0, 1, 1),
  ('DetailOtheraddzj', 'FareId', '收入编号', '收入编号', 160, 'Edit', 1, 0, 1, 1),
  ('DetailOtheraddzj', 'Brief', '摘要', '摘要', 260, 'Edit', 2, 0, 1, 1),
  ('DetailOtheraddzj', 'ItemSum', '金额', '金额', 100, 'Edit', 3, 0, 1, 1),
  ('DetailOtherDeczj', 'FareId', '支出编号', '支出编号', 160, 'Edit', 1, 0, 1, 1),
  ('DetailOtherDeczj', 'Brief', '摘要', '摘要', 260, 'Edit', 2, 0, 1, 1),
  ('DetailOtherDeczj', 'ItemSum', '金额', '金额', 100, 'Edit', 3, 0, 1, 1),

  ('FindOtherBill', 'FundBillNo', '单号', '单号', 110, '', 1, 1, 1, 1),
  ('FindOtherBill', 'Dates', '日期', '日期', 80, '', 2, 0, 1, 1),
  ('FindOtherBill', 'ClientName', '往来单位', '往来单位', 150, '', 3, 0, 1, 1),
  ('FindOtherBill', 'FareSum', '金额', '金额', 80, '', 4, 0, 1, 1),
  ('FindOtherBill', 'OriginalNo', '票号', '票号', 80, '', 5, 0, 1, 1),
  ('FindOtherBill', 'Department', '部门', '部门', 70, '', 6, 0, 1, 1),
  ('FindOtherBill', 'ClerkName', '经办人', '经办人', 60, '', 7, 0, 1, 1),
  ('FindOtherBill', 'Remarks', '备注', '备注', 120, '', 8, 0, 1, 1),

  ('FindBankBill', 'FundBillNo', '单号', '单号', 110, '', 1, 1, 1, 1),
  ('FindBankBill', 'Dates', '日期', '日期', 80, '', 2, 0, 1, 1),
  ('FindBankBill', 'Sums', '金额', '金额', 80, '', 3, 0, 1, 1),
  ('FindBankBill', 'AccountNo1', '转出帐户', '转出帐户', 90, '', 4, 0, 1, 1),
  ('FindBankBill', 'AccountNo2', '转入帐户', '转入帐户', 90, '', 5, 0, 1, 1),
  ('FindBankBill', 'OriginalNo', '票号', '票号', 80, '', 6, 0, 1, 1),
  ('FindBankBill', 'ClerkName', '经办人', '经办人', 60, '', 7, 0, 1, 1),
  ('FindBankBill', 'Remarks', '摘要', '摘要', 120, '', 8, 0, 1, 1);

INSERT INTO Reportbill (ReportClass, ReportCode, ReportName, OrderId) VALUES
  ('GoodsFare', 'GoodsFare1', '费用单', 1),
  ('GoodsInCome', 'GoodsInCome1', '其他收入单', 1),
  ('GoodsOutCome', 'GoodsOutCome1', '其他支出单', 1),
  ('GoodsAddys', 'GoodsAddys1', '应收款增加单', 1),
  ('GoodsDecys', 'GoodsDecys1', '应收款减少单', 1),
  ('GoodsAddyf', 'GoodsAddyf1', '应付款增加单', 1),
  ('GoodsDecyf', 'GoodsDecyf1', '应付款减少单', 1),
  ('GoodsAddzj', 'GoodsAddzj1', '资金增加单', 1),
  ('GoodsDeczj', 'GoodsDeczj1', '资金减少单', 1),
  ('GoodsBank', 'GoodsBank1', '银行存取款单', 1);

INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, '√', '√', '√', '√', '√', '⊙', '√', '√', '√',
       '财务', m.Sortdlt, m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmOtherFare' AS ModuleId, '费用单' AS ModuleName, '其他收支' AS Sortdlt, 511 AS OrderId
      UNION ALL SELECT 'FrmOtherInCome', '其他收入', '其他收支', 512
      UNION ALL SELECT 'FrmOtherOutCome', '其他支出', '其他收支', 513
      UNION ALL SELECT 'FrmOtherBank', '银行存取款', '其他收支', 514
      UNION ALL SELECT 'FrmOtheraddys', '应收款增加', '财务调帐', 521
      UNION ALL SELECT 'FrmOtherDecys', '应收款减少', '财务调帐', 522
      UNION ALL SELECT 'FrmOtherAddyf', '应付款增加', '财务调帐', 523
      UNION ALL SELECT 'FrmOtherdecyf', '应付款减少', '财务调帐', 524
      UNION ALL SELECT 'FrmOtherAddzj', '资金增加', '财务调帐', 525
      UNION ALL SELECT 'FrmOtherDeczj', '资金减少', '财务调帐', 526) m
ORDER BY u.UseCode DESC, m.OrderId;

