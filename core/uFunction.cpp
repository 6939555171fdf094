/*
 * Small helpers over one process-wide session object and one termination flag. Session() hands out
 * a reference to that object, so a write through it is seen by later callers; LoadAcctSettings
 * refills its settings part from the open database, and ResetSession empties it. The text, mask
 * and rounding helpers keep no state, though ImeInitials needs ProgramPath to be set first. The
 * message helpers pass their text to DialogService, and the flag set by TerminateApplication stays
 * set until ResetSession clears it.
 */
#include "core/uFunction.h"

#include "core/uDMData.h"
#include "library/controls/ImeDictionary.h"
#include "platform/db/Query.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace core {

namespace {
bool g_terminating = false;
}

TSession& Session()
{
    static TSession session;
    return session;
}

void ResetSession()
{
    // The object is assigned to, not replaced, so references taken earlier from Session() stay
    // valid and see the empty values.
    Session() = TSession{};
    g_terminating = false;
}

void ShowInfo(const QString& text)
{
    ui::DialogService::messageBox(QStringLiteral("信息"), text, QMessageBox::Information, QMessageBox::Ok);
}

void ShowMessage(const QString& text)
{
    ui::DialogService::messageBox(ui::applicationTitle(), text, QMessageBox::NoIcon, QMessageBox::Ok);
}

void TerminateApplication()
{
    g_terminating = true;
    // The quit is queued, so this call returns and the caller can still finish its own steps; the
    // flag above is already true when the event loop gets to it.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

bool TerminationRequested()
{
    return g_terminating;
}

bool ConfirmExitUnsaved()
{
    return ui::DialogService::messageBox(QStringLiteral("提示！"), QStringLiteral("数据未存盘，是否退出？"),
                                         QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No)
           == QMessageBox::Yes;
}

bool IsAllDigits(const QString& text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

QString DecimalMask(int decimals)
{
    if (decimals == 0) return QStringLiteral("0");
    if (decimals < 0) return QStringLiteral("0.");
    return QStringLiteral("0.") + QString(decimals, u'0');
}

void ImeInitials(const QString& text, QString& PY, QString& WBH, QString& WB)
{
    const qv::ImeCodes codes = qv::imeInitials(text, Session().ProgramPath + QStringLiteral("Ime.DCT"));
    PY = codes.py;
    WBH = codes.wbh;
    WB = codes.wb;
}

double RoundHalfAway(int decimals, double x)
{
    const double p = std::pow(10.0, decimals);
    const long double scaled = static_cast<long double>(x) * static_cast<long double>(p);
    // Adding or subtracting the half and then cutting off the fraction moves halves away from
    // zero: -1.125 at 2 decimals gives -112.5, then -113, then -1.13. Zero takes the minus branch,
    // and its -0.5 is cut to 0.
    const double s = static_cast<double>(x > 0 ? scaled + 0.5L : scaled - 0.5L);
    // Beyond the range of a 64-bit integer there is nothing left to round at these decimals.
    if (!std::isfinite(s) || std::fabs(s) >= 9.2e18) return x;
    const long long t = static_cast<long long>(s);
    return static_cast<double>(static_cast<long double>(t) / static_cast<long double>(p));
}

void LoadAcctSettings()
{
    db::Query& q = DMData()->ADOqTemp;
    q.close();
    q.setSql(QStringLiteral("Select * from AcctInfo"));
    q.open();
    TAcctSettings& s = Session().AcctSettings;
    // Emptied before the row is looked for, so a set without an AcctInfo row ends with the
    // defaults and not with the settings of the set opened before.
    s = TAcctSettings{};
    if (q.isEmpty()) return;
    auto text = [&](const char* name) { return q.fieldByName(QString::fromLatin1(name)).asString(); };
    auto integer = [&](const char* name) { return q.fieldByName(QString::fromLatin1(name)).asInteger(); };
    auto flag = [&](const char* name) { return q.fieldByName(QString::fromLatin1(name)).asBoolean(); };
    s.CorpName = text("CorpName");
    s.ReportTitle = text("ReportTitle");
    // A stored 17 becomes 0.17.
    s.TaxRate = q.fieldByName(QStringLiteral("TaxRate")).asFloat() / 100;
    s.QuantDeci = integer("QuantDeci");
    s.PriceDeci = integer("PriceDeci");
    s.SumDeci = integer("SumDeci");
    s.IfExcess = flag("IfExcess");
    s.IfBackup = flag("IfBackup");
    s.IfAlert = flag("IfAlert");
    s.IfTaxPrice = flag("IfTaxPrice");
    s.BillLen = integer("BillLen");
    s.IsStart = flag("IsStart");
    s.StartDate = q.fieldByName(QStringLiteral("StartDate")).asDate();
    s.IsNoHint = flag("IsNoHint");
    s.SelPrice = text("SelPrice");
    s.isselacct = flag("isselacct");
    s.Billfmt = integer("Billfmt");
    s.GoodsQty = integer("GoodsQty");
    s.IsByClient = flag("IsByClient");
    s.SelInPrice = text("SelInPrice");
    s.OutPricexs = integer("OutPricexs");
    s.InPricexs = integer("InPricexs");
    s.Ischeck = flag("Ischeck");
    s.SelStorage = text("SelStorage");
    s.IsFirstIn = flag("IsFirstIn");
    s.isspadd = flag("isspadd");
    s.isdwadd = flag("isdwadd");
    s.Isygadd = flag("Isygadd");
    s.Isckadd = flag("Isckadd");
    s.IsBrow = flag("IsBrow");
    s.IsOtherUnit = flag("IsOtherUnit");
}

} // namespace core
