-- Base data: goods, trading partners (and the old second supplier table), storages,
-- departments, staff, the three category trees, the goods view of the pickers, and the metadata
-- rows (modules, tables, grid columns, template rights) of their lists, trees and pickers.
-- Codes are unique without regard to case, as the dialogs' checks compare them.

CREATE TABLE Goods (
  AutoId INTEGER PRIMARY KEY AUTOINCREMENT,
  Id TEXT(30) COLLATE NOCASE,
  Id1 TEXT(30) COLLATE NOCASE,
  Name TEXT(100) COLLATE NOCASE,
  PY TEXT(100) COLLATE NOCASE,
  WBH TEXT(100) COLLATE NOCASE,
  WB TEXT(100) COLLATE NOCASE,
  Barcode TEXT(50) COLLATE NOCASE,
  Model TEXT(30) COLLATE NOCASE,
  Standard TEXT(30) COLLATE NOCASE,
  Brand TEXT(30) COLLATE NOCASE,
  Factory TEXT(50) COLLATE NOCASE,
  Package TEXT(30),
  Positions TEXT(30) COLLATE NOCASE,
  Unit TEXT(10),
  Unit1 TEXT(10),
  QtyRate REAL DEFAULT 0,
  GsProp TEXT(10) DEFAULT '库存商品',
  SortCode TEXT(16) COLLATE NOCASE,
  SortName TEXT(50),
  Supplier TEXT(30) COLLATE NOCASE,
  SupplierName TEXT(100) COLLATE NOCASE,
  InPrice CURRENCY DEFAULT 0,
  LastInPrice CURRENCY DEFAULT 0,
  AvePrice CURRENCY DEFAULT 0,
  SinglePrice CURRENCY DEFAULT 0,
  BatchPrice CURRENCY DEFAULT 0,
  SalePrice1 CURRENCY DEFAULT 0,
  SalePrice2 CURRENCY DEFAULT 0,
  LastSalePrice CURRENCY DEFAULT 0,
  MaxQuantity CURRENCY DEFAULT 0,
  MinQuantity CURRENCY DEFAULT 0,
  IsStop BOOLEAN DEFAULT 0,
  Remarks TEXT(255)
);
CREATE UNIQUE INDEX Goods_Id ON Goods (Id);
CREATE INDEX Goods_SortCode ON Goods (SortCode);
CREATE INDEX Goods_Barcode ON Goods (Barcode);

CREATE TABLE Client (
  AutoId INTEGER PRIMARY KEY AUTOINCREMENT,
  Id TEXT(30) COLLATE NOCASE,
  Name TEXT(100) COLLATE NOCASE,
  PY TEXT(100) COLLATE NOCASE,
  WBH TEXT(100) COLLATE NOCASE,
  WB TEXT(100) COLLATE NOCASE,
  SortCode TEXT(16) COLLATE NOCASE,
  SortName TEXT(50),
  Contact TEXT(30) COLLATE NOCASE,
  Tel TEXT(50) COLLATE NOCASE,
  HTel TEXT(30),
  Fax TEXT(30),
  QQ TEXT(20),
  Addr TEXT(200) COLLATE NOCASE,
  PostCode TEXT(10),
  Email TEXT(50),
  ItlAdd TEXT(100),
  Bank TEXT(100),
  BankNo TEXT(50),
  TaxNo TEXT(50),
  IsClient BOOLEAN DEFAULT 0,
  IsSupplier BOOLEAN DEFAULT 0,
  FirstOwe CURRENCY DEFAULT 0,
  SFirstOwe CURRENCY DEFAULT 0,
  BeliveSum CURRENCY DEFAULT 0,
  SelPrice TEXT(20) DEFAULT '无',
  OutPricexs REAL DEFAULT 100,
  SelInPrice TEXT(20) DEFAULT '无',
  InPricexs REAL DEFAULT 100,
  IsStop BOOLEAN DEFAULT 0,
  Firstdate DATETIME,
  Remarks TEXT(255)
);
CREATE UNIQUE INDEX Client_Id ON Client (Id);
CREATE INDEX Client_SortCode ON Client (SortCode);

-- The second supplier table: no window adds to it; the supplier category tree and the search
-- codes still refer to it.
CREATE TABLE Supplier (
  AutoId INTEGER PRIMARY KEY AUTOINCREMENT,
  Id TEXT(30) COLLATE NOCASE,
  Name TEXT(100) COLLATE NOCASE,
  PY TEXT(100) COLLATE NOCASE,
  WB TEXT(100) COLLATE NOCASE,
  WBH TEXT(100) COLLATE NOCASE,
  SortCode TEXT(16) COLLATE NOCASE,
  SortName TEXT(50),
  Contact TEXT(30),
  Tel TEXT(50),
  Fax TEXT(30),
  Addr TEXT(200),
  PostCode TEXT(10),
  Email TEXT(50),
  ItlAdd TEXT(100),
  Bank TEXT(100),
  BankNo TEXT(50),
  TaxNo TEXT(50),
  FirstOwe CURRENCY DEFAULT 0,
  Balance CURRENCY DEFAULT 0,
  IsStop BOOLEAN DEFAULT 0,
  FirstDate DATETIME,
  Remarks TEXT(255)
);
CREATE UNIQUE INDEX Supplier_Id ON Supplier (Id);

CREATE TABLE Storage (
  AutoId INTEGER PRIMARY KEY AUTOINCREMENT,
  Id TEXT(30) COLLATE NOCASE,
  Name TEXT(50) COLLATE NOCASE,
  IsStop BOOLEAN DEFAULT 0,
  Remarks TEXT(200)
);
CREATE UNIQUE INDEX Storage_Id ON Storage (Id);

-- A department is named by its name alone; staff and bills store that name.
CREATE TABLE Department (
  Id TEXT(30) COLLATE NOCASE PRIMARY KEY,
  Remarks TEXT(200)
);

CREATE TABLE Operationer (
  AutoId INTEGER PRIMARY KEY AUTOINCREMENT,
  Id TEXT(30) COLLATE NOCASE,
  Name TEXT(10) COLLATE NOCASE,
  Sax TEXT(2),
  Department TEXT(20) COLLATE NOCASE,
  Yearmonth TEXT(6),
  Tel TEXT(25),
  Htel TEXT(13),
  Posi TEXT(20),
  Addr TEXT(200),
  CardId TEXT(20),
  Type TEXT(20),
  InDate DATETIME,
  ContractDate DATETIME,
  IsStop BOOLEAN DEFAULT 0
);
CREATE UNIQUE INDEX Operationer_Id ON Operationer (Id);

-- Category trees: a key is its parent's key followed by two digits; the root "全部" ("00") is
-- no row.
CREATE TABLE GoodsSort (
  sKey TEXT(16) COLLATE NOCASE PRIMARY KEY,
  SortName TEXT(50),
  ParentKey TEXT(15) COLLATE NOCASE
);
CREATE INDEX GoodsSort_Parent ON GoodsSort (ParentKey);
CREATE TABLE ClientSort (
  sKey TEXT(16) COLLATE NOCASE PRIMARY KEY,
  SortName TEXT(50),
  ParentKey TEXT(15) COLLATE NOCASE
);
CREATE INDEX ClientSort_Parent ON ClientSort (ParentKey);
CREATE TABLE SupplierSort (
  sKey TEXT(16) COLLATE NOCASE PRIMARY KEY,
  SortName TEXT(50),
  ParentKey TEXT(15) COLLATE NOCASE
);
CREATE INDEX SupplierSort_Parent ON SupplierSort (ParentKey);

-- One row per goods item with the category name of its tree row (the goods pickers' source).
CREATE VIEW QueryGoods AS
SELECT g.AutoId, g.Id, g.Id1, g.Name, g.Model, g.Standard, g.Unit, g.SortCode,
       g.Factory, g.Package, g.Positions, s.SortName, g.Supplier, g.SupplierName, g.PY, g.WB,
       g.WBH, g.Barcode, g.Brand, g.GsProp, g.Remarks, g.IsStop, g.Unit1, g.QtyRate,
       g.InPrice, g.LastInPrice, g.SinglePrice, g.BatchPrice, g.SalePrice1, g.SalePrice2
FROM Goods g LEFT JOIN GoodsSort s ON s.sKey = g.SortCode;

-- Modules: the lists, the category trees and the pickers, with their captions.
INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmGoodsData', '商品资料'),
  ('FrmClientData', '往来单位'),
  ('FrmStorageData', '仓库资料'),
  ('FrmDepartmentData', '部门资料'),
  ('FrmOperationerData', '员工资料'),
  ('FrmGoodsSort', '商品分类'),
  ('FrmClientSort', '单位分类'),
  ('FrmSupplierSort', '供应商分类'),
  ('FrmFindGoods', '选择商品'),
  ('FrmFindGoodsA', '选择商品'),
  ('FrmFindClient', '选择客户'),
  ('FrmFindSupplier', '选择供应商'),
  ('FrmFindCliSup', '选择往来单位'),
  ('FrmFindStorage', '选择仓库编码'),
  ('FrmFindDepartment', '选择部门'),
  ('FrmFindOperationer', '选择员工');

-- The pickers' OrderNo keeps the last chosen search mode (0: code or name).
INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmGoodsData', 'Goods', 0, 0),
  ('FrmClientData', 'Client', 0, 0),
  ('FrmStorageData', 'Storage', 0, 0),
  ('FrmDepartmentData', 'Department', 0, 0),
  ('FrmOperationerData', 'Operationer', 0, 0),
  ('FrmGoodsSort', 'GoodsSort', 0, 0),
  ('FrmClientSort', 'ClientSort', 0, 0),
  ('FrmSupplierSort', 'SupplierSort', 0, 0),
  ('FrmFindGoods', 'FindGoods', 0, 0),
  ('FrmFindGoodsA', 'FindGoodsA', 0, 0),
  ('FrmFindClient', 'FindClient', 0, 0),
  ('FrmFindSupplier', 'FindSupplier', 0, 0),
  ('FrmFindCliSup', 'FindCliSup', 0, 0),
  ('FrmFindStorage', 'FindStorage', 0, 0),
  ('FrmFindDepartment', 'Department', 0, 0),
  ('FrmFindOperationer', 'FindOperationer', 0, 0);

-- Grid layouts. ColumnsType is the condition builder's input: "Edit" (equal; contains for Id),
-- "ComboBox" (contains, with the table's names offered), "SpeedEdit" (a category picked from the
-- tree: the key column begins with the category's key); empty: not offered.
INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('Goods', 'Id', '商品编码', '商品编码', 100, 'Edit', 1, 1, 1, 1),
  ('Goods', 'Id1', '商品简码', '商品简码', 80, 'Edit', 2, 0, 1, 1),
  ('Goods', 'Name', '商品名称', '商品名称', 180, 'ComboBox', 3, 0, 1, 1),
  ('Goods', 'Model', '型号', '型号', 90, 'Edit', 4, 0, 1, 1),
  ('Goods', 'Standard', '规格', '规格', 90, 'Edit', 5, 0, 1, 1),
  ('Goods', 'Unit', '单位', '单位', 50, 'Edit', 6, 0, 1, 1),
  ('Goods', 'Unit1', '辅助单位', '辅助单位', 60, '', 7, 0, 0, 1),
  ('Goods', 'QtyRate', '转换比例', '转换比例', 60, '', 8, 0, 0, 1),
  ('Goods', 'SortName', '商品类别', '商品类别', 100, '', 9, 0, 1, 1),
  ('Goods', 'SortCode', '类别编码', '类别编码', 80, 'SpeedEdit', 10, 0, 0, 1),
  ('Goods', 'Barcode', '条形码', '条形码', 110, 'Edit', 11, 0, 1, 1),
  ('Goods', 'Brand', '品牌', '品牌', 80, 'Edit', 12, 0, 1, 1),
  ('Goods', 'Factory', '产地', '产地', 90, 'Edit', 13, 0, 1, 1),
  ('Goods', 'Package', '包装', '包装', 60, '', 14, 0, 0, 1),
  ('Goods', 'Positions', '货位', '货位', 60, 'Edit', 15, 0, 0, 1),
  ('Goods', 'GsProp', '商品属性', '商品属性', 70, 'Edit', 16, 0, 0, 1),
  ('Goods', 'Supplier', '供应商编码', '供应商编码', 90, 'Edit', 17, 0, 0, 1),
  ('Goods', 'SupplierName', '供应商', '供应商', 140, '', 18, 0, 0, 1),
  ('Goods', 'InPrice', '进货参考价', '进货参考价', 80, '', 19, 0, 1, 1),
  ('Goods', 'LastInPrice', '最近进价', '最近进价', 80, '', 20, 0, 0, 1),
  ('Goods', 'SinglePrice', '零售参考价', '零售参考价', 80, '', 21, 0, 1, 1),
  ('Goods', 'BatchPrice', '批发参考价', '批发参考价', 80, '', 22, 0, 1, 1),
  ('Goods', 'SalePrice1', '销售参考价1', '销售参考价1', 80, '', 23, 0, 1, 1),
  ('Goods', 'SalePrice2', '销售参考价2', '销售参考价2', 80, '', 24, 0, 1, 1),
  ('Goods', 'LastSalePrice', '最近售价', '最近售价', 80, '', 25, 0, 0, 1),
  ('Goods', 'MaxQuantity', '最高库存', '最高库存', 70, '', 26, 0, 0, 1),
  ('Goods', 'MinQuantity', '最低库存', '最低库存', 70, '', 27, 0, 0, 1),
  ('Goods', 'IsStop', '停用', '停用', 40, '', 28, 0, 1, 1),
  ('Goods', 'Remarks', '备注', '备注', 150, '', 29, 0, 1, 1),
  ('Goods', 'PY', '拼音码', '拼音码', 80, '', 30, 0, 0, 1),
  ('Goods', 'WB', '五笔码', '五笔码', 80, '', 31, 0, 0, 1),
  ('Goods', 'WBH', '笔画码', '笔画码', 80, '', 32, 0, 0, 1),

  ('Client', 'Id', '单位编码', '单位编码', 90, 'Edit', 1, 1, 1, 1),
  ('Client', 'Name', '单位名称', '单位名称', 200, 'ComboBox', 2, 0, 1, 1),
  ('Client', 'SortName', '类别', '类别', 90, '', 3, 0, 1, 1),
  ('Client', 'SortCode', '类别编码', '类别编码', 80, 'SpeedEdit', 4, 0, 0, 1),
  ('Client', 'Contact', '联系人', '联系人', 70, 'Edit', 5, 0, 1, 1),
  ('Client', 'Tel', '电话', '电话', 100, 'Edit', 6, 0, 1, 1),
  ('Client', 'HTel', '手机', '手机', 100, 'Edit', 7, 0, 1, 1),
  ('Client', 'Fax', '传真', '传真', 90, '', 8, 0, 0, 1),
  ('Client', 'QQ', 'QQ', 'QQ', 80, '', 9, 0, 0, 1),
  ('Client', 'Addr', '地址', '地址', 200, 'Edit', 10, 0, 1, 1),
  ('Client', 'PostCode', '邮编', '邮编', 60, '', 11, 0, 0, 1),
  ('Client', 'Email', 'EMail', 'EMail', 120, '', 12, 0, 0, 1),
  ('Client', 'ItlAdd', '网址', '网址', 120, '', 13, 0, 0, 1),
  ('Client', 'Bank', '开户行', '开户行', 120, '', 14, 0, 0, 1),
  ('Client', 'BankNo', '银行帐号', '银行帐号', 130, '', 15, 0, 0, 1),
  ('Client', 'TaxNo', '税号', '税号', 130, '', 16, 0, 0, 1),
  ('Client', 'IsClient', '客户', '客户', 40, '', 17, 0, 1, 1),
  ('Client', 'IsSupplier', '供应商', '供应商', 50, '', 18, 0, 1, 1),
  ('Client', 'FirstOwe', '期初欠收', '期初欠收', 80, '', 19, 0, 1, 1),
  ('Client', 'SFirstOwe', '期初欠付', '期初欠付', 80, '', 20, 0, 1, 1),
  ('Client', 'BeliveSum', '信誉额度', '信誉额度', 80, '', 21, 0, 0, 1),
  ('Client', 'SelPrice', '销售默认价', '销售默认价', 80, '', 22, 0, 0, 1),
  ('Client', 'OutPricexs', '销售价比例', '销售价比例', 70, '', 23, 0, 0, 1),
  ('Client', 'SelInPrice', '进货默认价', '进货默认价', 80, '', 24, 0, 0, 1),
  ('Client', 'InPricexs', '进货价比例', '进货价比例', 70, '', 25, 0, 0, 1),
  ('Client', 'Firstdate', '期初日期', '期初日期', 80, '', 26, 0, 0, 1),
  ('Client', 'IsStop', '停用', '停用', 40, '', 27, 0, 1, 1),
  ('Client', 'Remarks', '备注', '备注', 150, '', 28, 0, 1, 1),
  ('Client', 'PY', '拼音码', '拼音码', 80, '', 29, 0, 0, 1),
  ('Client', 'WB', '五笔码', '五笔码', 80, '', 30, 0, 0, 1),
  ('Client', 'WBH', '笔画码', '笔画码', 80, '', 31, 0, 0, 1),

  ('Storage', 'Id', '仓库编码', '仓库编码', 90, 'Edit', 1, 1, 1, 1),
  ('Storage', 'Name', '仓库名称', '仓库名称', 160, 'ComboBox', 2, 0, 1, 1),
  ('Storage', 'IsStop', '停用', '停用', 40, '', 3, 0, 1, 1),
  ('Storage', 'Remarks', '备注', '备注', 200, 'Edit', 4, 0, 1, 1),

  ('Department', 'Id', '部门', '部门', 160, 'Edit', 1, 1, 1, 1),
  ('Department', 'Remarks', '备注', '备注', 240, 'Edit', 2, 0, 1, 1),

  ('Operationer', 'Id', '员工编码', '员工编码', 80, 'Edit', 1, 1, 1, 1),
  ('Operationer', 'Name', '姓名', '姓名', 80, 'ComboBox', 2, 0, 1, 1),
  ('Operationer', 'Sax', '性别', '性别', 40, 'Edit', 3, 0, 1, 1),
  ('Operationer', 'Department', '部门', '部门', 100, 'Edit', 4, 0, 1, 1),
  ('Operationer', 'Posi', '职位', '职位', 80, 'Edit', 5, 0, 1, 1),
  ('Operationer', 'Type', '业务类型', '业务类型', 70, 'Edit', 6, 0, 1, 1),
  ('Operationer', 'Tel', '电话', '电话', 100, 'Edit', 7, 0, 1, 1),
  ('Operationer', 'Htel', '手机', '手机', 100, 'Edit', 8, 0, 1, 1),
  ('Operationer', 'Yearmonth', '出生年月', '出生年月', 70, '', 9, 0, 0, 1),
  ('Operationer', 'Addr', '住址', '住址', 180, '', 10, 0, 0, 1),
  ('Operationer', 'CardId', '身份证号码', '身份证号码', 140, 'Edit', 11, 0, 0, 1),
  ('Operationer', 'InDate', '入职日期', '入职日期', 80, '', 12, 0, 1, 1),
  ('Operationer', 'ContractDate', '合同日期', '合同日期', 80, '', 13, 0, 0, 1),
  ('Operationer', 'IsStop', '停用', '停用', 40, '', 14, 0, 1, 1),

  ('GoodsSort', 'sKey', '类别编码', '类别编码', 80, '', 1, 1, 0, 1),
  ('GoodsSort', 'SortName', '分类名称', '分类名称', 200, '', 2, 0, 1, 1),
  ('GoodsSort', 'ParentKey', '上级编码', '上级编码', 80, '', 3, 0, 0, 1),
  ('ClientSort', 'sKey', '类别编码', '类别编码', 80, '', 1, 1, 0, 1),
  ('ClientSort', 'SortName', '分类名称', '分类名称', 200, '', 2, 0, 1, 1),
  ('ClientSort', 'ParentKey', '上级编码', '上级编码', 80, '', 3, 0, 0, 1),
  ('SupplierSort', 'sKey', '类别编码', '类别编码', 80, '', 1, 1, 0, 1),
  ('SupplierSort', 'SortName', '分类名称', '分类名称', 200, '', 2, 0, 1, 1),
  ('SupplierSort', 'ParentKey', '上级编码', '上级编码', 80, '', 3, 0, 0, 1),

  ('FindGoods', 'Id', '编码', '编码', 90, '', 1, 1, 1, 1),
  ('FindGoods', 'Name', '名称', '名称', 160, '', 2, 0, 1, 1),
  ('FindGoods', 'Model', '型号', '型号', 80, '', 3, 0, 1, 1),
  ('FindGoods', 'Standard', '规格', '规格', 80, '', 4, 0, 1, 1),
  ('FindGoods', 'Unit', '单位', '单位', 50, '', 5, 0, 1, 1),
  ('FindGoods', 'Factory', '产地', '产地', 80, '', 6, 0, 1, 1),
  ('FindGoods', 'SortName', '类别', '类别', 90, '', 7, 0, 1, 1),
  ('FindGoods', 'Supplier', '供应商编码', '供应商编码', 80, '', 8, 0, 1, 1),
  ('FindGoods', 'Positions', '货位', '货位', 60, '', 9, 0, 1, 1),

  ('FindGoodsA', 'IsSelect', '选定', '选定', 40, '', 1, 0, 1, 1),
  ('FindGoodsA', 'Id', '商品编码', '商品编码', 90, '', 2, 1, 1, 1),
  ('FindGoodsA', 'Name', '商品名称', '商品名称', 160, '', 3, 0, 1, 1),
  ('FindGoodsA', 'Model', '型号', '型号', 80, '', 4, 0, 1, 1),
  ('FindGoodsA', 'Standard', '规格', '规格', 80, '', 5, 0, 1, 1),
  ('FindGoodsA', 'Unit', '单位', '单位', 50, '', 6, 0, 1, 1),
  ('FindGoodsA', 'Quantity', '库存数', '库存数', 70, '', 7, 0, 1, 1),
  ('FindGoodsA', 'Factory', '产地', '产地', 80, '', 8, 0, 1, 1),
  ('FindGoodsA', 'SortName', '类别', '类别', 90, '', 9, 0, 1, 1),
  ('FindGoodsA', 'Supplier', '供应商', '供应商', 80, '', 10, 0, 1, 1),
  ('FindGoodsA', 'Positions', '货位', '货位', 60, '', 11, 0, 1, 1),

  ('FindClient', 'Id', '客户编码', '客户编码', 90, '', 1, 1, 1, 1),
  ('FindClient', 'Name', '客户名称', '客户名称', 200, '', 2, 0, 1, 1),
  ('FindClient', 'Tel', '电话', '电话', 100, '', 3, 0, 1, 1),
  ('FindClient', 'Contact', '联系人', '联系人', 70, '', 4, 0, 1, 1),
  ('FindClient', 'SortName', '类别', '类别', 90, '', 5, 0, 1, 1),
  ('FindSupplier', 'Id', '供应商编码', '供应商编码', 90, '', 1, 1, 1, 1),
  ('FindSupplier', 'Name', '供应商名称', '供应商名称', 200, '', 2, 0, 1, 1),
  ('FindSupplier', 'Tel', '电话', '电话', 100, '', 3, 0, 1, 1),
  ('FindSupplier', 'Contact', '联系人', '联系人', 70, '', 4, 0, 1, 1),
  ('FindSupplier', 'SortName', '类别', '类别', 90, '', 5, 0, 1, 1),
  ('FindCliSup', 'Id', '单位编码', '单位编码', 90, '', 1, 1, 1, 1),
  ('FindCliSup', 'Name', '单位名称', '单位名称', 200, '', 2, 0, 1, 1),
  ('FindCliSup', 'Tel', '电话', '电话', 100, '', 3, 0, 1, 1),
  ('FindCliSup', 'Contact', '联系人', '联系人', 70, '', 4, 0, 1, 1),
  ('FindCliSup', 'SortName', '类别', '类别', 90, '', 5, 0, 1, 1),

  ('FindStorage', 'Id', '编号', '编号', 80, '', 1, 1, 1, 1),
  ('FindStorage', 'Name', '名称', '名称', 150, '', 2, 0, 1, 1),
  ('FindStorage', 'Remarks', '摘要', '摘要', 150, '', 3, 0, 1, 1),
  ('FindOperationer', 'Id', '编码', '编码', 80, '', 1, 1, 1, 1),
  ('FindOperationer', 'Name', '姓名', '姓名', 80, '', 2, 0, 1, 1),
  ('FindOperationer', 'Department', '部门', '部门', 100, '', 3, 0, 1, 1),
  ('FindOperationer', 'Type', '类型', '类型', 70, '', 4, 0, 1, 1);

-- Rights of the template users on the base-data lists (group "基础资料" of the rights editor).
INSERT INTO UserModule (UseCode, ModuleId, ModuleName, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, '基础资料', '', m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmGoodsData' AS ModuleId, '商品资料' AS ModuleName, 101 AS OrderId
      UNION ALL SELECT 'FrmClientData', '往来单位', 102
      UNION ALL SELECT 'FrmDepartmentData', '部门资料', 103
      UNION ALL SELECT 'FrmOperationerData', '员工资料', 104
      UNION ALL SELECT 'FrmStorageData', '仓库资料', 105) m
ORDER BY u.UseCode DESC, m.OrderId;
