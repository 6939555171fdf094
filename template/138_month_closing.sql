-- Month closing, its undo and data clearing (【系统】 月结, 反月结, 数据清理): the sales summary a
-- closing writes per month, the two saved queries that give the stock and an account's money at
-- the end of a month, the tables the clearing lists name that no window of the program edits
-- yet (they must exist, or the clearing's delete fails), and the windows' module rows.
--
-- Both saved queries follow the rule the stock and money ledgers use: a figure at the end of a
-- month is the figure as it is now less every ledger movement dated after the month. Amounts are
-- added as integers of ten-thousandths and given back to four decimals, so a sum is exact
-- whatever the order of its rows. The month's first day and the first day after it are written
-- out as date texts from the year and month given, so the ledgers' date indexes serve the range;
-- DateAddDays(…, 0) makes each text the date that every engine compares a stored date with.

-- The sales of one closed month from QueryOutGain: sales and returns apart, net, cost and gain.
-- A month without sales keeps its row with empty amounts.
CREATE TABLE MonSale (
  Years INTEGER NOT NULL,
  Months INTEGER NOT NULL,
  Dates DATETIME,
  Quantity REAL, OutSum REAL, BackQty REAL, BackSum REAL, NetQty REAL, NetSum REAL,
  CostSum REAL, GainSum REAL,
  PRIMARY KEY (Years, Months)
);

-- The monthly rows are looked up and removed by month.
CREATE INDEX MonBalance_Month ON MonBalance (years, months);

-- Stock at the end of month (:cYear, :cMonth): one row per stock row, its quantity and cost sum
-- less the goods-ledger movements of that goods item and storage dated after the month.
INSERT INTO SavedQuery (QueryName, SqlText) VALUES
('StkPrdStock',
'SELECT s.GoodsId AS GoodsId, s.StorageNo AS StorageNo,
        (CAST(RoundEven(COALESCE(s.Quantity, 0) * 10000, 0) AS BIGINT) - COALESCE(a.Qty, 0)) / 10000.0 AS StkQty,
        (CAST(RoundEven(COALESCE(s.CostSum, 0) * 10000, 0) AS BIGINT) - COALESCE(a.Sums, 0)) / 10000.0 AS StkSum
 FROM GoodsStock s
 LEFT JOIN (SELECT g.GoodsId AS GoodsId, g.StorageNo AS StorageNo,
                   SUM(CAST(RoundEven(COALESCE(g.InQty, 0) * 10000, 0) AS BIGINT)
                       - CAST(RoundEven(COALESCE(g.OutQty, 0) * 10000, 0) AS BIGINT)) AS Qty,
                   SUM(CAST(RoundEven(COALESCE(g.InCostSum, 0) * 10000, 0) AS BIGINT)
                       - CAST(RoundEven(COALESCE(g.OutCostSum, 0) * 10000, 0) AS BIGINT)) AS Sums
            FROM (SELECT DateAddDays(CASE WHEN :cMonth = 12 THEN CAST(:cYear + 1 AS TEXT) || ''-01-01''
                              ELSE CAST(:cYear AS TEXT) || CASE WHEN :cMonth < 9 THEN ''-0'' ELSE ''-'' END
                                   || CAST(:cMonth + 1 AS TEXT) || ''-01'' END, 0) AS AfterEnd) k
            JOIN GsInOutDlt g ON g.Dates >= k.AfterEnd
            GROUP BY g.GoodsId, g.StorageNo) a
   ON a.GoodsId = s.GoodsId AND a.StorageNo = s.StorageNo
 ORDER BY s.GoodsId, s.StorageNo'),
-- One account over month (:YearPara, :MonthPara): the balance at its end (LastSum), what came in
-- (GetSum) and went out (PaySum) during it, and the balance at its start. Always one row.
('StkGetPayTotal2',
'SELECT (b.Bal - m.AfterNet - m.GetSum + m.PaySum) / 10000.0 AS FirstSum, m.GetSum / 10000.0 AS GetSum,
        m.PaySum / 10000.0 AS PaySum, (b.Bal - m.AfterNet) / 10000.0 AS LastSum
 FROM (SELECT COALESCE(SUM(CAST(RoundEven(COALESCE(BalanceSum, 0) * 10000, 0) AS BIGINT)), 0) AS Bal
       FROM AccountSet WHERE Id = :AccountPara) b
 CROSS JOIN
      (SELECT COALESCE(SUM(CASE WHEN f.Dates >= k.AfterEnd
                                THEN CAST(RoundEven(COALESCE(f.GetSum, 0) * 10000, 0) AS BIGINT)
                                     - CAST(RoundEven(COALESCE(f.PaySum, 0) * 10000, 0) AS BIGINT) ELSE 0 END), 0) AS AfterNet,
              COALESCE(SUM(CASE WHEN f.Dates < k.AfterEnd
                                THEN CAST(RoundEven(COALESCE(f.GetSum, 0) * 10000, 0) AS BIGINT) ELSE 0 END), 0) AS GetSum,
              COALESCE(SUM(CASE WHEN f.Dates < k.AfterEnd
                                THEN CAST(RoundEven(COALESCE(f.PaySum, 0) * 10000, 0) AS BIGINT) ELSE 0 END), 0) AS PaySum
       FROM (SELECT DateAddDays(CAST(:YearPara AS TEXT) || CASE WHEN :MonthPara < 10 THEN ''-0'' ELSE ''-'' END
                    || CAST(:MonthPara AS TEXT) || ''-01'', 0) AS StartDate,
                    DateAddDays(CASE WHEN :MonthPara = 12 THEN CAST(:YearPara + 1 AS TEXT) || ''-01-01''
                         ELSE CAST(:YearPara AS TEXT) || CASE WHEN :MonthPara < 9 THEN ''-0'' ELSE ''-'' END
                              || CAST(:MonthPara + 1 AS TEXT) || ''-01'' END, 0) AS AfterEnd) k
       JOIN FundGetPayDlt f ON f.AccountNo = :AccountPara AND f.Dates >= k.StartDate) m');

-- Reconciliation rows of the older program (the clearing removes them with the bills).
CREATE TABLE DltAccount (
  Id INTEGER PRIMARY KEY,
  Dates DATETIME
);
CREATE INDEX DltAccount_Dates ON DltAccount (Dates);

-- Salary tables of the template that no window edits: a closing flags a month's tables, the
-- clearing removes them with their lines.
CREATE TABLE SalaTable (
  cTableId TEXT(20) COLLATE NOCASE PRIMARY KEY,
  Dates DATETIME,
  Confirms BOOLEAN DEFAULT 0
);
CREATE INDEX SalaTable_Dates ON SalaTable (Dates);
CREATE TABLE SalaTableDlt (
  Id INTEGER PRIMARY KEY,
  cTableId TEXT(20) COLLATE NOCASE
);
CREATE INDEX SalaTableDlt_Table ON SalaTableDlt (cTableId);
CREATE TABLE SalaBasic (
  Id TEXT(30) COLLATE NOCASE PRIMARY KEY,
  Name TEXT(50)
);

-- Payment methods of the older program; the full clearing removes them with the base data.
CREATE TABLE PayMode (
  Id TEXT(30) COLLATE NOCASE PRIMARY KEY,
  Name TEXT(50)
);

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmMonthStat', '月结'),
  ('FrmMonthStatRe', '反月结'),
  ('FrmClearData', '数据清理');

-- Functions of the system menu: only the run right applies.
INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, '⊙', '⊙', '⊙', '⊙', '⊙', '√', '⊙', '⊙', '⊙', '系统', '', m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmClearData' AS ModuleId, '数据清理' AS ModuleName, 909 AS OrderId
      UNION ALL SELECT 'FrmMonthStat', '月结', 910
      UNION ALL SELECT 'FrmMonthStatRe', '反月结', 911) m
ORDER BY u.UseCode DESC, m.OrderId;
