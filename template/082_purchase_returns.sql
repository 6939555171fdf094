-- Purchase returns: the print view of a return's lines and the metadata rows of the purchase
-- return window "进货退货单" and its line layout.

-- The lines of purchase returns with their return, goods, supplier, salesman and storage, for
-- the printed bill ("GoodsInT.rmf", print view "Queryinback") and the return queries; every stored
-- return counts, red copies included. Amounts are never NULL, grouped texts '' where unnamed.
CREATE VIEW QueryInBack AS
SELECT d.Id AS Id, d.BillNo AS BillNo, d.ItemIndex AS ItemIndex, d.GoodsId AS GoodsId, d.StorageNo AS StorageNo,
       COALESCE(d.Quantity, 0) AS Quantity, COALESCE(d.Price, 0) AS Price, COALESCE(d.Rebate, 0) AS Rebate,
       COALESCE(d.TaxRate, 0) AS TaxRate, COALESCE(d.Sums, 0) AS Sums, COALESCE(d.TaxSums, 0) AS TaxSums,
       COALESCE(d.CostPrice, 0) AS CostPrice, COALESCE(d.CostSum, 0) AS CostSum, d.OldBillNo AS OldBillNo,
       d.InLineId AS InLineId, COALESCE(d.QtyUnit, 0) AS QtyUnit, d.ReMarks AS ReMarks, d.Remarks1 AS Remarks1,
       d.Remarks2 AS Remarks2, d.Remarks3 AS Remarks3, d.Remarks4 AS Remarks4, d.Remarks5 AS Remarks5,
       d.Isdz AS Isdz,
       m.Dates AS Dates, m.OriginalNo AS OriginalNo, m.Supplier AS Supplier, COALESCE(c.Name, '') AS SupplierName,
       m.Operationer AS Operationer, COALESCE(o.Name, '') AS OperationerName,
       COALESCE(m.Department, '') AS Department, m.CheckStr AS CheckStr, m.isRed AS isRed,
       COALESCE(g.Name, '') AS GoodsName, COALESCE(g.Unit, '') AS Unit, COALESCE(g.Model, '') AS Model,
       COALESCE(g.Standard, '') AS Standard, g.Barcode AS Barcode, COALESCE(g.Factory, '') AS Factory,
       COALESCE(g.Brand, '') AS Brand, g.Unit1 AS Unit1, g.QtyRate AS QtyRate, g.SortCode AS SortCode,
       COALESCE(s.Name, '') AS StorageName
FROM DetailGsInT d
JOIN GoodsInT m ON m.BillNo = d.BillNo
LEFT JOIN Client c ON c.Id = m.Supplier
LEFT JOIN Operationer o ON o.Id = m.Operationer
LEFT JOIN Goods g ON g.Id = d.GoodsId
LEFT JOIN Storage s ON s.Id = d.StorageNo;

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmBillInT', '进货退货单');

INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmBillInT', 'GoodsInT', 1, 0),
  ('FrmBillInT', 'DetailGsInT', 0, 1);

-- The line grid of the return: goods, storage, quantities, prices and amounts; the cost columns
-- (set by the save), the source purchase bill and the free texts 1 to 5 can be shown through
-- "表格控制". ColumnsNameb is the field name of the printed bill ("GoodsInT.rmf").
INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('GoodsInT', 'BillNo', '单号', '单号', 110, 'Edit', 1, 1, 1, 1),
  ('GoodsInT', 'Dates', '日期', '录单日期', 80, '', 2, 0, 1, 1),
  ('GoodsInT', 'Supplier', '供应商', '供应商', 90, 'Edit', 3, 0, 1, 1),
  ('GoodsInT', 'OriginalNo', '票号', '票号', 80, 'Edit', 4, 0, 1, 1),
  ('GoodsInT', 'BillInno', '进货单号', '进货单号', 110, 'Edit', 5, 0, 1, 1),
  ('GoodsInT', 'TotalSum', '金额', '总金额', 80, '', 6, 0, 1, 1),
  ('GoodsInT', 'Remark', '备注', '备注', 120, '', 7, 0, 1, 1),

  ('DetailGsInT', 'ItemIndex', '序号', '序号', 36, '', 1, 0, 1, 1),
  ('DetailGsInT', 'GoodsId', '商品编码', '商品编码', 90, '', 2, 0, 1, 1),
  ('DetailGsInT', 'GoodsName', '商品名称', '商品名称', 150, '', 3, 0, 1, 1),
  ('DetailGsInT', 'Model', '型号', '型号', 70, '', 4, 0, 1, 1),
  ('DetailGsInT', 'Standard', '规格', '规格', 70, '', 5, 0, 1, 1),
  ('DetailGsInT', 'Unit', '单位', '单位', 40, '', 6, 0, 1, 1),
  ('DetailGsInT', 'StorageNo', '仓库编码', '仓库编码', 64, '', 7, 0, 0, 1),
  ('DetailGsInT', 'StorageName', '仓库', '仓库名称', 80, '', 8, 0, 1, 1),
  ('DetailGsInT', 'Quantity', '数量', '数量', 64, '', 9, 0, 1, 1),
  ('DetailGsInT', 'Unit1', '辅助单位', '辅助单位', 56, '', 10, 0, 1, 1),
  ('DetailGsInT', 'QtyUnit', '辅助数量', '辅助数量', 64, '', 11, 0, 1, 1),
  ('DetailGsInT', 'Price', '单价', '单价', 70, '', 12, 0, 1, 1),
  ('DetailGsInT', 'Rebate', '折扣', '折扣', 46, '', 13, 0, 1, 1),
  ('DetailGsInT', 'TaxRate', '税率', '税率', 46, '', 14, 0, 1, 1),
  ('DetailGsInT', 'Sums', '金额', '金额', 80, '', 15, 0, 1, 1),
  ('DetailGsInT', 'TaxSums', '税额', '税额', 64, '', 16, 0, 1, 1),
  ('DetailGsInT', 'CostPrice', '成本价', '成本价', 70, '', 17, 0, 0, 1),
  ('DetailGsInT', 'CostSum', '成本金额', '成本金额', 80, '', 18, 0, 0, 1),
  ('DetailGsInT', 'OldBillNo', '进货单号', '进货单号', 110, '', 19, 0, 0, 1),
  ('DetailGsInT', 'ReMarks', '备注', '备注', 120, '', 20, 0, 1, 1),
  ('DetailGsInT', 'Remarks1', '备注1', '备注1', 80, '', 21, 0, 0, 1),
  ('DetailGsInT', 'Remarks2', '备注2', '备注2', 80, '', 22, 0, 0, 1),
  ('DetailGsInT', 'Remarks3', '备注3', '备注3', 80, '', 23, 0, 0, 1),
  ('DetailGsInT', 'Remarks4', '备注4', '备注4', 80, '', 24, 0, 0, 1),
  ('DetailGsInT', 'Remarks5', '备注5', '备注5', 80, '', 25, 0, 0, 1);

-- Rights of the template users: the return under "进销存" / "进货管理" (audit and un-audit are
-- given on the bill's module; "运行" does not apply).
INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, 'FrmBillInT', '进货退货单', '√', '√', '√', '√', '√', '⊙', '√', '√', '√', '进销存', '进货管理', 202
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u
ORDER BY u.UseCode DESC;

-- The purchase-bill finder of the return: its bill list and its line list with the tick.
INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('FindInBill', 'Billno', '单号', '单号', 120, '', 1, 1, 1, 1),
  ('FindInBill', 'Dates', '日期', '日期', 80, '', 2, 0, 1, 1),
  ('FindInBill', 'TotalSum', '总金额', '总金额', 90, '', 3, 0, 1, 1),
  ('FindInBill', 'SupplierName', '供应商', '供应商', 160, '', 4, 0, 1, 1),
  ('FindInBill', 'OriginalNo', '票号', '票号', 100, '', 5, 0, 1, 1),

  ('FindInBillDlt', 'IsSelect', '选定', '选定', 36, '', 1, 0, 1, 1),
  ('FindInBillDlt', 'GoodsId', '商品编码', '商品编码', 90, '', 2, 0, 1, 1),
  ('FindInBillDlt', 'GoodsName', '商品名称', '商品名称', 140, '', 3, 0, 1, 1),
  ('FindInBillDlt', 'Unit', '单位', '单位', 40, '', 4, 0, 1, 1),
  ('FindInBillDlt', 'Model', '型号', '型号', 70, '', 5, 0, 1, 1),
  ('FindInBillDlt', 'Standard', '规格', '规格', 70, '', 6, 0, 1, 1),
  ('FindInBillDlt', 'Quantity', '数量', '数量', 64, '', 7, 0, 1, 1),
  ('FindInBillDlt', 'Price', '单价', '单价', 64, '', 8, 0, 1, 1),
  ('FindInBillDlt', 'Sums', '金额', '金额', 80, '', 9, 0, 1, 1);
