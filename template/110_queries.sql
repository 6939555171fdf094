-- The purchase queries of 【查帐】 > 进货报表: the saved queries they read besides QueryInDlt,
-- QueryInBack and QueryInOrder (080, 082), and each window's caption, layout and rights.
--
-- Rules every saved query of the query windows keeps: every stored bill counts, red copies
-- included, so that a reversed bill and its copy cancel in every sum (only the views of open bills
-- leave reversed bills out); amounts are never NULL; the texts the windows group by (names,
-- Department) are '' where nothing is named, never NULL; a view keeps an ORDER BY of its own only
-- where a reader relies on it, the windows order their rows themselves.

-- Purchase lines with their bill's discount and their returns: InQty and InSum are what the line
-- bought, BackQty and BackSum what returns took back against it, DecSum the bill's discount (the
-- same on every line of a bill).
CREATE VIEW QueryBuyBack AS
SELECT d.Id AS Id, d.BillNo AS BillNo, d.ItemIndex AS ItemIndex, d.GoodsId AS GoodsId, d.StorageNo AS StorageNo,
       COALESCE(d.Quantity, 0) AS InQty, COALESCE(d.Sums, 0) AS InSum, COALESCE(d.BackQty, 0) AS BackQty,
       COALESCE(d.BackSum, 0) AS BackSum, COALESCE(d.QtyUnit, 0) AS QtyUnit,
       m.Dates AS Dates, m.OriginalNo AS OriginalNo, COALESCE(m.DecSum, 0) AS DecSum,
       m.Supplier AS Supplier, COALESCE(c.Name, '') AS SupplierName, COALESCE(c.Tel, '') AS Tel,
       COALESCE(c.Contact, '') AS Contact, COALESCE(c.PostCode, '') AS PostCode, COALESCE(c.TaxNo, '') AS TaxNo,
       COALESCE(c.BankNo, '') AS BankNo, m.Operationer AS Operationer, COALESCE(o.Name, '') AS OperationerName,
       COALESCE(m.Department, '') AS Department,
       COALESCE(g.Name, '') AS GoodsName, COALESCE(g.Unit, '') AS Unit, COALESCE(g.Model, '') AS Model,
       COALESCE(g.Standard, '') AS Standard, g.Barcode AS Barcode, COALESCE(g.Factory, '') AS Factory,
       COALESCE(g.Brand, '') AS Brand, g.SortCode AS SortCode, COALESCE(s.Name, '') AS StorageName
FROM DetailGsIn d
JOIN GoodsIn m ON m.BillNo = d.BillNo
LEFT JOIN Client c ON c.Id = m.Supplier
LEFT JOIN Operationer o ON o.Id = m.Operationer
LEFT JOIN Goods g ON g.Id = d.GoodsId
LEFT JOIN Storage s ON s.Id = d.StorageNo;

-- The purchase prices remembered per goods item and supplier (one row per SupplierPrice row): the
-- price remembered last, the four before it with their dates and their average; InDate is the
-- latest date the goods item was bought from the supplier (the remembered date where no stored
-- purchase is left), since the prices are remembered in the order the bills were saved.
CREATE VIEW QuerySupPrice AS
SELECT p.Id AS Id, p.Goodsid AS GoodsId, COALESCE(g.Name, '') AS GoodsName, COALESCE(g.Unit, '') AS Unit,
       COALESCE(g.Model, '') AS Model, COALESCE(g.Standard, '') AS Standard, g.SortCode AS SortCode,
       p.Supplier AS Supplier, COALESCE(c.Name, '') AS SupplierName,
       COALESCE((SELECT max(m.Dates) FROM DetailGsIn d JOIN GoodsIn m ON m.BillNo = d.BillNo
                 WHERE d.GoodsId = p.Goodsid AND m.Supplier = p.Supplier), p.InDate) AS InDate,
       COALESCE(p.Price, 0) AS Price, p.InDate2 AS InDate2, COALESCE(p.Price2, 0) AS Price2,
       p.InDate3 AS InDate3, COALESCE(p.Price3, 0) AS Price3, p.InDate4 AS InDate4, COALESCE(p.Price4, 0) AS Price4,
       p.InDate5 AS InDate5, COALESCE(p.Price5, 0) AS Price5, COALESCE(p.avrgprice, 0) AS avrgprice,
       COALESCE(p.Rebate, 0) AS Rebate
FROM SupplierPrice p
LEFT JOIN Goods g ON g.Id = p.Goodsid
LEFT JOIN Client c ON c.Id = p.Supplier;

-- The windows: caption (the menu's text), layout and rights. The module ids are the menu's; the
-- windows name themselves by their component names, which compare equal without letter case.
INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmInSupplierDlt', '供应商进货明细'),
  ('FrmInSupplier', '供应商进货汇总'),
  ('FrmInSupplierDec', '供应商进货优惠'),
  ('FrmInGoodsDlt', '商品进货明细'),
  ('FrmInGoods', '商品进货汇总'),
  ('FrmInDept', '部门进货汇总'),
  ('FrmInOperationerDlt', '业务员进货明细'),
  ('FrmInOperationer', '业务员进货汇总'),
  ('FrmINSupPrice', '进货价格分析'),
  ('FrmInOrder', '进货订单查询'),
  ('FrmBuyBackGoods', '商品进货退货统计'),
  ('FrmBuyBackSupplier', '供应商进货退货统计'),
  ('FrmInBack', '进货退货明细');

INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmInSupplierDlt', 'QryInSupplierDlt', 0, 0),
  ('FrmInSupplier', 'QryInSupplier', 0, 0),
  ('FrmInSupplierDec', 'QryInSupplierDec', 0, 0),
  ('FrmInGoodsDlt', 'QryInGoodsDlt', 0, 0),
  ('FrmInGoods', 'QryInGoods', 0, 0),
  ('FrmInDept', 'QryInDept', 0, 0),
  ('FrmInOperationerDlt', 'QryInOperationerDlt', 0, 0),
  ('FrmInOperationer', 'QryInOperationer', 0, 0),
  ('FrmINSupPrice', 'QryInSupPrice', 0, 0),
  ('FrmInOrder', 'QryInOrder', 0, 0),
  ('FrmBuyBackGoods', 'QryBuyBackGoods', 0, 0),
  ('FrmBuyBackSupplier', 'QryBuyBackSupplier', 0, 0),
  ('FrmInBack', 'QryInBack', 0, 0);

-- Each layout shows the columns of its window's statement; the hidden ones can be shown through
-- "显示控制".
INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('QryInGoodsDlt', 'Dates', '日期', '日期', 80, '', 1, 0, 1, 1),
  ('QryInGoodsDlt', 'BillNo', '单号', '单号', 110, '', 2, 1, 1, 1),
  ('QryInGoodsDlt', 'GoodsId', '商品编码', '商品编码', 90, '', 3, 0, 1, 1),
  ('QryInGoodsDlt', 'GoodsName', '商品名称', '商品名称', 140, '', 4, 0, 1, 1),
  ('QryInGoodsDlt', 'Model', '型号', '型号', 70, '', 5, 0, 1, 1),
  ('QryInGoodsDlt', 'Standard', '规格', '规格', 70, '', 6, 0, 1, 1),
  ('QryInGoodsDlt', 'Unit', '单位', '单位', 40, '', 7, 0, 1, 1),
  ('QryInGoodsDlt', 'Quantity', '数量', '数量', 64, '', 8, 0, 1, 1),
  ('QryInGoodsDlt', 'Price', '单价', '单价', 70, '', 9, 0, 1, 1),
  ('QryInGoodsDlt', 'Sums', '金额', '金额', 80, '', 10, 0, 1, 1),
  ('QryInGoodsDlt', 'TaxSums', '税额', '税额', 64, '', 11, 0, 1, 1),
  ('QryInGoodsDlt', 'BackQty', '已退数量', '已退数量', 64, '', 12, 0, 1, 1),
  ('QryInGoodsDlt', 'BackSum', '已退金额', '已退金额', 80, '', 13, 0, 1, 1),
  ('QryInGoodsDlt', 'SupplierName', '供应商', '供应商', 120, '', 14, 0, 1, 1),
  ('QryInGoodsDlt', 'StorageName', '仓库', '仓库', 80, '', 15, 0, 1, 1),
  ('QryInGoodsDlt', 'OperationerName', '业务员', '业务员', 64, '', 16, 0, 1, 1),
  ('QryInGoodsDlt', 'Department', '部门', '部门', 70, '', 17, 0, 1, 1),
  ('QryInGoodsDlt', 'OriginalNo', '票号', '票号', 80, '', 18, 0, 1, 1),
  ('QryInGoodsDlt', 'Barcode', '条形码', '条形码', 90, '', 19, 0, 0, 1),
  ('QryInGoodsDlt', 'Brand', '品牌', '品牌', 70, '', 20, 0, 0, 1),
  ('QryInGoodsDlt', 'Factory', '产地', '产地', 80, '', 21, 0, 0, 1),
  ('QryInGoodsDlt', 'SingleSums', '零售金额', '零售金额', 80, '', 22, 0, 0, 1),
  ('QryInGoodsDlt', 'ReMarks', '备注', '备注', 120, '', 23, 0, 0, 1),

  ('QryInSupplierDlt', 'Dates', '日期', '日期', 80, '', 1, 0, 1, 1),
  ('QryInSupplierDlt', 'BillNo', '单号', '单号', 110, '', 2, 1, 1, 1),
  ('QryInSupplierDlt', 'Supplier', '供应商编码', '供应商编码', 80, '', 3, 0, 1, 1),
  ('QryInSupplierDlt', 'SupplierName', '供应商', '供应商', 120, '', 4, 0, 1, 1),
  ('QryInSupplierDlt', 'GoodsId', '商品编码', '商品编码', 90, '', 5, 0, 1, 1),
  ('QryInSupplierDlt', 'GoodsName', '商品名称', '商品名称', 140, '', 6, 0, 1, 1),
  ('QryInSupplierDlt', 'Model', '型号', '型号', 70, '', 7, 0, 1, 1),
  ('QryInSupplierDlt', 'Standard', '规格', '规格', 70, '', 8, 0, 1, 1),
  ('QryInSupplierDlt', 'Unit', '单位', '单位', 40, '', 9, 0, 1, 1),
  ('QryInSupplierDlt', 'Quantity', '数量', '数量', 64, '', 10, 0, 1, 1),
  ('QryInSupplierDlt', 'Price', '单价', '单价', 70, '', 11, 0, 1, 1),
  ('QryInSupplierDlt', 'Sums', '金额', '金额', 80, '', 12, 0, 1, 1),
  ('QryInSupplierDlt', 'TaxSums', '税额', '税额', 64, '', 13, 0, 1, 1),
  ('QryInSupplierDlt', 'BackQty', '已退数量', '已退数量', 64, '', 14, 0, 1, 1),
  ('QryInSupplierDlt', 'BackSum', '已退金额', '已退金额', 80, '', 15, 0, 1, 1),
  ('QryInSupplierDlt', 'StorageName', '仓库', '仓库', 80, '', 16, 0, 1, 1),
  ('QryInSupplierDlt', 'OperationerName', '业务员', '业务员', 64, '', 17, 0, 1, 1),
  ('QryInSupplierDlt', 'OriginalNo', '票号', '票号', 80, '', 18, 0, 1, 1),
  ('QryInSupplierDlt', 'Department', '部门', '部门', 70, '', 19, 0, 0, 1),
  ('QryInSupplierDlt', 'ReMarks', '备注', '备注', 120, '', 20, 0, 0, 1),

  ('QryInOperationerDlt', 'Dates', '日期', '日期', 80, '', 1, 0, 1, 1),
  ('QryInOperationerDlt', 'BillNo', '单号', '单号', 110, '', 2, 1, 1, 1),
  ('QryInOperationerDlt', 'Operationer', '业务员编码', '业务员编码', 70, '', 3, 0, 1, 1),
  ('QryInOperationerDlt', 'OperationerName', '业务员', '业务员', 64, '', 4, 0, 1, 1),
  ('QryInOperationerDlt', 'SupplierName', '供应商', '供应商', 120, '', 5, 0, 1, 1),
  ('QryInOperationerDlt', 'GoodsId', '商品编码', '商品编码', 90, '', 6, 0, 1, 1),
  ('QryInOperationerDlt', 'GoodsName', '商品名称', '商品名称', 140, '', 7, 0, 1, 1),
  ('QryInOperationerDlt', 'Unit', '单位', '单位', 40, '', 8, 0, 1, 1),
  ('QryInOperationerDlt', 'Quantity', '数量', '数量', 64, '', 9, 0, 1, 1),
  ('QryInOperationerDlt', 'Price', '单价', '单价', 70, '', 10, 0, 1, 1),
  ('QryInOperationerDlt', 'Sums', '金额', '金额', 80, '', 11, 0, 1, 1),
  ('QryInOperationerDlt', 'TaxSums', '税额', '税额', 64, '', 12, 0, 1, 1),
  ('QryInOperationerDlt', 'BackQty', '已退数量', '已退数量', 64, '', 13, 0, 1, 1),
  ('QryInOperationerDlt', 'BackSum', '已退金额', '已退金额', 80, '', 14, 0, 1, 1),
  ('QryInOperationerDlt', 'Department', '部门', '部门', 70, '', 15, 0, 1, 1),
  ('QryInOperationerDlt', 'StorageName', '仓库', '仓库', 80, '', 16, 0, 0, 1),
  ('QryInOperationerDlt', 'OriginalNo', '票号', '票号', 80, '', 17, 0, 0, 1),

  ('QryInBack', 'Dates', '日期', '日期', 80, '', 1, 0, 1, 1),
  ('QryInBack', 'BillNo', '单号', '单号', 110, '', 2, 1, 1, 1),
  ('QryInBack', 'SupplierName', '供应商', '供应商', 120, '', 3, 0, 1, 1),
  ('QryInBack', 'GoodsId', '商品编码', '商品编码', 90, '', 4, 0, 1, 1),
  ('QryInBack', 'GoodsName', '商品名称', '商品名称', 140, '', 5, 0, 1, 1),
  ('QryInBack', 'Model', '型号', '型号', 70, '', 6, 0, 1, 1),
  ('QryInBack', 'Standard', '规格', '规格', 70, '', 7, 0, 1, 1),
  ('QryInBack', 'Unit', '单位', '单位', 40, '', 8, 0, 1, 1),
  ('QryInBack', 'Quantity', '退货数量', '退货数量', 64, '', 9, 0, 1, 1),
  ('QryInBack', 'Price', '单价', '单价', 70, '', 10, 0, 1, 1),
  ('QryInBack', 'Sums', '退货金额', '退货金额', 80, '', 11, 0, 1, 1),
  ('QryInBack', 'TaxSums', '税额', '税额', 64, '', 12, 0, 1, 1),
  ('QryInBack', 'StorageName', '仓库', '仓库', 80, '', 13, 0, 1, 1),
  ('QryInBack', 'OldBillNo', '原进货单号', '原进货单号', 110, '', 14, 0, 1, 1),
  ('QryInBack', 'OperationerName', '业务员', '业务员', 64, '', 15, 0, 1, 1),
  ('QryInBack', 'OriginalNo', '票号', '票号', 80, '', 16, 0, 0, 1),
  ('QryInBack', 'Department', '部门', '部门', 70, '', 17, 0, 0, 1),

  ('QryInOrder', 'Dates', '日期', '日期', 80, '', 1, 0, 1, 1),
  ('QryInOrder', 'BillNo', '单号', '单号', 110, '', 2, 1, 1, 1),
  ('QryInOrder', 'SupplierName', '供应商', '供应商', 120, '', 3, 0, 1, 1),
  ('QryInOrder', 'GoodsId', '商品编码', '商品编码', 90, '', 4, 0, 1, 1),
  ('QryInOrder', 'GoodsName', '商品名称', '商品名称', 140, '', 5, 0, 1, 1),
  ('QryInOrder', 'Model', '型号', '型号', 70, '', 6, 0, 1, 1),
  ('QryInOrder', 'Standard', '规格', '规格', 70, '', 7, 0, 1, 1),
  ('QryInOrder', 'Unit', '单位', '单位', 40, '', 8, 0, 1, 1),
  ('QryInOrder', 'Quantity', '订货数量', '订货数量', 64, '', 9, 0, 1, 1),
  ('QryInOrder', 'BeQuantity', '已进数量', '已进数量', 64, '', 10, 0, 1, 1),
  ('QryInOrder', 'NotQty', '未进数量', '未进数量', 64, '', 11, 0, 1, 1),
  ('QryInOrder', 'Price', '单价', '单价', 70, '', 12, 0, 1, 1),
  ('QryInOrder', 'Sums', '金额', '金额', 80, '', 13, 0, 1, 1),
  ('QryInOrder', 'OperationerName', '业务员', '业务员', 64, '', 14, 0, 1, 1),
  ('QryInOrder', 'StorageName', '仓库', '仓库', 80, '', 15, 0, 0, 1),

  ('QryInGoods', 'GoodsId', '商品编码', '商品编码', 90, '', 1, 1, 1, 1),
  ('QryInGoods', 'GoodsName', '商品名称', '商品名称', 140, '', 2, 0, 1, 1),
  ('QryInGoods', 'Unit', '单位', '单位', 40, '', 3, 0, 1, 1),
  ('QryInGoods', 'Standard', '规格', '规格', 70, '', 4, 0, 1, 1),
  ('QryInGoods', 'Model', '型号', '型号', 70, '', 5, 0, 1, 1),
  ('QryInGoods', 'Quantity', '数量', '数量', 64, '', 6, 0, 1, 1),
  ('QryInGoods', 'Sums', '金额', '金额', 80, '', 7, 0, 1, 1),
  ('QryInGoods', 'TaxSums', '税额', '税额', 64, '', 8, 0, 1, 1),
  ('QryInGoods', 'BackQty', '已退数量', '已退数量', 64, '', 9, 0, 1, 1),
  ('QryInGoods', 'BackSum', '已退金额', '已退金额', 80, '', 10, 0, 1, 1),
  ('QryInGoods', 'SingleSums', '零售金额', '零售金额', 80, '', 11, 0, 1, 1),
  ('QryInGoods', 'Factory', '产地', '产地', 80, '', 12, 0, 0, 1),
  ('QryInGoods', 'Brand', '品牌', '品牌', 70, '', 13, 0, 0, 1),

  ('QryInSupplier', 'Supplier', '供应商编码', '供应商编码', 80, '', 1, 1, 1, 1),
  ('QryInSupplier', 'SupplierName', '供应商', '供应商', 160, '', 2, 0, 1, 1),
  ('QryInSupplier', 'Quantity', '数量', '数量', 64, '', 3, 0, 1, 1),
  ('QryInSupplier', 'Sums', '金额', '金额', 80, '', 4, 0, 1, 1),
  ('QryInSupplier', 'TaxSums', '税额', '税额', 64, '', 5, 0, 1, 1),
  ('QryInSupplier', 'BackQty', '已退数量', '已退数量', 64, '', 6, 0, 1, 1),
  ('QryInSupplier', 'BackSum', '已退金额', '已退金额', 80, '', 7, 0, 1, 1),

  ('QryInOperationer', 'Operationer', '业务员编码', '业务员编码', 80, '', 1, 1, 1, 1),
  ('QryInOperationer', 'OperationerName', '业务员', '业务员', 100, '', 2, 0, 1, 1),
  ('QryInOperationer', 'Quantity', '数量', '数量', 64, '', 3, 0, 1, 1),
  ('QryInOperationer', 'Sums', '金额', '金额', 80, '', 4, 0, 1, 1),
  ('QryInOperationer', 'TaxSums', '税额', '税额', 64, '', 5, 0, 1, 1),
  ('QryInOperationer', 'BackQty', '已退数量', '已退数量', 64, '', 6, 0, 1, 1),
  ('QryInOperationer', 'BackSum', '已退金额', '已退金额', 80, '', 7, 0, 1, 1),

  ('QryInDept', 'Department', '部门', '部门', 120, '', 1, 1, 1, 1),
  ('QryInDept', 'Quantity', '数量', '数量', 64, '', 2, 0, 1, 1),
  ('QryInDept', 'Sums', '金额', '金额', 80, '', 3, 0, 1, 1),
  ('QryInDept', 'TaxSums', '税额', '税额', 64, '', 4, 0, 1, 1),
  ('QryInDept', 'BackQty', '已退数量', '已退数量', 64, '', 5, 0, 1, 1),
  ('QryInDept', 'BackSum', '已退金额', '已退金额', 80, '', 6, 0, 1, 1),

  ('QryInSupplierDec', 'Supplier', '供应商编码', '供应商编码', 80, '', 1, 0, 1, 1),
  ('QryInSupplierDec', 'SupplierName', '供应商', '供应商', 140, '', 2, 0, 1, 1),
  ('QryInSupplierDec', 'BillNo', '单号', '单号', 110, '', 3, 1, 1, 1),
  ('QryInSupplierDec', 'Dates', '日期', '日期', 80, '', 4, 0, 1, 1),
  ('QryInSupplierDec', 'OperationerName', '业务员', '业务员', 64, '', 5, 0, 1, 1),
  ('QryInSupplierDec', 'OriginalNo', '票号', '票号', 80, '', 6, 0, 1, 1),
  ('QryInSupplierDec', 'TotalSum', '进货金额', '进货金额', 80, '', 7, 0, 1, 1),
  ('QryInSupplierDec', 'BackSum', '退货金额', '退货金额', 80, '', 8, 0, 1, 1),
  ('QryInSupplierDec', 'DecSum', '优惠金额', '优惠金额', 80, '', 9, 0, 1, 1),

  ('QryBuyBackGoods', 'GoodsId', '商品编码', '商品编码', 90, '', 1, 1, 1, 1),
  ('QryBuyBackGoods', 'GoodsName', '商品名称', '商品名称', 140, '', 2, 0, 1, 1),
  ('QryBuyBackGoods', 'Unit', '单位', '单位', 40, '', 3, 0, 1, 1),
  ('QryBuyBackGoods', 'Standard', '规格', '规格', 70, '', 4, 0, 1, 1),
  ('QryBuyBackGoods', 'Model', '型号', '型号', 70, '', 5, 0, 1, 1),
  ('QryBuyBackGoods', 'InQty', '进货数量', '进货数量', 64, '', 6, 0, 1, 1),
  ('QryBuyBackGoods', 'InSum', '进货金额', '进货金额', 80, '', 7, 0, 1, 1),
  ('QryBuyBackGoods', 'BackQty', '退货数量', '退货数量', 64, '', 8, 0, 1, 1),
  ('QryBuyBackGoods', 'BackSum', '退货金额', '退货金额', 80, '', 9, 0, 1, 1),
  ('QryBuyBackGoods', 'Factory', '产地', '产地', 80, '', 10, 0, 0, 1),

  ('QryBuyBackSupplier', 'Supplier', '供应商编码', '供应商编码', 80, '', 1, 1, 1, 1),
  ('QryBuyBackSupplier', 'SupplierName', '供应商', '供应商', 140, '', 2, 0, 1, 1),
  ('QryBuyBackSupplier', 'Tel', '电话', '电话', 90, '', 3, 0, 1, 1),
  ('QryBuyBackSupplier', 'Contact', '联系人', '联系人', 64, '', 4, 0, 1, 1),
  ('QryBuyBackSupplier', 'InQty', '进货数量', '进货数量', 64, '', 5, 0, 1, 1),
  ('QryBuyBackSupplier', 'InSum', '进货金额', '进货金额', 80, '', 6, 0, 1, 1),
  ('QryBuyBackSupplier', 'BackQty', '退货数量', '退货数量', 64, '', 7, 0, 1, 1),
  ('QryBuyBackSupplier', 'BackSum', '退货金额', '退货金额', 80, '', 8, 0, 1, 1),
  ('QryBuyBackSupplier', 'PostCode', '邮编', '邮编', 60, '', 9, 0, 0, 1),
  ('QryBuyBackSupplier', 'TaxNo', '税号', '税号', 110, '', 10, 0, 0, 1),
  ('QryBuyBackSupplier', 'BankNo', '银行帐号', '银行帐号', 120, '', 11, 0, 0, 1),

  ('QryInSupPrice', 'GoodsId', '商品编码', '商品编码', 90, '', 1, 0, 1, 1),
  ('QryInSupPrice', 'GoodsName', '商品名称', '商品名称', 140, '', 2, 0, 1, 1),
  ('QryInSupPrice', 'Model', '型号', '型号', 70, '', 3, 0, 1, 1),
  ('QryInSupPrice', 'Standard', '规格', '规格', 70, '', 4, 0, 1, 1),
  ('QryInSupPrice', 'Unit', '单位', '单位', 40, '', 5, 0, 1, 1),
  ('QryInSupPrice', 'Supplier', '供应商编码', '供应商编码', 80, '', 6, 0, 1, 1),
  ('QryInSupPrice', 'SupplierName', '供应商', '供应商', 120, '', 7, 0, 1, 1),
  ('QryInSupPrice', 'Price', '最近进价', '最近进价', 70, '', 8, 0, 1, 1),
  ('QryInSupPrice', 'InDate', '最近进货日期', '最近进货日期', 90, '', 9, 0, 1, 1),
  ('QryInSupPrice', 'Price2', '前次进价', '前次进价', 70, '', 10, 0, 1, 1),
  ('QryInSupPrice', 'InDate2', '前次进货日期', '前次进货日期', 90, '', 11, 0, 1, 1),
  ('QryInSupPrice', 'avrgprice', '平均进价', '平均进价', 70, '', 12, 0, 1, 1),
  ('QryInSupPrice', 'Price3', '进价3', '进价3', 70, '', 13, 0, 0, 1),
  ('QryInSupPrice', 'Price4', '进价4', '进价4', 70, '', 14, 0, 0, 1),
  ('QryInSupPrice', 'Price5', '进价5', '进价5', 70, '', 15, 0, 0, 1);

-- Rights of the template users (group "查帐" / "进货报表" of the rights editor): browsing, printing
-- and the grid layout; adding, changing, deleting and running do not apply to a query.
INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, '√', '⊙', '⊙', '⊙', '√', '⊙', '√', '⊙', '⊙', '查帐', '进货报表',
       m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmInSupplierDlt' AS ModuleId, '供应商进货明细' AS ModuleName, 701 AS OrderId
      UNION ALL SELECT 'FrmInSupplier', '供应商进货汇总', 702
      UNION ALL SELECT 'FrmInSupplierDec', '供应商进货优惠', 703
      UNION ALL SELECT 'FrmInGoodsDlt', '商品进货明细', 704
      UNION ALL SELECT 'FrmInGoods', '商品进货汇总', 705
      UNION ALL SELECT 'FrmInDept', '部门进货汇总', 706
      UNION ALL SELECT 'FrmInOperationerDlt', '业务员进货明细', 707
      UNION ALL SELECT 'FrmInOperationer', '业务员进货汇总', 708
      UNION ALL SELECT 'FrmINSupPrice', '进货价格分析', 709
      UNION ALL SELECT 'FrmInOrder', '进货订单查询', 710
      UNION ALL SELECT 'FrmBuyBackGoods', '商品进货退货统计', 711
      UNION ALL SELECT 'FrmBuyBackSupplier', '供应商进货退货统计', 712
      UNION ALL SELECT 'FrmInBack', '进货退货明细', 713) m
ORDER BY u.UseCode DESC, m.OrderId;
