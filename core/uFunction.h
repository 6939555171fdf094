#pragma once
// The core helpers every window uses (information box, unsaved-data question, digit test,
// display masks, search codes, rounding) and the session state: who is logged in, which account
// set is open, the business date and that set's settings. The session is one shared object,
// written by start-up, login and re-login, read everywhere.

#include <QDate>
#include <QString>

namespace core {

// The in-memory copy of the account set's single AcctInfo row.
struct TAcctSettings {
    QString CorpName;
    QString ReportTitle;
    double TaxRate = 0; // a fraction: the column holds a percentage
    int QuantDeci = 0;
    int PriceDeci = 0;
    int SumDeci = 0;
    bool IfExcess = false;
    bool IfBackup = false;
    bool IfAlert = false;
    bool IfTaxPrice = false;
    int BillLen = 0;
    bool IsStart = false;
    QDate StartDate;
    bool IsNoHint = false;
    QString SelPrice;
    bool isselacct = false;
    int Billfmt = 0;
    int GoodsQty = 0;
    bool IsByClient = false;
    QString SelInPrice;
    int OutPricexs = 0;
    int InPricexs = 0;
    bool Ischeck = false;
    QString SelStorage;
    bool IsFirstIn = false;
    bool isspadd = false;
    bool isdwadd = false;
    bool Isygadd = false;
    bool Isckadd = false;
    bool IsBrow = false;
    bool IsOtherUnit = false;
};

struct TSession {
    QString ProgramPath; // the program folder, ending with '/'
    QString ServerPath;  // the data root, ending with '/'
    QString DataPath;    // the open set's folder, without a trailing '/'
    QString CurUserCode;
    QString CurUserName;
    QString CurUserDuty;
    QString CurAcctCode;
    QString CurAcctName;
    QDate BusinessDate;
    bool BusinessMonthOpen = false;
    bool AnyMonthClosed = false;
    QString CurModuleName;
    QString CurImeName;
    QString LoginTimeText;
    TAcctSettings AcctSettings;
    // Decided at each login from the user's SysCostPrice right: cost prices and cost sums are
    // shown to this session only. (The shared column layouts are not rewritten for it.)
    bool ShowCostColumns = true;
};

// The one session of the running program.
TSession& Session();
// Back to the empty session (tests, re-login into another set).
void ResetSession();

// The system's ordinary way to tell the user something: "信息" with the information icon.
void ShowInfo(const QString& text);
// A plain message box: the application's title as caption, no icon, one OK button.
void ShowMessage(const QString& text);
// "数据未存盘，是否退出？" — true when the user chose Yes.
bool ConfirmExitUnsaved();
// Every character is a digit 0-9; true for the empty text.
bool IsAllDigits(const QString& text);
// "0" for 0 decimals, "0.00" for 2; "0." for a negative count.
QString DecimalMask(int decimals);
// Pinyin (PY), stroke (WBH) and wubi (WB) initials of a text from "Ime.DCT" of the program folder.
void ImeInitials(const QString& text, QString& PY, QString& WBH, QString& WB);
// X rounded to D decimals with halves away from zero, by the arithmetic the stored amounts were
// always rounded with: X*10^D ± 0.5 in extended precision, rounded to a double, truncated.
double RoundHalfAway(int decimals, double x);
// Fills Session().AcctSettings from the AcctInfo row of the business connection.
void LoadAcctSettings();

// Ends the program after the running handler without the exit question (lock screen "退出系统",
// a restore). TerminationRequested() tells the main window's close handler so.
void TerminateApplication();
bool TerminationRequested();

} // namespace core
