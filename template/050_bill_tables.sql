-- The bill masters and lines, price memories and month balances that store codes of goods,
-- partners, storages and staff: the tables that the base-data code changes rewrite and whose
-- rows keep a base-data record from being deleted. Lines are numbered by the database; masters
-- are keyed by their bill number.

-- Purchase bills and purchase returns.
CREATE TABLE GoodsIn (
  BillNo TEXT(20) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  Supplier TEXT(30) COLLATE NOCASE,
  Operationer TEXT(30) COLLATE NOCASE,
  Operator TEXT(20),
  OriginalNo TEXT(30),
  FormType TEXT(10),
  AZhe REAL,
  DecSum REAL DEFAULT 0,
  TotalSum REAL DEFAULT 0,
  Department TEXT(30),
  PaySum CURRENCY DEFAULT 0,
  AccountNo TEXT(30) COLLATE NOCASE,
  FundBillNo TEXT(20) COLLATE NOCASE,
  Remark TEXT(200),
  IsRk BOOLEAN DEFAULT 0,
  Lastnotpay REAL DEFAULT 0,
  CheckStr TEXT(6),
  isRed BOOLEAN DEFAULT 0,
  ChongNo TEXT(20),
  Confirms BOOLEAN DEFAULT 0,
  Isdz BOOLEAN DEFAULT 0
);
CREATE INDEX GoodsIn_Dates ON GoodsIn (Dates);

CREATE TABLE DetailGsIn (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  BillNo TEXT(20) COLLATE NOCASE,
  ItemIndex INTEGER,
  GoodsId TEXT(30) COLLATE NOCASE,
  StorageNo TEXT(30) COLLATE NOCASE,
  Quantity REAL DEFAULT 0,
  QtyUnit REAL DEFAULT 0,
  Price REAL DEFAULT 0,
  Rebate REAL DEFAULT 0,
  TaxRate REAL DEFAULT 0,
  ysFare REAL DEFAULT 0,
  Sums CURRENCY DEFAULT 0,
  TaxSums CURRENCY DEFAULT 0,
  CostPrice REAL DEFAULT 0,
  CostSum REAL DEFAULT 0,
  OrderNo TEXT(20) COLLATE NOCASE,
  BackQty REAL DEFAULT 0,
  BackSum CURRENCY DEFAULT 0,
  BCostsum REAL DEFAULT 0,
  ReMarks TEXT(200), Remarks1 TEXT(200), Remarks2 TEXT(200), Remarks3 TEXT(200),
  Remarks4 TEXT(200), Remarks5 TEXT(200),
  Isdz BOOLEAN DEFAULT 0
);
CREATE INDEX DetailGsIn_Bill ON DetailGsIn (BillNo);
CREATE INDEX DetailGsIn_Goods ON DetailGsIn (GoodsId);

CREATE TABLE GoodsInT (
  BillNo TEXT(20) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  Supplier TEXT(30) COLLATE NOCASE,
  Operationer TEXT(30) COLLATE NOCASE,
  Operator TEXT(20),
  OriginalNo TEXT(30),
  BillInno TEXT(20) COLLATE NOCASE,
  FundBillNo TEXT(20) COLLATE NOCASE,
  AccountNo TEXT(30) COLLATE NOCASE,
  TotalSum REAL DEFAULT 0,
  DecSum REAL DEFAULT 0,
  PaySum REAL DEFAULT 0,
  FormType TEXT(10),
  Department TEXT(30),
  Remark TEXT(200),
  RefundType INTEGER,
  isRk BOOLEAN DEFAULT 0,
  CheckStr TEXT(6),
  isRed BOOLEAN DEFAULT 0,
  ChongNo TEXT(20),
  confirms BOOLEAN DEFAULT 0,
  Isdz BOOLEAN DEFAULT 0
);
CREATE INDEX GoodsInT_Dates ON GoodsInT (Dates);

CREATE TABLE DetailGsInT (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  BillNo TEXT(20) COLLATE NOCASE,
  ItemIndex INTEGER,
  GoodsId TEXT(30) COLLATE NOCASE,
  StorageNo TEXT(30) COLLATE NOCASE,
  Quantity REAL DEFAULT 0,
  Price REAL DEFAULT 0,
  Rebate REAL DEFAULT 0,
  TaxRate REAL DEFAULT 0,
  Sums REAL DEFAULT 0,
  TaxSums REAL DEFAULT 0,
  CostPrice REAL DEFAULT 0,
  CostSum REAL DEFAULT 0,
  OldBillNo TEXT(20) COLLATE NOCASE,
  InLineId INTEGER,
  QtyUnit REAL DEFAULT 0,
  ReMarks TEXT(200), Remarks1 TEXT(200), Remarks2 TEXT(200), Remarks3 TEXT(200),
  Remarks4 TEXT(200), Remarks5 TEXT(200),
  Isdz BOOLEAN DEFAULT 0
);
CREATE INDEX DetailGsInT_Bill ON DetailGsInT (BillNo);
CREATE INDEX DetailGsInT_Goods ON DetailGsInT (GoodsId);
-- The returns of a purchase line, asked whenever its bill is edited or deleted.
CREATE INDEX DetailGsInT_InLine ON DetailGsInT (InLineId);

-- The five latest purchase prices per goods item and supplier.
CREATE TABLE SupplierPrice (
  Id INTEGER PRIMARY KEY,
  Goodsid TEXT(30) COLLATE NOCASE,
  Supplier TEXT(30) COLLATE NOCASE,
  InDate DATETIME, Price REAL,
  InDate2 DATETIME, Price2 REAL,
  InDate3 DATETIME, Price3 REAL,
  InDate4 DATETIME, Price4 REAL,
  InDate5 DATETIME, Price5 REAL,
  avrgprice REAL,
  Rebate REAL
);
CREATE INDEX SupplierPrice_Goods ON SupplierPrice (Goodsid, Supplier);

-- Sales bills and sales returns.
CREATE TABLE GoodsOut (
  BillNo TEXT(13) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  Client TEXT(30) COLLATE NOCASE,
  Operationer TEXT(30) COLLATE NOCASE,
  Operator TEXT(20),
  OriginalNo TEXT(30),
  limitDay INTEGER DEFAULT 0,
  FormType TEXT(10),
  DeliAddr TEXT(200),
  AZhe REAL,
  DecSum REAL DEFAULT 0,
  TotalSum REAL DEFAULT 0,
  PaySum CURRENCY DEFAULT 0,
  AccountNo TEXT(30) COLLATE NOCASE,
  FundBillNo TEXT(20) COLLATE NOCASE,
  Department TEXT(30),
  Remark TEXT(200),
  LastNotpay CURRENCY DEFAULT 0,
  isRk BOOLEAN DEFAULT 0,
  CheckStr TEXT(6),
  isRed BOOLEAN DEFAULT 0,
  ChongNo TEXT(20),
  Confirms BOOLEAN DEFAULT 0,
  Isdz BOOLEAN DEFAULT 0
);
CREATE INDEX GoodsOut_Dates ON GoodsOut (Dates);

CREATE TABLE DetailGsO (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  BillNo TEXT(13) COLLATE NOCASE,
  ItemIndex INTEGER,
  GoodsId TEXT(30) COLLATE NOCASE,
  StorageNo TEXT(30) COLLATE NOCASE,
  Quantity REAL DEFAULT 0,
  Price REAL DEFAULT 0,
  Rebate REAL DEFAULT 0,
  TaxRate REAL DEFAULT 0,
  Sums REAL DEFAULT 0,
  TaxSums REAL DEFAULT 0,
  CostPrice REAL DEFAULT 0,
  CostSum REAL DEFAULT 0,
  OrderNo TEXT(20) COLLATE NOCASE,
  QtyUnit REAL DEFAULT 0,
  BackQty REAL DEFAULT 0,
  BackSum REAL DEFAULT 0,
  BCostsum REAL DEFAULT 0,
  ReMarks TEXT(200), Remarks1 TEXT(200), Remarks2 TEXT(200), Remarks3 TEXT(200),
  Remarks4 TEXT(200), Remarks5 TEXT(200),
  Isdz BOOLEAN DEFAULT 0
);
CREATE INDEX DetailGsO_Bill ON DetailGsO (BillNo);
CREATE INDEX DetailGsO_Goods ON DetailGsO (GoodsId);

CREATE TABLE GoodsOutT (
  BillNo TEXT(13) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  Client TEXT(30) COLLATE NOCASE,
  Operationer TEXT(30) COLLATE NOCASE,
  Operator TEXT(20),
  OriginalNo TEXT(30),
  BillOutNo TEXT(20) COLLATE NOCASE,
  FundBillNo TEXT(20) COLLATE NOCASE,
  AccountNo TEXT(30) COLLATE NOCASE,
  PaySum REAL DEFAULT 0,
  DecSum REAL DEFAULT 0,
  TotalSum REAL DEFAULT 0,
  Department TEXT(30),
  Remark TEXT(200),
  FormType TEXT(10),
  IsRk BOOLEAN DEFAULT 0,
  CheckStr TEXT(6),
  isRed BOOLEAN DEFAULT 0,
  ChongNo TEXT(20),
  Confirms BOOLEAN DEFAULT 0,
  RefundType INTEGER,
  Isdz BOOLEAN DEFAULT 0
);
CREATE INDEX GoodsOutT_Dates ON GoodsOutT (Dates);

CREATE TABLE DetailGsOutT (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  BillNo TEXT(13) COLLATE NOCASE,
  ItemIndex INTEGER,
  GoodsId TEXT(30) COLLATE NOCASE,
  StorageNo TEXT(30) COLLATE NOCASE,
  Quantity REAL DEFAULT 0,
  Price REAL DEFAULT 0,
  Rebate REAL DEFAULT 0,
  TaxRate REAL DEFAULT 0,
  Sums REAL DEFAULT 0,
  TaxSums REAL DEFAULT 0,
  CostPrice REAL DEFAULT 0,
  CostSum REAL DEFAULT 0,
  OldBillNo TEXT(20) COLLATE NOCASE,
  OutLineId INTEGER,
  QtyUnit REAL DEFAULT 0,
  ReMarks TEXT(200), Remarks1 TEXT(200), Remarks2 TEXT(200), Remarks3 TEXT(200),
  Remarks4 TEXT(200), Remarks5 TEXT(200),
  Isdz BOOLEAN DEFAULT 0
);
CREATE INDEX DetailGsOutT_Bill ON DetailGsOutT (BillNo);
CREATE INDEX DetailGsOutT_Goods ON DetailGsOutT (GoodsId);
-- The returns of a sales line, asked whenever its bill is edited or deleted.
CREATE INDEX DetailGsOutT_OutLine ON DetailGsOutT (OutLineId);

-- The last sales price and discount per goods item and client.
CREATE TABLE ClientPrice (
  Id INTEGER PRIMARY KEY,
  Goodsid TEXT(30) COLLATE NOCASE,
  Client TEXT(30) COLLATE NOCASE,
  Price REAL,
  Rebate REAL
);
CREATE INDEX ClientPrice_Goods ON ClientPrice (Goodsid, Client);

-- Purchase and sales orders.
CREATE TABLE GoodsInOrder (
  BillNo TEXT(13) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  Supplier TEXT(30) COLLATE NOCASE,
  Operationer TEXT(30) COLLATE NOCASE,
  Operator TEXT(20),
  OriginalNo TEXT(30),
  GiveDate DATETIME,
  GivePlace TEXT(100),
  TotalSum REAL DEFAULT 0,
  PaySum CURRENCY DEFAULT 0,
  AccountNo TEXT(30) COLLATE NOCASE,
  FundBillNo TEXT(20) COLLATE NOCASE,
  Department TEXT(30),
  Remark TEXT(200),
  CheckStr TEXT(6),
  Confirms BOOLEAN DEFAULT 0,
  IsRk BOOLEAN DEFAULT 0
);
CREATE INDEX GoodsInOrder_Dates ON GoodsInOrder (Dates);

CREATE TABLE DetailInOrder (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  BillNo TEXT(13) COLLATE NOCASE,
  ItemIndex INTEGER,
  GoodsId TEXT(30) COLLATE NOCASE,
  StorageNo TEXT(30) COLLATE NOCASE,
  Quantity REAL DEFAULT 0,
  Price REAL DEFAULT 0,
  Rebate REAL DEFAULT 0,
  TaxRate REAL DEFAULT 0,
  Sums REAL DEFAULT 0,
  TaxSums REAL DEFAULT 0,
  BeQuantity REAL DEFAULT 0,
  QtyUnit REAL DEFAULT 0,
  ReMarks TEXT(200), Remarks1 TEXT(200), Remarks2 TEXT(200), Remarks3 TEXT(200),
  Remarks4 TEXT(200), Remarks5 TEXT(200)
);
CREATE INDEX DetailInOrder_Bill ON DetailInOrder (BillNo);
CREATE INDEX DetailInOrder_Goods ON DetailInOrder (GoodsId);

CREATE TABLE GoodsOutOrder (
  BillNo TEXT(13) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  Client TEXT(30) COLLATE NOCASE,
  Operationer TEXT(30) COLLATE NOCASE,
  Operator TEXT(20),
  OriginalNo TEXT(30),
  GiveDate DATETIME,
  GivePlace TEXT(100),
  TotalSum REAL DEFAULT 0,
  PaySum CURRENCY DEFAULT 0,
  AccountNo TEXT(30) COLLATE NOCASE,
  FundBillNo TEXT(20) COLLATE NOCASE,
  Department TEXT(30),
  Remark TEXT(200),
  CheckStr TEXT(6),
  Confirms BOOLEAN DEFAULT 0,
  IsRk BOOLEAN DEFAULT 0,
  isstop BOOLEAN DEFAULT 0
);
CREATE INDEX GoodsOutOrder_Dates ON GoodsOutOrder (Dates);

CREATE TABLE DetailOutOrder (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  BillNo TEXT(13) COLLATE NOCASE,
  ItemIndex INTEGER,
  GoodsId TEXT(30) COLLATE NOCASE,
  StorageNo TEXT(30) COLLATE NOCASE,
  Quantity REAL DEFAULT 0,
  Price REAL DEFAULT 0,
  Rebate REAL DEFAULT 0,
  TaxRate REAL DEFAULT 0,
  Sums REAL DEFAULT 0,
  TaxSums REAL DEFAULT 0,
  BeQuantity REAL DEFAULT 0,
  QtyUnit REAL DEFAULT 0,
  isstop BOOLEAN DEFAULT 0,
  stopqty REAL DEFAULT 0,
  ReMarks TEXT(200), Remarks1 TEXT(200), Remarks2 TEXT(200), Remarks3 TEXT(200),
  Remarks4 TEXT(200), Remarks5 TEXT(200)
);
CREATE INDEX DetailOutOrder_Bill ON DetailOutOrder (BillNo);
CREATE INDEX DetailOutOrder_Goods ON DetailOutOrder (GoodsId);

-- Stock transfers and stock counts.
CREATE TABLE GoodsMove (
  BillNo TEXT(13) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  Operator TEXT(20),
  Clerk TEXT(30) COLLATE NOCASE,
  OriginalNo TEXT(30),
  Department TEXT(30),
  Remark TEXT(200),
  TotalSum REAL DEFAULT 0,
  isRk BOOLEAN DEFAULT 0,
  CheckStr TEXT(6),
  isRed BOOLEAN DEFAULT 0,
  ChongNo TEXT(20),
  Confirms BOOLEAN DEFAULT 0
);
CREATE INDEX GoodsMove_Dates ON GoodsMove (Dates);

CREATE TABLE DetailGsM (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  BillNo TEXT(13) COLLATE NOCASE,
  ItemIndex INTEGER,
  GoodsId TEXT(30) COLLATE NOCASE,
  StorageNo1 TEXT(30) COLLATE NOCASE,
  StorageNo2 TEXT(30) COLLATE NOCASE,
  Quantity REAL DEFAULT 0,
  Price REAL DEFAULT 0,
  Sums REAL DEFAULT 0,
  CostPrice REAL DEFAULT 0,
  CostSum REAL DEFAULT 0,
  QtyUnit REAL DEFAULT 0,
  ReMarks TEXT(200), Remarks1 TEXT(200), Remarks2 TEXT(200), Remarks3 TEXT(200),
  Remarks4 TEXT(200), Remarks5 TEXT(200)
);
CREATE INDEX DetailGsM_Bill ON DetailGsM (BillNo);
CREATE INDEX DetailGsM_Goods ON DetailGsM (GoodsId);

CREATE TABLE GoodsCheck (
  BillNo TEXT(13) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  Operator TEXT(20),
  Clerk TEXT(30) COLLATE NOCASE,
  Remark TEXT(200),
  TotalSum REAL DEFAULT 0,
  isRk BOOLEAN DEFAULT 0,
  CheckStr TEXT(6),
  isRed BOOLEAN DEFAULT 0,
  ChongNo TEXT(20),
  Confirms BOOLEAN DEFAULT 0
);
CREATE INDEX GoodsCheck_Dates ON GoodsCheck (Dates);

CREATE TABLE DetailGsC (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  BillNo TEXT(13) COLLATE NOCASE,
  ItemIndex INTEGER,
  GoodsId TEXT(30) COLLATE NOCASE,
  StorageNo TEXT(30) COLLATE NOCASE,
  Quantity1 REAL DEFAULT 0,
  Quantity2 REAL DEFAULT 0,
  Quantity REAL DEFAULT 0,
  Price REAL DEFAULT 0,
  Sums REAL DEFAULT 0,
  ReMarks TEXT(200), Remarks1 TEXT(200), Remarks2 TEXT(200), Remarks3 TEXT(200),
  Remarks4 TEXT(200), Remarks5 TEXT(200)
);
CREATE INDEX DetailGsC_Bill ON DetailGsC (BillNo);
CREATE INDEX DetailGsC_Goods ON DetailGsC (GoodsId);

-- Opening stock entries.
CREATE TABLE FirstStock (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  GoodsId TEXT(30) COLLATE NOCASE,
  StorageNo TEXT(30) COLLATE NOCASE,
  Quantity REAL DEFAULT 0,
  Price REAL DEFAULT 0,
  Sums REAL DEFAULT 0,
  Remark TEXT(200)
);
CREATE INDEX FirstStock_Goods ON FirstStock (GoodsId, StorageNo);

-- Other receipts and issues.
CREATE TABLE GoodsOtherIn (
  BillNo TEXT(13) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  TypeIn TEXT(8),
  OriginalNo TEXT(30),
  Operator TEXT(20),
  Remark TEXT(200),
  Clerk TEXT(30) COLLATE NOCASE,
  Department TEXT(30),
  TotalSum REAL DEFAULT 0,
  IsRk BOOLEAN DEFAULT 0,
  isRed BOOLEAN DEFAULT 0,
  ChongNo TEXT(20),
  CheckStr TEXT(6),
  Confirms BOOLEAN DEFAULT 0
);
CREATE INDEX GoodsOtherIn_Dates ON GoodsOtherIn (Dates);

CREATE TABLE DetailOtherIn (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  BillNo TEXT(13) COLLATE NOCASE,
  ItemIndex INTEGER,
  GoodsId TEXT(30) COLLATE NOCASE,
  StorageNo TEXT(30) COLLATE NOCASE,
  Quantity REAL DEFAULT 0,
  Price REAL DEFAULT 0,
  Sums REAL DEFAULT 0,
  CostPrice REAL DEFAULT 0,
  CostSum REAL DEFAULT 0,
  QtyUnit REAL DEFAULT 0,
  ReMarks TEXT(200), Remarks1 TEXT(200), Remarks2 TEXT(200), Remarks3 TEXT(200),
  Remarks4 TEXT(200), Remarks5 TEXT(200)
);
CREATE INDEX DetailOtherIn_Bill ON DetailOtherIn (BillNo);
CREATE INDEX DetailOtherIn_Goods ON DetailOtherIn (GoodsId);

CREATE TABLE GoodsOtherOut (
  BillNo TEXT(13) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  TypeOut TEXT(8),
  OriginalNo TEXT(30),
  Operator TEXT(20),
  Remark TEXT(200),
  Clerk TEXT(30) COLLATE NOCASE,
  Department TEXT(30),
  TotalSum REAL DEFAULT 0,
  IsRk BOOLEAN DEFAULT 0,
  isRed BOOLEAN DEFAULT 0,
  ChongNo TEXT(20),
  CheckStr TEXT(6),
  Confirms BOOLEAN DEFAULT 0
);
CREATE INDEX GoodsOtherOut_Dates ON GoodsOtherOut (Dates);

CREATE TABLE DetailOtherOut (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  BillNo TEXT(13) COLLATE NOCASE,
  ItemIndex INTEGER,
  GoodsId TEXT(30) COLLATE NOCASE,
  StorageNo TEXT(30) COLLATE NOCASE,
  Quantity REAL DEFAULT 0,
  Price REAL DEFAULT 0,
  Sums REAL DEFAULT 0,
  CostPrice REAL DEFAULT 0,
  CostSum REAL DEFAULT 0,
  QtyUnit REAL DEFAULT 0,
  ReMarks TEXT(200), Remarks1 TEXT(200), Remarks2 TEXT(200), Remarks3 TEXT(200),
  Remarks4 TEXT(200), Remarks5 TEXT(200)
);
CREATE INDEX DetailOtherOut_Bill ON DetailOtherOut (BillNo);
CREATE INDEX DetailOtherOut_Goods ON DetailOtherOut (GoodsId);

-- Cost-price adjustments.
CREATE TABLE GoodsChgPrice (
  BillNo TEXT(13) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  Operator TEXT(20),
  Remark TEXT(200),
  TotalSum REAL DEFAULT 0,
  Clerk TEXT(30) COLLATE NOCASE,
  Department TEXT(30),
  isRed BOOLEAN DEFAULT 0,
  ChongNo TEXT(20),
  CheckStr TEXT(6),
  Confirms BOOLEAN DEFAULT 0
);
CREATE INDEX GoodsChgPrice_Dates ON GoodsChgPrice (Dates);

CREATE TABLE DetailChgPrice (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  BillNo TEXT(13) COLLATE NOCASE,
  ItemIndex INTEGER,
  GoodsId TEXT(30) COLLATE NOCASE,
  StorageNo TEXT(30) COLLATE NOCASE,
  Quantity REAL DEFAULT 0,
  Price1 REAL DEFAULT 0,
  Price REAL DEFAULT 0,
  Sums REAL DEFAULT 0,
  CostPrice REAL DEFAULT 0,
  CostSum REAL DEFAULT 0,
  QtyUnit REAL DEFAULT 0,
  ReMarks TEXT(200), Remarks1 TEXT(200), Remarks2 TEXT(200), Remarks3 TEXT(200),
  Remarks4 TEXT(200), Remarks5 TEXT(200)
);
CREATE INDEX DetailChgPrice_Bill ON DetailChgPrice (BillNo);
CREATE INDEX DetailChgPrice_Goods ON DetailChgPrice (GoodsId);

-- Material issues and returns.
CREATE TABLE GoodsMatOut (
  BillNo TEXT(13) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  OriginalNo TEXT(30),
  Operator TEXT(20),
  Remark TEXT(200),
  Clerk TEXT(30) COLLATE NOCASE,
  Department TEXT(30),
  TotalSum REAL DEFAULT 0,
  IsRk BOOLEAN DEFAULT 0,
  isRed BOOLEAN DEFAULT 0,
  ChongNo TEXT(20),
  CheckStr TEXT(6),
  Confirms BOOLEAN DEFAULT 0
);
CREATE INDEX GoodsMatOut_Dates ON GoodsMatOut (Dates);

CREATE TABLE DetailMatOut (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  BillNo TEXT(13) COLLATE NOCASE,
  ItemIndex INTEGER,
  GoodsId TEXT(30) COLLATE NOCASE,
  StorageNo TEXT(30) COLLATE NOCASE,
  Quantity REAL DEFAULT 0,
  Price REAL DEFAULT 0,
  Sums REAL DEFAULT 0,
  CostPrice REAL DEFAULT 0,
  CostSum REAL DEFAULT 0,
  QtyUnit REAL DEFAULT 0,
  ReMarks TEXT(200), Remarks1 TEXT(200), Remarks2 TEXT(200), Remarks3 TEXT(200),
  Remarks4 TEXT(200), Remarks5 TEXT(200)
);
CREATE INDEX DetailMatOut_Bill ON DetailMatOut (BillNo);
CREATE INDEX DetailMatOut_Goods ON DetailMatOut (GoodsId);

CREATE TABLE GoodsMatIn (
  BillNo TEXT(13) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  OriginalNo TEXT(30),
  Operator TEXT(20),
  Remark TEXT(200),
  Clerk TEXT(30) COLLATE NOCASE,
  Department TEXT(30),
  TotalSum REAL DEFAULT 0,
  IsRk BOOLEAN DEFAULT 0,
  isRed BOOLEAN DEFAULT 0,
  ChongNo TEXT(20),
  CheckStr TEXT(6),
  Confirms BOOLEAN DEFAULT 0
);
CREATE INDEX GoodsMatIn_Dates ON GoodsMatIn (Dates);

CREATE TABLE DetailMatIn (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  BillNo TEXT(13) COLLATE NOCASE,
  ItemIndex INTEGER,
  GoodsId TEXT(30) COLLATE NOCASE,
  StorageNo TEXT(30) COLLATE NOCASE,
  Quantity REAL DEFAULT 0,
  Price REAL DEFAULT 0,
  Sums REAL DEFAULT 0,
  CostPrice REAL DEFAULT 0,
  CostSum REAL DEFAULT 0,
  QtyUnit REAL DEFAULT 0,
  ReMarks TEXT(200), Remarks1 TEXT(200), Remarks2 TEXT(200), Remarks3 TEXT(200),
  Remarks4 TEXT(200), Remarks5 TEXT(200)
);
CREATE INDEX DetailMatIn_Bill ON DetailMatIn (BillNo);
CREATE INDEX DetailMatIn_Goods ON DetailMatIn (GoodsId);

-- Finished-product receipts.
CREATE TABLE GoodsProdIn (
  BillNo TEXT(13) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  Operator TEXT(20),
  Clerk TEXT(30) COLLATE NOCASE,
  Department TEXT(30),
  OriginalNo TEXT(30),
  Remark TEXT(200),
  TotalSum REAL DEFAULT 0,
  IsRk BOOLEAN DEFAULT 0,
  CheckStr TEXT(6),
  isRed BOOLEAN DEFAULT 0,
  ChongNo TEXT(20),
  Confirms BOOLEAN DEFAULT 0
);
CREATE INDEX GoodsProdIn_Dates ON GoodsProdIn (Dates);

CREATE TABLE DetailProdIn (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  BillNo TEXT(13) COLLATE NOCASE,
  ItemIndex INTEGER,
  GoodsId TEXT(30) COLLATE NOCASE,
  StorageNo TEXT(30) COLLATE NOCASE,
  Quantity REAL DEFAULT 0,
  Price REAL DEFAULT 0,
  Sums CURRENCY DEFAULT 0,
  CostPrice REAL DEFAULT 0,
  CostSum REAL DEFAULT 0,
  QtyUnit REAL DEFAULT 0,
  ReMarks TEXT(200), Remarks1 TEXT(200), Remarks2 TEXT(200), Remarks3 TEXT(200),
  Remarks4 TEXT(200), Remarks5 TEXT(200)
);
CREATE INDEX DetailProdIn_Bill ON DetailProdIn (BillNo);
CREATE INDEX DetailProdIn_Goods ON DetailProdIn (GoodsId);

-- Recipes: the materials of one finished product.
CREATE TABLE GoodsMix (
  BillNo TEXT(13) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  ProcGoodsId TEXT(30) COLLATE NOCASE,
  ProcQty REAL DEFAULT 1,
  ProcPrice REAL,
  Operationer TEXT(30) COLLATE NOCASE,
  OriginalNo TEXT(30),
  Remark TEXT(200),
  Operator TEXT(20),
  TotalSum REAL DEFAULT 0,
  CheckStr TEXT(6),
  Confirms BOOLEAN DEFAULT 0
);
CREATE INDEX GoodsMix_Goods ON GoodsMix (ProcGoodsId);

CREATE TABLE DetailGsMix (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  BillNo TEXT(13) COLLATE NOCASE,
  ItemIndex INTEGER,
  GoodsId TEXT(30) COLLATE NOCASE,
  StorageNo TEXT(30) COLLATE NOCASE,
  Quantity REAL DEFAULT 0,
  Price REAL DEFAULT 0,
  Sums CURRENCY DEFAULT 0,
  QtyUnit REAL DEFAULT 0,
  Remarks TEXT(200), Remarks1 TEXT(200), Remarks2 TEXT(200), Remarks3 TEXT(200),
  Remarks4 TEXT(200), Remarks5 TEXT(200)
);
CREATE INDEX DetailGsMix_Bill ON DetailGsMix (BillNo);
CREATE INDEX DetailGsMix_Goods ON DetailGsMix (GoodsId);

-- Assembly and disassembly: out-lines in DetailComb1, in-lines in DetailComb2.
CREATE TABLE GoodsComb (
  BillNo TEXT(13) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  Operator TEXT(20),
  Clerk TEXT(30) COLLATE NOCASE,
  Department TEXT(30),
  OriginalNo TEXT(30),
  Remark TEXT(200),
  TotalInSum REAL DEFAULT 0,
  TotalOutSum REAL DEFAULT 0,
  IsRk BOOLEAN DEFAULT 0,
  CheckStr TEXT(6),
  IsRed BOOLEAN DEFAULT 0,
  Confirms BOOLEAN DEFAULT 0
);
CREATE INDEX GoodsComb_Dates ON GoodsComb (Dates);

CREATE TABLE DetailComb1 (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  BillNo TEXT(13) COLLATE NOCASE,
  ItemIndex INTEGER,
  GoodsId TEXT(30) COLLATE NOCASE,
  StorageNo TEXT(30) COLLATE NOCASE,
  Quantity REAL DEFAULT 0,
  Price REAL DEFAULT 0,
  Sums CURRENCY DEFAULT 0,
  CostPrice REAL DEFAULT 0,
  CostSum REAL DEFAULT 0,
  QtyUnit REAL DEFAULT 0,
  ReMarks TEXT(200), Remarks1 TEXT(200), Remarks2 TEXT(200), Remarks3 TEXT(200),
  Remarks4 TEXT(200), Remarks5 TEXT(200)
);
CREATE INDEX DetailComb1_Bill ON DetailComb1 (BillNo);
CREATE INDEX DetailComb1_Goods ON DetailComb1 (GoodsId);

CREATE TABLE DetailComb2 (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  BillNo TEXT(13) COLLATE NOCASE,
  ItemIndex INTEGER,
  GoodsId TEXT(30) COLLATE NOCASE,
  StorageNo TEXT(30) COLLATE NOCASE,
  Quantity REAL DEFAULT 0,
  Price REAL DEFAULT 0,
  Sums CURRENCY DEFAULT 0,
  CostPrice REAL DEFAULT 0,
  CostSum REAL DEFAULT 0,
  QtyUnit REAL DEFAULT 0,
  ReMarks TEXT(200), Remarks1 TEXT(200), Remarks2 TEXT(200), Remarks3 TEXT(200),
  Remarks4 TEXT(200), Remarks5 TEXT(200)
);
CREATE INDEX DetailComb2_Bill ON DetailComb2 (BillNo);
CREATE INDEX DetailComb2_Goods ON DetailComb2 (GoodsId);

-- Money bills that name a partner or a person in charge.
CREATE TABLE GoodsGet (
  FundBillNo TEXT(13) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  Client TEXT(30) COLLATE NOCASE,
  PaySum CURRENCY DEFAULT 0,
  AccountNo TEXT(30) COLLATE NOCASE,
  Clerk TEXT(30) COLLATE NOCASE,
  Department TEXT(30),
  OriginalNo TEXT(30),
  Remarks TEXT(200),
  Operator TEXT(20),
  Isover BOOLEAN DEFAULT 0,
  PayType TEXT(10),
  Checkstr TEXT(6),
  IsRed BOOLEAN DEFAULT 0,
  Confirms BOOLEAN DEFAULT 0,
  ChongNo TEXT(20)
);
CREATE INDEX GoodsGet_Dates ON GoodsGet (Dates);

CREATE TABLE GoodsPay (
  FundBillNo TEXT(13) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  Supplier TEXT(30) COLLATE NOCASE,
  PaySum CURRENCY DEFAULT 0,
  AccountNo TEXT(30) COLLATE NOCASE,
  Clerk TEXT(30) COLLATE NOCASE,
  Department TEXT(30),
  OriginalNo TEXT(30),
  Remarks TEXT(200),
  Operator TEXT(20),
  Isover BOOLEAN DEFAULT 0,
  PayType TEXT(10),
  Checkstr TEXT(6),
  IsRed BOOLEAN DEFAULT 0,
  Confirms BOOLEAN DEFAULT 0,
  ChongNo TEXT(20)
);
CREATE INDEX GoodsPay_Dates ON GoodsPay (Dates);

CREATE TABLE GoodsFare (
  FundBillNo TEXT(13) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  FareSum CURRENCY DEFAULT 0,
  Clerk TEXT(30) COLLATE NOCASE,
  OriginalNo TEXT(30),
  Operator TEXT(20),
  Remarks TEXT(200),
  AccountNo TEXT(30) COLLATE NOCASE,
  Client TEXT(30) COLLATE NOCASE,
  Department TEXT(30),
  IsPayGet BOOLEAN DEFAULT 0,
  Confirms BOOLEAN DEFAULT 0,
  isRed BOOLEAN DEFAULT 0,
  CheckStr TEXT(6),
  ChongNo TEXT(20)
);
CREATE INDEX GoodsFare_Dates ON GoodsFare (Dates);

CREATE TABLE GoodsIncome (
  FundBillNo TEXT(13) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  FareSum CURRENCY DEFAULT 0,
  Clerk TEXT(30) COLLATE NOCASE,
  OriginalNo TEXT(30),
  Operator TEXT(20),
  Remarks TEXT(200),
  AccountNo TEXT(30) COLLATE NOCASE,
  Client TEXT(30) COLLATE NOCASE,
  Department TEXT(30),
  IsPayGet BOOLEAN DEFAULT 0,
  NoCalcu BOOLEAN DEFAULT 0,
  Confirms BOOLEAN DEFAULT 0,
  isRed BOOLEAN DEFAULT 0,
  CheckStr TEXT(6),
  ChongNo TEXT(20)
);
CREATE INDEX GoodsIncome_Dates ON GoodsIncome (Dates);

CREATE TABLE GoodsOutcome (
  FundBillNo TEXT(13) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  FareSum CURRENCY DEFAULT 0,
  Clerk TEXT(30) COLLATE NOCASE,
  OriginalNo TEXT(30),
  Operator TEXT(20),
  Remarks TEXT(200),
  AccountNo TEXT(30) COLLATE NOCASE,
  Client TEXT(30) COLLATE NOCASE,
  Department TEXT(30),
  IsPayGet BOOLEAN DEFAULT 0,
  NoCalcu BOOLEAN DEFAULT 0,
  Confirms BOOLEAN DEFAULT 0,
  isRed BOOLEAN DEFAULT 0,
  CheckStr TEXT(6),
  ChongNo TEXT(20)
);
CREATE INDEX GoodsOutcome_Dates ON GoodsOutcome (Dates);

CREATE TABLE GoodstzAcct (
  FundBillNo TEXT(13) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  tztype TEXT(10),
  FareSum CURRENCY DEFAULT 0,
  Client TEXT(30) COLLATE NOCASE,
  AccountNo TEXT(30) COLLATE NOCASE,
  Clerk TEXT(30) COLLATE NOCASE,
  OriginalNo TEXT(30),
  Operator TEXT(20),
  Remarks TEXT(200),
  Department TEXT(30),
  Confirms BOOLEAN DEFAULT 0,
  isRed BOOLEAN DEFAULT 0,
  CheckStr TEXT(6),
  ChongNo TEXT(20)
);
CREATE INDEX GoodstzAcct_Dates ON GoodstzAcct (Dates);

CREATE TABLE GoodsBank (
  FundBillNo TEXT(13) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  Sums REAL DEFAULT 0,
  AccountNo1 TEXT(30) COLLATE NOCASE,
  AccountNo2 TEXT(30) COLLATE NOCASE,
  Clerk TEXT(30) COLLATE NOCASE,
  OriginalNo TEXT(30),
  Operator TEXT(20),
  Remarks TEXT(200),
  Checkstr TEXT(6),
  IsRed BOOLEAN DEFAULT 0,
  Confirms BOOLEAN DEFAULT 0,
  ChongNo TEXT(20)
);
CREATE INDEX GoodsBank_Dates ON GoodsBank (Dates);

-- Month-end balances per partner, one row per client and one per supplier per closed month.
CREATE TABLE MonAccount (
  Id INTEGER PRIMARY KEY,
  years INTEGER,
  months INTEGER,
  dates DATETIME,
  Client TEXT(30) COLLATE NOCASE,
  Supplier TEXT(30) COLLATE NOCASE,
  firNotpay REAL DEFAULT 0,
  TotalPay REAL DEFAULT 0,
  BePay REAL DEFAULT 0,
  NotPay REAL DEFAULT 0
);
CREATE INDEX MonAccount_Month ON MonAccount (years, months);
