-- The goods-bill browser "业务单据" and the open-sales-order query "销售订单查询": their modules,
-- the columns the browser lists for each kind of bill, the order query's layout and the rights
-- of the template users.

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmQryBill', '业务单据'),
  ('FrmOutOrderBill', '销售订单查询');

INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmOutOrderBill', 'QryOutOrderBill', 1, 0);

-- The browser lists each kind's master under the kind's own layout (the master table's), after
-- the columns the bill windows already read there (their key first): the names the listing
-- joins, the department, the amounts and the marks of audit and reversal.
INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
SELECT l.TableCode, l.ColumnsCode, l.ColumnsName, l.ColumnsName, l.ColumnsLength, '',
       (SELECT MAX(s.TableOrder) FROM TableStructure s WHERE s.TableCode = l.TableCode) + l.Place, 0, 1, 1
FROM (SELECT t.TableCode AS TableCode, c.Place AS Place,
             CASE c.ColumnsCode WHEN 'Partner' THEN t.PartnerName WHEN 'Person' THEN t.PersonName
                  ELSE c.ColumnsCode END AS ColumnsCode,
             CASE c.ColumnsCode WHEN 'Partner' THEN t.PartnerTitle WHEN 'Person' THEN t.PersonTitle
                  ELSE c.ColumnsName END AS ColumnsName,
             c.ColumnsLength AS ColumnsLength, t.Kind AS Kind
      FROM (SELECT 'GoodsIn' AS TableCode, 'SupplierName' AS PartnerName, '供应商名称' AS PartnerTitle,
                   'OperationerName' AS PersonName, '业务员' AS PersonTitle, 'trade' AS Kind
            UNION ALL SELECT 'GoodsInT', 'SupplierName', '供应商名称', 'OperationerName', '业务员', 'trade'
            UNION ALL SELECT 'GoodsOut', 'ClientName', '客户名称', 'OperationerName', '业务员', 'trade'
            UNION ALL SELECT 'GoodsOutT', 'ClientName', '客户名称', 'OperationerName', '业务员', 'trade'
            UNION ALL SELECT 'GoodsInOrder', 'SupplierName', '供应商名称', 'OperationerName', '业务员', 'order'
            UNION ALL SELECT 'GoodsOutOrder', 'ClientName', '客户名称', 'OperationerName', '业务员', 'order'
            UNION ALL SELECT 'GoodsMove', '', '', 'ClerkName', '经办人', 'stock'
            UNION ALL SELECT 'GoodsOtherIn', '', '', 'ClerkName', '经办人', 'stock'
            UNION ALL SELECT 'GoodsOtherOut', '', '', 'ClerkName', '经办人', 'stock'
            UNION ALL SELECT 'GoodsCheck', '', '', 'ClerkName', '经办人', 'count'
            UNION ALL SELECT 'GoodsMatOut', '', '', 'ClerkName', '经办人', 'stock'
            UNION ALL SELECT 'GoodsMatIn', '', '', 'ClerkName', '经办人', 'stock'
            UNION ALL SELECT 'GoodsProdIn', '', '', 'ClerkName', '经办人', 'stock') t,
           (SELECT 1 AS Place, 'Partner' AS ColumnsCode, '' AS ColumnsName, 120 AS ColumnsLength
            UNION ALL SELECT 2, 'Person', '', 70
            UNION ALL SELECT 3, 'Department', '部门', 80
            UNION ALL SELECT 4, 'DecSum', '优惠金额', 70
            UNION ALL SELECT 5, 'PaySum', '结算金额', 70
            UNION ALL SELECT 6, 'FundBillNo', '收付款单号', 110
            UNION ALL SELECT 7, 'CheckStr', '审核', 50
            UNION ALL SELECT 8, 'IsRk', '已出入库', 60
            UNION ALL SELECT 9, 'isRed', '红冲单', 50
            UNION ALL SELECT 10, 'ChongNo', '红冲单号', 110) c) l
WHERE l.ColumnsCode <> ''
  -- Only trade bills carry a discount and a settlement, orders their money taken in advance;
  -- orders and counts are never reversed, and a count has no department.
  AND (l.Kind = 'trade' OR l.ColumnsCode NOT IN ('DecSum', 'FundBillNo'))
  AND (l.Kind IN ('trade', 'order') OR l.ColumnsCode <> 'PaySum')
  AND (l.Kind NOT IN ('order', 'count') OR l.ColumnsCode NOT IN ('isRed', 'ChongNo'))
  AND (l.Kind <> 'count' OR l.ColumnsCode <> 'Department')
ORDER BY l.TableCode, l.Place;

-- A stopped sales order shows its mark.
INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
SELECT 'GoodsOutOrder', 'isstop', '中止', '中止', 40, '',
       (SELECT MAX(s.TableOrder) FROM TableStructure s WHERE s.TableCode = 'GoodsOutOrder') + 1, 0, 1, 1;

-- The open-sales-order query: one row per order.
INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('QryOutOrderBill', 'BillNo', '单号', '单号', 110, '', 1, 1, 1, 1),
  ('QryOutOrderBill', 'Dates', '日期', '日期', 80, '', 2, 0, 1, 1),
  ('QryOutOrderBill', 'Client', '客户编码', '客户编码', 80, '', 3, 0, 1, 1),
  ('QryOutOrderBill', 'ClientName', '客户名称', '客户名称', 120, '', 4, 0, 1, 1),
  ('QryOutOrderBill', 'OperationerName', '业务员', '业务员', 70, '', 5, 0, 1, 1),
  ('QryOutOrderBill', 'Department', '部门', '部门', 80, '', 6, 0, 1, 1),
  ('QryOutOrderBill', 'GiveDate', '到货日期', '到货日期', 80, '', 7, 0, 1, 1),
  ('QryOutOrderBill', 'TotalSum', '金额', '金额', 80, '', 8, 0, 1, 1),
  ('QryOutOrderBill', 'PaySum', '预收订金', '预收订金', 70, '', 9, 0, 1, 1),
  ('QryOutOrderBill', 'CheckStr', '审核', '审核', 50, '', 10, 0, 1, 1),
  ('QryOutOrderBill', 'isstop', '中止', '中止', 40, '', 11, 0, 1, 1),
  ('QryOutOrderBill', 'Remark', '备注', '备注', 120, '', 12, 0, 1, 1);

INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, '√', '⊙', '⊙', '⊙', '√', '⊙', '√', '⊙', '⊙', '查帐', m.Sortdlt,
       m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmQryBill' AS ModuleId, '业务单据' AS ModuleName, '单据查询' AS Sortdlt, 501 AS OrderId
      UNION ALL SELECT 'FrmOutOrderBill', '销售订单查询', '销售报表', 620) m
ORDER BY u.UseCode DESC, m.OrderId;
