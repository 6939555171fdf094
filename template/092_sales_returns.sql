-- Sales returns: the saved query of return lines (also the print view of a return) and the
-- metadata rows of the sales return window "销售退货单", its line layout and the layout of its
-- sales-bill finder.

-- The lines of sales returns with their bill and the names of goods, client, salesman and storage:
-- the print view of a return ("GoodsOutT.rmf", print view "QueryOutBack") and the rows of
-- "销售退货明细". Every stored return counts, red copies included; amounts are never NULL and the
-- texts the queries group by are '' where nothing is named.
CREATE VIEW QueryOutBack AS
SELECT d.Id AS Id, d.BillNo AS BillNo, d.ItemIndex AS ItemIndex, d.GoodsId AS GoodsId, d.StorageNo AS StorageNo,
       COALESCE(d.Quantity, 0) AS Quantity, COALESCE(d.Price, 0) AS Price, COALESCE(d.Rebate, 0) AS Rebate,
       COALESCE(d.TaxRate, 0) AS TaxRate, COALESCE(d.Sums, 0) AS Sums, COALESCE(d.TaxSums, 0) AS TaxSums,
       COALESCE(d.CostPrice, 0) AS CostPrice, COALESCE(d.CostSum, 0) AS CostSum, d.OldBillNo AS OldBillNo,
       d.OutLineId AS OutLineId, COALESCE(d.QtyUnit, 0) AS QtyUnit, d.ReMarks AS ReMarks, d.Remarks1 AS Remarks1,
       d.Remarks2 AS Remarks2, d.Remarks3 AS Remarks3, d.Remarks4 AS Remarks4, d.Remarks5 AS Remarks5,
       m.Dates AS Dates, m.Client AS Client, COALESCE(c.Name, '') AS ClientName, c.SortCode AS ClientSort,
       m.Operationer AS Operationer, COALESCE(o.Name, '') AS OperationerName,
       COALESCE(m.Department, '') AS Department, m.OriginalNo AS OriginalNo, m.BillOutNo AS BillOutNo,
       m.CheckStr AS CheckStr, m.isRed AS isRed,
       COALESCE(g.Name, '') AS GoodsName, COALESCE(g.Unit, '') AS Unit, COALESCE(g.Model, '') AS Model,
       COALESCE(g.Standard, '') AS Standard, g.Barcode AS Barcode, COALESCE(g.Factory, '') AS Factory,
       COALESCE(g.Brand, '') AS Brand, g.Unit1 AS Unit1, g.QtyRate AS QtyRate, g.SortCode AS SortCode,
       g.Supplier AS Supplier, COALESCE(s.Name, '') AS StorageName
FROM DetailGsOutT d
JOIN GoodsOutT m ON m.BillNo = d.BillNo
LEFT JOIN Client c ON c.Id = m.Client
LEFT JOIN Operationer o ON o.Id = m.Operationer
LEFT JOIN Goods g ON g.Id = d.GoodsId
LEFT JOIN Storage s ON s.Id = d.StorageNo
ORDER BY d.BillNo, d.ItemIndex, d.Id;

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmBillOutT', '销售退货单');

INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmBillOutT', 'GoodsOutT', 1, 0),
  ('FrmBillOutT', 'DetailGsOutT', 0, 1);

-- The line grid of the return: goods, storage, quantities, prices and amounts; the cost columns
-- (set by the save), the source sales bill and the free texts 1 to 5 can be shown through
-- "表格控制". ColumnsNameb is the field name of the printed bill ("GoodsOutT.rmf").
INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('GoodsOutT', 'BillNo', '单号', '单号', 110, 'Edit', 1, 1, 1, 1),
  ('GoodsOutT', 'Dates', '日期', '录单日期', 80, '', 2, 0, 1, 1),
  ('GoodsOutT', 'Client', '客户', '客户', 90, 'Edit', 3, 0, 1, 1),
  ('GoodsOutT', 'OriginalNo', '票号', '票号', 80, 'Edit', 4, 0, 1, 1),
  ('GoodsOutT', 'BillOutNo', '销售单号', '销售单号', 110, 'Edit', 5, 0, 1, 1),
  ('GoodsOutT', 'TotalSum', '金额', '总金额', 80, '', 6, 0, 1, 1),
  ('GoodsOutT', 'Remark', '备注', '备注', 120, '', 7, 0, 1, 1),

  ('DetailGsOutT', 'ItemIndex', '序号', '序号', 36, '', 1, 0, 1, 1),
  ('DetailGsOutT', 'GoodsId', '商品编码', '商品编码', 90, '', 2, 0, 1, 1),
  ('DetailGsOutT', 'GoodsName', '商品名称', '商品名称', 150, '', 3, 0, 1, 1),
  ('DetailGsOutT', 'Model', '型号', '型号', 70, '', 4, 0, 1, 1),
  ('DetailGsOutT', 'Standard', '规格', '规格', 70, '', 5, 0, 1, 1),
  ('DetailGsOutT', 'Unit', '单位', '单位', 40, '', 6, 0, 1, 1),
  ('DetailGsOutT', 'StorageNo', '仓库编码', '仓库编码', 64, '', 7, 0, 0, 1),
  ('DetailGsOutT', 'StorageName', '仓库', '仓库名称', 80, '', 8, 0, 1, 1),
  ('DetailGsOutT', 'Quantity', '数量', '数量', 64, '', 9, 0, 1, 1),
  ('DetailGsOutT', 'Unit1', '辅助单位', '辅助单位', 56, '', 10, 0, 1, 1),
  ('DetailGsOutT', 'QtyUnit', '辅助数量', '辅助数量', 64, '', 11, 0, 1, 1),
  ('DetailGsOutT', 'Price', '单价', '单价', 70, '', 12, 0, 1, 1),
  ('DetailGsOutT', 'Rebate', '折扣', '折扣', 46, '', 13, 0, 1, 1),
  ('DetailGsOutT', 'TaxRate', '税率', '税率', 46, '', 14, 0, 1, 1),
  ('DetailGsOutT', 'Sums', '金额', '金额', 80, '', 15, 0, 1, 1),
  ('DetailGsOutT', 'TaxSums', '税额', '税额', 64, '', 16, 0, 1, 1),
  ('DetailGsOutT', 'CostPrice', '成本价', '成本价', 70, '', 17, 0, 0, 1),
  ('DetailGsOutT', 'CostSum', '成本金额', '成本金额', 80, '', 18, 0, 0, 1),
  ('DetailGsOutT', 'OldBillNo', '销售单号', '销售单号', 110, '', 19, 0, 0, 1),
  ('DetailGsOutT', 'ReMarks', '备注', '备注', 120, '', 20, 0, 1, 1),
  ('DetailGsOutT', 'Remarks1', '备注1', '备注1', 80, '', 21, 0, 0, 1),
  ('DetailGsOutT', 'Remarks2', '备注2', '备注2', 80, '', 22, 0, 0, 1),
  ('DetailGsOutT', 'Remarks3', '备注3', '备注3', 80, '', 23, 0, 0, 1),
  ('DetailGsOutT', 'Remarks4', '备注4', '备注4', 80, '', 24, 0, 0, 1),
  ('DetailGsOutT', 'Remarks5', '备注5', '备注5', 80, '', 25, 0, 0, 1);

-- Rights of the template users: the return under "进销存" / "销售管理" (audit and un-audit are
-- given on the bill's module; "运行" does not apply).
INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, 'FrmBillOutT', '销售退货单', '√', '√', '√', '√', '√', '⊙', '√', '√', '√', '进销存', '销售管理', 302
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u
ORDER BY u.UseCode DESC;

INSERT INTO Reportbill (ReportClass, ReportCode, ReportName, OrderId) VALUES
  ('GoodsOutT', 'GoodsOutT1', '销售退货单', 1);

-- The sales-bill finder of the return: its bill list and its line list with the tick.
INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('FindOutBill', 'BillNo', '单号', '单号', 120, '', 1, 1, 1, 1),
  ('FindOutBill', 'Dates', '日期', '日期', 80, '', 2, 0, 1, 1),
  ('FindOutBill', 'TotalSum', '总金额', '总金额', 90, '', 3, 0, 1, 1),
  ('FindOutBill', 'ClientName', '客户', '客户', 160, '', 4, 0, 1, 1),
  ('FindOutBill', 'OriginalNo', '票号', '票号', 100, '', 5, 0, 1, 1),

  ('FindOutBillDlt', 'IsSelect', '选定', '选定', 36, '', 1, 0, 1, 1),
  ('FindOutBillDlt', 'GoodsId', '商品编码', '商品编码', 90, '', 2, 0, 1, 1),
  ('FindOutBillDlt', 'GoodsName', '商品名称', '商品名称', 140, '', 3, 0, 1, 1),
  ('FindOutBillDlt', 'Unit', '单位', '单位', 40, '', 4, 0, 1, 1),
  ('FindOutBillDlt', 'Model', '型号', '型号', 70, '', 5, 0, 1, 1),
  ('FindOutBillDlt', 'Standard', '规格', '规格', 70, '', 6, 0, 1, 1),
  ('FindOutBillDlt', 'Quantity', '数量', '数量', 64, '', 7, 0, 1, 1),
  ('FindOutBillDlt', 'Price', '单价', '单价', 64, '', 8, 0, 1, 1),
  ('FindOutBillDlt', 'Sums', '金额', '金额', 80, '', 9, 0, 1, 1);
