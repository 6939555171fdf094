-- Sales bills: the allocation lines of receipts, the saved queries of sales lines, open order
-- lines and recipes, and the metadata of the sales bill and of the sales-lines window.

-- One line of a receipt: the part of its amount that settles one sales bill (or the opening
-- debt). A sales bill that takes money writes one such line for its own receipt "SK".
CREATE TABLE DetailGet (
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
  Settle BOOLEAN DEFAULT 0
);
CREATE INDEX DetailGet_Fund ON DetailGet (FundBillNo);
CREATE INDEX DetailGet_Bill ON DetailGet (BillNo);

-- Sales lines with their bill and the names of goods, client, salesman and storage, in date order
-- (the last row of a goods item is its latest sale; the sales history lists them newest first).
-- Every stored bill counts, red copies included, so a reversed bill and its copy cancel in every
-- sum. Amounts are never NULL and the texts the queries group by are '' where nothing is named;
-- BackQty, BackSum and BCostsum are what returns took back against the line, in any period.
CREATE VIEW QueryOutDlt AS
SELECT d.Id AS Id, d.BillNo AS BillNo, d.ItemIndex AS ItemIndex, d.GoodsId AS GoodsId, d.StorageNo AS StorageNo,
       COALESCE(d.Quantity, 0) AS Quantity, COALESCE(d.Price, 0) AS Price, COALESCE(d.Rebate, 0) AS Rebate,
       COALESCE(d.TaxRate, 0) AS TaxRate, COALESCE(d.Sums, 0) AS Sums, COALESCE(d.TaxSums, 0) AS TaxSums,
       COALESCE(d.CostPrice, 0) AS CostPrice, COALESCE(d.CostSum, 0) AS CostSum, d.OrderNo AS OrderNo,
       COALESCE(d.QtyUnit, 0) AS QtyUnit, COALESCE(d.BackQty, 0) AS BackQty, COALESCE(d.BackSum, 0) AS BackSum,
       COALESCE(d.BCostsum, 0) AS BCostsum, d.ReMarks AS ReMarks, d.Remarks1 AS Remarks1, d.Remarks2 AS Remarks2,
       d.Remarks3 AS Remarks3, d.Remarks4 AS Remarks4, d.Remarks5 AS Remarks5,
       m.Dates AS Dates, m.Client AS Client, COALESCE(c.Name, '') AS ClientName, c.SortCode AS ClientSort,
       m.Operationer AS Operationer, COALESCE(o.Name, '') AS OperationerName,
       COALESCE(m.Department, '') AS Department, m.OriginalNo AS OriginalNo, m.Operator AS Operator,
       m.Remark AS Remark, m.FormType AS FormType, COALESCE(m.TotalSum, 0) AS TotalSum, m.DeliAddr AS DeliAddr,
       COALESCE(m.PaySum, 0) AS PaySum, m.AccountNo AS AccountNo, COALESCE(m.DecSum, 0) AS DecSum,
       m.CheckStr AS CheckStr, m.isRed AS isRed, m.isRk AS isRk,
       COALESCE(g.Name, '') AS GoodsName, COALESCE(g.Unit, '') AS Unit, COALESCE(g.Model, '') AS Model,
       COALESCE(g.Standard, '') AS Standard, g.Barcode AS Barcode, COALESCE(g.Factory, '') AS Factory,
       COALESCE(g.Brand, '') AS Brand, g.Unit1 AS Unit1, g.QtyRate AS QtyRate, g.SortCode AS SortCode,
       g.Supplier AS Supplier, g.GsProp AS GsProp, COALESCE(s.Name, '') AS StorageName,
       COALESCE(d.Quantity, 0) - COALESCE(d.BackQty, 0) AS NotBackQty, COALESCE(d.Sums, 0) - COALESCE(d.BackSum, 0) AS NotBackSum
FROM DetailGsO d
JOIN GoodsOut m ON m.BillNo = d.BillNo
LEFT JOIN Client c ON c.Id = m.Client
LEFT JOIN Operationer o ON o.Id = m.Operationer
LEFT JOIN Goods g ON g.Id = d.GoodsId
LEFT JOIN Storage s ON s.Id = d.StorageNo
ORDER BY m.Dates, d.BillNo, d.ItemIndex, d.Id;

-- Sales-order lines with their order and names, what is delivered so far (BeQuantity, never NULL)
-- and still to come (Notqty); IsSelect is the picker's tick (never stored).
CREATE VIEW QueryOutOrder AS
SELECT d.ID AS Id, d.BillNo AS BillNo, d.ItemIndex AS ItemIndex, d.GoodsId AS GoodsId,
       d.StorageNo AS StorageNo, COALESCE(d.Quantity, 0) AS Quantity, COALESCE(d.Price, 0) AS Price,
       COALESCE(d.Rebate, 0) AS Rebate, COALESCE(d.TaxRate, 0) AS TaxRate, COALESCE(d.Sums, 0) AS Sums,
       COALESCE(d.TaxSums, 0) AS TaxSums, COALESCE(d.BeQuantity, 0) AS BeQuantity,
       COALESCE(d.QtyUnit, 0) AS QtyUnit, d.ReMarks AS ReMarks,
       COALESCE(d.Quantity, 0) - COALESCE(d.BeQuantity, 0) AS Notqty, 0 AS IsSelect,
       m.Dates AS Dates, m.Client AS Client, COALESCE(c.Name, '') AS ClientName, c.SortCode AS ClientSort,
       m.Operationer AS Operationer, COALESCE(o.Name, '') AS OperationerName,
       COALESCE(m.Department, '') AS Department, m.OriginalNo AS OriginalNo, m.GiveDate AS GiveDate,
       m.GivePlace AS GivePlace, m.CheckStr AS CheckStr,
       COALESCE(g.Name, '') AS GoodsName, COALESCE(g.Unit, '') AS Unit, COALESCE(g.Model, '') AS Model,
       COALESCE(g.Standard, '') AS Standard, g.Barcode AS Barcode, COALESCE(g.Factory, '') AS Factory,
       COALESCE(g.Brand, '') AS Brand, g.Unit1 AS Unit1, g.QtyRate AS QtyRate, g.SortCode AS SortCode,
       g.Supplier AS Supplier, COALESCE(s.Name, '') AS StorageName
FROM DetailOutOrder d
JOIN GoodsOutOrder m ON m.BillNo = d.BillNo
LEFT JOIN Client c ON c.Id = m.Client
LEFT JOIN Operationer o ON o.Id = m.Operationer
LEFT JOIN Goods g ON g.Id = d.GoodsId
LEFT JOIN Storage s ON s.Id = d.StorageNo;

-- Recipe lines with their goods and storage names.
CREATE VIEW QueryMix AS
SELECT d.Id AS Id, d.BillNo AS BillNo, d.ItemIndex AS ItemIndex, d.GoodsId AS GoodsId,
       d.Quantity AS Quantity, d.Price AS Price, d.Sums AS Sums, d.StorageNo AS StorageNo,
       s.Name AS StorageName, d.Remarks AS Remarks,
       g.Name AS GoodsName, g.Unit AS Unit, g.Standard AS Standard, g.Model AS Model,
       g.Factory AS Factory, g.Barcode AS Barcode, g.Brand AS Brand, g.Unit1 AS Unit1,
       g.QtyRate AS QtyRate
FROM DetailGsMix d
LEFT JOIN Goods g ON g.Id = d.GoodsId
LEFT JOIN Storage s ON s.Id = d.StorageNo;

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmBillOut', '销售出仓单'),
  ('FrmOutGoodsDlt', '商品销售明细'),
  ('FrmSelectOutOrder', '选择销售订单'),
  ('FrmSelectMixBill', '调配料单'),
  ('FrmGetProc', '收款过程'),
  ('FrmClientDetail', '客户资料');

INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmBillOut', 'GoodsOut', 1, 0),
  ('FrmBillOut', 'DetailGsO', 0, 1),
  ('FrmOutGoodsDlt', 'QryOutGoodsDlt', 1, 0);

-- Grid layouts. ColumnsNameb is the field name of the printed bill ("GoodsOut.rmf").
INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('GoodsOut', 'BillNo', '单号', '单号', 110, 'Edit', 1, 1, 1, 1),
  ('GoodsOut', 'Dates', '日期', '录单日期', 80, '', 2, 0, 1, 1),
  ('GoodsOut', 'Client', '客户', '客户', 90, 'Edit', 3, 0, 1, 1),
  ('GoodsOut', 'OriginalNo', '票号', '票号', 80, 'Edit', 4, 0, 1, 1),
  ('GoodsOut', 'TotalSum', '金额', '总金额', 80, '', 5, 0, 1, 1),
  ('GoodsOut', 'Remark', '备注', '备注', 120, '', 6, 0, 1, 1),

  ('DetailGsO', 'ItemIndex', '序号', '序号', 36, '', 1, 0, 1, 1),
  ('DetailGsO', 'GoodsId', '商品编码', '商品编码', 90, '', 2, 0, 1, 1),
  ('DetailGsO', 'GoodsName', '商品名称', '商品名称', 150, '', 3, 0, 1, 1),
  ('DetailGsO', 'Model', '型号', '型号', 70, '', 4, 0, 1, 1),
  ('DetailGsO', 'Standard', '规格', '规格', 70, '', 5, 0, 1, 1),
  ('DetailGsO', 'Unit', '单位', '单位', 40, '', 6, 0, 1, 1),
  ('DetailGsO', 'StorageNo', '仓库编码', '仓库编码', 64, '', 7, 0, 0, 1),
  ('DetailGsO', 'StorageName', '仓库', '仓库名称', 80, '', 8, 0, 1, 1),
  ('DetailGsO', 'Quantity', '数量', '数量', 64, '', 9, 0, 1, 1),
  ('DetailGsO', 'Unit1', '辅助单位', '辅助单位', 56, '', 10, 0, 1, 1),
  ('DetailGsO', 'QtyUnit', '辅助数量', '辅助数量', 64, '', 11, 0, 1, 1),
  ('DetailGsO', 'Price', '单价', '单价', 70, '', 12, 0, 1, 1),
  ('DetailGsO', 'Rebate', '折扣', '折扣', 46, '', 13, 0, 1, 1),
  ('DetailGsO', 'Sums', '金额', '金额', 80, '', 14, 0, 1, 1),
  ('DetailGsO', 'TaxRate', '税率', '税率', 46, '', 15, 0, 1, 1),
  ('DetailGsO', 'TaxSums', '税额', '税额', 64, '', 16, 0, 1, 1),
  ('DetailGsO', 'CostPrice', '成本价', '成本价', 70, '', 17, 0, 0, 1),
  ('DetailGsO', 'CostSum', '成本金额', '成本金额', 80, '', 18, 0, 0, 1),
  ('DetailGsO', 'OrderNo', '订单号', '订单号', 110, '', 19, 0, 0, 1),
  ('DetailGsO', 'BackQty', '已退数量', '已退数量', 64, '', 20, 0, 0, 1),
  ('DetailGsO', 'ReMarks', '备注', '备注', 120, '', 21, 0, 1, 1),
  ('DetailGsO', 'Remarks1', '备注1', '备注1', 80, '', 22, 0, 0, 1),
  ('DetailGsO', 'Remarks2', '备注2', '备注2', 80, '', 23, 0, 0, 1),
  ('DetailGsO', 'Remarks3', '备注3', '备注3', 80, '', 24, 0, 0, 1),
  ('DetailGsO', 'Remarks4', '备注4', '备注4', 80, '', 25, 0, 0, 1),
  ('DetailGsO', 'Remarks5', '备注5', '备注5', 80, '', 26, 0, 0, 1),

  ('QryOutGoodsDlt', 'Dates', '日期', '日期', 80, '', 1, 0, 1, 1),
  ('QryOutGoodsDlt', 'BillNo', '单号', '单号', 110, '', 2, 1, 1, 1),
  ('QryOutGoodsDlt', 'Client', '客户编码', '客户编码', 80, '', 3, 0, 1, 1),
  ('QryOutGoodsDlt', 'ClientName', '客户名称', '客户名称', 140, '', 4, 0, 1, 1),
  ('QryOutGoodsDlt', 'GoodsId', '商品编码', '商品编码', 90, '', 5, 0, 1, 1),
  ('QryOutGoodsDlt', 'GoodsName', '商品名称', '商品名称', 140, '', 6, 0, 1, 1),
  ('QryOutGoodsDlt', 'Standard', '规格', '规格', 70, '', 7, 0, 1, 1),
  ('QryOutGoodsDlt', 'Unit', '单位', '单位', 40, '', 8, 0, 1, 1),
  ('QryOutGoodsDlt', 'StorageName', '仓库', '仓库', 80, '', 9, 0, 1, 1),
  ('QryOutGoodsDlt', 'Quantity', '数量', '数量', 64, '', 10, 0, 1, 1),
  ('QryOutGoodsDlt', 'Price', '单价', '单价', 70, '', 11, 0, 1, 1),
  ('QryOutGoodsDlt', 'Rebate', '折扣', '折扣', 46, '', 12, 0, 1, 1),
  ('QryOutGoodsDlt', 'Sums', '金额', '金额', 80, '', 13, 0, 1, 1),
  ('QryOutGoodsDlt', 'TaxSums', '税额', '税额', 64, '', 14, 0, 1, 1),
  ('QryOutGoodsDlt', 'CostSum', '成本金额', '成本金额', 80, '', 15, 0, 0, 1),
  ('QryOutGoodsDlt', 'BackQty', '退货数量', '退货数量', 64, '', 16, 0, 1, 1),
  ('QryOutGoodsDlt', 'BackSum', '退货金额', '退货金额', 80, '', 17, 0, 1, 1),
  ('QryOutGoodsDlt', 'OperationerName', '业务员', '业务员', 60, '', 18, 0, 1, 1),
  ('QryOutGoodsDlt', 'Department', '部门', '部门', 70, '', 19, 0, 1, 1),
  ('QryOutGoodsDlt', 'Factory', '产地', '产地', 80, '', 20, 0, 0, 1),
  ('QryOutGoodsDlt', 'ReMarks', '备注', '备注', 120, '', 21, 0, 1, 1);

INSERT INTO Reportbill (ReportClass, ReportCode, ReportName, OrderId) VALUES
  ('GoodsOut', 'GoodsOut1', '销售出仓单', 1);

INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, m.B, m.R, m.R, m.R, m.P, '⊙', m.F, m.R, m.R,
       m.Sortmst, m.Sortdlt, m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmBillOut' AS ModuleId, '销售出仓单' AS ModuleName, '√' AS B, '√' AS R, '√' AS P, '√' AS F,
             '进销存' AS Sortmst, '销售管理' AS Sortdlt, 301 AS OrderId
      UNION ALL SELECT 'FrmOutGoodsDlt', '商品销售明细', '√', '⊙', '√', '√', '查帐', '销售报表', 601
      UNION ALL SELECT 'FrmSelectOutOrder', '选择销售订单', '⊙', '⊙', '⊙', '⊙', '', '', 1001
      UNION ALL SELECT 'FrmSelectMixBill', '调配料单', '⊙', '⊙', '⊙', '⊙', '', '', 1002
      UNION ALL SELECT 'FrmGetProc', '收款过程', '⊙', '⊙', '⊙', '⊙', '', '', 1003
      UNION ALL SELECT 'FrmClientDetail', '客户资料', '⊙', '⊙', '⊙', '⊙', '', '', 1004) m
ORDER BY u.UseCode DESC, m.OrderId;
