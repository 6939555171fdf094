#pragma once
// The library's report functions: money as "￥#,##0.00" and in capital digits on a fixed grid of
// ten positions, Chinese dates, padding and stretching of texts, date and time arithmetic and
// rounding to a chosen digit. Each checks its arguments itself and answers a wrong count or
// kind, or a conversion that fails, with an error value (printed as nothing, or as the text the
// function names). Dates come and go as texts in the program's fixed formats ("yyyy-MM-dd",
// "HH:mm:ss"); string results keep at most 255 GBK bytes, cut on a whole character.

#include "platform/report/FunctionLibrary.h"

#include <QString>
#include <QVariantList>

namespace qv {

// Enters a function in the report function library unless a function of that name (any case)
// is there already; false then.
bool RegisterReportFunction(report::ReportFunction function, const QString& name, const QString& description,
                            const QString& vendor, const QString& argumentCode);

// The library's functions, under the vendor "QryRpt", in their order after the page functions.
void RegisterQryRptFunctions();

// One per function; Calculate gets the evaluated arguments in order.
struct TQREvRmbDxFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvYuanFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvLongDateFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvLongDate1Function { static QVariant Calculate(const QVariantList& args); };
struct TQREvCurrencyFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvStrToIntFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvStrToNumFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvDateDiffFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvFormatDateTimeFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvCalcDateFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvExtractDayFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvExtractMonthFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvExtractYearFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvDayOfWeekFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvDayStringFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvMonthStringFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvCalcTimeFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvTrimFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvStrLenFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvStretchStrFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvChrFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvAbsFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvPadLeftFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvPadRightFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvPadLeftZeroFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvInsertStrFunction { static QVariant Calculate(const QVariantList& args); };
struct TQREvRoundFunction { static QVariant Calculate(const QVariantList& args); };

} // namespace qv
