-- Bill-number prefixes, stock, the goods ledger, the receivable/payable and money ledger and
-- the running balances of cash and bank accounts.

CREATE TABLE BillType (
  BillCode TEXT(30) COLLATE NOCASE PRIMARY KEY,
  BillType TEXT(2)
);
INSERT INTO BillType VALUES
  ('GoodsIn', 'JH'), ('GoodsInT', 'JT'), ('GoodsOut', 'XS'), ('GoodsOutT', 'XT'),
  ('GoodsInOrder', 'JD'), ('GoodsOutOrder', 'XD'), ('GoodsMove', 'DB'), ('GoodsCheck', 'PD'),
  ('GoodsOtherIn', 'QJ'), ('GoodsOtherOut', 'QC'), ('GoodsChgPrice', 'TJ'),
  ('GoodsMatOut', 'LC'), ('GoodsMatIn', 'LR'), ('GoodsProdIn', 'CR');

CREATE TABLE GoodsStock (
  Id INTEGER PRIMARY KEY,
  GoodsId TEXT(30) COLLATE NOCASE,
  StorageNo TEXT(30) COLLATE NOCASE,
  Quantity REAL DEFAULT 0,
  CostPrice REAL DEFAULT 0,
  CostSum CURRENCY DEFAULT 0,
  LastInPrice REAL DEFAULT 0,
  FirstQty REAL DEFAULT 0,
  FirstPrice REAL DEFAULT 0,
  FirstSum REAL DEFAULT 0,
  OrdOutQty REAL DEFAULT 0
);
-- One row per goods item and storage: two first receipts of an item in a storage can never
-- make two rows.
CREATE UNIQUE INDEX GoodsStock_Goods ON GoodsStock (GoodsId, StorageNo);

CREATE TABLE GsInOutDlt (
  Id INTEGER PRIMARY KEY,
  Dates DATETIME,
  BillNo TEXT(13) COLLATE NOCASE,
  OpType TEXT(20),
  GoodsId TEXT(30) COLLATE NOCASE,
  StorageNo TEXT(30) COLLATE NOCASE,
  InQty REAL, Inprice REAL, InCostSum REAL, InSum REAL,
  OutQty REAL, OutPrice REAL, OutCostSum REAL, OutSum REAL,
  Brief TEXT(200),
  ItemIndex INTEGER,
  Client TEXT(30) COLLATE NOCASE,
  ClientName TEXT(100),
  Clerk TEXT(30) COLLATE NOCASE,
  ClerkName TEXT(50)
);
-- The row key ends every index, so the ledger of an item in a storage over a period and the
-- movements after a date come out in posting order without a sort.
CREATE INDEX GsInOutDlt_Bill ON GsInOutDlt (BillNo, Id);
CREATE INDEX GsInOutDlt_Goods ON GsInOutDlt (GoodsId, StorageNo, Dates, Id);
CREATE INDEX GsInOutDlt_Dates ON GsInOutDlt (Dates, Id);

CREATE TABLE FundGetPayDlt (
  Id INTEGER PRIMARY KEY,
  Dates DATETIME,
  AccountNo TEXT(30) COLLATE NOCASE,
  Brief TEXT(200),
  OriginalNo TEXT(30),
  FundBillNo TEXT(13) COLLATE NOCASE,
  Name TEXT(100),
  GetSum REAL,
  PaySum REAL,
  Optype TEXT(30),
  Client TEXT(30) COLLATE NOCASE,
  ClientName TEXT(100),
  Clerk TEXT(30) COLLATE NOCASE,
  ClerkName TEXT(50),
  Operator TEXT(20),
  CostSum REAL,
  Isdz BOOLEAN DEFAULT 0
);
CREATE INDEX FundGetPayDlt_Bill ON FundGetPayDlt (FundBillNo);
CREATE INDEX FundGetPayDlt_Client ON FundGetPayDlt (Client, Dates);
CREATE INDEX FundGetPayDlt_Dates ON FundGetPayDlt (Dates);

CREATE TABLE AccountSet (
  Id TEXT(30) COLLATE NOCASE PRIMARY KEY,
  BalanceSum REAL DEFAULT 0,
  FirstSum REAL DEFAULT 0
);
