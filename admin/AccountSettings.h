#pragma once
// Rules of the settings dialog that need no window: the bill-number formats it offers, the
// guard that keeps "stock moves only at audit" from being switched off while bills wait for
// their audit, and the regeneration of missing search codes.

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace admin {

// The items of the bill-format box and their samples, by the value of AcctInfo.Billfmt.
const QStringList& BillFormatItems();
const QStringList& BillFormatSamples();

// The message of the first bill master (in the fixed order of the bill kinds) that still holds
// a bill not yet moved in or out of stock; empty when there is none.
QString UnpostedBillMessage(db::Connection& connection);

// The tables whose search codes can be regenerated.
enum class SearchCodeTable { Goods, Client, Supplier };

// Gives every row of the table that has a name and no pinyin code its pinyin, stroke and wubi
// codes; codes already present are kept. progress(position, count) follows the rows. Returns
// the rows given codes. All rows of the table are written in one transaction.
int GenerateSearchCodes(db::Connection& connection, SearchCodeTable table,
                        const std::function<void(int position, int count)>& progress = {});

} // namespace admin
