#pragma once
// The condition dialogs of the two bill browsers (and of the open-sales-order query and the bank
// line query): one family of eleven small dialogs that turn a period, a few optional fields and
// an audit state into a condition over a bill master whose alias is `a`. What the members share
// is here once; each member is a row of fields (BillListMembers) and a class of its own name.
//
// What it keeps true:
// - Every typed or picked value is bound: a quote or a percent sign typed is matched as text.
// - The condition is built from scratch on every OK: the period (both ends inclusive), then each
//   filled field in the member's order, then the audit state. Nothing is remembered between two
//   showings: each starts with the default period, empty fields and "全部".
// - A partner or salesman typed over a pick forgets the pick (the edits clear their hint on
//   typing); a storage, a transfer's clerk, a department or an account keeps its pick until the
//   next one, so its test matches the picked code or the typed text.
// - A storage belongs to the lines, not to a master: with the opener's line table set, it finds
//   the bills that hold a line in that storage.

#include "framework/bases/uBaseCond.h"

#include <QList>

class QLineEdit;
class QRadioButton;
class QToolButton;

namespace ledgers {

// The optional fields of the family, each with its edit, its picker and its test.
enum class ListField {
    BillNo,       // EditBillNo: a.BillNo contains the text
    FundBillNo,   // EditFundBillNo: a.FundBillNo equals the text
    Client,       // EditClient: Client is the picked code or the text
    Supplier,     // EditSupplier: Supplier likewise
    Salesman,     // EditOperationer of the goods dialogs: Operationer likewise
    Clerk,        // EditClerk of the transfer dialog: Clerk likewise (the pick stays)
    ClerkOfMoney, // EditOperationer of the expense and income dialogs: Clerk likewise
    ClerkOfBank,  // EditOperationer of the bank dialog: Clerk, or ClerkName equal to the text
    Storage,      // EditStorage: StorageNo of a line (the pick stays)
    StorageOut,   // EditStorage1: StorageNo1 of a line
    StorageIn,    // EditStorage2: StorageNo2 of a line
    Department,   // EditDept: a.Department equals the text
    AccountOut,   // EditAccountNo1: AccountNo1 equals the text
    AccountIn,    // EditAccountNo2: AccountNo2 equals the text
};

struct ListFieldRow {
    ListField field;
    QString label;
};

// One member of the family: its component name, its fields in order and whether its default
// period follows the computer's clock instead of the business date.
struct BillListMember {
    QString name;
    QList<ListFieldRow> fields;
    bool clockDates = false;
};

class TFrmBillListCond : public framework::TFrmBaseCond {
    Q_OBJECT
public:
    TFrmBillListCond(const BillListMember& member, QWidget* parent);

    const BillListMember& Member() const { return m_member; }
    // The opener's line table: a storage then finds the bills with a line in it. Empty: the
    // storage columns are the rows' own (a line view).
    QString LineTable;

    void FormShow() override;
    void BtConfirmClick() override;
    // The picker of the field beside the button; the buttons are numbered in field order.
    void SpeedButtonClick(ListField field);

    QLineEdit* Edit(ListField field) const;
    QToolButton* Button(ListField field) const;

    // The member's edits by their names (null where the member has no such field).
    QLineEdit* EditBillNo = nullptr;
    QLineEdit* EditFundBillNo = nullptr;
    QLineEdit* EditClient = nullptr;
    QLineEdit* EditSupplier = nullptr;
    QLineEdit* EditOperationer = nullptr;
    QLineEdit* EditClerk = nullptr;
    QLineEdit* EditStorage = nullptr;
    QLineEdit* EditStorage1 = nullptr;
    QLineEdit* EditStorage2 = nullptr;
    QLineEdit* EditDept = nullptr;
    QLineEdit* EditAccountNo1 = nullptr;
    QLineEdit* EditAccountNo2 = nullptr;
    QList<QToolButton*> SpeedButtons; // SpeedButton1 ... in field order
    QRadioButton* Chk1; // "全部"
    QRadioButton* Chk2; // "未审核"
    QRadioButton* Chk3; // "已审核"

private:
    db::Condition pieceOf(const ListFieldRow& row) const;
    db::Condition onLines(const QString& column, const QLineEdit* edit) const;

    const BillListMember& m_member;
    QList<std::pair<ListField, QLineEdit*>> m_edits;
    QList<std::pair<ListField, QToolButton*>> m_buttons;
};

// The eleven members.
const BillListMember& OutCondDlt1Member();
const BillListMember& InCondDlt1Member();
const BillListMember& OutOrderCond1Member();
const BillListMember& InOrderCond1Member();
const BillListMember& MoveCondDlt1Member();
const BillListMember& StockCondDlt1Member();
const BillListMember& GetCondDlt1Member();
const BillListMember& PayCondDlt1Member();
const BillListMember& FareCondDlt1Member();
const BillListMember& InComeCondDlt1Member();
const BillListMember& BankCondMember();

// The members as classes of their own names, which openers create and tests recognise.
class TFrmOutCondDlt1 : public TFrmBillListCond {
    Q_OBJECT
public:
    explicit TFrmOutCondDlt1(QWidget* parent = nullptr) : TFrmBillListCond(OutCondDlt1Member(), parent) {}
};

class TFrmInCondDlt1 : public TFrmBillListCond {
    Q_OBJECT
public:
    explicit TFrmInCondDlt1(QWidget* parent = nullptr) : TFrmBillListCond(InCondDlt1Member(), parent) {}
};

class TFrmOutOrderCond1 : public TFrmBillListCond {
    Q_OBJECT
public:
    explicit TFrmOutOrderCond1(QWidget* parent = nullptr) : TFrmBillListCond(OutOrderCond1Member(), parent) {}
};

class TFrmInOrderCond1 : public TFrmBillListCond {
    Q_OBJECT
public:
    explicit TFrmInOrderCond1(QWidget* parent = nullptr) : TFrmBillListCond(InOrderCond1Member(), parent) {}
};

class TFrmMoveCondDlt1 : public TFrmBillListCond {
    Q_OBJECT
public:
    explicit TFrmMoveCondDlt1(QWidget* parent = nullptr) : TFrmBillListCond(MoveCondDlt1Member(), parent) {}
};

class TFrmStockCondDlt1 : public TFrmBillListCond {
    Q_OBJECT
public:
    explicit TFrmStockCondDlt1(QWidget* parent = nullptr) : TFrmBillListCond(StockCondDlt1Member(), parent) {}
};

class TFrmGetCondDlt1 : public TFrmBillListCond {
    Q_OBJECT
public:
    explicit TFrmGetCondDlt1(QWidget* parent = nullptr) : TFrmBillListCond(GetCondDlt1Member(), parent) {}
};

class TFrmPayCondDlt1 : public TFrmBillListCond {
    Q_OBJECT
public:
    explicit TFrmPayCondDlt1(QWidget* parent = nullptr) : TFrmBillListCond(PayCondDlt1Member(), parent) {}
};

class TFrmFareCondDlt1 : public TFrmBillListCond {
    Q_OBJECT
public:
    explicit TFrmFareCondDlt1(QWidget* parent = nullptr) : TFrmBillListCond(FareCondDlt1Member(), parent) {}
};

class TFrmInComeCondDlt1 : public TFrmBillListCond {
    Q_OBJECT
public:
    explicit TFrmInComeCondDlt1(QWidget* parent = nullptr) : TFrmBillListCond(InComeCondDlt1Member(), parent) {}
};

class TFrmBankCond : public TFrmBillListCond {
    Q_OBJECT
public:
    explicit TFrmBankCond(QWidget* parent = nullptr) : TFrmBillListCond(BankCondMember(), parent) {}
};

} // namespace ledgers
