-- Year closing and carry-forward into a new account set: the tables that the new set takes over
-- besides the base data (fixed assets, work items and their prices, the till settings and the
-- wage structure, which no window of this program edits but older sets may hold), and the module
-- of the two functions with the template users' rights.

CREATE TABLE FixMatData (
  AutoId INTEGER PRIMARY KEY AUTOINCREMENT,
  Id TEXT(30) COLLATE NOCASE,
  Name TEXT(100),
  Model TEXT(50),
  Department TEXT(30) COLLATE NOCASE,
  BuyDate DATETIME,
  OrigSum REAL DEFAULT 0,
  DeprSum REAL DEFAULT 0,
  Remark TEXT(200)
);
CREATE UNIQUE INDEX FixMatData_Id ON FixMatData (Id);

-- The fixed assets' values when the set was started.
CREATE TABLE FirstFixMat (
  AutoId INTEGER PRIMARY KEY AUTOINCREMENT,
  Id TEXT(30) COLLATE NOCASE,
  OrigSum REAL DEFAULT 0,
  DeprSum REAL DEFAULT 0
);

CREATE TABLE WorkSort (
  AutoId INTEGER PRIMARY KEY AUTOINCREMENT,
  Id TEXT(30) COLLATE NOCASE,
  Name TEXT(50)
);

CREATE TABLE WorkGoods (
  Id INTEGER PRIMARY KEY,
  WorkSort TEXT(30) COLLATE NOCASE,
  GoodsId TEXT(30) COLLATE NOCASE,
  Remark TEXT(200)
);

CREATE TABLE WorkProc (
  Id INTEGER PRIMARY KEY,
  GoodsId TEXT(30) COLLATE NOCASE,
  ProcNo INTEGER DEFAULT 0,
  ProcName TEXT(50)
);

CREATE TABLE WorkPrice (
  Id INTEGER PRIMARY KEY,
  GoodsId TEXT(30) COLLATE NOCASE,
  ProcName TEXT(50),
  Price REAL DEFAULT 0
);

CREATE TABLE PosSet (
  Id INTEGER PRIMARY KEY,
  PosNo TEXT(20),
  StorageNo TEXT(30) COLLATE NOCASE,
  PrintTitle TEXT(100)
);

CREATE TABLE SalaStru (
  Id INTEGER PRIMARY KEY,
  ItemName TEXT(50),
  ItemType TEXT(10),
  OrderNo INTEGER DEFAULT 0
);

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES ('FrmYearStat', '年结');

INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, 'FrmYearStat', '年结', '⊙', '⊙', '⊙', '⊙', '⊙', '√', '⊙', '⊙', '⊙', '系统', '', 912
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u
WHERE NOT EXISTS (SELECT 1 FROM UserModule x WHERE x.UseCode = u.UseCode AND x.ModuleId = 'FrmYearStat')
ORDER BY u.UseCode DESC;
