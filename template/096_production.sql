-- Production: the finished-product receipt's print view of its lines and the metadata rows of
-- its window with its line layout, rights and report class.

-- The receipt lines with the goods, the storage's name and the header columns the production
-- query tests ("GoodsProdIn.rmf" prints the first ones by bill number). SQLite compares names
-- without case, so this is QueryProdIn too. Amounts are never NULL, Department '' where none.
CREATE VIEW QueryProdin AS
SELECT d.Id AS Id, d.BillNo AS BillNo, d.ItemIndex AS ItemIndex, d.GoodsId AS GoodsId, d.StorageNo AS StorageNo,
       COALESCE(d.Quantity, 0) AS Quantity, COALESCE(d.Price, 0) AS Price, COALESCE(d.Sums, 0) AS Sums,
       COALESCE(d.CostPrice, 0) AS CostPrice, COALESCE(d.CostSum, 0) AS CostSum,
       COALESCE(d.QtyUnit, 0) AS QtyUnit, d.ReMarks AS ReMarks, d.Remarks1 AS Remarks1, d.Remarks2 AS Remarks2,
       d.Remarks3 AS Remarks3, d.Remarks4 AS Remarks4, d.Remarks5 AS Remarks5, m.Dates AS Dates,
       COALESCE(g.Name, '') AS GoodsName, COALESCE(g.Unit, '') AS Unit, COALESCE(g.Model, '') AS Model,
       COALESCE(g.Standard, '') AS Standard, g.Barcode AS Barcode, COALESCE(g.Factory, '') AS Factory,
       COALESCE(g.Brand, '') AS Brand, COALESCE(g.Unit1, '') AS Unit1, COALESCE(g.QtyRate, 0) AS QtyRate,
       COALESCE(s.Name, '') AS StorageName, COALESCE(m.OriginalNo, '') AS OriginalNo,
       COALESCE(m.Department, '') AS Department, m.Clerk AS Clerk, COALESCE(o.Name, '') AS ClerkName,
       g.SortCode AS SortCode
FROM DetailProdIn d
JOIN GoodsProdIn m ON m.BillNo = d.BillNo
LEFT JOIN Goods g ON g.Id = d.GoodsId
LEFT JOIN Storage s ON s.Id = d.StorageNo
LEFT JOIN Operationer o ON o.Id = m.Clerk;

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmBillProdIn', '产品入仓单');

INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmBillProdIn', 'GoodsProdIn', 1, 0),
  ('FrmBillProdIn', 'DetailProdIn', 0, 1);

-- Master list and line grid; the cost columns (the line's own price and amount, written by the
-- save) and the free texts 1 to 5 can be shown through "表格控制".
INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('GoodsProdIn', 'BillNo', '单号', '单号', 110, 'Edit', 1, 1, 1, 1),
  ('GoodsProdIn', 'Dates', '日期', '录单日期', 80, '', 2, 0, 1, 1),
  ('GoodsProdIn', 'OriginalNo', '票号', '票号', 80, 'Edit', 3, 0, 1, 1),
  ('GoodsProdIn', 'TotalSum', '金额', '总金额', 80, '', 4, 0, 1, 1),
  ('GoodsProdIn', 'Remark', '备注', '备注', 120, '', 5, 0, 1, 1),
  ('DetailProdIn', 'ItemIndex', '序号', '序号', 36, '', 1, 0, 1, 1),
  ('DetailProdIn', 'GoodsId', '商品编码', '商品编码', 90, '', 2, 0, 1, 1),
  ('DetailProdIn', 'GoodsName', '商品名称', '商品名称', 150, '', 3, 0, 1, 1),
  ('DetailProdIn', 'Model', '型号', '型号', 70, '', 4, 0, 1, 1),
  ('DetailProdIn', 'Standard', '规格', '规格', 70, '', 5, 0, 1, 1),
  ('DetailProdIn', 'Unit', '单位', '单位', 40, '', 6, 0, 1, 1),
  ('DetailProdIn', 'StorageNo', '仓库编码', '仓库编码', 64, '', 7, 0, 0, 1),
  ('DetailProdIn', 'StorageName', '仓库', '仓库名称', 80, '', 8, 0, 1, 1),
  ('DetailProdIn', 'Quantity', '数量', '数量', 64, '', 9, 0, 1, 1),
  ('DetailProdIn', 'Unit1', '辅助单位', '辅助单位', 56, '', 10, 0, 1, 1),
  ('DetailProdIn', 'QtyUnit', '辅助数量', '辅助数量', 64, '', 11, 0, 1, 1),
  ('DetailProdIn', 'Price', '单价', '单价', 70, '', 12, 0, 1, 1),
  ('DetailProdIn', 'Sums', '金额', '金额', 80, '', 13, 0, 1, 1),
  ('DetailProdIn', 'CostPrice', '成本价', '成本价', 70, '', 14, 0, 0, 1),
  ('DetailProdIn', 'CostSum', '成本金额', '成本金额', 80, '', 15, 0, 0, 1),
  ('DetailProdIn', 'ReMarks', '备注', '备注', 120, '', 16, 0, 1, 1),
  ('DetailProdIn', 'Remarks1', '备注1', '备注1', 80, '', 17, 0, 0, 1),
  ('DetailProdIn', 'Remarks2', '备注2', '备注2', 80, '', 18, 0, 0, 1),
  ('DetailProdIn', 'Remarks3', '备注3', '备注3', 80, '', 19, 0, 0, 1),
  ('DetailProdIn', 'Remarks4', '备注4', '备注4', 80, '', 20, 0, 0, 1),
  ('DetailProdIn', 'Remarks5', '备注5', '备注5', 80, '', 21, 0, 0, 1);

-- Rights of the template users under "进销存" / "库存管理" ("运行" does not apply).
INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, '√', '√', '√', '√', '√', '⊙', '√', '√', '√', '进销存', '库存管理', m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmBillProdIn' AS ModuleId, '产品入仓单' AS ModuleName, 407 AS OrderId) m
ORDER BY u.UseCode DESC, m.OrderId;

INSERT INTO Reportbill (ReportClass, ReportCode, ReportName, OrderId) VALUES
  ('GoodsProdIn', 'GoodsProdIn1', '产品入仓单', 1);

-- Number prefixes of the recipe and the assembly bill, which no other bill uses.
INSERT INTO BillType (BillCode, BillType) VALUES ('GoodsMix', 'PL'), ('GoodsComb', 'ZC');

-- The recipe "成品配料单" and the assembly and disassembly bill "组 拆 单". The assembly bill's
-- base grid is its lower grid of in-lines (DetailComb2, its first line table); the upper grid of
-- out-lines (DetailComb1) has its own layout rows.

-- The in-lines and the out-lines with the goods, the storage's name and the header columns the
-- assembly query tests, the bill's clerk as Operationer ("GoodsComb.rmf" prints the first ones).
CREATE VIEW QueryCombIn AS
SELECT d.Id AS Id, d.BillNo AS BillNo, d.ItemIndex AS ItemIndex, d.GoodsId AS GoodsId, d.StorageNo AS StorageNo,
       COALESCE(d.Quantity, 0) AS Quantity, COALESCE(d.Price, 0) AS Price, COALESCE(d.Sums, 0) AS Sums,
       COALESCE(d.CostPrice, 0) AS CostPrice, COALESCE(d.CostSum, 0) AS CostSum,
       COALESCE(d.QtyUnit, 0) AS QtyUnit, d.ReMarks AS ReMarks, d.Remarks1 AS Remarks1, d.Remarks2 AS Remarks2,
       d.Remarks3 AS Remarks3, d.Remarks4 AS Remarks4, d.Remarks5 AS Remarks5, m.Dates AS Dates,
       COALESCE(g.Name, '') AS GoodsName, COALESCE(g.Unit, '') AS Unit, COALESCE(g.Model, '') AS Model,
       COALESCE(g.Standard, '') AS Standard, g.Barcode AS Barcode, COALESCE(g.Factory, '') AS Factory,
       COALESCE(g.Brand, '') AS Brand, COALESCE(g.Unit1, '') AS Unit1, COALESCE(g.QtyRate, 0) AS QtyRate,
       COALESCE(s.Name, '') AS StorageName, COALESCE(m.OriginalNo, '') AS OriginalNo,
       COALESCE(m.Department, '') AS Department, m.Clerk AS Operationer,
       COALESCE(o.Name, '') AS OperationerName, g.SortCode AS SortCode
FROM DetailComb2 d
JOIN GoodsComb m ON m.BillNo = d.BillNo
LEFT JOIN Goods g ON g.Id = d.GoodsId
LEFT JOIN Storage s ON s.Id = d.StorageNo
LEFT JOIN Operationer o ON o.Id = m.Clerk;

CREATE VIEW QueryCombOut AS
SELECT d.Id AS Id, d.BillNo AS BillNo, d.ItemIndex AS ItemIndex, d.GoodsId AS GoodsId, d.StorageNo AS StorageNo,
       COALESCE(d.Quantity, 0) AS Quantity, COALESCE(d.Price, 0) AS Price, COALESCE(d.Sums, 0) AS Sums,
       COALESCE(d.CostPrice, 0) AS CostPrice, COALESCE(d.CostSum, 0) AS CostSum,
       COALESCE(d.QtyUnit, 0) AS QtyUnit, d.ReMarks AS ReMarks, d.Remarks1 AS Remarks1, d.Remarks2 AS Remarks2,
       d.Remarks3 AS Remarks3, d.Remarks4 AS Remarks4, d.Remarks5 AS Remarks5, m.Dates AS Dates,
       COALESCE(g.Name, '') AS GoodsName, COALESCE(g.Unit, '') AS Unit, COALESCE(g.Model, '') AS Model,
       COALESCE(g.Standard, '') AS Standard, g.Barcode AS Barcode, COALESCE(g.Factory, '') AS Factory,
       COALESCE(g.Brand, '') AS Brand, COALESCE(g.Unit1, '') AS Unit1, COALESCE(g.QtyRate, 0) AS QtyRate,
       COALESCE(s.Name, '') AS StorageName, COALESCE(m.OriginalNo, '') AS OriginalNo,
       COALESCE(m.Department, '') AS Department, m.Clerk AS Operationer,
       COALESCE(o.Name, '') AS OperationerName, g.SortCode AS SortCode
FROM DetailComb1 d
JOIN GoodsComb m ON m.BillNo = d.BillNo
LEFT JOIN Goods g ON g.Id = d.GoodsId
LEFT JOIN Storage s ON s.Id = d.StorageNo
LEFT JOIN Operationer o ON o.Id = m.Clerk;

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmBillMix', '成品配料单'),
  ('FrmBillComb', '组 拆 单');

INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmBillMix', 'GoodsMix', 1, 0),
  ('FrmBillMix', 'DetailGsMix', 0, 1),
  ('FrmBillComb', 'GoodsComb', 1, 0),
  ('FrmBillComb', 'DetailComb2', 0, 1);

INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('GoodsMix', 'BillNo', '单号', '单号', 110, 'Edit', 1, 1, 1, 1),
  ('GoodsMix', 'Dates', '日期', '日期', 80, '', 2, 0, 1, 1),
  ('GoodsMix', 'ProcGoodsId', '成品编码', '成品编码', 90, 'Edit', 3, 0, 1, 1),
  ('GoodsMix', 'OriginalNo', '自编号', '自编号', 80, 'Edit', 4, 0, 1, 1),
  ('GoodsMix', 'TotalSum', '金额', '总金额', 80, '', 5, 0, 1, 1),
  ('GoodsMix', 'Remark', '备注', '备注', 120, '', 6, 0, 1, 1),
  ('DetailGsMix', 'ItemIndex', '序号', '序号', 36, '', 1, 0, 1, 1),
  ('DetailGsMix', 'GoodsId', '商品编码', '商品编码', 90, '', 2, 0, 1, 1),
  ('DetailGsMix', 'GoodsName', '商品名称', '商品名称', 150, '', 3, 0, 1, 1),
  ('DetailGsMix', 'Model', '型号', '型号', 70, '', 4, 0, 1, 1),
  ('DetailGsMix', 'Standard', '规格', '规格', 70, '', 5, 0, 1, 1),
  ('DetailGsMix', 'Unit', '单位', '单位', 40, '', 6, 0, 1, 1),
  ('DetailGsMix', 'StorageNo', '仓库编码', '仓库编码', 64, '', 7, 0, 0, 1),
  ('DetailGsMix', 'StorageName', '仓库', '仓库名称', 80, '', 8, 0, 1, 1),
  ('DetailGsMix', 'Quantity', '数量', '数量', 64, '', 9, 0, 1, 1),
  ('DetailGsMix', 'Unit1', '辅助单位', '辅助单位', 56, '', 10, 0, 1, 1),
  ('DetailGsMix', 'QtyUnit', '辅助数量', '辅助数量', 64, '', 11, 0, 1, 1),
  ('DetailGsMix', 'Price', '单价', '单价', 70, '', 12, 0, 1, 1),
  ('DetailGsMix', 'Sums', '金额', '金额', 80, '', 13, 0, 1, 1),
  ('DetailGsMix', 'Remarks', '备注', '备注', 120, '', 14, 0, 1, 1),
  ('DetailGsMix', 'Remarks1', '备注1', '备注1', 80, '', 15, 0, 0, 1),
  ('DetailGsMix', 'Remarks2', '备注2', '备注2', 80, '', 16, 0, 0, 1),
  ('DetailGsMix', 'Remarks3', '备注3', '备注3', 80, '', 17, 0, 0, 1),
  ('DetailGsMix', 'Remarks4', '备注4', '备注4', 80, '', 18, 0, 0, 1),
  ('DetailGsMix', 'Remarks5', '备注5', '备注5', 80, '', 19, 0, 0, 1),
  ('GoodsComb', 'BillNo', '单号', '单号', 110, 'Edit', 1, 1, 1, 1),
  ('GoodsComb', 'Dates', '日期', '录单日期', 80, '', 2, 0, 1, 1),
  ('GoodsComb', 'OriginalNo', '票号', '票号', 80, 'Edit', 3, 0, 1, 1),
  ('GoodsComb', 'TotalOutSum', '出仓金额', '出仓金额', 80, '', 4, 0, 1, 1),
  ('GoodsComb', 'TotalInSum', '入仓金额', '入仓金额', 80, '', 5, 0, 1, 1),
  ('GoodsComb', 'Remark', '备注', '备注', 120, '', 6, 0, 1, 1);

-- The two line grids share one shape; the cost columns written by the save and the free texts 1
-- to 5 can be shown through "上表格控制" / "下表格控制".
INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
SELECT t.TableCode, c.ColumnsCode, c.ColumnsName, c.ColumnsNameb, c.ColumnsLength, '', c.TableOrder, 0, c.IsVisible, 1
FROM (SELECT 'DetailComb1' AS TableCode UNION ALL SELECT 'DetailComb2') t,
     (SELECT 'ItemIndex' AS ColumnsCode, '序号' AS ColumnsName, '序号' AS ColumnsNameb, 36 AS ColumnsLength, 1 AS TableOrder, 1 AS IsVisible
      UNION ALL SELECT 'GoodsId', '商品编码', '商品编码', 90, 2, 1
      UNION ALL SELECT 'GoodsName', '商品名称', '商品名称', 150, 3, 1
      UNION ALL SELECT 'Model', '型号', '型号', 70, 4, 1
      UNION ALL SELECT 'Standard', '规格', '规格', 70, 5, 1
      UNION ALL SELECT 'Unit', '单位', '单位', 40, 6, 1
      UNION ALL SELECT 'StorageNo', '仓库编码', '仓库编码', 64, 7, 0
      UNION ALL SELECT 'StorageName', '仓库', '仓库名称', 80, 8, 1
      UNION ALL SELECT 'Quantity', '数量', '数量', 64, 9, 1
      UNION ALL SELECT 'Unit1', '辅助单位', '辅助单位', 56, 10, 1
      UNION ALL SELECT 'QtyUnit', '辅助数量', '辅助数量', 64, 11, 1
      UNION ALL SELECT 'Price', '单价', '单价', 70, 12, 1
      UNION ALL SELECT 'Sums', '金额', '金额', 80, 13, 1
      UNION ALL SELECT 'CostPrice', '成本价', '成本价', 70, 14, 0
      UNION ALL SELECT 'CostSum', '成本金额', '成本金额', 80, 15, 0
      UNION ALL SELECT 'ReMarks', '备注', '备注', 120, 16, 1
      UNION ALL SELECT 'Remarks1', '备注1', '备注1', 80, 17, 0
      UNION ALL SELECT 'Remarks2', '备注2', '备注2', 80, 18, 0
      UNION ALL SELECT 'Remarks3', '备注3', '备注3', 80, 19, 0
      UNION ALL SELECT 'Remarks4', '备注4', '备注4', 80, 20, 0
      UNION ALL SELECT 'Remarks5', '备注5', '备注5', 80, 21, 0) c
ORDER BY t.TableCode, c.TableOrder;

INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, '√', '√', '√', '√', '√', '⊙', '√', '√', '√', '进销存', '库存管理', m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmBillMix' AS ModuleId, '成品配料单' AS ModuleName, 408 AS OrderId
      UNION ALL SELECT 'FrmBillComb', '组 拆 单', 409) m
ORDER BY u.UseCode DESC, m.OrderId;

INSERT INTO Reportbill (ReportClass, ReportCode, ReportName, OrderId) VALUES
  ('GoodsMix', 'GoodsMix1', '成品配料单', 1),
  ('GoodsComb', 'GoodsComb1', '组 拆 单', 1);
