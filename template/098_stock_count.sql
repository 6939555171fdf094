-- Stock counts, cost-price adjustments and opening stock: the queries they read and print, and the
-- metadata rows of their windows with line layouts, rights and report classes.

-- Every stock row with its goods, its storage and the goods' reference prices (the count's bulk
-- entry and the stock windows); names and amounts are never empty values.
CREATE VIEW QueryStock AS
SELECT s.Id AS Id, s.GoodsId AS GoodsId, s.StorageNo AS StorageNo, COALESCE(st.Name, '') AS StorageName,
       COALESCE(g.Name, '') AS GoodsName, COALESCE(g.Unit, '') AS Unit, COALESCE(g.Model, '') AS Model,
       COALESCE(g.Standard, '') AS Standard, COALESCE(g.Factory, '') AS Factory, COALESCE(g.Brand, '') AS Brand,
       COALESCE(g.Barcode, '') AS Barcode, COALESCE(g.SortCode, '') AS SortCode, COALESCE(g.SortName, '') AS SortName,
       COALESCE(g.Package, '') AS Package, COALESCE(g.Positions, '') AS Positions,
       COALESCE(g.Supplier, '') AS Supplier, COALESCE(g.SupplierName, '') AS SupplierName,
       COALESCE(s.Quantity, 0) AS Quantity, COALESCE(s.CostPrice, 0) AS CostPrice, COALESCE(s.CostSum, 0) AS CostSum,
       COALESCE(g.InPrice, 0) AS InPrice, COALESCE(g.LastInPrice, 0) AS LastInPrice,
       COALESCE(g.BatchPrice, 0) AS BatchPrice, COALESCE(g.SinglePrice, 0) AS SinglePrice,
       COALESCE(g.SalePrice1, 0) AS SalePrice1, COALESCE(g.SalePrice2, 0) AS SalePrice2
FROM GoodsStock s
LEFT JOIN Goods g ON g.Id = s.GoodsId
LEFT JOIN Storage st ON st.Id = s.StorageNo;

-- The count lines with the goods, the storage's name and the header columns the stock-count query
-- tests ("GoodsCheck.rmf" prints the first ones by bill number); a count has no original number.
CREATE VIEW QueryCheck AS
SELECT d.Id AS Id, d.BillNo AS BillNo, d.ItemIndex AS ItemIndex, d.GoodsId AS GoodsId, d.StorageNo AS StorageNo,
       COALESCE(d.Quantity1, 0) AS Quantity1, COALESCE(d.Quantity2, 0) AS Quantity2,
       COALESCE(d.Quantity, 0) AS Quantity, COALESCE(d.Price, 0) AS Price, COALESCE(d.Sums, 0) AS Sums,
       d.ReMarks AS ReMarks, d.Remarks1 AS Remarks1, d.Remarks2 AS Remarks2, d.Remarks3 AS Remarks3,
       d.Remarks4 AS Remarks4, d.Remarks5 AS Remarks5, m.Dates AS Dates, COALESCE(g.Name, '') AS GoodsName,
       COALESCE(g.Unit, '') AS Unit, COALESCE(g.Model, '') AS Model, COALESCE(g.Standard, '') AS Standard,
       g.Barcode AS Barcode, COALESCE(g.Factory, '') AS Factory, COALESCE(g.Brand, '') AS Brand,
       COALESCE(g.Unit1, '') AS Unit1, COALESCE(g.QtyRate, 0) AS QtyRate, COALESCE(s.Name, '') AS StorageName,
       '' AS OriginalNo, m.Clerk AS Clerk, COALESCE(o.Name, '') AS ClerkName, g.SortCode AS SortCode
FROM DetailGsC d
JOIN GoodsCheck m ON m.BillNo = d.BillNo
LEFT JOIN Goods g ON g.Id = d.GoodsId
LEFT JOIN Storage s ON s.Id = d.StorageNo
LEFT JOIN Operationer o ON o.Id = m.Clerk;

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmBillCheck', '盘  点  单');

INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmBillCheck', 'GoodsCheck', 1, 0),
  ('FrmBillCheck', 'DetailGsC', 0, 1);

-- Master lists and line grids; the free texts 1 to 5 can be shown through "表格控制".
INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('GoodsCheck', 'BillNo', '单号', '单号', 110, 'Edit', 1, 1, 1, 1),
  ('GoodsCheck', 'Dates', '日期', '录单日期', 80, '', 2, 0, 1, 1),
  ('GoodsCheck', 'TotalSum', '盈亏金额', '盈亏金额', 80, '', 3, 0, 1, 1),
  ('GoodsCheck', 'Remark', '备注', '备注', 120, '', 4, 0, 1, 1),
  ('DetailGsC', 'ItemIndex', '序号', '序号', 36, '', 1, 0, 1, 1),
  ('DetailGsC', 'GoodsId', '商品编码', '商品编码', 90, '', 2, 0, 1, 1),
  ('DetailGsC', 'GoodsName', '商品名称', '商品名称', 150, '', 3, 0, 1, 1),
  ('DetailGsC', 'Model', '型号', '型号', 70, '', 4, 0, 1, 1),
  ('DetailGsC', 'Standard', '规格', '规格', 70, '', 5, 0, 1, 1),
  ('DetailGsC', 'Unit', '单位', '单位', 40, '', 6, 0, 1, 1),
  ('DetailGsC', 'Quantity1', '帐面数量', '帐面数量', 64, '', 7, 0, 1, 1),
  ('DetailGsC', 'Quantity2', '盘点数量', '盘点数量', 64, '', 8, 0, 1, 1),
  ('DetailGsC', 'Quantity', '盈亏数量', '盈亏数量', 64, '', 9, 0, 1, 1),
  ('DetailGsC', 'Price', '成本价', '成本价', 70, '', 10, 0, 1, 1),
  ('DetailGsC', 'Sums', '盈亏金额', '盈亏金额', 80, '', 11, 0, 1, 1),
  ('DetailGsC', 'ReMarks', '备注', '备注', 120, '', 12, 0, 1, 1),
  ('DetailGsC', 'Remarks1', '备注1', '备注1', 80, '', 13, 0, 0, 1),
  ('DetailGsC', 'Remarks2', '备注2', '备注2', 80, '', 14, 0, 0, 1),
  ('DetailGsC', 'Remarks3', '备注3', '备注3', 80, '', 15, 0, 0, 1),
  ('DetailGsC', 'Remarks4', '备注4', '备注4', 80, '', 16, 0, 0, 1),
  ('DetailGsC', 'Remarks5', '备注5', '备注5', 80, '', 17, 0, 0, 1);

-- Rights of the template users: the bills under "进销存" / "库存管理" ("运行" does not apply).
INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, '√', '√', '√', '√', '√', '⊙', '√', '√', '√', '进销存', '库存管理', m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmBillCheck' AS ModuleId, '盘  点  单' AS ModuleName, 402 AS OrderId) m
ORDER BY u.UseCode DESC, m.OrderId;

INSERT INTO Reportbill (ReportClass, ReportCode, ReportName, OrderId) VALUES
  ('GoodsCheck', 'GoodsCheck1', '盘  点  单', 1);

-- The adjustment lines with the goods, the storage's name and the header columns the cost
-- adjustment query tests ("GoodsChgPrice.rmf" prints the first ones by bill number); an adjustment
-- has no original number. SQLite compares names without case, so this is QueryChgPrice too.
CREATE VIEW Querychgprice AS
SELECT d.Id AS Id, d.BillNo AS BillNo, d.ItemIndex AS ItemIndex, d.GoodsId AS GoodsId, d.StorageNo AS StorageNo,
       COALESCE(d.Quantity, 0) AS Quantity, COALESCE(d.Price1, 0) AS Price1, COALESCE(d.Price, 0) AS Price,
       COALESCE(d.Sums, 0) AS Sums, COALESCE(d.CostPrice, 0) AS CostPrice, COALESCE(d.CostSum, 0) AS CostSum,
       COALESCE(d.QtyUnit, 0) AS QtyUnit, d.ReMarks AS ReMarks, d.Remarks1 AS Remarks1, d.Remarks2 AS Remarks2,
       d.Remarks3 AS Remarks3, d.Remarks4 AS Remarks4, d.Remarks5 AS Remarks5, m.Dates AS Dates,
       COALESCE(g.Name, '') AS GoodsName, COALESCE(g.Unit, '') AS Unit, COALESCE(g.Model, '') AS Model,
       COALESCE(g.Standard, '') AS Standard, g.Barcode AS Barcode, COALESCE(g.Factory, '') AS Factory,
       COALESCE(g.Brand, '') AS Brand, COALESCE(g.Unit1, '') AS Unit1, COALESCE(g.QtyRate, 0) AS QtyRate,
       COALESCE(s.Name, '') AS StorageName, '' AS OriginalNo, COALESCE(m.Department, '') AS Department,
       m.Clerk AS Clerk, COALESCE(o.Name, '') AS ClerkName, g.SortCode AS SortCode
FROM DetailChgPrice d
JOIN GoodsChgPrice m ON m.BillNo = d.BillNo
LEFT JOIN Goods g ON g.Id = d.GoodsId
LEFT JOIN Storage s ON s.Id = d.StorageNo
LEFT JOIN Operationer o ON o.Id = m.Clerk;

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmBillChgPrice', '调 价 单');

INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmBillChgPrice', 'GoodsChgPrice', 1, 0),
  ('FrmBillChgPrice', 'DetailChgPrice', 0, 1);

-- The old cost price is read from stock, the new one typed; the revaluation amount (CostSum) and
-- the free texts 1 to 5 can be shown through "表格控制".
INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('GoodsChgPrice', 'BillNo', '单号', '单号', 110, 'Edit', 1, 1, 1, 1),
  ('GoodsChgPrice', 'Dates', '日期', '录单日期', 80, '', 2, 0, 1, 1),
  ('GoodsChgPrice', 'TotalSum', '金额', '总金额', 80, '', 3, 0, 1, 1),
  ('GoodsChgPrice', 'Remark', '备注', '备注', 120, '', 4, 0, 1, 1),
  ('DetailChgPrice', 'ItemIndex', '序号', '序号', 36, '', 1, 0, 1, 1),
  ('DetailChgPrice', 'GoodsId', '商品编码', '商品编码', 90, '', 2, 0, 1, 1),
  ('DetailChgPrice', 'GoodsName', '商品名称', '商品名称', 150, '', 3, 0, 1, 1),
  ('DetailChgPrice', 'Model', '型号', '型号', 70, '', 4, 0, 1, 1),
  ('DetailChgPrice', 'Standard', '规格', '规格', 70, '', 5, 0, 1, 1),
  ('DetailChgPrice', 'Unit', '单位', '单位', 40, '', 6, 0, 1, 1),
  ('DetailChgPrice', 'StorageNo', '仓库编码', '仓库编码', 64, '', 7, 0, 0, 1),
  ('DetailChgPrice', 'StorageName', '仓库', '仓库名称', 80, '', 8, 0, 1, 1),
  ('DetailChgPrice', 'Quantity', '数量', '数量', 64, '', 9, 0, 1, 1),
  ('DetailChgPrice', 'Unit1', '辅助单位', '辅助单位', 56, '', 10, 0, 1, 1),
  ('DetailChgPrice', 'QtyUnit', '辅助数量', '辅助数量', 64, '', 11, 0, 1, 1),
  ('DetailChgPrice', 'Price1', '原成本价', '原成本价', 70, '', 12, 0, 1, 1),
  ('DetailChgPrice', 'Price', '新成本价', '单价', 70, '', 13, 0, 1, 1),
  ('DetailChgPrice', 'Sums', '金额', '金额', 80, '', 14, 0, 1, 1),
  ('DetailChgPrice', 'CostSum', '调价金额', '调价金额', 80, '', 15, 0, 0, 1),
  ('DetailChgPrice', 'ReMarks', '备注', '备注', 120, '', 16, 0, 1, 1),
  ('DetailChgPrice', 'Remarks1', '备注1', '备注1', 80, '', 17, 0, 0, 1),
  ('DetailChgPrice', 'Remarks2', '备注2', '备注2', 80, '', 18, 0, 0, 1),
  ('DetailChgPrice', 'Remarks3', '备注3', '备注3', 80, '', 19, 0, 0, 1),
  ('DetailChgPrice', 'Remarks4', '备注4', '备注4', 80, '', 20, 0, 0, 1),
  ('DetailChgPrice', 'Remarks5', '备注5', '备注5', 80, '', 21, 0, 0, 1);

INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, '√', '√', '√', '√', '√', '⊙', '√', '√', '√', '进销存', '库存管理', m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmBillChgPrice' AS ModuleId, '调 价 单' AS ModuleName, 408 AS OrderId) m
ORDER BY u.UseCode DESC, m.OrderId;

INSERT INTO Reportbill (ReportClass, ReportCode, ReportName, OrderId) VALUES
  ('GoodsChgPrice', 'GoodsChgPrice1', '调 价 单', 1);

-- Every opening-stock entry with its goods and storage; its first column comes from FirstStock,
-- the table the list's edits and deletes write.
CREATE VIEW QueryFirstStock AS
SELECT f.Id AS Id, f.GoodsId AS GoodsId, f.StorageNo AS StorageNo, f.Quantity AS Quantity, f.Price AS Price,
       f.Sums AS Sums, f.Remark AS Remark, g.Name AS GoodsName, s.Name AS StorageName, g.Unit AS Unit,
       g.Model AS Model, g.Standard AS Standard, g.Factory AS Factory, g.SortCode AS SortCode
FROM FirstStock f
LEFT JOIN Goods g ON g.Id = f.GoodsId
LEFT JOIN Storage s ON s.Id = f.StorageNo;

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmBillFirstStock', '期初库存'),
  ('FrmFirstStock', '期初库存');

-- The batch window has lines only; the list shows the query.
INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmBillFirstStock', 'FirstStock', 0, 1),
  ('FrmFirstStock', 'QueryFirstStock', 0, 0);

INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('FirstStock', 'GoodsId', '商品编码', '商品编码', 90, '', 1, 0, 1, 1),
  ('FirstStock', 'GoodsName', '商品名称', '商品名称', 150, '', 2, 0, 1, 1),
  ('FirstStock', 'Model', '型号', '型号', 70, '', 3, 0, 1, 1),
  ('FirstStock', 'Standard', '规格', '规格', 70, '', 4, 0, 1, 1),
  ('FirstStock', 'Unit', '单位', '单位', 40, '', 5, 0, 1, 1),
  ('FirstStock', 'Quantity', '数量', '数量', 70, '', 6, 0, 1, 1),
  ('FirstStock', 'Price', '成本价', '成本价', 70, '', 7, 0, 1, 1),
  ('FirstStock', 'Sums', '金额', '金额', 80, '', 8, 0, 1, 1),
  ('FirstStock', 'StorageNo', '仓库编码', '仓库编码', 64, '', 9, 0, 1, 1),
  ('FirstStock', 'StorageName', '仓库', '仓库名称', 80, '', 10, 0, 1, 1),
  ('FirstStock', 'Remark', '备注', '备注', 120, '', 11, 0, 1, 1),
  ('QueryFirstStock', 'Id', '序号', '序号', 50, '', 1, 1, 0, 1),
  ('QueryFirstStock', 'GoodsId', '商品编码', '商品编码', 90, '', 2, 0, 1, 1),
  ('QueryFirstStock', 'GoodsName', '商品名称', '商品名称', 150, '', 3, 0, 1, 1),
  ('QueryFirstStock', 'StorageNo', '仓库编码', '仓库编码', 64, '', 4, 0, 0, 1),
  ('QueryFirstStock', 'StorageName', '仓库', '仓库名称', 80, '', 5, 0, 1, 1),
  ('QueryFirstStock', 'Quantity', '数量', '数量', 70, '', 6, 0, 1, 1),
  ('QueryFirstStock', 'Price', '成本价', '成本价', 70, '', 7, 0, 1, 1),
  ('QueryFirstStock', 'Sums', '金额', '金额', 80, '', 8, 0, 1, 1),
  ('QueryFirstStock', 'Factory', '产地', '产地', 80, '', 9, 0, 1, 1),
  ('QueryFirstStock', 'Remark', '备注', '备注', 120, '', 10, 0, 1, 1);

-- The batch entry is a stock window; the list is base data.
INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, 'FrmBillFirstStock', '期初库存', '√', '√', '√', '√', '√', '⊙', '√', '√', '√', '进销存', '库存管理', 409
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u
ORDER BY u.UseCode DESC;
INSERT INTO UserModule (UseCode, ModuleId, ModuleName, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, 'FrmFirstStock', '期初库存', '基础资料', '', 106
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u
ORDER BY u.UseCode DESC;
