-- The period analyses of 【查帐】 > 统计报表: the operating result and the assets and liabilities
-- of any period (their rows live in the TEMP scratch table TmpMonstat, made by the program), the
-- movements behind an item of the operating result, and the lists of what the month closing
-- stored per closed month (Monstat, MonGainStat, MonAcctStat).

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmMonGainStat1', '经营状况分析(时间段)'),
  ('FrmMonAcctStat1', '资产负债分析(时间段)'),
  ('FrmMonGainDlt', '损益明细'),
  ('FrmMonStat', '月业务金额统计'),
  ('FrmMonGainStat', '月经营状况分析'),
  ('FrmMonAcctStat', '月资产负债统计');

INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmMonGainStat1', 'TmpMonGainStat', 0, 0),
  ('FrmMonAcctStat1', 'TmpMonAcctStat', 0, 0),
  ('FrmMonGainDlt', 'QryMonGainDlt', 0, 0),
  ('FrmMonStat', 'Monstat', 0, 0),
  ('FrmMonGainStat', 'MonGainStat', 0, 0),
  ('FrmMonAcctStat', 'MonAcctStat', 0, 0);

INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('TmpMonGainStat', 'ItemName', '项目', '项目', 200, '', 1, 1, 1, 1),
  ('TmpMonGainStat', 'ItemSum', '金额', '金额', 120, '', 2, 0, 1, 1),

  ('TmpMonAcctStat', 'ItemName', '项目', '项目', 200, '', 1, 1, 1, 1),
  ('TmpMonAcctStat', 'ItemSum', '期初金额', '期初金额', 120, '', 2, 0, 1, 1),
  ('TmpMonAcctStat', 'TotalSum', '期末金额', '期末金额', 120, '', 3, 0, 1, 1),

  ('QryMonGainDlt', 'Dates', '日期', '日期', 80, '', 1, 0, 1, 1),
  ('QryMonGainDlt', 'BillNo', '单号', '单号', 110, '', 2, 1, 1, 1),
  ('QryMonGainDlt', 'Optype', '类型', '类型', 110, '', 3, 0, 1, 1),
  ('QryMonGainDlt', 'AddSum', '增加金额', '增加金额', 90, '', 4, 0, 1, 1),
  ('QryMonGainDlt', 'DecSum', '减少金额', '减少金额', 90, '', 5, 0, 1, 1),

  ('Monstat', 'Years', '年份', '年份', 50, '', 1, 1, 1, 1),
  ('Monstat', 'Months', '月份', '月份', 40, '', 2, 1, 1, 1),
  ('Monstat', 'Dates', '月结日期', '月结日期', 80, '', 3, 0, 1, 1),
  ('Monstat', 'InSum', '进货金额', '进货金额', 80, '', 4, 0, 1, 1),
  ('Monstat', 'InTSum', '进货退货', '进货退货', 80, '', 5, 0, 1, 1),
  ('Monstat', 'OutSum', '销售金额', '销售金额', 80, '', 6, 0, 1, 1),
  ('Monstat', 'OutTSum', '销售退货', '销售退货', 80, '', 7, 0, 1, 1),
  ('Monstat', 'CostSum', '销售成本', '销售成本', 80, '', 8, 0, 1, 1),
  ('Monstat', 'GraspSum', '毛利', '毛利', 80, '', 9, 0, 1, 1),
  ('Monstat', 'GetSum', '收款金额', '收款金额', 80, '', 10, 0, 1, 1),
  ('Monstat', 'PaySum', '付款金额', '付款金额', 80, '', 11, 0, 1, 1),
  ('Monstat', 'FareSum', '费用', '费用', 70, '', 12, 0, 1, 1),
  ('Monstat', 'OtherSum', '其他收入', '其他收入', 70, '', 13, 0, 1, 1),
  ('Monstat', 'OtherOutCome', '其他支出', '其他支出', 70, '', 14, 0, 1, 1),
  ('Monstat', 'OtherInSum', '其他入库', '其他入库', 70, '', 15, 0, 1, 1),
  ('Monstat', 'OtherOutSum', '其他出库', '其他出库', 70, '', 16, 0, 1, 1),
  ('Monstat', 'ChgCostSum', '成本调价', '成本调价', 70, '', 17, 0, 1, 1),
  ('Monstat', 'CheckSum', '盘点差额', '盘点差额', 70, '', 18, 0, 1, 1),
  ('Monstat', 'MoveCostSum', '调拨差价', '调拨差价', 70, '', 19, 0, 1, 1),
  ('Monstat', 'MatOutSum', '领料金额', '领料金额', 70, '', 20, 0, 1, 1),
  ('Monstat', 'MatInSum', '退料金额', '退料金额', 70, '', 21, 0, 1, 1),
  ('Monstat', 'ProdInSum', '产品入仓', '产品入仓', 70, '', 22, 0, 1, 1),
  ('Monstat', 'TzAdd', '调帐增加', '调帐增加', 70, '', 23, 0, 1, 1),
  ('Monstat', 'TzDec', '调帐减少', '调帐减少', 70, '', 24, 0, 1, 1),
  ('Monstat', 'StockSum', '库存金额', '库存金额', 80, '', 25, 0, 1, 1),

  ('MonGainStat', 'Years', '年份', '年份', 50, '', 1, 1, 1, 1),
  ('MonGainStat', 'Months', '月份', '月份', 40, '', 2, 1, 1, 1),
  ('MonGainStat', 'Dates', '月结日期', '月结日期', 80, '', 3, 0, 1, 1),
  ('MonGainStat', 'GetSum', '收入合计', '收入合计', 80, '', 4, 0, 1, 1),
  ('MonGainStat', 'InSum', '销售收入', '销售收入', 80, '', 5, 0, 1, 1),
  ('MonGainStat', 'OtherInSum', '商品类其他收入', '商品类其他收入', 96, '', 6, 0, 1, 1),
  ('MonGainStat', 'OtherGetSum', '其他收入', '其他收入', 80, '', 7, 0, 1, 1),
  ('MonGainStat', 'PaySum', '支出合计', '支出合计', 80, '', 8, 0, 1, 1),
  ('MonGainStat', 'OutSum', '销售成本', '销售成本', 80, '', 9, 0, 1, 1),
  ('MonGainStat', 'OtherOutSum', '商品类其他支出', '商品类其他支出', 96, '', 10, 0, 1, 1),
  ('MonGainStat', 'OtherPaySum', '其他支出', '其他支出', 80, '', 11, 0, 1, 1),
  ('MonGainStat', 'OtherFareSum', '费用支出', '费用支出', 80, '', 12, 0, 1, 1),
  ('MonGainStat', 'GainSum', '利润', '利润', 80, '', 13, 0, 1, 1),
  ('MonGainStat', 'MoveSum', '调拨差价', '调拨差价', 70, '', 14, 0, 1, 1),
  ('MonGainStat', 'MatOutSum', '领料支出', '领料支出', 70, '', 15, 0, 1, 1),
  ('MonGainStat', 'ProdInsum', '产品入仓', '产品入仓', 70, '', 16, 0, 1, 1),
  ('MonGainStat', 'tzAdd', '调帐收入', '调帐收入', 70, '', 17, 0, 1, 1),
  ('MonGainStat', 'tzDec', '调帐支出', '调帐支出', 70, '', 18, 0, 1, 1),

  ('MonAcctStat', 'Years', '年份', '年份', 50, '', 1, 1, 1, 1),
  ('MonAcctStat', 'Months', '月份', '月份', 40, '', 2, 1, 1, 1),
  ('MonAcctStat', 'Dates', '月结日期', '月结日期', 80, '', 3, 0, 1, 1),
  ('MonAcctStat', 'StockSum', '库存商品总值', '库存商品总值', 100, '', 4, 0, 1, 1),
  ('MonAcctStat', 'Balance', '现金银行余额', '现金银行余额', 100, '', 5, 0, 1, 1),
  ('MonAcctStat', 'NotGet', '期末欠收款', '期末欠收款', 100, '', 6, 0, 1, 1),
  ('MonAcctStat', 'NotPay', '期末欠付款', '期末欠付款', 100, '', 7, 0, 1, 1);

-- Rights of the template users: browsing, printing and the grid layout, under "查帐" and
-- "统计报表".
INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, '√', '⊙', '⊙', '⊙', '√', '⊙', '√', '⊙', '⊙', '查帐', '统计报表',
       m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmMonGainStat1' AS ModuleId, '经营状况分析(时间段)' AS ModuleName, 630 AS OrderId
      UNION ALL SELECT 'FrmMonAcctStat1', '资产负债分析(时间段)', 631
      UNION ALL SELECT 'FrmMonGainDlt', '损益明细', 632
      UNION ALL SELECT 'FrmMonGainStat', '月经营状况分析', 633
      UNION ALL SELECT 'FrmMonAcctStat', '月资产负债统计', 634
      UNION ALL SELECT 'FrmMonStat', '月业务金额统计', 635) m
ORDER BY u.UseCode DESC, m.OrderId;
