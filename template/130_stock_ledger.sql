-- The stock windows of 【查帐】 > 库存报表: the stock ledger, the stock totals, the stock per
-- storage and over all storages, and the spread over the storages. The queries here all follow one
-- rule for the stock at the end of a day: the stock row as it is now, less every goods-ledger
-- movement dated after that day; the opening of a period is that rule at the day before it
-- starts. Dates are compared as whole days: a parameter :StartDate is the first day of the
-- period and :AfterEnd the day after its last, so a movement stored with a time of day still
-- belongs to its day.

-- The goods ledger with the goods' names (the stock ledger's movements).
CREATE VIEW QueryInOutDlt AS
SELECT d.Id AS Id, d.Dates AS Dates, d.BillNo AS BillNo, COALESCE(d.OpType, '') AS OpType, d.GoodsId AS GoodsId,
       COALESCE(g.Name, '') AS GoodsName, d.StorageNo AS StorageNo, COALESCE(d.InQty, 0) AS InQty,
       COALESCE(d.Inprice, 0) AS InPrice, COALESCE(d.InCostSum, 0) AS InCostSum, COALESCE(d.OutQty, 0) AS OutQty,
       COALESCE(d.OutPrice, 0) AS OutPrice, COALESCE(d.OutCostSum, 0) AS OutCostSum, COALESCE(d.Brief, '') AS Brief,
       d.ItemIndex AS ItemIndex
FROM GsInOutDlt d
LEFT JOIN Goods g ON g.Id = d.GoodsId;

-- The cost repair rewrites bill lines one at a time by bill and line number: without these the
-- search would take the goods index and read every line of the item for each row it repairs.
CREATE INDEX DetailGsO_Line ON DetailGsO (BillNo, ItemIndex);
CREATE INDEX DetailGsOutT_Line ON DetailGsOutT (BillNo, ItemIndex);
CREATE INDEX DetailGsM_Line ON DetailGsM (BillNo, ItemIndex);
CREATE INDEX DetailMatOut_Line ON DetailMatOut (BillNo, ItemIndex);
CREATE INDEX DetailMatIn_Line ON DetailMatIn (BillNo, ItemIndex);
CREATE INDEX DetailOtherOut_Line ON DetailOtherOut (BillNo, ItemIndex);
CREATE INDEX DetailComb1_Line ON DetailComb1 (BillNo, ItemIndex);
CREATE INDEX DetailOtherIn_Line ON DetailOtherIn (BillNo, ItemIndex);
CREATE INDEX DetailGsC_Line ON DetailGsC (BillNo, ItemIndex);

-- Month results of the month closing, one row per closed month (the closing writes them, its
-- undo removes them).
CREATE TABLE MonGainStat (
  Years INTEGER NOT NULL,
  Months INTEGER NOT NULL,
  Dates DATETIME,
  GetSum REAL DEFAULT 0, InSum REAL DEFAULT 0, OtherInSum REAL DEFAULT 0, OtherGetSum REAL DEFAULT 0,
  PaySum REAL DEFAULT 0, OutSum REAL DEFAULT 0, OtherOutSum REAL DEFAULT 0, OtherPaySum REAL DEFAULT 0,
  OtherFareSum REAL DEFAULT 0, GainSum REAL DEFAULT 0, MoveSum REAL DEFAULT 0, MatOutSum REAL DEFAULT 0,
  ProdInsum REAL DEFAULT 0, tzAdd REAL DEFAULT 0, tzDec REAL DEFAULT 0,
  PRIMARY KEY (Years, Months)
);
CREATE TABLE MonAcctStat (
  Years INTEGER NOT NULL,
  Months INTEGER NOT NULL,
  Dates DATETIME,
  StockSum REAL DEFAULT 0, Balance REAL DEFAULT 0, NotGet REAL DEFAULT 0, NotPay REAL DEFAULT 0,
  PRIMARY KEY (Years, Months)
);

-- Opening (end of the day before :StartDate) and closing (end of the day before :AfterEnd) of
-- one goods item in one storage (QueryStock1) and over all storages (QueryStock2).
INSERT INTO SavedQuery (QueryName, SqlText) VALUES
('QueryStock1',
'SELECT RoundEven(c.Qty - m.FromQty, 4) AS FirstQty, RoundEven(c.Sums - m.FromSum, 4) AS FirstSum,
        RoundEven(c.Qty - m.AfterQty, 4) AS StkQty, RoundEven(c.Sums - m.AfterSum, 4) AS StkSum
 FROM (SELECT COALESCE(SUM(Quantity), 0) AS Qty, COALESCE(SUM(CostSum), 0) AS Sums FROM GoodsStock
       WHERE GoodsId = :GoodsPara AND StorageNo = :StoragePara) c
 CROSS JOIN
      (SELECT COALESCE(SUM(COALESCE(InQty, 0) - COALESCE(OutQty, 0)), 0) AS FromQty,
              COALESCE(SUM(COALESCE(InCostSum, 0) - COALESCE(OutCostSum, 0)), 0) AS FromSum,
              COALESCE(SUM(CASE WHEN Dates >= :AfterEnd THEN COALESCE(InQty, 0) - COALESCE(OutQty, 0) ELSE 0 END), 0) AS AfterQty,
              COALESCE(SUM(CASE WHEN Dates >= :AfterEnd THEN COALESCE(InCostSum, 0) - COALESCE(OutCostSum, 0) ELSE 0 END), 0) AS AfterSum
       FROM GsInOutDlt WHERE GoodsId = :GoodsPara AND StorageNo = :StoragePara AND Dates >= :StartDate) m'),
('QueryStock2',
'SELECT RoundEven(c.Qty - m.FromQty, 4) AS FirstQty, RoundEven(c.Sums - m.FromSum, 4) AS FirstSum,
        RoundEven(c.Qty - m.AfterQty, 4) AS StkQty, RoundEven(c.Sums - m.AfterSum, 4) AS StkSum
 FROM (SELECT COALESCE(SUM(Quantity), 0) AS Qty, COALESCE(SUM(CostSum), 0) AS Sums FROM GoodsStock
       WHERE GoodsId = :GoodsPara) c
 CROSS JOIN
      (SELECT COALESCE(SUM(COALESCE(InQty, 0) - COALESCE(OutQty, 0)), 0) AS FromQty,
              COALESCE(SUM(COALESCE(InCostSum, 0) - COALESCE(OutCostSum, 0)), 0) AS FromSum,
              COALESCE(SUM(CASE WHEN Dates >= :AfterEnd THEN COALESCE(InQty, 0) - COALESCE(OutQty, 0) ELSE 0 END), 0) AS AfterQty,
              COALESCE(SUM(CASE WHEN Dates >= :AfterEnd THEN COALESCE(InCostSum, 0) - COALESCE(OutCostSum, 0) ELSE 0 END), 0) AS AfterSum
       FROM GsInOutDlt WHERE GoodsId = :GoodsPara AND Dates >= :StartDate) m');

-- Opening, in, out and closing per goods item over a period, for all storages (StkStockTotal)
-- or one (StkStockTotal1): the stock rows and the movements from the period's start, summed per
-- goods item. Quantities and amounts are held to four decimals.
INSERT INTO SavedQuery (QueryName, SqlText) VALUES
('StkStockTotal',
'SELECT t.GoodsId AS GoodsId, COALESCE(g.Name, '''') AS GoodsName, COALESCE(g.Model, '''') AS Model,
        COALESCE(g.Standard, '''') AS Standard, COALESCE(g.Unit, '''') AS Unit, COALESCE(g.SortCode, '''') AS SortCode,
        COALESCE(g.Factory, '''') AS Factory,
        RoundEven(SUM(t.CurQty - t.FromQty), 4) AS FirstQty, RoundEven(SUM(t.CurSum - t.FromSum), 4) AS FirstSum,
        RoundEven(SUM(t.InQty), 4) AS InQty, RoundEven(SUM(t.InSum), 4) AS InSum,
        RoundEven(SUM(t.OutQty), 4) AS OutQty, RoundEven(SUM(t.OutSum), 4) AS OutSum,
        RoundEven(SUM(t.CurQty - t.AfterQty), 4) AS StkQty, RoundEven(SUM(t.CurSum - t.AfterSum), 4) AS StkSum
 FROM (SELECT GoodsId, COALESCE(Quantity, 0) AS CurQty, COALESCE(CostSum, 0) AS CurSum, 0 AS FromQty, 0 AS FromSum,
              0 AS InQty, 0 AS InSum, 0 AS OutQty, 0 AS OutSum, 0 AS AfterQty, 0 AS AfterSum
       FROM GoodsStock
       UNION ALL
       SELECT GoodsId, 0, 0, COALESCE(InQty, 0) - COALESCE(OutQty, 0), COALESCE(InCostSum, 0) - COALESCE(OutCostSum, 0),
              CASE WHEN Dates < :AfterEnd THEN COALESCE(InQty, 0) ELSE 0 END,
              CASE WHEN Dates < :AfterEnd THEN COALESCE(InCostSum, 0) ELSE 0 END,
              CASE WHEN Dates < :AfterEnd THEN COALESCE(OutQty, 0) ELSE 0 END,
              CASE WHEN Dates < :AfterEnd THEN COALESCE(OutCostSum, 0) ELSE 0 END,
              CASE WHEN Dates >= :AfterEnd THEN COALESCE(InQty, 0) - COALESCE(OutQty, 0) ELSE 0 END,
              CASE WHEN Dates >= :AfterEnd THEN COALESCE(InCostSum, 0) - COALESCE(OutCostSum, 0) ELSE 0 END
       FROM GsInOutDlt WHERE Dates >= :StartDate) t
 LEFT JOIN Goods g ON g.Id = t.GoodsId
 GROUP BY t.GoodsId, g.Name, g.Model, g.Standard, g.Unit, g.SortCode, g.Factory
 ORDER BY t.GoodsId'),
('StkStockTotal1',
'SELECT t.GoodsId AS GoodsId, COALESCE(g.Name, '''') AS GoodsName, COALESCE(g.Model, '''') AS Model,
        COALESCE(g.Standard, '''') AS Standard, COALESCE(g.Unit, '''') AS Unit, COALESCE(g.SortCode, '''') AS SortCode,
        COALESCE(g.Factory, '''') AS Factory,
        RoundEven(SUM(t.CurQty - t.FromQty), 4) AS FirstQty, RoundEven(SUM(t.CurSum - t.FromSum), 4) AS FirstSum,
        RoundEven(SUM(t.InQty), 4) AS InQty, RoundEven(SUM(t.InSum), 4) AS InSum,
        RoundEven(SUM(t.OutQty), 4) AS OutQty, RoundEven(SUM(t.OutSum), 4) AS OutSum,
        RoundEven(SUM(t.CurQty - t.AfterQty), 4) AS StkQty, RoundEven(SUM(t.CurSum - t.AfterSum), 4) AS StkSum
 FROM (SELECT GoodsId, COALESCE(Quantity, 0) AS CurQty, COALESCE(CostSum, 0) AS CurSum, 0 AS FromQty, 0 AS FromSum,
              0 AS InQty, 0 AS InSum, 0 AS OutQty, 0 AS OutSum, 0 AS AfterQty, 0 AS AfterSum
       FROM GoodsStock WHERE StorageNo = :StoragePara
       UNION ALL
       SELECT GoodsId, 0, 0, COALESCE(InQty, 0) - COALESCE(OutQty, 0), COALESCE(InCostSum, 0) - COALESCE(OutCostSum, 0),
              CASE WHEN Dates < :AfterEnd THEN COALESCE(InQty, 0) ELSE 0 END,
              CASE WHEN Dates < :AfterEnd THEN COALESCE(InCostSum, 0) ELSE 0 END,
              CASE WHEN Dates < :AfterEnd THEN COALESCE(OutQty, 0) ELSE 0 END,
              CASE WHEN Dates < :AfterEnd THEN COALESCE(OutCostSum, 0) ELSE 0 END,
              CASE WHEN Dates >= :AfterEnd THEN COALESCE(InQty, 0) - COALESCE(OutQty, 0) ELSE 0 END,
              CASE WHEN Dates >= :AfterEnd THEN COALESCE(InCostSum, 0) - COALESCE(OutCostSum, 0) ELSE 0 END
       FROM GsInOutDlt WHERE StorageNo = :StoragePara AND Dates >= :StartDate) t
 LEFT JOIN Goods g ON g.Id = t.GoodsId
 GROUP BY t.GoodsId, g.Name, g.Model, g.Standard, g.Unit, g.SortCode, g.Factory
 ORDER BY t.GoodsId');

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmStock', '实时库存明细(分仓)'),
  ('FrmStockZong', '实时库存查询(总仓)'),
  ('FrmStockCang', '实时库存金额'),
  ('FrmStockDlt', '进销存明细帐'),
  ('FrmStockTotal', '进销存汇总帐'),
  ('FrmStockfb', '库存状况分布');

INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmStock', 'StkStockList', 0, 0),
  ('FrmStockZong', 'StkStockZong', 0, 0),
  ('FrmStockCang', 'StkStockCang', 0, 0),
  ('FrmStockDlt', 'StkStockDlt', 0, 0),
  ('FrmStockTotal', 'StkStockTotal', 0, 0);

-- A title "a|b" stands under the heading "a" that its neighbours of the same "a" share.
INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('StkStockList', 'GoodsId', '商品编码', '商品编码', 90, '', 1, 1, 1, 1),
  ('StkStockList', 'GoodsName', '商品名称', '商品名称', 140, '', 2, 0, 1, 1),
  ('StkStockList', 'Model', '型号', '型号', 70, '', 3, 0, 1, 1),
  ('StkStockList', 'Standard', '规格', '规格', 70, '', 4, 0, 1, 1),
  ('StkStockList', 'Unit', '单位', '单位', 40, '', 5, 0, 1, 1),
  ('StkStockList', 'StorageName', '仓库', '仓库', 80, '', 6, 0, 1, 1),
  ('StkStockList', 'Quantity', '库存数量', '库存数量', 70, '', 7, 0, 1, 1),
  ('StkStockList', 'CostPrice', '成本价', '成本价', 70, '', 8, 0, 1, 1),
  ('StkStockList', 'CostSum', '库存金额', '库存金额', 80, '', 9, 0, 1, 1),
  ('StkStockList', 'SupplierName', '供应商', '供应商', 100, '', 10, 0, 1, 1),
  ('StkStockList', 'Factory', '产地', '产地', 70, '', 11, 0, 1, 1),
  ('StkStockList', 'Positions', '货位', '货位', 60, '', 12, 0, 0, 1),
  ('StkStockList', 'Package', '包装', '包装', 60, '', 13, 0, 0, 1),
  ('StkStockList', 'SortCode', '类别编码', '类别编码', 70, '', 14, 0, 0, 1),
  ('StkStockList', 'StorageNo', '仓库编号', '仓库编号', 70, '', 15, 0, 0, 1),
  ('StkStockZong', 'GoodsId', '商品编码', '商品编码', 90, '', 1, 1, 1, 1),
  ('StkStockZong', 'GoodsName', '商品名称', '商品名称', 140, '', 2, 0, 1, 1),
  ('StkStockZong', 'Model', '型号', '型号', 70, '', 3, 0, 1, 1),
  ('StkStockZong', 'Standard', '规格', '规格', 70, '', 4, 0, 1, 1),
  ('StkStockZong', 'Unit', '单位', '单位', 40, '', 5, 0, 1, 1),
  ('StkStockZong', 'Quantity', '库存数量', '库存数量', 70, '', 6, 0, 1, 1),
  ('StkStockZong', 'Sums', '库存金额', '库存金额', 80, '', 7, 0, 1, 1),
  ('StkStockZong', 'SupplierName', '供应商', '供应商', 100, '', 8, 0, 1, 1),
  ('StkStockZong', 'Factory', '产地', '产地', 70, '', 9, 0, 1, 1),
  ('StkStockCang', 'StorageNo', '仓库编号', '仓库编号', 80, '', 1, 1, 1, 1),
  ('StkStockCang', 'StorageName', '仓库名称', '仓库名称', 120, '', 2, 0, 1, 1),
  ('StkStockCang', 'Quantity', '库存数量', '库存数量', 80, '', 3, 0, 1, 1),
  ('StkStockCang', 'Sums', '库存金额', '库存金额', 90, '', 4, 0, 1, 1),
  ('StkStockDlt', 'OpType', '类型', '类型', 150, '', 1, 0, 1, 1),
  ('StkStockDlt', 'Dates', '日期', '日期', 80, '', 2, 0, 1, 1),
  ('StkStockDlt', 'BillNo', '单号', '单号', 110, '', 3, 0, 1, 1),
  ('StkStockDlt', 'InQty', '入库|数量', '入库数量', 64, '', 4, 0, 1, 1),
  ('StkStockDlt', 'InPrice', '入库|单价', '入库单价', 64, '', 5, 0, 1, 1),
  ('StkStockDlt', 'InSum', '入库|金额', '入库金额', 80, '', 6, 0, 1, 1),
  ('StkStockDlt', 'OutQty', '出库|数量', '出库数量', 64, '', 7, 0, 1, 1),
  ('StkStockDlt', 'OutPrice', '出库|单价', '出库单价', 64, '', 8, 0, 1, 1),
  ('StkStockDlt', 'OutSum', '出库|金额', '出库金额', 80, '', 9, 0, 1, 1),
  ('StkStockDlt', 'StkQty', '结存|数量', '结存数量', 64, '', 10, 0, 1, 1),
  ('StkStockDlt', 'StkSum', '结存|金额', '结存金额', 80, '', 11, 0, 1, 1),
  ('StkStockDlt', 'Brief', '摘要', '摘要', 220, '', 12, 0, 1, 1),
  ('StkStockDlt', 'GoodsId', '商品编码', '商品编码', 90, '', 13, 0, 0, 1),
  ('StkStockDlt', 'GoodsName', '商品名称', '商品名称', 120, '', 14, 0, 0, 1),
  ('StkStockTotal', 'GoodsId', '商品编码', '商品编码', 90, '', 1, 1, 1, 1),
  ('StkStockTotal', 'GoodsName', '商品名称', '商品名称', 140, '', 2, 0, 1, 1),
  ('StkStockTotal', 'Model', '型号', '型号', 60, '', 3, 0, 1, 1),
  ('StkStockTotal', 'Standard', '规格', '规格', 60, '', 4, 0, 1, 1),
  ('StkStockTotal', 'Unit', '单位', '单位', 40, '', 5, 0, 1, 1),
  ('StkStockTotal', 'FirstQty', '期初|数量', '期初数量', 64, '', 6, 0, 1, 1),
  ('StkStockTotal', 'FirstSum', '期初|金额', '期初金额', 80, '', 7, 0, 1, 1),
  ('StkStockTotal', 'InQty', '入库|数量', '入库数量', 64, '', 8, 0, 1, 1),
  ('StkStockTotal', 'InSum', '入库|金额', '入库金额', 80, '', 9, 0, 1, 1),
  ('StkStockTotal', 'OutQty', '出库|数量', '出库数量', 64, '', 10, 0, 1, 1),
  ('StkStockTotal', 'OutSum', '出库|金额', '出库金额', 80, '', 11, 0, 1, 1),
  ('StkStockTotal', 'StkQty', '结存|数量', '结存数量', 64, '', 12, 0, 1, 1),
  ('StkStockTotal', 'StkSum', '结存|金额', '结存金额', 80, '', 13, 0, 1, 1),
  ('StkStockTotal', 'SortCode', '类别编码', '类别编码', 70, '', 14, 0, 0, 1);

-- Rights of the template users (group "查帐" / "库存报表"): browsing, printing and the layout;
-- deleting an empty stock row is the one change a stock window makes.
INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, '√', '⊙', '⊙', m.RDelete, '√', '⊙', '√', '⊙', '⊙', '查帐', '库存报表',
       m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmStock' AS ModuleId, '实时库存明细(分仓)' AS ModuleName, '√' AS RDelete, 751 AS OrderId
      UNION ALL SELECT 'FrmStockZong', '实时库存查询(总仓)', '⊙', 752
      UNION ALL SELECT 'FrmStockfb', '库存状况分布', '⊙', 753
      UNION ALL SELECT 'FrmStockDlt', '进销存明细帐', '⊙', 754
      UNION ALL SELECT 'FrmStockTotal', '进销存汇总帐', '⊙', 755
      UNION ALL SELECT 'FrmStockCang', '实时库存金额', '⊙', 756) m
ORDER BY u.UseCode DESC, m.OrderId;
