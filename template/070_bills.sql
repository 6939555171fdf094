-- The goods-bill framework: the print formats of the report-format manager and the column
-- layout of the bill finder.

-- One row per print format of a bill class; a format's template is "<ReportCode>.rmf" in the
-- report folder, the class's default template "<ReportClass>.rmf".
CREATE TABLE Reportbill (
  Id INTEGER PRIMARY KEY,
  ReportClass TEXT(30) COLLATE NOCASE,
  ReportCode TEXT(40) COLLATE NOCASE,
  ReportName TEXT(50),
  OrderId INTEGER
);
CREATE INDEX Reportbill_Class ON Reportbill (ReportClass, OrderId);

-- The standard format of each bill class whose default template the installation ships.
INSERT INTO Reportbill (ReportClass, ReportCode, ReportName, OrderId) VALUES
  ('GoodsIn', 'GoodsIn1', '采购进货单', 1),
  ('GoodsInT', 'GoodsInT1', '进货退货单', 1);

INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('FindBill', 'Dates', '日期', '日期', 80, '', 1, 0, 1, 1),
  ('FindBill', 'BillNo', '单据编号', '单据编号', 110, '', 2, 1, 1, 1),
  ('FindBill', 'OriginalNo', '票号', '票号', 80, '', 3, 0, 1, 1),
  ('FindBill', 'CheckStr', '审核', '审核', 50, '', 4, 0, 1, 1),
  ('FindBill', 'ClientName', '往来单位', '往来单位', 150, '', 5, 0, 1, 1),
  ('FindBill', 'TotalSum', '金额', '金额', 80, '', 6, 0, 1, 1),
  ('FindBill', 'ClerkName', '经办人', '经办人', 60, '', 7, 0, 1, 1),
  ('FindBill', 'Remark', '备注', '备注', 120, '', 8, 0, 1, 1),
  ('FindBill', 'Operator', '制单人', '制单人', 60, '', 9, 0, 1, 1),
  ('FindBill', 'Department', '部门', '部门', 70, '', 10, 0, 1, 1);
