-- The start-up alerts "启动报警" (menu item of 【辅助】): the module, its four list layouts (the first
-- is the shortage list it opens on) and the template users' rights to browse, print and lay out.

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES ('FrmMainAlert', '启动报警');

INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmMainAlert', 'QryStkAlert2', 0, 0),
  ('FrmMainAlert', 'QryStkAlert1', 0, 1),
  ('FrmMainAlert', 'QryStkCost', 0, 2),
  ('FrmMainAlert', 'QryGetLimitNot', 0, 3);

INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('QryStkAlert2', 'GoodsId', '商品编码', '商品编码', 90, '', 1, 1, 1, 1),
  ('QryStkAlert2', 'GoodsName', '商品名称', '商品名称', 150, '', 2, 0, 1, 1),
  ('QryStkAlert2', 'Model', '型号', '型号', 70, '', 3, 0, 1, 1),
  ('QryStkAlert2', 'Standard', '规格', '规格', 70, '', 4, 0, 1, 1),
  ('QryStkAlert2', 'Unit', '单位', '单位', 50, '', 5, 0, 1, 1),
  ('QryStkAlert2', 'StorageNo', '仓库编码', '仓库编码', 70, '', 6, 0, 0, 1),
  ('QryStkAlert2', 'StorageName', '仓库', '仓库', 90, '', 7, 0, 1, 1),
  ('QryStkAlert2', 'StockQty', '库存数量', '库存数量', 80, '', 8, 0, 1, 1),
  ('QryStkAlert2', 'MinQuantity', '库存下限', '库存下限', 80, '', 9, 0, 1, 1),
  ('QryStkAlert2', 'OverQty', '缺货数量', '缺货数量', 80, '', 10, 0, 1, 1),
  ('QryStkAlert1', 'GoodsId', '商品编码', '商品编码', 90, '', 1, 1, 1, 1),
  ('QryStkAlert1', 'GoodsName', '商品名称', '商品名称', 150, '', 2, 0, 1, 1),
  ('QryStkAlert1', 'Model', '型号', '型号', 70, '', 3, 0, 1, 1),
  ('QryStkAlert1', 'Standard', '规格', '规格', 70, '', 4, 0, 1, 1),
  ('QryStkAlert1', 'Unit', '单位', '单位', 50, '', 5, 0, 1, 1),
  ('QryStkAlert1', 'StorageNo', '仓库编码', '仓库编码', 70, '', 6, 0, 0, 1),
  ('QryStkAlert1', 'StorageName', '仓库', '仓库', 90, '', 7, 0, 1, 1),
  ('QryStkAlert1', 'StockQty', '库存数量', '库存数量', 80, '', 8, 0, 1, 1),
  ('QryStkAlert1', 'MaxQuantity', '库存上限', '库存上限', 80, '', 9, 0, 1, 1),
  ('QryStkAlert1', 'OverQty', '超储数量', '超储数量', 80, '', 10, 0, 1, 1),
  ('QryStkCost', 'GoodsId', '商品编码', '商品编码', 90, '', 1, 1, 1, 1),
  ('QryStkCost', 'GoodsName', '商品名称', '商品名称', 150, '', 2, 0, 1, 1),
  ('QryStkCost', 'Model', '型号', '型号', 70, '', 3, 0, 1, 1),
  ('QryStkCost', 'Standard', '规格', '规格', 70, '', 4, 0, 1, 1),
  ('QryStkCost', 'Unit', '单位', '单位', 50, '', 5, 0, 1, 1),
  ('QryStkCost', 'StorageNo', '仓库编码', '仓库编码', 70, '', 6, 0, 0, 1),
  ('QryStkCost', 'StorageName', '仓库', '仓库', 90, '', 7, 0, 1, 1),
  ('QryStkCost', 'StockQty', '库存数量', '库存数量', 80, '', 8, 0, 1, 1),
  ('QryStkCost', 'CostPrice', '成本价', '成本价', 80, '', 9, 0, 1, 1),
  ('QryStkCost', 'CostSum', '库存金额', '库存金额', 90, '', 10, 0, 1, 1),
  ('QryStkCost', 'LastInPrice', '最近进价', '最近进价', 80, '', 11, 0, 1, 1),
  ('QryStkCost', 'DecPrice', '价差', '价差', 70, '', 12, 0, 1, 1),
  ('QryStkCost', 'DecRate', '偏差率', '偏差率', 70, '', 13, 0, 1, 1),
  ('QryStkCost', 'DecSum', '偏差金额', '偏差金额', 90, '', 14, 0, 1, 1),
  ('QryStkCost', 'Factory', '产地', '产地', 90, '', 15, 0, 0, 1),
  ('QryGetLimitNot', 'BillNo', '单号', '单号', 110, '', 1, 1, 1, 1),
  ('QryGetLimitNot', 'Dates', '到限日期', '到限日期', 80, '', 2, 0, 1, 1),
  ('QryGetLimitNot', 'Name', '客户名称', '客户名称', 160, '', 3, 0, 1, 1),
  ('QryGetLimitNot', 'TotalSum', '单据金额', '单据金额', 90, '', 4, 0, 1, 1),
  ('QryGetLimitNot', 'DecSum', '优惠金额', '优惠金额', 80, '', 5, 0, 1, 1),
  ('QryGetLimitNot', 'PaySum', '已收金额', '已收金额', 90, '', 6, 0, 1, 1),
  ('QryGetLimitNot', 'NotPaySum', '未收金额', '未收金额', 90, '', 7, 0, 1, 1);

INSERT INTO UserModule
  (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun, RFace, RCheck, RReCheck,
   Sortmst, Sortdlt, OrderId)
VALUES
  ('Admin', 'FrmMainAlert', '启动报警', '√', '⊙', '⊙', '⊙', '√', '⊙', '√', '⊙', '⊙', '辅助', '', 602),
  ('000000', 'FrmMainAlert', '启动报警', '√', '⊙', '⊙', '⊙', '√', '⊙', '√', '⊙', '⊙', '辅助', '', 602);
