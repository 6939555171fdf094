-- The sales queries of 【查帐】 > 销售报表: the saved queries they read besides QueryOutDlt,
-- QueryOutOrder (090) and QueryOutBack (092), and each window's caption, layout and rights; and the
-- caption of the chart dialog the rankings and statistics draw their rows with.
--
-- The views keep the rules of the purchase queries (110): every stored bill counts, red copies
-- included, so a reversed bill and its copy cancel in every sum; amounts are never NULL; the texts
-- the windows group by are '' where nothing is named; the windows order their rows themselves.

-- Sales lines with their returns and their bill's discount: OutQty and OutSum are what the line
-- sold, BackQty and BackSum what returns took back against it, DecSum and TotalSum the bill's
-- discount and amount (the same on every line of a bill).
CREATE VIEW QuerySaleBack AS
SELECT d.Id AS Id, d.BillNo AS BillNo, d.ItemIndex AS ItemIndex, d.GoodsId AS GoodsId, d.StorageNo AS StorageNo,
       COALESCE(d.Quantity, 0) AS OutQty, COALESCE(d.Sums, 0) AS OutSum, COALESCE(d.BackQty, 0) AS BackQty,
       COALESCE(d.BackSum, 0) AS BackSum, COALESCE(d.QtyUnit, 0) AS QtyUnit,
       m.Dates AS Dates, m.OriginalNo AS OriginalNo, COALESCE(m.DecSum, 0) AS DecSum,
       COALESCE(m.TotalSum, 0) AS TotalSum,
       m.Client AS Client, COALESCE(c.Name, '') AS ClientName, c.SortCode AS ClientSort,
       COALESCE(c.Tel, '') AS Tel, COALESCE(c.Contact, '') AS Contact, COALESCE(c.PostCode, '') AS PostCode,
       COALESCE(c.TaxNo, '') AS TaxNo, COALESCE(c.BankNo, '') AS BankNo,
       m.Operationer AS Operationer, COALESCE(o.Name, '') AS OperationerName,
       COALESCE(m.Department, '') AS Department,
       COALESCE(g.Name, '') AS GoodsName, COALESCE(g.Unit, '') AS Unit, COALESCE(g.Model, '') AS Model,
       COALESCE(g.Standard, '') AS Standard, g.Barcode AS Barcode, COALESCE(g.Factory, '') AS Factory,
       COALESCE(g.Brand, '') AS Brand, g.SortCode AS SortCode, g.Supplier AS Supplier,
       COALESCE(s.Name, '') AS StorageName
FROM DetailGsO d
JOIN GoodsOut m ON m.BillNo = d.BillNo
LEFT JOIN Client c ON c.Id = m.Client
LEFT JOIN Operationer o ON o.Id = m.Operationer
LEFT JOIN Goods g ON g.Id = d.GoodsId
LEFT JOIN Storage s ON s.Id = d.StorageNo;

-- One row per sales bill (and its salesman): SaleSum is the bill's amount less its discount,
-- PaySum what receipts settled on it (settlement discounts count as settled, as the open bills
-- count them), NotPaySum what is still owed, BackSum what returns took back against its lines,
-- CostSum the cost of its lines less the cost that came back, GraspSum the gain left.
CREATE VIEW QueryOperationer AS
SELECT b.BillNo AS BillNo, b.Dates AS Dates, b.Client AS Client, b.ClientName AS ClientName,
       b.Operationer AS Operationer, b.OperationerName AS OperationerName, b.Department AS Department,
       b.OriginalNo AS OriginalNo, b.SaleSum AS SaleSum, b.PaySum AS PaySum, b.SaleSum - b.PaySum AS NotPaySum,
       b.BackSum AS BackSum, b.CostSum AS CostSum, b.SaleSum - b.BackSum - b.CostSum AS GraspSum
FROM (SELECT m.BillNo AS BillNo, m.Dates AS Dates, m.Client AS Client, COALESCE(c.Name, '') AS ClientName,
             m.Operationer AS Operationer, COALESCE(o.Name, '') AS OperationerName,
             COALESCE(m.Department, '') AS Department, m.OriginalNo AS OriginalNo,
             COALESCE(m.TotalSum, 0) - COALESCE(m.DecSum, 0) AS SaleSum,
             COALESCE((SELECT sum(COALESCE(p.ThisPay, 0) + COALESCE(p.ThisDecSum, 0)) FROM DetailGet p
                       WHERE p.BillNo = m.BillNo), 0) AS PaySum,
             COALESCE((SELECT sum(COALESCE(d.BackSum, 0)) FROM DetailGsO d WHERE d.BillNo = m.BillNo), 0) AS BackSum,
             COALESCE((SELECT sum(COALESCE(d.CostSum, 0) - COALESCE(d.BCostsum, 0)) FROM DetailGsO d
                       WHERE d.BillNo = m.BillNo), 0) AS CostSum
      FROM GoodsOut m
      LEFT JOIN Client c ON c.Id = m.Client
      LEFT JOIN Operationer o ON o.Id = m.Operationer) AS b;

-- The gain of sales: one row per sales line and one per sales-return line. A sales line carries
-- what it sold (Quantity, Sums) and its cost (CostSum) with 0 in the return columns; a return
-- line carries what came back (BackQty, BackSum) and its cost (BCostsum) with 0 in the sales
-- columns, under the return's own date. So Sums - BackSum - CostSum + BCostsum is every row's
-- gain, and a return counts once, in the period it was made in (returns without a sales bill
-- included).
CREATE VIEW QueryOutGain AS
SELECT d.Id AS Id, d.BillNo AS BillNo, d.ItemIndex AS ItemIndex, m.Dates AS Dates, m.OriginalNo AS OriginalNo,
       d.GoodsId AS GoodsId, COALESCE(g.Name, '') AS GoodsName, COALESCE(g.Model, '') AS Model,
       COALESCE(g.Standard, '') AS Standard, COALESCE(g.Unit, '') AS Unit, g.SortCode AS SortCode,
       COALESCE(g.Factory, '') AS Factory, COALESCE(g.Brand, '') AS Brand, g.Barcode AS Barcode,
       g.Supplier AS Supplier,
       m.Client AS Client, COALESCE(c.Name, '') AS ClientName, c.SortCode AS ClientSort,
       m.Operationer AS Operationer, COALESCE(o.Name, '') AS OperationerName,
       COALESCE(m.Department, '') AS Department, d.StorageNo AS StorageNo, COALESCE(s.Name, '') AS StorageName,
       COALESCE(d.Quantity, 0) AS Quantity, COALESCE(d.Sums, 0) AS Sums, COALESCE(d.CostSum, 0) AS CostSum,
       0.0 AS BackQty, 0.0 AS BackSum, 0.0 AS BCostsum
FROM DetailGsO d
JOIN GoodsOut m ON m.BillNo = d.BillNo
LEFT JOIN Client c ON c.Id = m.Client
LEFT JOIN Operationer o ON o.Id = m.Operationer
LEFT JOIN Goods g ON g.Id = d.GoodsId
LEFT JOIN Storage s ON s.Id = d.StorageNo
UNION ALL
SELECT t.Id, t.BillNo, t.ItemIndex, r.Dates, r.OriginalNo,
       t.GoodsId, COALESCE(g.Name, ''), COALESCE(g.Model, ''), COALESCE(g.Standard, ''), COALESCE(g.Unit, ''),
       g.SortCode, COALESCE(g.Factory, ''), COALESCE(g.Brand, ''), g.Barcode, g.Supplier,
       r.Client, COALESCE(c.Name, ''), c.SortCode, r.Operationer, COALESCE(o.Name, ''),
       COALESCE(r.Department, ''), t.StorageNo, COALESCE(s.Name, ''),
       0.0, 0.0, 0.0, COALESCE(t.Quantity, 0), COALESCE(t.Sums, 0), COALESCE(t.CostSum, 0)
FROM DetailGsOutT t
JOIN GoodsOutT r ON r.BillNo = t.BillNo
LEFT JOIN Client c ON c.Id = r.Client
LEFT JOIN Operationer o ON o.Id = r.Operationer
LEFT JOIN Goods g ON g.Id = t.GoodsId
LEFT JOIN Storage s ON s.Id = t.StorageNo;

-- The windows: caption (the menu's text), layout and rights. The module ids are the menu's; the
-- windows name themselves by their component names, which compare equal without letter case.
-- "商品销售明细" (FrmOutGoodsDlt) has its rows with the sales bill (090). The salesman's lines
-- have no menu item: the performance analysis drills into them. The chart dialog is no module of
-- its own; its row gives it its caption.
INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmOutGoodsList', '商品销售排行榜'),
  ('FrmOutClientList', '客户销售排行榜'),
  ('FrmOutOperationerList', '业务员销售排行榜'),
  ('FrmOutClient', '客户销售汇总'),
  ('FrmOutGoods', '商品销售汇总'),
  ('FrmOutDept', '部门销售汇总'),
  ('FrmOutClientDlt', '客户销售明细'),
  ('FrmOutClientDec', '客户优惠统计'),
  ('FrmOutGainDlt', '销售毛利明细'),
  ('FrmOutGain', '商品销售毛利'),
  ('FrmOutClientGain', '客户销售毛利'),
  ('FrmOutOperationersa', '按单销售业绩分析'),
  ('FrmOutOperationerDlt', '业务员销售明细'),
  ('FrmOutOrder', '销售订单明细'),
  ('FrmSaleBackGoods', '商品销售退货统计'),
  ('FrmSaleBackClient', '客户销售退货统计'),
  ('FrmOutBack', '销售退货明细'),
  ('FrmGoodsStatChart', '统计图');

INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmOutGoodsList', 'QryOutGoodsList', 0, 0),
  ('FrmOutClientList', 'QryOutClientList', 0, 0),
  ('FrmOutOperationerList', 'QryOutOperationerList', 0, 0),
  ('FrmOutClient', 'QryOutClient', 0, 0),
  ('FrmOutGoods', 'QryOutGoods', 0, 0),
  ('FrmOutDept', 'QryOutDept', 0, 0),
  ('FrmOutClientDlt', 'QryOutClientDlt', 0, 0),
  ('FrmOutClientDec', 'QryOutClientDec', 0, 0),
  ('FrmOutGainDlt', 'QryOutGainDlt', 0, 0),
  ('FrmOutGain', 'QryOutGain', 0, 0),
  ('FrmOutClientGain', 'QryOutClientGain', 0, 0),
  ('FrmOutOperationersa', 'QryOutOperationersa', 0, 0),
  ('FrmOutOperationerDlt', 'QryOutOperationerDlt', 0, 0),
  ('FrmOutOrder', 'QryOutOrder', 0, 0),
  ('FrmSaleBackGoods', 'QrySaleBackGoods', 0, 0),
  ('FrmSaleBackClient', 'QrySaleBackClient', 0, 0),
  ('FrmOutBack', 'QryOutBack', 0, 0);

-- Each layout shows the columns of its window's statement; the hidden ones can be shown through
-- "显示控制".
INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('QryOutClientDlt', 'Dates', '日期', '日期', 80, '', 1, 0, 1, 1),
  ('QryOutClientDlt', 'BillNo', '单号', '单号', 110, '', 2, 1, 1, 1),
  ('QryOutClientDlt', 'Client', '客户编码', '客户编码', 80, '', 3, 0, 1, 1),
  ('QryOutClientDlt', 'ClientName', '客户名称', '客户名称', 140, '', 4, 0, 1, 1),
  ('QryOutClientDlt', 'GoodsId', '商品编码', '商品编码', 90, '', 5, 0, 1, 1),
  ('QryOutClientDlt', 'GoodsName', '商品名称', '商品名称', 140, '', 6, 0, 1, 1),
  ('QryOutClientDlt', 'Model', '型号', '型号', 70, '', 7, 0, 1, 1),
  ('QryOutClientDlt', 'Standard', '规格', '规格', 70, '', 8, 0, 1, 1),
  ('QryOutClientDlt', 'Unit', '单位', '单位', 40, '', 9, 0, 1, 1),
  ('QryOutClientDlt', 'Quantity', '数量', '数量', 64, '', 10, 0, 1, 1),
  ('QryOutClientDlt', 'Price', '单价', '单价', 70, '', 11, 0, 1, 1),
  ('QryOutClientDlt', 'Sums', '金额', '金额', 80, '', 12, 0, 1, 1),
  ('QryOutClientDlt', 'TaxSums', '税额', '税额', 64, '', 13, 0, 1, 1),
  ('QryOutClientDlt', 'BackQty', '退货数量', '退货数量', 64, '', 14, 0, 1, 1),
  ('QryOutClientDlt', 'BackSum', '退货金额', '退货金额', 80, '', 15, 0, 1, 1),
  ('QryOutClientDlt', 'StorageName', '仓库', '仓库', 80, '', 16, 0, 1, 1),
  ('QryOutClientDlt', 'OperationerName', '业务员', '业务员', 64, '', 17, 0, 1, 1),
  ('QryOutClientDlt', 'Department', '部门', '部门', 70, '', 18, 0, 1, 1),
  ('QryOutClientDlt', 'OriginalNo', '票号', '票号', 80, '', 19, 0, 0, 1),
  ('QryOutClientDlt', 'ReMarks', '备注', '备注', 120, '', 20, 0, 0, 1),

  ('QryOutOperationerDlt', 'Dates', '日期', '日期', 80, '', 1, 0, 1, 1),
  ('QryOutOperationerDlt', 'BillNo', '单号', '单号', 110, '', 2, 1, 1, 1),
  ('QryOutOperationerDlt', 'Operationer', '业务员编码', '业务员编码', 70, '', 3, 0, 1, 1),
  ('QryOutOperationerDlt', 'OperationerName', '业务员', '业务员', 64, '', 4, 0, 1, 1),
  ('QryOutOperationerDlt', 'ClientName', '客户名称', '客户名称', 140, '', 5, 0, 1, 1),
  ('QryOutOperationerDlt', 'GoodsId', '商品编码', '商品编码', 90, '', 6, 0, 1, 1),
  ('QryOutOperationerDlt', 'GoodsName', '商品名称', '商品名称', 140, '', 7, 0, 1, 1),
  ('QryOutOperationerDlt', 'Unit', '单位', '单位', 40, '', 8, 0, 1, 1),
  ('QryOutOperationerDlt', 'Quantity', '数量', '数量', 64, '', 9, 0, 1, 1),
  ('QryOutOperationerDlt', 'Price', '单价', '单价', 70, '', 10, 0, 1, 1),
  ('QryOutOperationerDlt', 'Sums', '金额', '金额', 80, '', 11, 0, 1, 1),
  ('QryOutOperationerDlt', 'TaxSums', '税额', '税额', 64, '', 12, 0, 1, 1),
  ('QryOutOperationerDlt', 'BackQty', '退货数量', '退货数量', 64, '', 13, 0, 1, 1),
  ('QryOutOperationerDlt', 'BackSum', '退货金额', '退货金额', 80, '', 14, 0, 1, 1),
  ('QryOutOperationerDlt', 'Department', '部门', '部门', 70, '', 15, 0, 1, 1),
  ('QryOutOperationerDlt', 'StorageName', '仓库', '仓库', 80, '', 16, 0, 0, 1),
  ('QryOutOperationerDlt', 'OriginalNo', '票号', '票号', 80, '', 17, 0, 0, 1),

  ('QryOutBack', 'Dates', '日期', '日期', 80, '', 1, 0, 1, 1),
  ('QryOutBack', 'BillNo', '单号', '单号', 110, '', 2, 1, 1, 1),
  ('QryOutBack', 'ClientName', '客户名称', '客户名称', 140, '', 3, 0, 1, 1),
  ('QryOutBack', 'GoodsId', '商品编码', '商品编码', 90, '', 4, 0, 1, 1),
  ('QryOutBack', 'GoodsName', '商品名称', '商品名称', 140, '', 5, 0, 1, 1),
  ('QryOutBack', 'Model', '型号', '型号', 70, '', 6, 0, 1, 1),
  ('QryOutBack', 'Standard', '规格', '规格', 70, '', 7, 0, 1, 1),
  ('QryOutBack', 'Unit', '单位', '单位', 40, '', 8, 0, 1, 1),
  ('QryOutBack', 'Quantity', '退货数量', '退货数量', 64, '', 9, 0, 1, 1),
  ('QryOutBack', 'Price', '单价', '单价', 70, '', 10, 0, 1, 1),
  ('QryOutBack', 'Sums', '退货金额', '退货金额', 80, '', 11, 0, 1, 1),
  ('QryOutBack', 'TaxSums', '税额', '税额', 64, '', 12, 0, 1, 1),
  ('QryOutBack', 'StorageName', '仓库', '仓库', 80, '', 13, 0, 1, 1),
  ('QryOutBack', 'OldBillNo', '原销售单号', '原销售单号', 110, '', 14, 0, 1, 1),
  ('QryOutBack', 'OperationerName', '业务员', '业务员', 64, '', 15, 0, 1, 1),
  ('QryOutBack', 'OriginalNo', '票号', '票号', 80, '', 16, 0, 0, 1),
  ('QryOutBack', 'Department', '部门', '部门', 70, '', 17, 0, 0, 1),

  ('QryOutOrder', 'Dates', '日期', '日期', 80, '', 1, 0, 1, 1),
  ('QryOutOrder', 'BillNo', '单号', '单号', 110, '', 2, 1, 1, 1),
  ('QryOutOrder', 'ClientName', '客户名称', '客户名称', 140, '', 3, 0, 1, 1),
  ('QryOutOrder', 'GoodsId', '商品编码', '商品编码', 90, '', 4, 0, 1, 1),
  ('QryOutOrder', 'GoodsName', '商品名称', '商品名称', 140, '', 5, 0, 1, 1),
  ('QryOutOrder', 'Model', '型号', '型号', 70, '', 6, 0, 1, 1),
  ('QryOutOrder', 'Standard', '规格', '规格', 70, '', 7, 0, 1, 1),
  ('QryOutOrder', 'Unit', '单位', '单位', 40, '', 8, 0, 1, 1),
  ('QryOutOrder', 'Quantity', '订货数量', '订货数量', 64, '', 9, 0, 1, 1),
  ('QryOutOrder', 'BeQuantity', '已出数量', '已出数量', 64, '', 10, 0, 1, 1),
  ('QryOutOrder', 'Notqty', '未出数量', '未出数量', 64, '', 11, 0, 1, 1),
  ('QryOutOrder', 'Price', '单价', '单价', 70, '', 12, 0, 1, 1),
  ('QryOutOrder', 'Sums', '金额', '金额', 80, '', 13, 0, 1, 1),
  ('QryOutOrder', 'OperationerName', '业务员', '业务员', 64, '', 14, 0, 1, 1),
  ('QryOutOrder', 'StorageName', '仓库', '仓库', 80, '', 15, 0, 0, 1),

  ('QryOutGoods', 'GoodsId', '商品编码', '商品编码', 90, '', 1, 1, 1, 1),
  ('QryOutGoods', 'GoodsName', '商品名称', '商品名称', 140, '', 2, 0, 1, 1),
  ('QryOutGoods', 'Unit', '单位', '单位', 40, '', 3, 0, 1, 1),
  ('QryOutGoods', 'Standard', '规格', '规格', 70, '', 4, 0, 1, 1),
  ('QryOutGoods', 'Model', '型号', '型号', 70, '', 5, 0, 1, 1),
  ('QryOutGoods', 'Quantity', '数量', '数量', 64, '', 6, 0, 1, 1),
  ('QryOutGoods', 'Sums', '金额', '金额', 80, '', 7, 0, 1, 1),
  ('QryOutGoods', 'TaxSums', '税额', '税额', 64, '', 8, 0, 1, 1),
  ('QryOutGoods', 'BackQty', '退货数量', '退货数量', 64, '', 9, 0, 1, 1),
  ('QryOutGoods', 'BackSum', '退货金额', '退货金额', 80, '', 10, 0, 1, 1),
  ('QryOutGoods', 'Factory', '产地', '产地', 80, '', 11, 0, 0, 1),
  ('QryOutGoods', 'Brand', '品牌', '品牌', 70, '', 12, 0, 0, 1),

  ('QryOutClient', 'Client', '客户编码', '客户编码', 80, '', 1, 1, 1, 1),
  ('QryOutClient', 'ClientName', '客户名称', '客户名称', 160, '', 2, 0, 1, 1),
  ('QryOutClient', 'Quantity', '数量', '数量', 64, '', 3, 0, 1, 1),
  ('QryOutClient', 'Sums', '金额', '金额', 80, '', 4, 0, 1, 1),
  ('QryOutClient', 'TaxSums', '税额', '税额', 64, '', 5, 0, 1, 1),
  ('QryOutClient', 'BackQty', '退货数量', '退货数量', 64, '', 6, 0, 1, 1),
  ('QryOutClient', 'BackSum', '退货金额', '退货金额', 80, '', 7, 0, 1, 1),

  ('QryOutDept', 'Department', '部门', '部门', 120, '', 1, 1, 1, 1),
  ('QryOutDept', 'Quantity', '数量', '数量', 64, '', 2, 0, 1, 1),
  ('QryOutDept', 'Sums', '金额', '金额', 80, '', 3, 0, 1, 1),
  ('QryOutDept', 'TaxSums', '税额', '税额', 64, '', 4, 0, 1, 1),
  ('QryOutDept', 'BackQty', '退货数量', '退货数量', 64, '', 5, 0, 1, 1),
  ('QryOutDept', 'BackSum', '退货金额', '退货金额', 80, '', 6, 0, 1, 1),

  ('QryOutClientDec', 'Client', '客户编码', '客户编码', 80, '', 1, 0, 1, 1),
  ('QryOutClientDec', 'ClientName', '客户名称', '客户名称', 140, '', 2, 0, 1, 1),
  ('QryOutClientDec', 'BillNo', '单号', '单号', 110, '', 3, 1, 1, 1),
  ('QryOutClientDec', 'Dates', '日期', '日期', 80, '', 4, 0, 1, 1),
  ('QryOutClientDec', 'OperationerName', '业务员', '业务员', 64, '', 5, 0, 1, 1),
  ('QryOutClientDec', 'OriginalNo', '票号', '票号', 80, '', 6, 0, 1, 1),
  ('QryOutClientDec', 'TotalSum', '销售金额', '销售金额', 80, '', 7, 0, 1, 1),
  ('QryOutClientDec', 'BackSum', '退货金额', '退货金额', 80, '', 8, 0, 1, 1),
  ('QryOutClientDec', 'DecSum', '优惠金额', '优惠金额', 80, '', 9, 0, 1, 1),

  ('QrySaleBackGoods', 'GoodsId', '商品编码', '商品编码', 90, '', 1, 1, 1, 1),
  ('QrySaleBackGoods', 'GoodsName', '商品名称', '商品名称', 140, '', 2, 0, 1, 1),
  ('QrySaleBackGoods', 'Unit', '单位', '单位', 40, '', 3, 0, 1, 1),
  ('QrySaleBackGoods', 'Standard', '规格', '规格', 70, '', 4, 0, 1, 1),
  ('QrySaleBackGoods', 'Model', '型号', '型号', 70, '', 5, 0, 1, 1),
  ('QrySaleBackGoods', 'OutQty', '销售数量', '销售数量', 64, '', 6, 0, 1, 1),
  ('QrySaleBackGoods', 'OutSum', '销售金额', '销售金额', 80, '', 7, 0, 1, 1),
  ('QrySaleBackGoods', 'BackQty', '退货数量', '退货数量', 64, '', 8, 0, 1, 1),
  ('QrySaleBackGoods', 'BackSum', '退货金额', '退货金额', 80, '', 9, 0, 1, 1),
  ('QrySaleBackGoods', 'Factory', '产地', '产地', 80, '', 10, 0, 0, 1),

  ('QrySaleBackClient', 'Client', '客户编码', '客户编码', 80, '', 1, 1, 1, 1),
  ('QrySaleBackClient', 'ClientName', '客户名称', '客户名称', 140, '', 2, 0, 1, 1),
  ('QrySaleBackClient', 'Tel', '电话', '电话', 90, '', 3, 0, 1, 1),
  ('QrySaleBackClient', 'Contact', '联系人', '联系人', 64, '', 4, 0, 1, 1),
  ('QrySaleBackClient', 'OutQty', '销售数量', '销售数量', 64, '', 5, 0, 1, 1),
  ('QrySaleBackClient', 'OutSum', '销售金额', '销售金额', 80, '', 6, 0, 1, 1),
  ('QrySaleBackClient', 'BackQty', '退货数量', '退货数量', 64, '', 7, 0, 1, 1),
  ('QrySaleBackClient', 'BackSum', '退货金额', '退货金额', 80, '', 8, 0, 1, 1),
  ('QrySaleBackClient', 'PostCode', '邮编', '邮编', 60, '', 9, 0, 0, 1),
  ('QrySaleBackClient', 'TaxNo', '税号', '税号', 110, '', 10, 0, 0, 1),
  ('QrySaleBackClient', 'BankNo', '银行帐号', '银行帐号', 120, '', 11, 0, 0, 1),

  ('QryOutOperationersa', 'Dates', '日期', '日期', 80, '', 1, 0, 1, 1),
  ('QryOutOperationersa', 'BillNo', '单号', '单号', 110, '', 2, 1, 1, 1),
  ('QryOutOperationersa', 'Client', '客户编码', '客户编码', 80, '', 3, 0, 1, 1),
  ('QryOutOperationersa', 'ClientName', '客户名称', '客户名称', 140, '', 4, 0, 1, 1),
  ('QryOutOperationersa', 'Operationer', '业务员编码', '业务员编码', 70, '', 5, 0, 1, 1),
  ('QryOutOperationersa', 'OperationerName', '业务员', '业务员', 64, '', 6, 0, 1, 1),
  ('QryOutOperationersa', 'SaleSum', '销售金额', '销售金额', 80, '', 7, 0, 1, 1),
  ('QryOutOperationersa', 'PaySum', '已收金额', '已收金额', 80, '', 8, 0, 1, 1),
  ('QryOutOperationersa', 'NotPaySum', '未收金额', '未收金额', 80, '', 9, 0, 1, 1),
  ('QryOutOperationersa', 'BackSum', '退货金额', '退货金额', 80, '', 10, 0, 1, 1),
  ('QryOutOperationersa', 'CostSum', '成本金额', '成本金额', 80, '', 11, 0, 1, 1),
  ('QryOutOperationersa', 'GraspSum', '毛利', '毛利', 80, '', 12, 0, 1, 1),
  ('QryOutOperationersa', 'Department', '部门', '部门', 70, '', 13, 0, 0, 1),
  ('QryOutOperationersa', 'OriginalNo', '票号', '票号', 80, '', 14, 0, 0, 1),

  ('QryOutGainDlt', 'GoodsId', '商品编码', '商品编码', 90, '', 1, 0, 1, 1),
  ('QryOutGainDlt', 'GoodsName', '商品名称', '商品名称', 140, '', 2, 0, 1, 1),
  ('QryOutGainDlt', 'Unit', '单位', '单位', 40, '', 3, 0, 1, 1),
  ('QryOutGainDlt', 'Model', '型号', '型号', 70, '', 4, 0, 0, 1),
  ('QryOutGainDlt', 'Standard', '规格', '规格', 70, '', 5, 0, 0, 1),
  ('QryOutGainDlt', 'Dates', '日期', '日期', 80, '', 6, 0, 1, 1),
  ('QryOutGainDlt', 'BillNo', '单号', '单号', 110, '', 7, 1, 1, 1),
  ('QryOutGainDlt', 'ClientName', '客户名称', '客户名称', 140, '', 8, 0, 1, 1),
  ('QryOutGainDlt', 'OperationerName', '业务员', '业务员', 64, '', 9, 0, 1, 1),
  ('QryOutGainDlt', 'Quantity', '销售数量', '销售数量', 64, '', 10, 0, 1, 1),
  ('QryOutGainDlt', 'Sums', '销售金额', '销售金额', 80, '', 11, 0, 1, 1),
  ('QryOutGainDlt', 'BackQty', '退货数量', '退货数量', 64, '', 12, 0, 1, 1),
  ('QryOutGainDlt', 'BackSum', '退货金额', '退货金额', 80, '', 13, 0, 1, 1),
  ('QryOutGainDlt', 'CostSum', '销售成本', '销售成本', 80, '', 14, 0, 1, 1),
  ('QryOutGainDlt', 'BCostsum', '退货成本', '退货成本', 80, '', 15, 0, 1, 1),
  ('QryOutGainDlt', 'GainSum', '毛利', '毛利', 80, '', 16, 0, 1, 1),
  ('QryOutGainDlt', 'GainRate', '毛利率(%)', '毛利率(%)', 70, '', 17, 0, 1, 1),
  ('QryOutGainDlt', 'StorageName', '仓库', '仓库', 80, '', 18, 0, 0, 1),
  ('QryOutGainDlt', 'OriginalNo', '票号', '票号', 80, '', 19, 0, 0, 1),
  ('QryOutGainDlt', 'SortCode', '类别', '类别', 70, '', 20, 0, 0, 1),

  ('QryOutGain', 'GoodsId', '商品编码', '商品编码', 90, '', 1, 1, 1, 1),
  ('QryOutGain', 'GoodsName', '商品名称', '商品名称', 140, '', 2, 0, 1, 1),
  ('QryOutGain', 'Model', '型号', '型号', 70, '', 3, 0, 1, 1),
  ('QryOutGain', 'Standard', '规格', '规格', 70, '', 4, 0, 1, 1),
  ('QryOutGain', 'Unit', '单位', '单位', 40, '', 5, 0, 1, 1),
  ('QryOutGain', 'Quantity', '销售数量', '销售数量', 64, '', 6, 0, 1, 1),
  ('QryOutGain', 'Sums', '销售金额', '销售金额', 80, '', 7, 0, 1, 1),
  ('QryOutGain', 'BackQty', '退货数量', '退货数量', 64, '', 8, 0, 1, 1),
  ('QryOutGain', 'BackSum', '退货金额', '退货金额', 80, '', 9, 0, 1, 1),
  ('QryOutGain', 'CostSum', '成本', '成本', 80, '', 10, 0, 1, 1),
  ('QryOutGain', 'GainSum', '毛利', '毛利', 80, '', 11, 0, 1, 1),
  ('QryOutGain', 'GainRate', '毛利率(%)', '毛利率(%)', 70, '', 12, 0, 1, 1),

  ('QryOutClientGain', 'Client', '客户编码', '客户编码', 80, '', 1, 1, 1, 1),
  ('QryOutClientGain', 'ClientName', '客户名称', '客户名称', 160, '', 2, 0, 1, 1),
  ('QryOutClientGain', 'Quantity', '销售数量', '销售数量', 64, '', 3, 0, 1, 1),
  ('QryOutClientGain', 'Sums', '销售金额', '销售金额', 80, '', 4, 0, 1, 1),
  ('QryOutClientGain', 'BackQty', '退货数量', '退货数量', 64, '', 5, 0, 1, 1),
  ('QryOutClientGain', 'BackSum', '退货金额', '退货金额', 80, '', 6, 0, 1, 1),
  ('QryOutClientGain', 'CostSum', '成本', '成本', 80, '', 7, 0, 1, 1),
  ('QryOutClientGain', 'GainSum', '毛利', '毛利', 80, '', 8, 0, 1, 1),
  ('QryOutClientGain', 'GainRate', '毛利率(%)', '毛利率(%)', 70, '', 9, 0, 1, 1),

  ('QryOutGoodsList', 'GoodsId', '商品编码', '商品编码', 90, '', 1, 1, 1, 1),
  ('QryOutGoodsList', 'GoodsName', '商品名称', '商品名称', 140, '', 2, 0, 1, 1),
  ('QryOutGoodsList', 'Unit', '单位', '单位', 40, '', 3, 0, 1, 1),
  ('QryOutGoodsList', 'Standard', '规格', '规格', 70, '', 4, 0, 1, 1),
  ('QryOutGoodsList', 'Model', '型号', '型号', 70, '', 5, 0, 1, 1),
  ('QryOutGoodsList', 'Quantity', '净销售数量', '净销售数量', 72, '', 6, 0, 1, 1),
  ('QryOutGoodsList', 'Sums', '净销售金额', '净销售金额', 80, '', 7, 0, 1, 1),
  ('QryOutGoodsList', 'SumRate', '销售占比(%)', '销售占比(%)', 76, '', 8, 0, 1, 1),
  ('QryOutGoodsList', 'GainSum', '毛利', '毛利', 80, '', 9, 0, 1, 1),
  ('QryOutGoodsList', 'GainRate', '毛利占比(%)', '毛利占比(%)', 76, '', 10, 0, 1, 1),
  ('QryOutGoodsList', 'Factory', '产地', '产地', 80, '', 11, 0, 0, 1),
  ('QryOutGoodsList', 'Brand', '品牌', '品牌', 70, '', 12, 0, 0, 1),

  ('QryOutClientList', 'Client', '客户编码', '客户编码', 80, '', 1, 1, 1, 1),
  ('QryOutClientList', 'ClientName', '客户名称', '客户名称', 160, '', 2, 0, 1, 1),
  ('QryOutClientList', 'Quantity', '净销售数量', '净销售数量', 72, '', 3, 0, 1, 1),
  ('QryOutClientList', 'Sums', '净销售金额', '净销售金额', 80, '', 4, 0, 1, 1),
  ('QryOutClientList', 'SumRate', '销售占比(%)', '销售占比(%)', 76, '', 5, 0, 1, 1),
  ('QryOutClientList', 'GainSum', '毛利', '毛利', 80, '', 6, 0, 1, 1),
  ('QryOutClientList', 'GainRate', '毛利占比(%)', '毛利占比(%)', 76, '', 7, 0, 1, 1),

  ('QryOutOperationerList', 'Operationer', '业务员编码', '业务员编码', 80, '', 1, 1, 1, 1),
  ('QryOutOperationerList', 'OperationerName', '业务员', '业务员', 100, '', 2, 0, 1, 1),
  ('QryOutOperationerList', 'Quantity', '净销售数量', '净销售数量', 72, '', 3, 0, 1, 1),
  ('QryOutOperationerList', 'Sums', '净销售金额', '净销售金额', 80, '', 4, 0, 1, 1),
  ('QryOutOperationerList', 'SumRate', '销售占比(%)', '销售占比(%)', 76, '', 5, 0, 1, 1),
  ('QryOutOperationerList', 'GainSum', '毛利', '毛利', 80, '', 6, 0, 1, 1),
  ('QryOutOperationerList', 'GainRate', '毛利占比(%)', '毛利占比(%)', 76, '', 7, 0, 1, 1);

-- Rights of the template users (group "查帐" / "销售报表" of the rights editor): browsing, printing
-- and the grid layout; adding, changing, deleting and running do not apply to a query.
INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, '√', '⊙', '⊙', '⊙', '√', '⊙', '√', '⊙', '⊙', '查帐', '销售报表',
       m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmOutGoodsList' AS ModuleId, '商品销售排行榜' AS ModuleName, 602 AS OrderId
      UNION ALL SELECT 'FrmOutClientList', '客户销售排行榜', 603
      UNION ALL SELECT 'FrmOutOperationerList', '业务员销售排行榜', 604
      UNION ALL SELECT 'FrmOutClient', '客户销售汇总', 605
      UNION ALL SELECT 'FrmOutGoods', '商品销售汇总', 606
      UNION ALL SELECT 'FrmOutDept', '部门销售汇总', 607
      UNION ALL SELECT 'FrmOutClientDlt', '客户销售明细', 608
      UNION ALL SELECT 'FrmOutClientDec', '客户优惠统计', 609
      UNION ALL SELECT 'FrmOutGainDlt', '销售毛利明细', 610
      UNION ALL SELECT 'FrmOutGain', '商品销售毛利', 611
      UNION ALL SELECT 'FrmOutClientGain', '客户销售毛利', 612
      UNION ALL SELECT 'FrmOutOperationersa', '按单销售业绩分析', 613
      UNION ALL SELECT 'FrmOutOperationerDlt', '业务员销售明细', 614
      UNION ALL SELECT 'FrmOutOrder', '销售订单明细', 615
      UNION ALL SELECT 'FrmSaleBackGoods', '商品销售退货统计', 616
      UNION ALL SELECT 'FrmSaleBackClient', '客户销售退货统计', 617
      UNION ALL SELECT 'FrmOutBack', '销售退货明细', 618) m
ORDER BY u.UseCode DESC, m.OrderId;

-- The chart dialog checks no right: its rows only keep every module of the set with rows of its
-- template users.
INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, 'FrmGoodsStatChart', '统计图', '⊙', '⊙', '⊙', '⊙', '⊙', '⊙', '⊙', '⊙', '⊙', '', '', 1010
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u
ORDER BY u.UseCode DESC;
