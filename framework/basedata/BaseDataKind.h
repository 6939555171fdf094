#pragma once
// The five kinds of base-data record that carry a code the rest of the system refers to, and
// the table each lives in. Departments are named by their name, which is their code.

#include <QString>

namespace framework
{

enum class BaseDataKind { Goods, Client, Storage, Department, Operationer };

// "Goods", "Client", "Storage", "Department", "Operationer".
QString baseDataTable(BaseDataKind kind);
// Every kind but the department numbers its rows in AutoId.
bool hasAutoId(BaseDataKind kind);
// Every kind but the department has a Name column beside its code.
bool hasNameColumn(BaseDataKind kind);

} // namespace framework
