#pragma once
// The account-set data module: the connection to the index database "AcctSet.mdb" in the data
// root, which the account-set dialogs, backup, year closing and carry-forward use.

#include "platform/db/Connection.h"

namespace core {

class TDMSystem {
public:
    TDMSystem();
    ~TDMSystem();
    TDMSystem(const TDMSystem&) = delete;
    TDMSystem& operator=(const TDMSystem&) = delete;

    // Reads the data root from "ConSQL.ini" and opens the index database. Missing settings
    // file: "系统无法找到配置文件！" and false; the caller ends the program.
    bool Connect();

    db::Connection ADOAcctConn;
};

TDMSystem* DMSystem();

} // namespace core
