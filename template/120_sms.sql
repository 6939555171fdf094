-- SMS messaging: the account, the recipient list of the sending window, the sent-message log and
-- the top-ups, with their modules, grid layouts, the layouts of the two recipient pickers and the
-- template users' rights.

-- The SMS account: the first row is the account. Password never holds the password in clear:
-- it is encrypted under a key kept outside the database (a file in the data root).
CREATE TABLE NtAcct (
  Id INTEGER PRIMARY KEY,
  CorpCode TEXT(50),
  UserName TEXT(50),
  Password TEXT(200),
  ExtendNo TEXT(50),
  CorpName TEXT(50),
  Linker TEXT(50),
  Addr TEXT(100),
  PostCode TEXT(20),
  Tel TEXT(50),
  Fax TEXT(50),
  Email TEXT(50),
  HandTel TEXT(50)
);

-- The recipients of the sending window, kept between runs; id orders the list.
CREATE TABLE NtClientTel (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  HandTel TEXT(50),
  UserName TEXT(50),
  ClientName TEXT(100)
);

-- One row per recipient row and sent message; Remark is the service's answer in words.
CREATE TABLE NtSend (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  HandTel TEXT(50),
  UserName TEXT(50),
  ClientName TEXT(100),
  SendDate DATETIME,
  SendMome TEXT(500),
  Sender TEXT(20),
  Remark TEXT(100)
);
CREATE INDEX NtSend_SendDate ON NtSend (SendDate);

-- Messages bought from the service, for reference: the balance always comes from the service.
CREATE TABLE NtSendAdd (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  AddDate DATETIME,
  AddQty INTEGER DEFAULT 0,
  AddSum CURRENCY DEFAULT 0,
  Clerk TEXT(20),
  Remark TEXT(100),
  IsStop BOOLEAN DEFAULT 0
);

-- The tick of the SMS client picker's list: a client stays ticked until it is unticked.
ALTER TABLE Client ADD COLUMN IsSelect BOOLEAN DEFAULT 0;

INSERT INTO SystemModule (ModuleCode, ModuleName) VALUES
  ('FrmNtAcct', '帐户登记'),
  ('FrmNtSend', '短信发送'),
  ('FrmSmsAddData', '短信充值'),
  ('FrmQryNtSend', '已发短信查询');

INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster, OrderNo) VALUES
  ('FrmNtAcct', 'NtAcct', 0, 0),
  ('FrmNtSend', 'NtClientTel', 0, 0),
  ('FrmSmsAddData', 'NtSendAdd', 0, 0),
  ('FrmQryNtSend', 'NtSend', 0, 0);

INSERT INTO TableStructure
  (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, ColumnsType, TableOrder, IsKey, IsVisible, isshow)
VALUES
  ('NtAcct', 'CorpName', '单位名称', '单位名称', 160, '', 1, 0, 1, 1),
  ('NtAcct', 'CorpCode', '企业代号', '企业代号', 80, '', 2, 1, 1, 1),
  ('NtAcct', 'UserName', '用户名', '用户名', 80, '', 3, 0, 1, 1),
  ('NtAcct', 'ExtendNo', '扩展号', '扩展号', 60, '', 4, 0, 1, 1),
  ('NtAcct', 'Linker', '联系人', '联系人', 70, '', 5, 0, 1, 1),
  ('NtAcct', 'Tel', '电话', '电话', 100, '', 6, 0, 1, 1),
  ('NtAcct', 'HandTel', '手机', '手机', 100, '', 7, 0, 1, 1),

  ('NtClientTel', 'HandTel', '手机号', '手机号', 100, '', 1, 0, 1, 1),
  ('NtClientTel', 'UserName', '用户名', '用户名', 85, '', 2, 0, 1, 1),
  ('NtClientTel', 'ClientName', '客户名', '客户名', 207, '', 3, 0, 1, 1),

  ('NtSendAdd', 'AddDate', '充值日期', '充值日期', 90, 'Edit', 1, 0, 1, 1),
  ('NtSendAdd', 'AddQty', '充值条数', '充值条数', 80, 'Edit', 2, 0, 1, 1),
  ('NtSendAdd', 'AddSum', '充值金额', '充值金额', 90, 'Edit', 3, 0, 1, 1),
  ('NtSendAdd', 'Clerk', '经办人', '经办人', 80, 'Edit', 4, 0, 1, 1),
  ('NtSendAdd', 'Remark', '备注', '备注', 220, 'Edit', 5, 0, 1, 1),

  ('NtSend', 'SendDate', '发送时间', '发送时间', 130, '', 1, 0, 1, 1),
  ('NtSend', 'HandTel', '手机号', '手机号', 100, '', 2, 0, 1, 1),
  ('NtSend', 'UserName', '姓名', '姓名', 80, '', 3, 0, 1, 1),
  ('NtSend', 'ClientName', '客户名', '客户名', 160, '', 4, 0, 1, 1),
  ('NtSend', 'SendMome', '短信内容', '短信内容', 300, '', 5, 0, 1, 1),
  ('NtSend', 'Sender', '发送人', '发送人', 70, '', 6, 0, 1, 1),
  ('NtSend', 'Remark', '发送结果', '发送结果', 110, '', 7, 0, 1, 1),

  ('FindClient1', 'IsSelect', '选定', '选定', 40, '', 1, 0, 1, 1),
  ('FindClient1', 'Id', '客户编码', '客户编码', 80, '', 2, 1, 1, 1),
  ('FindClient1', 'Name', '客户名称', '客户名称', 180, '', 3, 0, 1, 1),
  ('FindClient1', 'HTel', '手机', '手机', 100, '', 4, 0, 1, 1),
  ('FindClient1', 'Contact', '联系人', '联系人', 70, '', 5, 0, 1, 1),
  ('FindClient1', 'Tel', '电话', '电话', 100, '', 6, 0, 1, 1),
  ('FindClient1', 'Addr', '地址', '地址', 160, '', 7, 0, 1, 1),
  ('FindSupplier1', 'Id', '供应商编码', '供应商编码', 80, '', 1, 1, 1, 1),
  ('FindSupplier1', 'Name', '供应商名称', '供应商名称', 180, '', 2, 0, 1, 1),
  ('FindSupplier1', 'HTel', '手机', '手机', 100, '', 3, 0, 1, 1),
  ('FindSupplier1', 'Contact', '联系人', '联系人', 70, '', 4, 0, 1, 1),
  ('FindSupplier1', 'Tel', '电话', '电话', 100, '', 5, 0, 1, 1),
  ('FindSupplier1', 'Addr', '地址', '地址', 160, '', 6, 0, 1, 1);

-- Rights of the template users (group "辅助" of the rights editor): the account dialog and the
-- password change are run rights of "FrmNtAcct"; sending takes the add right of "FrmNtSend" and
-- emptying or deleting recipients its delete right, since each send spends bought messages.
INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun,
                        RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId)
SELECT u.UseCode, m.ModuleId, m.ModuleName, m.RBrow, m.RAdd, m.REdit, m.RDelete, m.RPrint, m.RRun,
       m.RFace, '⊙', '⊙', '辅助', '', m.OrderId
FROM (SELECT 'Admin' AS UseCode UNION ALL SELECT '000000') u,
     (SELECT 'FrmNtAcct' AS ModuleId, '帐户登记' AS ModuleName, '⊙' AS RBrow, '⊙' AS RAdd, '⊙' AS REdit,
             '⊙' AS RDelete, '⊙' AS RPrint, '√' AS RRun, '⊙' AS RFace, 611 AS OrderId
      UNION ALL SELECT 'FrmSmsAddData', '短信充值', '√', '√', '√', '√', '√', '⊙', '√', 612
      UNION ALL SELECT 'FrmNtSend', '短信发送', '√', '√', '⊙', '√', '⊙', '⊙', '√', 613
      UNION ALL SELECT 'FrmQryNtSend', '已发短信查询', '√', '⊙', '⊙', '⊙', '√', '⊙', '√', 614) m
ORDER BY u.UseCode DESC, m.OrderId;
