-- Cash and bank accounts with their opening balances, the month-end balances that month closing
-- keeps per account, and the four small lists of the money bills (expense items, summary texts,
-- income and expenditure types, currencies): tables, list and picker modules, grid layouts and
-- the template users' rights.

-- The opening balance of each account as entered; AccountSet holds its running balance.
CREATE TABLE FirstAccount (
  Id TEXT(30) COLLATE NOCASE PRIMARY KEY,
  BalanceSum REAL DEFAULT 0
);

-- One row per account per closed month.
CREATE TABLE MonBalance (
  Id INTEGER PRIMARY KEY,
  years INTEGER,
  months INTEGER,
  AccountNo TEXT(30) COLLATE NOCASE,
  FirstSum REAL DEFAULT 0,
  GetSum REAL DEFAULT 0,
  PaySum REAL DEFAULT 0,
  LastSum REAL DEFAULT 0
);
CREATE INDEX MonBalance_Account ON MonBalance (AccountNo, years, months);

-- In each list a row's name is its code.
CREATE TABLE Fare (
  AutoId INTEGER PRIMARY KEY AUTOINCREMENT,
  Id TEXT(100) COLLATE NOCASE,
  Type TEXT(4)
);
CREATE UNIQUE INDEX Fare_Id ON Fare (Id);

CREATE TABLE BriefSet (
  Id TEXT(100) COLLATE NOCASE PRIMARY KEY
);

CREATE TABLE OtherType (
  AutoId INTEGER PRIMARY KEY AUTOINCREMENT,
  Id TEXT(100) COLLATE NOCASE,
  Type TEXT(4)
);
CREATE UNIQUE INDEX OtherType_Id ON OtherType (Id);

CREATE TABLE MoneySort (
  Id TEXT(10) COLLATE NOCASE PRIMARY KEY,
  ExRate REAL
);

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmAccountData', '现金银行设置'),
  ('FrmFareData', '费用设置'),
  ('FrmBriefSetData', '摘要设置'),
  ('FrmOtherTypeData', '其他收支设置'),
  ('FrmPayModeData', '币种汇率'),
  ('FrmFindFare', '选择费用设置'),
  ('FrmFindBrief', '选择摘要设置'),
  ('FrmFindOtherType', '选择收支设置');

-- The pickers' OrderNo keeps their last search mode (0: by name).
INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmAccountData', 'FirstAccount', 0, 0),
  ('FrmFareData', 'Fare', 0, 0),
  ('FrmBriefSetData', 'BriefSet', 0, 0),
  ('FrmOtherTypeData', 'OtherType', 0, 0),
  ('FrmPayModeData', 'MoneySort', 0, 0),
  ('FrmFindFare', 'FindFare', 0, 0),
  ('FrmFindBrief', 'FindBrief', 0, 0),
  ('FrmFindOtherType', 'FindOtherType', 0, 0);

INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('FirstAccount', 'Id', '帐户名称', '帐户名称', 200, 'Edit', 1, 1, 1, 1),
  ('FirstAccount', 'BalanceSum', '期初金额', '期初金额', 120, '', 2, 0, 1, 1),
  ('Fare', 'Id', '费用摘要', '费用摘要', 200, 'Edit', 1, 1, 1, 1),
  ('Fare', 'Type', '收支类型', '收支类型', 80, 'Edit', 2, 0, 1, 1),
  ('BriefSet', 'Id', '摘要', '摘要', 300, 'Edit', 1, 1, 1, 1),
  ('OtherType', 'Id', '收支摘要', '收支摘要', 200, 'Edit', 1, 1, 1, 1),
  ('OtherType', 'Type', '收支类型', '收支类型', 80, 'Edit', 2, 0, 1, 1),
  ('MoneySort', 'Id', '币种', '币种', 120, 'Edit', 1, 1, 1, 1),
  ('MoneySort', 'ExRate', '汇率', '汇率', 100, '', 2, 0, 1, 1),
  ('FindFare', 'Id', '费用摘要', '费用摘要', 200, '', 1, 1, 1, 1),
  ('FindFare', 'Type', '收支类型', '收支类型', 80, '', 2, 0, 1, 1),
  ('FindBrief', 'Id', '摘要', '摘要', 280, '', 1, 1, 1, 1),
  ('FindOtherType', 'Id', '收支摘要', '收支摘要', 200, '', 1, 1, 1, 1),
  ('FindOtherType', 'Type', '收支类型', '收支类型', 80, '', 2, 0, 1, 1);

-- Rights of the template users: the lists under "基础资料" with every right, like the other lists; the pickers
-- check no right and belong to no group.
INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, m.R, m.R, m.R, m.R, m.R, m.R, m.R, m.R, m.R,
       m.Sortmst, '', m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmFareData' AS ModuleId, '费用设置' AS ModuleName, '√' AS R, '基础资料' AS Sortmst,
             111 AS OrderId
      UNION ALL SELECT 'FrmOtherTypeData', '其他收支设置', '√', '基础资料', 112
      UNION ALL SELECT 'FrmBriefSetData', '摘要设置', '√', '基础资料', 113
      UNION ALL SELECT 'FrmPayModeData', '币种汇率', '√', '基础资料', 114
      UNION ALL SELECT 'FrmAccountData', '现金银行设置', '√', '基础资料', 115
      UNION ALL SELECT 'FrmFindFare', '选择费用设置', '⊙', '', 997
      UNION ALL SELECT 'FrmFindBrief', '选择摘要设置', '⊙', '', 998
      UNION ALL SELECT 'FrmFindOtherType', '选择收支设置', '⊙', '', 999) m
ORDER BY u.UseCode DESC, m.OrderId;
