/*
 * Shows one client's details and lets the user change the remarks. ShowClientCard settles which
 * code to show, ShowClient reads that client's row into the boxes and keeps the code in ClientId,
 * and the save button writes the remarks back under that ClientId, so ShowClient has to run before
 * a save. The remarks can also be edited in a separate memo dialog; its text returns to the box
 * and reaches the database when the save button is pressed.
 */
#include "sales/uClientDetail.h"

#include "core/uDMData.h"
#include "framework/bases/FieldGrid.h"
#include "framework/basedata/uClientMemo.h"
#include "platform/db/Statement.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sales {

namespace {

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

} // namespace

TFrmClientDetail::TFrmClientDetail(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmClientDetail"));
    setWindowTitle(QStringLiteral("客户资料"));
    auto* panel = new QWidget(this);
    auto shown = [panel] {
        auto* e = new QLineEdit(panel);
        e->setReadOnly(true);
        return e;
    };
    EditName = shown();
    EditContact = shown();
    EditTel = shown();
    EditFax = shown();
    EditAddr = shown();
    EditBank = shown();
    EditBankNo = shown();
    EditTaxNo = shown();
    EditRemarks = new QPlainTextEdit(panel);
    // A QPlainTextEdit gets its mouse events through its viewport, so the filter is installed
    // there; on the edit itself it would miss the double click.
    EditRemarks->viewport()->installEventFilter(this);
    framework::FieldGrid grid(panel, 2);
    grid.add(QStringLiteral("客户:"), EditName, 2);
    grid.add(QStringLiteral("联系人:"), EditContact);
    grid.add(QStringLiteral("电话:"), EditTel);
    grid.add(QStringLiteral("传真:"), EditFax);
    grid.add(QStringLiteral("税号:"), EditTaxNo);
    grid.add(QStringLiteral("地址:"), EditAddr, 2);
    grid.add(QStringLiteral("开户行:"), EditBank);
    grid.add(QStringLiteral("银行帐号:"), EditBankNo);
    grid.add(QStringLiteral("备注:"), EditRemarks, 2);
    grid.addWide(new QLabel(QStringLiteral("注:双击可打开备注内容!"), panel), 2);
    SpeedButton1 = new QPushButton(QStringLiteral("保存"), this);
    BitBtn1 = new QPushButton(QStringLiteral("退出(&E)"), this);
    for (QPushButton* b : {SpeedButton1, BitBtn1}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons);
    resize(520, 380);
    ui::onEvent(SpeedButton1, &QPushButton::clicked, this, &TFrmClientDetail::SpeedButton1Click);
    ui::onEvent(BitBtn1, &QPushButton::clicked, this, &TFrmClientDetail::BitBtn1Click);
}

bool TFrmClientDetail::ShowClient(const QString& clientId)
{
    // Kept before the lookup, so ClientId holds the requested code even when no row is found; in
    // that case the boxes keep the text they had.
    ClientId = clientId;
    db::Statement st(business(), QStringLiteral("SELECT Name, Contact, Tel, Fax, Addr, Bank, BankNo, TaxNo, Remarks "
                                                "FROM Client WHERE Id = :c"));
    st.bind(QStringLiteral(":c"), clientId);
    if (!st.step()) return false;
    // This order must match the SELECT list: column 0 is Name and goes to EditName, column 7 is
    // TaxNo and goes to EditTaxNo. Remarks, column 8, is filled separately because its box is
    // another widget type.
    QLineEdit* edits[] = {EditName, EditContact, EditTel, EditFax, EditAddr, EditBank, EditBankNo, EditTaxNo};
    for (int i = 0; i < 8; ++i) edits[i]->setText(st.value(i).toString());
    EditRemarks->setPlainText(st.value(8).toString());
    return true;
}

void TFrmClientDetail::FormShow()
{
    TFrmBaseD::FormShow();
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 242, 222));
    setPalette(p);
    EditRemarks->setFocus(Qt::OtherFocusReason);
}

void TFrmClientDetail::EditRemarksDblClick()
{
    framework::TFrmClientMemo memo(this);
    memo.Memo1->setPlainText(EditRemarks->toPlainText());
    // Leaving the memo without accepting it keeps the remarks as they were.
    if (ui::DialogService::exec(&memo) == QDialog::Accepted) EditRemarks->setPlainText(memo.Memo1->toPlainText());
}

void TFrmClientDetail::SpeedButton1Click()
{
    business().execute(QStringLiteral("UPDATE Client SET Remarks = :r WHERE Id = :c"),
                       {{QStringLiteral(":r"), EditRemarks->toPlainText()}, {QStringLiteral(":c"), ClientId}});
}

void TFrmClientDetail::BitBtn1Click()
{
    Close();
}

bool TFrmClientDetail::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditRemarks->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        ui::runHandler([this] { EditRemarksDblClick(); });
        // Returning true consumes the double click, so the editor does not go on to select a word.
        return true;
    }
    return TFrmBaseD::eventFilter(watched, event);
}

void ShowClientCard(QWidget* owner, const QString& typed, const QString& code)
{
    // The client whose code is typed, else the one picked.
    const QString typedCode = typed.trimmed();
    // The typed text may be something other than a code, so it counts as one when a client row has
    // it as Id. Typed " C01 " is trimmed to "C01" and wins if that client exists; otherwise the
    // picked code is used. Blank text skips the query.
    const bool typedIsCode = !typedCode.isEmpty() &&
                             core::DMData()
                                     ->ADOConnection1
                                     .scalar(QStringLiteral("SELECT COUNT(*) FROM Client WHERE Id = :c"),
                                             {{QStringLiteral(":c"), typedCode}})
                                     .toInt() > 0;
    TFrmClientDetail card(owner);
    card.ShowClient(typedIsCode ? typedCode : code);
    ui::DialogService::exec(&card);
}

} // namespace sales
