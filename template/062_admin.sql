-- Rights rows of the template users for every module the template knows besides the base-data
-- lists: the category trees and pickers (which check no right), the windows and functions of
-- the system menu. '000000' is what every new user starts with; "Admin" is the superuser.
-- A module without a row would pass every rights test, so each one gets its rows here; "⊙"
-- marks the rights that do not apply to a module. The trees and pickers, which have no right to
-- give, belong to no group and show only under "所有模块". Rows that an earlier file already gave
-- a module are left as they are.

INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, '⊙', '⊙', '⊙', '⊙', '⊙', m.RRun, '⊙', '⊙', '⊙',
       m.Sortmst, '', m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmGoodsSort' AS ModuleId, '商品分类' AS ModuleName, '⊙' AS RRun, '' AS Sortmst,
             981 AS OrderId
      UNION ALL SELECT 'FrmClientSort', '单位分类', '⊙', '', 982
      UNION ALL SELECT 'FrmSupplierSort', '供应商分类', '⊙', '', 983
      UNION ALL SELECT 'FrmFindGoods', '选择商品', '⊙', '', 984
      UNION ALL SELECT 'FrmFindGoodsA', '选择商品(开单)', '⊙', '', 985
      UNION ALL SELECT 'FrmFindClient', '选择客户', '⊙', '', 986
      UNION ALL SELECT 'FrmFindSupplier', '选择供应商', '⊙', '', 987
      UNION ALL SELECT 'FrmFindCliSup', '选择往来单位', '⊙', '', 988
      UNION ALL SELECT 'FrmFindStorage', '选择仓库编码', '⊙', '', 989
      UNION ALL SELECT 'FrmFindDepartment', '选择部门', '⊙', '', 990
      UNION ALL SELECT 'FrmFindOperationer', '选择员工', '⊙', '', 991
      UNION ALL SELECT 'SysLogin', '重新登录', '√', '系统', 901
      UNION ALL SELECT 'FrmChangePassword', '更换口令', '√', '系统', 902
      UNION ALL SELECT 'FrmRightSet', '操作员及权限', '√', '系统', 903
      UNION ALL SELECT 'FrmParameter', '帐套参数', '√', '系统', 904
      UNION ALL SELECT 'FrmLog', '系统日志', '√', '系统', 905
      UNION ALL SELECT 'SysBackup', '数据备份', '√', '系统', 906
      UNION ALL SELECT 'SysRestore', '数据恢复、修复及升级', '√', '系统', 907
      UNION ALL SELECT 'SysCostPrice', '查看成本价', '√', '系统', 908) m
WHERE NOT EXISTS (SELECT 1 FROM UserModule x WHERE x.UseCode = u.UseCode AND x.ModuleId = m.ModuleId)
ORDER BY u.UseCode DESC, m.OrderId;
