#pragma once
// The condition dialogs of the money line queries: receipt lines (TFrmGetCondDlt), payment lines
// (TFrmPayCondDlt), expense lines and the expense analyses (TFrmFareCondDlt), other income and
// expenditure lines (TFrmInComeCondDlt). One family of four small dialogs that turn a period and
// up to three optional fields into a condition over the saved query of their lines and a
// summary; each member is a row of fields and a class of its own name.
//
// What it keeps true:
// - Every typed or picked value is bound and matched exactly: part of a number, an item or a
//   name finds nothing.
// - A partner or a clerk is found by the code its picker left, by the code typed or by the full
//   name typed; typing over a pick forgets the pick.
// - The condition is built from scratch on every OK: the period (range form), then each filled
//   field in the member's order. The income dialog proposes the computer's month, the others the
//   business date's.

#include "framework/bases/uBaseCond.h"

#include <QList>

class QLineEdit;
class QToolButton;

namespace ledgers {

enum class LineField {
    Client,    // EditClient: Client is the picked code or the text, or Name is the text
    Supplier,  // EditSupplier: Supplier likewise
    BillNo,    // EditBillNo: BillNo equals the text
    FundBillNo, // EditFundBillNo: FundBillNo equals the text
    Clerk,     // EditOperationer: Clerk is the picked code or the text, or ClerkName is the text
    FareItem,  // EditFare: FareId equals the text (the expense-item picker writes its Id)
    OtherType, // EditFare: FareId equals the text (the income and expenditure type picker)
};

struct LineFieldRow {
    LineField field;
    QString label;   // beside the edit
    QString summary; // before the text in the condition summary
};

struct MoneyLineMember {
    QString name;
    QList<LineFieldRow> fields;
    bool clockDates = false;
};

class TFrmMoneyLineCond : public framework::TFrmBaseCond {
    Q_OBJECT
public:
    TFrmMoneyLineCond(const MoneyLineMember& member, QWidget* parent);

    void FormShow() override;
    void BtConfirmClick() override;
    void SpeedButtonClick(LineField field);

    QLineEdit* Edit(LineField field) const;
    QToolButton* Button(LineField field) const;

    QLineEdit* EditClient = nullptr;
    QLineEdit* EditSupplier = nullptr;
    QLineEdit* EditBillNo = nullptr;
    QLineEdit* EditFundBillNo = nullptr;
    QLineEdit* EditOperationer = nullptr;
    QLineEdit* EditFare = nullptr;

private:
    db::Condition pieceOf(LineField field) const;

    const MoneyLineMember& m_member;
    QList<std::pair<LineField, QLineEdit*>> m_edits;
    QList<std::pair<LineField, QToolButton*>> m_buttons;
};

const MoneyLineMember& GetCondDltMember();
const MoneyLineMember& PayCondDltMember();
const MoneyLineMember& FareCondDltMember();
const MoneyLineMember& InComeCondDltMember();

class TFrmGetCondDlt : public TFrmMoneyLineCond {
    Q_OBJECT
public:
    explicit TFrmGetCondDlt(QWidget* parent = nullptr) : TFrmMoneyLineCond(GetCondDltMember(), parent) {}
};

class TFrmPayCondDlt : public TFrmMoneyLineCond {
    Q_OBJECT
public:
    explicit TFrmPayCondDlt(QWidget* parent = nullptr) : TFrmMoneyLineCond(PayCondDltMember(), parent) {}
};

class TFrmFareCondDlt : public TFrmMoneyLineCond {
    Q_OBJECT
public:
    explicit TFrmFareCondDlt(QWidget* parent = nullptr) : TFrmMoneyLineCond(FareCondDltMember(), parent) {}
};

class TFrmInComeCondDlt : public TFrmMoneyLineCond {
    Q_OBJECT
public:
    explicit TFrmInComeCondDlt(QWidget* parent = nullptr) : TFrmMoneyLineCond(InComeCondDltMember(), parent) {}
};

} // namespace ledgers
