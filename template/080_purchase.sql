-- Purchase bills: the allocation lines of payment bills, the saved queries of purchase lines and
-- purchase-order lines, and the metadata rows of the purchase bill window
-- "采购入仓单", its line layout, its dialogs and the account picker.

-- One row per allocation of a payment bill (GoodsPay) to a purchase bill, or to the opening
-- debt "期初欠付". A purchase bill paid at once writes one row itself (Settle 0, ItemIndex 1);
-- the payment windows write the rows whose ThisPay is not 0.
CREATE TABLE DetailPay (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  FundBillNo TEXT(13) COLLATE NOCASE,
  BillNo TEXT(20) COLLATE NOCASE,
  Dates DATETIME,
  TotalSum CURRENCY DEFAULT 0,
  DecSum REAL DEFAULT 0,
  BePay CURRENCY DEFAULT 0,
  NotPay CURRENCY DEFAULT 0,
  ThisPay CURRENCY DEFAULT 0,
  ThisDecSum REAL DEFAULT 0,
  Settle BOOLEAN DEFAULT 0,
  ItemIndex INTEGER
);
CREATE INDEX DetailPay_Fund ON DetailPay (FundBillNo);
CREATE INDEX DetailPay_Bill ON DetailPay (BillNo);

-- Purchase lines with their bill, goods, supplier, salesman and storage, in date order (the last
-- row of a goods item is its latest purchase, and the purchase queries list lines by date). Every
-- stored bill counts, red copies included, so a reversed bill and its copy cancel in every sum.
-- Amounts are never NULL and the texts the queries group by are '' where nothing is named;
-- SingleSums values the quantity at the goods' retail price, rounded to the set's decimals.
CREATE VIEW QueryInDlt AS
SELECT d.Id AS Id, d.BillNo AS BillNo, d.ItemIndex AS ItemIndex, d.GoodsId AS GoodsId, d.StorageNo AS StorageNo,
       COALESCE(d.Quantity, 0) AS Quantity, COALESCE(d.QtyUnit, 0) AS QtyUnit, COALESCE(d.Price, 0) AS Price,
       COALESCE(d.Rebate, 0) AS Rebate, COALESCE(d.TaxRate, 0) AS TaxRate, COALESCE(d.ysFare, 0) AS ysFare,
       COALESCE(d.Sums, 0) AS Sums, COALESCE(d.TaxSums, 0) AS TaxSums, COALESCE(d.CostPrice, 0) AS CostPrice,
       COALESCE(d.CostSum, 0) AS CostSum, d.OrderNo AS OrderNo, COALESCE(d.BackQty, 0) AS BackQty,
       COALESCE(d.BackSum, 0) AS BackSum, COALESCE(d.BCostsum, 0) AS BCostsum, d.ReMarks AS ReMarks,
       d.Remarks1 AS Remarks1, d.Remarks2 AS Remarks2, d.Remarks3 AS Remarks3, d.Remarks4 AS Remarks4,
       d.Remarks5 AS Remarks5,
       m.Dates AS Dates, m.OriginalNo AS OriginalNo, m.Supplier AS Supplier, COALESCE(c.Name, '') AS SupplierName,
       m.Operationer AS Operationer, COALESCE(o.Name, '') AS OperationerName,
       COALESCE(m.Department, '') AS Department, m.CheckStr AS CheckStr, m.isRed AS isRed,
       COALESCE(g.Name, '') AS GoodsName, COALESCE(g.Unit, '') AS Unit, COALESCE(g.Model, '') AS Model,
       COALESCE(g.Standard, '') AS Standard, g.Barcode AS Barcode, COALESCE(g.Factory, '') AS Factory,
       COALESCE(g.Brand, '') AS Brand, g.Unit1 AS Unit1, g.QtyRate AS QtyRate, g.SortCode AS SortCode,
       COALESCE(s.Name, '') AS StorageName,
       RoundEven(COALESCE(d.Quantity, 0) * COALESCE(g.SinglePrice, 0),
                 COALESCE((SELECT a.SumDeci FROM AcctInfo a ORDER BY a.Id LIMIT 1), 2)) AS SingleSums
FROM DetailGsIn d
JOIN GoodsIn m ON m.BillNo = d.BillNo
LEFT JOIN Client c ON c.Id = m.Supplier
LEFT JOIN Operationer o ON o.Id = m.Operationer
LEFT JOIN Goods g ON g.Id = d.GoodsId
LEFT JOIN Storage s ON s.Id = d.StorageNo
ORDER BY m.Dates, d.BillNo, d.ItemIndex, d.Id;

-- Purchase-order lines with their order, goods, supplier, salesman and storage, what is received
-- so far (BeQuantity, never NULL) and still to come (NotQty), and a tick for the order dialog.
CREATE VIEW QueryInOrder AS
SELECT d.Id AS Id, d.BillNo AS BillNo, d.ItemIndex AS ItemIndex, d.GoodsId AS GoodsId, d.StorageNo AS StorageNo,
       COALESCE(d.Quantity, 0) AS Quantity, COALESCE(d.Price, 0) AS Price, COALESCE(d.Rebate, 0) AS Rebate,
       COALESCE(d.TaxRate, 0) AS TaxRate, COALESCE(d.Sums, 0) AS Sums, COALESCE(d.TaxSums, 0) AS TaxSums,
       COALESCE(d.BeQuantity, 0) AS BeQuantity, COALESCE(d.QtyUnit, 0) AS QtyUnit, d.ReMarks AS ReMarks,
       d.Remarks1 AS Remarks1, d.Remarks2 AS Remarks2, d.Remarks3 AS Remarks3, d.Remarks4 AS Remarks4,
       d.Remarks5 AS Remarks5, 0 AS IsSelect, COALESCE(d.Quantity, 0) - COALESCE(d.BeQuantity, 0) AS NotQty,
       m.Dates AS Dates, m.OriginalNo AS OriginalNo, m.Supplier AS Supplier, COALESCE(c.Name, '') AS SupplierName,
       m.Operationer AS Operationer, COALESCE(o.Name, '') AS OperationerName,
       COALESCE(m.Department, '') AS Department, m.CheckStr AS CheckStr,
       COALESCE(g.Name, '') AS GoodsName, COALESCE(g.Unit, '') AS Unit, COALESCE(g.Model, '') AS Model,
       COALESCE(g.Standard, '') AS Standard, g.Barcode AS Barcode, COALESCE(g.Factory, '') AS Factory,
       COALESCE(g.Brand, '') AS Brand, g.Unit1 AS Unit1, g.QtyRate AS QtyRate, g.SortCode AS SortCode,
       COALESCE(s.Name, '') AS StorageName
FROM DetailInOrder d
JOIN GoodsInOrder m ON m.BillNo = d.BillNo
LEFT JOIN Client c ON c.Id = m.Supplier
LEFT JOIN Operationer o ON o.Id = m.Operationer
LEFT JOIN Goods g ON g.Id = d.GoodsId
LEFT JOIN Storage s ON s.Id = d.StorageNo;

-- Modules: the purchase bill window, its dialogs and the account picker.
INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmBillIn', '采购入仓单'),
  ('FrmSelectInOrder', '选择进货订单'),
  ('FrmPayProc', '付款过程'),
  ('FrmSupplierDetail', '供应商资料'),
  ('FrmAboutPrice', '选择单价'),
  ('FrmFindAccount', '选择帐户');

-- The picker's OrderNo keeps its last search mode (0: by code).
INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmBillIn', 'GoodsIn', 1, 0),
  ('FrmBillIn', 'DetailGsIn', 0, 1),
  ('FrmSelectInOrder', 'SelectInOrder', 1, 0),
  ('FrmSelectInOrder', 'SelectInOrderDlt', 0, 1),
  ('FrmPayProc', 'PayProc', 0, 0),
  ('FrmAboutPrice', 'AboutPrice', 0, 0),
  ('FrmFindAccount', 'FindAccount', 0, 0);

-- Grid layouts. The line grid of the purchase bill shows the goods, storage, quantities,
-- prices and amounts; the second unit follows the set's IsOtherUnit setting, and the cost
-- columns (set by the save) and the free texts 1 to 5 can be shown through "表格控制".
-- ColumnsNameb is the field name of the printed bill ("GoodsIn.rmf").
INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('GoodsIn', 'BillNo', '单号', '单号', 110, 'Edit', 1, 1, 1, 1),
  ('GoodsIn', 'Dates', '日期', '录单日期', 80, '', 2, 0, 1, 1),
  ('GoodsIn', 'Supplier', '供应商', '供应商', 90, 'Edit', 3, 0, 1, 1),
  ('GoodsIn', 'OriginalNo', '票号', '票号', 80, 'Edit', 4, 0, 1, 1),
  ('GoodsIn', 'TotalSum', '金额', '总金额', 80, '', 5, 0, 1, 1),
  ('GoodsIn', 'Remark', '备注', '备注', 120, '', 6, 0, 1, 1),

  ('DetailGsIn', 'ItemIndex', '序号', '序号', 36, '', 1, 0, 1, 1),
  ('DetailGsIn', 'GoodsId', '商品编码', '商品编码', 90, '', 2, 0, 1, 1),
  ('DetailGsIn', 'GoodsName', '商品名称', '商品名称', 150, '', 3, 0, 1, 1),
  ('DetailGsIn', 'Model', '型号', '型号', 70, '', 4, 0, 1, 1),
  ('DetailGsIn', 'Standard', '规格', '规格', 70, '', 5, 0, 1, 1),
  ('DetailGsIn', 'Unit', '单位', '单位', 40, '', 6, 0, 1, 1),
  ('DetailGsIn', 'StorageNo', '仓库编码', '仓库编码', 64, '', 7, 0, 0, 1),
  ('DetailGsIn', 'StorageName', '仓库', '仓库名称', 80, '', 8, 0, 1, 1),
  ('DetailGsIn', 'Quantity', '数量', '数量', 64, '', 9, 0, 1, 1),
  ('DetailGsIn', 'Unit1', '辅助单位', '辅助单位', 56, '', 10, 0, 1, 1),
  ('DetailGsIn', 'QtyUnit', '辅助数量', '辅助数量', 64, '', 11, 0, 1, 1),
  ('DetailGsIn', 'Price', '单价', '单价', 70, '', 12, 0, 1, 1),
  ('DetailGsIn', 'Rebate', '折扣', '折扣', 46, '', 13, 0, 1, 1),
  ('DetailGsIn', 'TaxRate', '税率', '税率', 46, '', 14, 0, 1, 1),
  ('DetailGsIn', 'ysFare', '运费', '运费', 56, '', 15, 0, 1, 1),
  ('DetailGsIn', 'Sums', '金额', '金额', 80, '', 16, 0, 1, 1),
  ('DetailGsIn', 'TaxSums', '税额', '税额', 64, '', 17, 0, 1, 1),
  ('DetailGsIn', 'CostPrice', '成本价', '成本价', 70, '', 18, 0, 0, 1),
  ('DetailGsIn', 'CostSum', '成本金额', '成本金额', 80, '', 19, 0, 0, 1),
  ('DetailGsIn', 'OrderNo', '订单号', '订单号', 110, '', 20, 0, 0, 1),
  ('DetailGsIn', 'BackQty', '已退数量', '已退数量', 64, '', 21, 0, 0, 1),
  ('DetailGsIn', 'ReMarks', '备注', '备注', 120, '', 22, 0, 1, 1),
  ('DetailGsIn', 'Remarks1', '备注1', '备注1', 80, '', 23, 0, 0, 1),
  ('DetailGsIn', 'Remarks2', '备注2', '备注2', 80, '', 24, 0, 0, 1),
  ('DetailGsIn', 'Remarks3', '备注3', '备注3', 80, '', 25, 0, 0, 1),
  ('DetailGsIn', 'Remarks4', '备注4', '备注4', 80, '', 26, 0, 0, 1),
  ('DetailGsIn', 'Remarks5', '备注5', '备注5', 80, '', 27, 0, 0, 1),

  ('SelectInOrder', 'BillNo', '单 号', '单 号', 110, '', 1, 1, 1, 1),
  ('SelectInOrder', 'Dates', '订货日期', '订货日期', 80, '', 2, 0, 1, 1),
  ('SelectInOrder', 'Sums', '总金额', '总金额', 90, '', 3, 0, 1, 1),
  ('SelectInOrder', 'GiveDate', '交货日期', '交货日期', 80, '', 4, 0, 1, 1),
  ('SelectInOrder', 'OriginalNo', '票号', '票号', 100, '', 5, 0, 1, 1),

  ('SelectInOrderDlt', 'isSelect', '选定', '选定', 36, '', 1, 0, 1, 1),
  ('SelectInOrderDlt', 'GoodsId', '商品编码', '商品编码', 90, '', 2, 0, 1, 1),
  ('SelectInOrderDlt', 'GoodsName', '商品名称', '商品名称', 140, '', 3, 0, 1, 1),
  ('SelectInOrderDlt', 'Unit', '单位', '单位', 40, '', 4, 0, 1, 1),
  ('SelectInOrderDlt', 'Model', '型号', '型号', 70, '', 5, 0, 1, 1),
  ('SelectInOrderDlt', 'Standard', '规格', '规格', 70, '', 6, 0, 1, 1),
  ('SelectInOrderDlt', 'Quantity', '订货数量', '订货数量', 64, '', 7, 0, 1, 1),
  ('SelectInOrderDlt', 'NotQty', '未进数量', '未进数量', 64, '', 8, 0, 1, 1),
  ('SelectInOrderDlt', 'Price', '单价', '单价', 64, '', 9, 0, 1, 1),
  ('SelectInOrderDlt', 'Sums', '金额', '金额', 80, '', 10, 0, 1, 1),

  ('PayProc', 'Dates', '付款日期', '付款日期', 90, '', 1, 0, 1, 1),
  ('PayProc', 'FundBillNo', '付款单号', '付款单号', 120, '', 2, 1, 1, 1),
  ('PayProc', 'AccountNo', '付款帐户', '付款帐户', 110, '', 3, 0, 1, 1),
  ('PayProc', 'ThisPay', '付款金额', '付款金额', 90, '', 4, 0, 1, 1),

  ('AboutPrice', 'Title', '价格类型', '价格类型', 130, '', 1, 0, 1, 1),
  ('AboutPrice', 'Price', '单价', '单价', 80, '', 2, 0, 1, 1),
  ('AboutPrice', 'Dates', '日期', '日期', 90, '', 3, 0, 1, 1),
  ('AboutPrice', 'Billno', '单号', '单号', 120, '', 4, 0, 1, 1),

  ('FindAccount', 'Id', '帐户名称', '帐户名称', 200, '', 1, 1, 1, 1);

-- Rights of the template users: the purchase bill under "进销存" / "进货管理" (audit and
-- un-audit are given on the bill's module; "运行" does not apply); the dialogs and the picker
-- check no right and belong to no group.
INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, m.R, m.R, m.R, m.R, m.R, '⊙', m.R, m.R, m.R,
       m.Sortmst, m.Sortdlt, m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmBillIn' AS ModuleId, '采购入仓单' AS ModuleName, '√' AS R, '进销存' AS Sortmst,
             '进货管理' AS Sortdlt, 201 AS OrderId
      UNION ALL SELECT 'FrmSelectInOrder', '选择进货订单', '⊙', '', '', 992
      UNION ALL SELECT 'FrmPayProc', '付款过程', '⊙', '', '', 993
      UNION ALL SELECT 'FrmSupplierDetail', '供应商资料', '⊙', '', '', 994
      UNION ALL SELECT 'FrmAboutPrice', '选择单价', '⊙', '', '', 995
      UNION ALL SELECT 'FrmFindAccount', '选择帐户', '⊙', '', '', 996) m
ORDER BY u.UseCode DESC, m.OrderId;
