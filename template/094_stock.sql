-- Stock bills: the print views of their lines and the metadata rows of the transfer, the other
-- issue and receipt and the material issue and return windows with their line layouts, rights
-- and report classes.

-- One row per line of a stock bill with its goods, its storage's name and the header columns the
-- stock-movement and material queries test and group on: the bill prints read the first columns
-- by bill number in line order ("GoodsMove.rmf" ...), the query windows everything by date.
-- Every stored bill counts, red copies included; amounts are never NULL, and the texts a window
-- groups by (Department) are '' where the bill names nothing.

-- The lines of transfers with the names of both storages.
CREATE VIEW QueryMove AS
SELECT d.Id AS Id, d.BillNo AS BillNo, d.ItemIndex AS ItemIndex, d.GoodsId AS GoodsId,
       d.StorageNo1 AS StorageNo1, d.StorageNo2 AS StorageNo2, COALESCE(d.Quantity, 0) AS Quantity,
       COALESCE(d.Price, 0) AS Price, COALESCE(d.Sums, 0) AS Sums, COALESCE(d.CostPrice, 0) AS CostPrice,
       COALESCE(d.CostSum, 0) AS CostSum, COALESCE(d.QtyUnit, 0) AS QtyUnit, d.ReMarks AS ReMarks,
       d.Remarks1 AS Remarks1, d.Remarks2 AS Remarks2, d.Remarks3 AS Remarks3, d.Remarks4 AS Remarks4,
       d.Remarks5 AS Remarks5, m.Dates AS Dates, COALESCE(g.Name, '') AS GoodsName,
       COALESCE(g.Unit, '') AS Unit, COALESCE(g.Model, '') AS Model, COALESCE(g.Standard, '') AS Standard,
       g.Barcode AS Barcode, COALESCE(g.Factory, '') AS Factory, COALESCE(g.Brand, '') AS Brand,
       COALESCE(g.Unit1, '') AS Unit1, COALESCE(g.QtyRate, 0) AS QtyRate, COALESCE(s1.Name, '') AS StorageName1,
       COALESCE(s2.Name, '') AS StorageName2, COALESCE(m.OriginalNo, '') AS OriginalNo,
       COALESCE(m.Department, '') AS Department, m.Clerk AS Clerk, COALESCE(o.Name, '') AS ClerkName,
       g.SortCode AS SortCode
FROM DetailGsM d
JOIN GoodsMove m ON m.BillNo = d.BillNo
LEFT JOIN Goods g ON g.Id = d.GoodsId
LEFT JOIN Storage s1 ON s1.Id = d.StorageNo1
LEFT JOIN Storage s2 ON s2.Id = d.StorageNo2
LEFT JOIN Operationer o ON o.Id = m.Clerk;

CREATE VIEW QueryOtherOut AS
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
       COALESCE(m.TypeOut, '') AS TypeOut, g.SortCode AS SortCode
FROM DetailOtherOut d
JOIN GoodsOtherOut m ON m.BillNo = d.BillNo
LEFT JOIN Goods g ON g.Id = d.GoodsId
LEFT JOIN Storage s ON s.Id = d.StorageNo
LEFT JOIN Operationer o ON o.Id = m.Clerk;

CREATE VIEW QueryOtherIn AS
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
       COALESCE(m.TypeIn, '') AS TypeIn, g.SortCode AS SortCode
FROM DetailOtherIn d
JOIN GoodsOtherIn m ON m.BillNo = d.BillNo
LEFT JOIN Goods g ON g.Id = d.GoodsId
LEFT JOIN Storage s ON s.Id = d.StorageNo
LEFT JOIN Operationer o ON o.Id = m.Clerk;

CREATE VIEW QueryMatOut AS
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
FROM DetailMatOut d
JOIN GoodsMatOut m ON m.BillNo = d.BillNo
LEFT JOIN Goods g ON g.Id = d.GoodsId
LEFT JOIN Storage s ON s.Id = d.StorageNo
LEFT JOIN Operationer o ON o.Id = m.Clerk;

CREATE VIEW QueryMatIn AS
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
FROM DetailMatIn d
JOIN GoodsMatIn m ON m.BillNo = d.BillNo
LEFT JOIN Goods g ON g.Id = d.GoodsId
LEFT JOIN Storage s ON s.Id = d.StorageNo
LEFT JOIN Operationer o ON o.Id = m.Clerk;

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmBillMove', '调 拨 单'),
  ('FrmBillOtherOut', '其他出仓单'),
  ('FrmBillOtherIn', '其他入仓单'),
  ('FrmBillMatOut', '领料出仓单'),
  ('FrmBillMatIn', '退料入仓单');

INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmBillMove', 'GoodsMove', 1, 0),
  ('FrmBillMove', 'DetailGsM', 0, 1),
  ('FrmBillOtherOut', 'GoodsOtherOut', 1, 0),
  ('FrmBillOtherOut', 'DetailOtherOut', 0, 1),
  ('FrmBillOtherIn', 'GoodsOtherIn', 1, 0),
  ('FrmBillOtherIn', 'DetailOtherIn', 0, 1),
  ('FrmBillMatOut', 'GoodsMatOut', 1, 0),
  ('FrmBillMatOut', 'DetailMatOut', 0, 1),
  ('FrmBillMatIn', 'GoodsMatIn', 1, 0),
  ('FrmBillMatIn', 'DetailMatIn', 0, 1);

-- Master list and line grids. ColumnsNameb is the field name of the printed bill; the cost
-- columns (written by the save) and the free texts 1 to 5 can be shown through "表格控制"; a
-- transfer's storages are the header's, so its lines show them only on request.
INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('GoodsMove', 'BillNo', '单号', '单号', 110, 'Edit', 1, 1, 1, 1),
  ('GoodsMove', 'Dates', '日期', '日期', 80, '', 2, 0, 1, 1),
  ('GoodsMove', 'OriginalNo', '票号', '票号', 80, 'Edit', 3, 0, 1, 1),
  ('GoodsMove', 'TotalSum', '金额', '总金额', 80, '', 4, 0, 1, 1),
  ('GoodsMove', 'Remark', '备注', '备注', 120, '', 5, 0, 1, 1),
  ('DetailGsM', 'ItemIndex', '序号', '序号', 36, '', 1, 0, 1, 1),
  ('DetailGsM', 'GoodsId', '商品编码', '商品编码', 90, '', 2, 0, 1, 1),
  ('DetailGsM', 'GoodsName', '商品名称', '商品名称', 150, '', 3, 0, 1, 1),
  ('DetailGsM', 'Model', '型号', '型号', 70, '', 4, 0, 1, 1),
  ('DetailGsM', 'Standard', '规格', '规格', 70, '', 5, 0, 1, 1),
  ('DetailGsM', 'Unit', '单位', '单位', 40, '', 6, 0, 1, 1),
  ('DetailGsM', 'StorageNo1', '调出仓编码', '调出仓编码', 64, '', 7, 0, 0, 1),
  ('DetailGsM', 'StorageNo2', '调入仓编码', '调入仓编码', 64, '', 8, 0, 0, 1),
  ('DetailGsM', 'Quantity', '数量', '数量', 64, '', 9, 0, 1, 1),
  ('DetailGsM', 'Unit1', '辅助单位', '辅助单位', 56, '', 10, 0, 1, 1),
  ('DetailGsM', 'QtyUnit', '辅助数量', '辅助数量', 64, '', 11, 0, 1, 1),
  ('DetailGsM', 'Price', '单价', '单价', 70, '', 12, 0, 1, 1),
  ('DetailGsM', 'Sums', '金额', '金额', 80, '', 13, 0, 1, 1),
  ('DetailGsM', 'CostPrice', '成本价', '成本价', 70, '', 14, 0, 0, 1),
  ('DetailGsM', 'CostSum', '成本金额', '成本金额', 80, '', 15, 0, 0, 1),
  ('DetailGsM', 'ReMarks', '备注', '备注', 120, '', 16, 0, 1, 1),
  ('DetailGsM', 'Remarks1', '备注1', '备注1', 80, '', 17, 0, 0, 1),
  ('DetailGsM', 'Remarks2', '备注2', '备注2', 80, '', 18, 0, 0, 1),
  ('DetailGsM', 'Remarks3', '备注3', '备注3', 80, '', 19, 0, 0, 1),
  ('DetailGsM', 'Remarks4', '备注4', '备注4', 80, '', 20, 0, 0, 1),
  ('DetailGsM', 'Remarks5', '备注5', '备注5', 80, '', 21, 0, 0, 1),
  ('GoodsOtherOut', 'BillNo', '单号', '单号', 110, 'Edit', 1, 1, 1, 1),
  ('GoodsOtherOut', 'Dates', '日期', '录单日期', 80, '', 2, 0, 1, 1),
  ('GoodsOtherOut', 'TypeOut', '出仓类型', '出仓类型', 70, '', 3, 0, 1, 1),
  ('GoodsOtherOut', 'OriginalNo', '票号', '票号', 80, 'Edit', 4, 0, 1, 1),
  ('GoodsOtherOut', 'TotalSum', '金额', '总金额', 80, '', 5, 0, 1, 1),
  ('GoodsOtherOut', 'Remark', '备注', '备注', 120, '', 6, 0, 1, 1),
  ('DetailOtherOut', 'ItemIndex', '序号', '序号', 36, '', 1, 0, 1, 1),
  ('DetailOtherOut', 'GoodsId', '商品编码', '商品编码', 90, '', 2, 0, 1, 1),
  ('DetailOtherOut', 'GoodsName', '商品名称', '商品名称', 150, '', 3, 0, 1, 1),
  ('DetailOtherOut', 'Model', '型号', '型号', 70, '', 4, 0, 1, 1),
  ('DetailOtherOut', 'Standard', '规格', '规格', 70, '', 5, 0, 1, 1),
  ('DetailOtherOut', 'Unit', '单位', '单位', 40, '', 6, 0, 1, 1),
  ('DetailOtherOut', 'StorageNo', '仓库编码', '仓库编码', 64, '', 7, 0, 0, 1),
  ('DetailOtherOut', 'StorageName', '仓库', '仓库名称', 80, '', 8, 0, 1, 1),
  ('DetailOtherOut', 'Quantity', '数量', '数量', 64, '', 9, 0, 1, 1),
  ('DetailOtherOut', 'Unit1', '辅助单位', '辅助单位', 56, '', 10, 0, 1, 1),
  ('DetailOtherOut', 'QtyUnit', '辅助数量', '辅助数量', 64, '', 11, 0, 1, 1),
  ('DetailOtherOut', 'Price', '单价', '单价', 70, '', 12, 0, 1, 1),
  ('DetailOtherOut', 'Sums', '金额', '金额', 80, '', 13, 0, 1, 1),
  ('DetailOtherOut', 'CostPrice', '成本价', '成本价', 70, '', 14, 0, 0, 1),
  ('DetailOtherOut', 'CostSum', '成本金额', '成本金额', 80, '', 15, 0, 0, 1),
  ('DetailOtherOut', 'ReMarks', '备注', '备注', 120, '', 16, 0, 1, 1),
  ('DetailOtherOut', 'Remarks1', '备注1', '备注1', 80, '', 17, 0, 0, 1),
  ('DetailOtherOut', 'Remarks2', '备注2', '备注2', 80, '', 18, 0, 0, 1),
  ('DetailOtherOut', 'Remarks3', '备注3', '备注3', 80, '', 19, 0, 0, 1),
  ('DetailOtherOut', 'Remarks4', '备注4', '备注4', 80, '', 20, 0, 0, 1),
  ('DetailOtherOut', 'Remarks5', '备注5', '备注5', 80, '', 21, 0, 0, 1),
  ('GoodsOtherIn', 'BillNo', '单号', '单号', 110, 'Edit', 1, 1, 1, 1),
  ('GoodsOtherIn', 'Dates', '日期', '录单日期', 80, '', 2, 0, 1, 1),
  ('GoodsOtherIn', 'TypeIn', '入仓类型', '入仓类型', 70, '', 3, 0, 1, 1),
  ('GoodsOtherIn', 'OriginalNo', '票号', '票号', 80, 'Edit', 4, 0, 1, 1),
  ('GoodsOtherIn', 'TotalSum', '金额', '总金额', 80, '', 5, 0, 1, 1),
  ('GoodsOtherIn', 'Remark', '备注', '备注', 120, '', 6, 0, 1, 1),
  ('DetailOtherIn', 'ItemIndex', '序号', '序号', 36, '', 1, 0, 1, 1),
  ('DetailOtherIn', 'GoodsId', '商品编码', '商品编码', 90, '', 2, 0, 1, 1),
  ('DetailOtherIn', 'GoodsName', '商品名称', '商品名称', 150, '', 3, 0, 1, 1),
  ('DetailOtherIn', 'Model', '型号', '型号', 70, '', 4, 0, 1, 1),
  ('DetailOtherIn', 'Standard', '规格', '规格', 70, '', 5, 0, 1, 1),
  ('DetailOtherIn', 'Unit', '单位', '单位', 40, '', 6, 0, 1, 1),
  ('DetailOtherIn', 'StorageNo', '仓库编码', '仓库编码', 64, '', 7, 0, 0, 1),
  ('DetailOtherIn', 'StorageName', '仓库', '仓库名称', 80, '', 8, 0, 1, 1),
  ('DetailOtherIn', 'Quantity', '数量', '数量', 64, '', 9, 0, 1, 1),
  ('DetailOtherIn', 'Unit1', '辅助单位', '辅助单位', 56, '', 10, 0, 1, 1),
  ('DetailOtherIn', 'QtyUnit', '辅助数量', '辅助数量', 64, '', 11, 0, 1, 1),
  ('DetailOtherIn', 'Price', '单价', '单价', 70, '', 12, 0, 1, 1),
  ('DetailOtherIn', 'Sums', '金额', '金额', 80, '', 13, 0, 1, 1),
  ('DetailOtherIn', 'CostPrice', '成本价', '成本价', 70, '', 14, 0, 0, 1),
  ('DetailOtherIn', 'CostSum', '成本金额', '成本金额', 80, '', 15, 0, 0, 1),
  ('DetailOtherIn', 'ReMarks', '备注', '备注', 120, '', 16, 0, 1, 1),
  ('DetailOtherIn', 'Remarks1', '备注1', '备注1', 80, '', 17, 0, 0, 1),
  ('DetailOtherIn', 'Remarks2', '备注2', '备注2', 80, '', 18, 0, 0, 1),
  ('DetailOtherIn', 'Remarks3', '备注3', '备注3', 80, '', 19, 0, 0, 1),
  ('DetailOtherIn', 'Remarks4', '备注4', '备注4', 80, '', 20, 0, 0, 1),
  ('DetailOtherIn', 'Remarks5', '备注5', '备注5', 80, '', 21, 0, 0, 1),
  ('GoodsMatOut', 'BillNo', '单号', '单号', 110, 'Edit', 1, 1, 1, 1),
  ('GoodsMatOut', 'Dates', '日期', '录单日期', 80, '', 2, 0, 1, 1),
  ('GoodsMatOut', 'OriginalNo', '票号', '票号', 80, 'Edit', 3, 0, 1, 1),
  ('GoodsMatOut', 'TotalSum', '金额', '总金额', 80, '', 4, 0, 1, 1),
  ('GoodsMatOut', 'Remark', '备注', '备注', 120, '', 5, 0, 1, 1),
  ('DetailMatOut', 'ItemIndex', '序号', '序号', 36, '', 1, 0, 1, 1),
  ('DetailMatOut', 'GoodsId', '商品编码', '商品编码', 90, '', 2, 0, 1, 1),
  ('DetailMatOut', 'GoodsName', '商品名称', '商品名称', 150, '', 3, 0, 1, 1),
  ('DetailMatOut', 'Model', '型号', '型号', 70, '', 4, 0, 1, 1),
  ('DetailMatOut', 'Standard', '规格', '规格', 70, '', 5, 0, 1, 1),
  ('DetailMatOut', 'Unit', '单位', '单位', 40, '', 6, 0, 1, 1),
  ('DetailMatOut', 'StorageNo', '仓库编码', '仓库编码', 64, '', 7, 0, 0, 1),
  ('DetailMatOut', 'StorageName', '仓库', '仓库名称', 80, '', 8, 0, 1, 1),
  ('DetailMatOut', 'Quantity', '数量', '数量', 64, '', 9, 0, 1, 1),
  ('DetailMatOut', 'Unit1', '辅助单位', '辅助单位', 56, '', 10, 0, 1, 1),
  ('DetailMatOut', 'QtyUnit', '辅助数量', '辅助数量', 64, '', 11, 0, 1, 1),
  ('DetailMatOut', 'Price', '单价', '单价', 70, '', 12, 0, 1, 1),
  ('DetailMatOut', 'Sums', '金额', '金额', 80, '', 13, 0, 1, 1),
  ('DetailMatOut', 'CostPrice', '成本价', '成本价', 70, '', 14, 0, 0, 1),
  ('DetailMatOut', 'CostSum', '成本金额', '成本金额', 80, '', 15, 0, 0, 1),
  ('DetailMatOut', 'ReMarks', '备注', '备注', 120, '', 16, 0, 1, 1),
  ('DetailMatOut', 'Remarks1', '备注1', '备注1', 80, '', 17, 0, 0, 1),
  ('DetailMatOut', 'Remarks2', '备注2', '备注2', 80, '', 18, 0, 0, 1),
  ('DetailMatOut', 'Remarks3', '备注3', '备注3', 80, '', 19, 0, 0, 1),
  ('DetailMatOut', 'Remarks4', '备注4', '备注4', 80, '', 20, 0, 0, 1),
  ('DetailMatOut', 'Remarks5', '备注5', '备注5', 80, '', 21, 0, 0, 1),
  ('GoodsMatIn', 'BillNo', '单号', '单号', 110, 'Edit', 1, 1, 1, 1),
  ('GoodsMatIn', 'Dates', '日期', '录单日期', 80, '', 2, 0, 1, 1),
  ('GoodsMatIn', 'OriginalNo', '票号', '票号', 80, 'Edit', 3, 0, 1, 1),
  ('GoodsMatIn', 'TotalSum', '金额', '总金额', 80, '', 4, 0, 1, 1),
  ('GoodsMatIn', 'Remark', '备注', '备注', 120, '', 5, 0, 1, 1),
  ('DetailMatIn', 'ItemIndex', '序号', '序号', 36, '', 1, 0, 1, 1),
  ('DetailMatIn', 'GoodsId', '商品编码', '商品编码', 90, '', 2, 0, 1, 1),
  ('DetailMatIn', 'GoodsName', '商品名称', '商品名称', 150, '', 3, 0, 1, 1),
  ('DetailMatIn', 'Model', '型号', '型号', 70, '', 4, 0, 1, 1),
  ('DetailMatIn', 'Standard', '规格', '规格', 70, '', 5, 0, 1, 1),
  ('DetailMatIn', 'Unit', '单位', '单位', 40, '', 6, 0, 1, 1),
  ('DetailMatIn', 'StorageNo', '仓库编码', '仓库编码', 64, '', 7, 0, 0, 1),
  ('DetailMatIn', 'StorageName', '仓库', '仓库名称', 80, '', 8, 0, 1, 1),
  ('DetailMatIn', 'Quantity', '数量', '数量', 64, '', 9, 0, 1, 1),
  ('DetailMatIn', 'Unit1', '辅助单位', '辅助单位', 56, '', 10, 0, 1, 1),
  ('DetailMatIn', 'QtyUnit', '辅助数量', '辅助数量', 64, '', 11, 0, 1, 1),
  ('DetailMatIn', 'Price', '单价', '单价', 70, '', 12, 0, 1, 1),
  ('DetailMatIn', 'Sums', '金额', '金额', 80, '', 13, 0, 1, 1),
  ('DetailMatIn', 'CostPrice', '成本价', '成本价', 70, '', 14, 0, 0, 1),
  ('DetailMatIn', 'CostSum', '成本金额', '成本金额', 80, '', 15, 0, 0, 1),
  ('DetailMatIn', 'ReMarks', '备注', '备注', 120, '', 16, 0, 1, 1),
  ('DetailMatIn', 'Remarks1', '备注1', '备注1', 80, '', 17, 0, 0, 1),
  ('DetailMatIn', 'Remarks2', '备注2', '备注2', 80, '', 18, 0, 0, 1),
  ('DetailMatIn', 'Remarks3', '备注3', '备注3', 80, '', 19, 0, 0, 1),
  ('DetailMatIn', 'Remarks4', '备注4', '备注4', 80, '', 20, 0, 0, 1),
  ('DetailMatIn', 'Remarks5', '备注5', '备注5', 80, '', 21, 0, 0, 1);

-- Rights of the template users: the stock bills under "进销存" / "库存管理" (audit and un-audit
-- are given on the bill's module; "运行" does not apply).
INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, '√', '√', '√', '√', '√', '⊙', '√', '√', '√', '进销存', '库存管理', m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmBillMove' AS ModuleId, '调 拨 单' AS ModuleName, 401 AS OrderId
      UNION ALL SELECT 'FrmBillOtherOut', '其他出仓单', 404
      UNION ALL SELECT 'FrmBillOtherIn', '其他入仓单', 403
      UNION ALL SELECT 'FrmBillMatOut', '领料出仓单', 405
      UNION ALL SELECT 'FrmBillMatIn', '退料入仓单', 406) m
ORDER BY u.UseCode DESC, m.OrderId;

INSERT INTO Reportbill (ReportClass, ReportCode, ReportName, OrderId) VALUES
  ('GoodsMove', 'GoodsMove1', '调 拨 单', 1),
  ('GoodsOtherOut', 'GoodsOtherOut1', '其他出仓单', 1),
  ('GoodsOtherIn', 'GoodsOtherIn1', '其他入仓单', 1),
  ('GoodsMatOut', 'GoodsMatOut1', '领料出仓单', 1),
  ('GoodsMatIn', 'GoodsMatIn1', '退料入仓单', 1);
