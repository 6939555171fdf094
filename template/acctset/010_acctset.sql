-- The index of account sets: one row per set, with the data version tag that the chooser checks.
CREATE TABLE AcctSet (
  AcctCode TEXT(30) COLLATE NOCASE PRIMARY KEY,
  AcctName TEXT(60) COLLATE NOCASE,
  Dates DATETIME,
  IsShow BOOLEAN DEFAULT 0,
  IsUse BOOLEAN DEFAULT 0,
  VerNo TEXT(20),
  -- the set's database on the server; empty for a set kept as a file
  DbName TEXT(63) DEFAULT ''
);
