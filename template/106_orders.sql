-- Purchase and sales orders: their windows, grid layouts, print formats and rights.

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmOrderIn', '采购订单'),
  ('FrmOrderOut', '销售订单');

INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmOrderIn', 'GoodsInOrder', 1, 0),
  ('FrmOrderIn', 'DetailInOrder', 0, 1),
  ('FrmOrderOut', 'GoodsOutOrder', 1, 0),
  ('FrmOrderOut', 'DetailOutOrder', 0, 1);

-- Grid layouts. ColumnsNameb is the field name of the printed order.
INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('GoodsInOrder', 'BillNo', '单号', '单号', 110, 'Edit', 1, 1, 1, 1),
  ('GoodsInOrder', 'Dates', '日期', '录单日期', 80, '', 2, 0, 1, 1),
  ('GoodsInOrder', 'Supplier', '供应商', '供应商', 90, 'Edit', 3, 0, 1, 1),
  ('GoodsInOrder', 'OriginalNo', '票号', '票号', 80, 'Edit', 4, 0, 1, 1),
  ('GoodsInOrder', 'GiveDate', '到货日期', '到货日期', 80, '', 5, 0, 1, 1),
  ('GoodsInOrder', 'TotalSum', '金额', '总金额', 80, '', 6, 0, 1, 1),
  ('GoodsInOrder', 'Remark', '备注', '备注', 120, '', 7, 0, 1, 1),

  ('GoodsOutOrder', 'BillNo', '单号', '单号', 110, 'Edit', 1, 1, 1, 1),
  ('GoodsOutOrder', 'Dates', '日期', '录单日期', 80, '', 2, 0, 1, 1),
  ('GoodsOutOrder', 'Client', '客户', '客户', 90, 'Edit', 3, 0, 1, 1),
  ('GoodsOutOrder', 'OriginalNo', '票号', '票号', 80, 'Edit', 4, 0, 1, 1),
  ('GoodsOutOrder', 'GiveDate', '到货日期', '到货日期', 80, '', 5, 0, 1, 1),
  ('GoodsOutOrder', 'TotalSum', '金额', '总金额', 80, '', 6, 0, 1, 1),
  ('GoodsOutOrder', 'Remark', '备注', '备注', 120, '', 7, 0, 1, 1);

INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
SELECT t.TableCode, c.ColumnsCode, c.ColumnsName, c.ColumnsName, c.ColumnsLength, '', c.TableOrder, 0, c.IsVisible, 1
FROM (SELECT 'DetailInOrder' AS TableCode UNION ALL SELECT 'DetailOutOrder') t,
     (SELECT 'ItemIndex' AS ColumnsCode, '序号' AS ColumnsName, 36 AS ColumnsLength, 1 AS TableOrder, 1 AS IsVisible
      UNION ALL SELECT 'GoodsId', '商品编码', 90, 2, 1
      UNION ALL SELECT 'GoodsName', '商品名称', 150, 3, 1
      UNION ALL SELECT 'Model', '型号', 70, 4, 1
      UNION ALL SELECT 'Standard', '规格', 70, 5, 1
      UNION ALL SELECT 'Unit', '单位', 40, 6, 1
      UNION ALL SELECT 'StorageNo', '仓库编码', 64, 7, 0
      UNION ALL SELECT 'StorageName', '仓库名称', 80, 8, 1
      UNION ALL SELECT 'Quantity', '数量', 64, 9, 1
      UNION ALL SELECT 'Unit1', '辅助单位', 56, 10, 1
      UNION ALL SELECT 'QtyUnit', '辅助数量', 64, 11, 1
      UNION ALL SELECT 'Price', '单价', 70, 12, 1
      UNION ALL SELECT 'Rebate', '折扣', 46, 13, 1
      UNION ALL SELECT 'Sums', '金额', 80, 14, 1
      UNION ALL SELECT 'TaxRate', '税率', 46, 15, 1
      UNION ALL SELECT 'TaxSums', '税额', 64, 16, 1
      UNION ALL SELECT 'BeQuantity', '已到数量', 64, 17, 1
      UNION ALL SELECT 'ReMarks', '备注', 120, 18, 1
      UNION ALL SELECT 'Remarks1', '备注1', 80, 19, 0
      UNION ALL SELECT 'Remarks2', '备注2', 80, 20, 0
      UNION ALL SELECT 'Remarks3', '备注3', 80, 21, 0
      UNION ALL SELECT 'Remarks4', '备注4', 80, 22, 0
      UNION ALL SELECT 'Remarks5', '备注5', 80, 23, 0) c;

INSERT INTO Reportbill (ReportClass, ReportCode, ReportName, OrderId) VALUES
  ('GoodsInOrder', 'GoodsInOrder1', '采购订单', 1),
  ('GoodsOutOrder', 'GoodsOutOrder1', '销售订单', 1);

INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, '√', '√', '√', '√', '√', '⊙', '√', '√', '√',
       '进销存', m.Sortdlt, m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmOrderIn' AS ModuleId, '采购订单' AS ModuleName, '进货管理' AS Sortdlt, 199 AS OrderId
      UNION ALL SELECT 'FrmOrderOut', '销售订单', '销售管理', 299) m
ORDER BY u.UseCode DESC, m.OrderId;
