-- The goods price changes "商品调价" (menu item "物价调整"): the module, and the template users'
-- right to run it (group "辅助" of the rights editor; only "运行" applies).

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES ('FrmChangePrice', '商品调价');

INSERT INTO UserModule
  (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun, RFace, RCheck, RReCheck,
   Sortmst, Sortdlt, OrderId)
VALUES
  ('Admin', 'FrmChangePrice', '商品调价', '⊙', '⊙', '⊙', '⊙', '⊙', '√', '⊙', '⊙', '⊙', '辅助', '', 601),
  ('000000', 'FrmChangePrice', '商品调价', '⊙', '⊙', '⊙', '⊙', '⊙', '√', '⊙', '⊙', '⊙', '辅助', '', 601);
