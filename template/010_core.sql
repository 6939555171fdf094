-- Application core: account settings, users and rights, the operation log, closed months,
-- module metadata and saved parameter queries.

CREATE TABLE AcctInfo (
  Id INTEGER PRIMARY KEY,
  Acctname TEXT(60),
  CorpName TEXT(100),
  LawMan TEXT(50),
  Bank TEXT(100),
  BankNo TEXT(50),
  TaxNo TEXT(50),
  Tel TEXT(50),
  PostCode TEXT(20),
  Addr TEXT(100),
  QuantDeci INTEGER DEFAULT 2,
  PriceDeci INTEGER DEFAULT 2,
  SumDeci INTEGER DEFAULT 2,
  TaxRate REAL DEFAULT 13,
  IfExcess BOOLEAN DEFAULT 1,
  IfBackup BOOLEAN DEFAULT 1,
  IfTaxPrice BOOLEAN DEFAULT 0,
  IfAlert BOOLEAN DEFAULT 1,
  ReportTitle TEXT(100),
  BillLen INTEGER DEFAULT 80,
  GoodsQty INTEGER DEFAULT 100,
  IsNoHint BOOLEAN DEFAULT 0,
  isselacct BOOLEAN DEFAULT 0,
  IsByClient BOOLEAN DEFAULT 0,
  Ischeck BOOLEAN DEFAULT 0,
  IsBrow BOOLEAN DEFAULT 0,
  IsOtherUnit BOOLEAN DEFAULT 0,
  SelStorage TEXT(30),
  SelPrice TEXT(20) DEFAULT '上次销售价',
  OutPricexs INTEGER DEFAULT 100,
  SelInPrice TEXT(20) DEFAULT '上次进货价',
  InPricexs INTEGER DEFAULT 100,
  Billfmt INTEGER DEFAULT 0,
  IsStart BOOLEAN DEFAULT 1,
  StartDate DATETIME,
  IsFirstIn BOOLEAN DEFAULT 1,
  isspadd BOOLEAN DEFAULT 1,
  isdwadd BOOLEAN DEFAULT 1,
  Isygadd BOOLEAN DEFAULT 1,
  Isckadd BOOLEAN DEFAULT 1,
  VerNo TEXT(20) DEFAULT 'kvd201402'
);
INSERT INTO AcctInfo (Acctname, CorpName, ReportTitle) VALUES ('', 'XX商贸有限公司', 'XX商贸有限公司');

CREATE TABLE SystemUser (
  UseCode TEXT(20) COLLATE NOCASE PRIMARY KEY,
  UseName TEXT(20) COLLATE NOCASE,
  Duty TEXT(10),
  Passwords TEXT(200)
);
-- "Admin" is the built-in superuser; '000000' holds the rights every new user starts with.
INSERT INTO SystemUser VALUES ('Admin', '系统管理员', '超级用户', '');
INSERT INTO SystemUser VALUES ('000000', '权限模板', '操作员', '');

CREATE TABLE UserModule (
  Id INTEGER PRIMARY KEY,
  UseCode TEXT(20) COLLATE NOCASE,
  ModuleId TEXT(50) COLLATE NOCASE,
  ModuleName TEXT(50),
  RBrow TEXT(2) DEFAULT '√',
  RAdd TEXT(2) DEFAULT '√',
  REdit TEXT(2) DEFAULT '√',
  RDelete TEXT(2) DEFAULT '√',
  RPrint TEXT(2) DEFAULT '√',
  RRun TEXT(2) DEFAULT '√',
  RFace TEXT(2) DEFAULT '√',
  RCheck TEXT(2) DEFAULT '√',
  RReCheck TEXT(2) DEFAULT '√',
  Sortmst TEXT(20),
  Sortdlt TEXT(20),
  OrderId INTEGER
);
CREATE INDEX UserModule_User ON UserModule (UseCode, ModuleId);

CREATE TABLE SystemLog (
  LogId INTEGER PRIMARY KEY AUTOINCREMENT,
  UseCode TEXT(8),
  ModuleCode TEXT(50),
  IntoTime DATETIME,
  OutTime DATETIME,
  Type TEXT(8)
);
CREATE INDEX SystemLog_IntoTime ON SystemLog (IntoTime);

CREATE TABLE Monstat (
  Years INTEGER NOT NULL,
  Months INTEGER NOT NULL,
  Dates DATETIME,
  InSum REAL, InTSum REAL, OutSum REAL, OutTSum REAL, OtherOutSum REAL, OtherInSum REAL,
  GraspSum REAL, GetSum REAL, PaySum REAL, OtherSum REAL, FareSum REAL, CostSum REAL,
  ChgCostSum REAL, OtherOutCome REAL, CheckSum REAL, StockSum REAL, MoveCostSum REAL,
  MatInSum REAL, MatOutSum REAL, ProdInSum REAL, TzAdd REAL, TzDec REAL,
  PRIMARY KEY (Years, Months)
);

CREATE TABLE SystemModule (
  ModuleCode TEXT(50) COLLATE NOCASE PRIMARY KEY,
  ModuleName TEXT(50)
);

CREATE TABLE ModuleTable (
  Id INTEGER PRIMARY KEY,
  ModuleCode TEXT(50) COLLATE NOCASE,
  TableCode TEXT(50) COLLATE NOCASE,
  IsMaster BOOLEAN DEFAULT 0,
  OrderNo INTEGER DEFAULT 0
);
CREATE INDEX ModuleTable_Module ON ModuleTable (ModuleCode);

CREATE TABLE TableStructure (
  Id INTEGER PRIMARY KEY,
  TableCode TEXT(50) COLLATE NOCASE,
  ColumnsCode TEXT(50) COLLATE NOCASE,
  ColumnsName TEXT(50),
  ColumnsNameb TEXT(50),
  ColumnsLength INTEGER DEFAULT 80,
  ColumnsType TEXT(20),
  TableOrder INTEGER,
  IsKey BOOLEAN DEFAULT 0,
  IsVisible BOOLEAN DEFAULT 1,
  isshow BOOLEAN DEFAULT 1
);
CREATE UNIQUE INDEX TableStructure_Column ON TableStructure (TableCode, ColumnsCode);

-- Saved parameter queries, run by name with named parameters.
CREATE TABLE SavedQuery (
  QueryName TEXT(50) COLLATE NOCASE PRIMARY KEY,
  SqlText TEXT
);
