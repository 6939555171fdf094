/*
 * Shows a supplier's card read-only, apart from the remarks, which can be edited in place or in a
 * larger editor and then stored. ShowSupplierCard is the complete path: it reads the Client row,
 * sets SupplierCode, fills the fields through ShowSupplier and runs the dialog modally.
 * SupplierCode must be set separately from the texts, since BtSaveClick uses it to find the row.
 * Changed remarks stay in Memo1 until BtSaveClick writes them, and leaving without it drops them.
 */
#include "bills/purchase/uSupplierDetail.h"

#include "core/uDMData.h"
#include "platform/db/Statement.h"
#include "framework/basedata/uSupplierMemo.h"
#include "framework/bases/FieldGrid.h"
#include "framework/bases/ModuleWindow.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bills {

TFrmSupplierDetail::TFrmSupplierDetail(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmSupplierDetail"));
    setWindowTitle(QStringLiteral("供应商资料"));
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    // Builds the read-only fields, whose text can still be selected and copied.
    auto shown = [panel] {
        auto* e = new QLineEdit(panel);
        e->setReadOnly(true);
        return e;
    };
    EditName = shown();
    EditContact = shown();
    EditTel = shown();
    EditAddr = shown();
    EditBank = shown();
    EditBankNo = shown();
    EditTaxNo = shown();
    EditFax = shown();
    Memo1 = new QPlainTextEdit(panel);
    framework::FieldGrid grid(panel, 2);
    grid.add(QStringLiteral("供应商:"), EditName, 2);
    grid.add(QStringLiteral("联系人:"), EditContact);
    grid.add(QStringLiteral("电话:"), EditTel);
    grid.add(QStringLiteral("地址:"), EditAddr, 2);
    grid.add(QStringLiteral("开户行:"), EditBank);
    grid.add(QStringLiteral("银行帐号:"), EditBankNo);
    grid.add(QStringLiteral("税号:"), EditTaxNo);
    grid.add(QStringLiteral("传真:"), EditFax);
    grid.add(QStringLiteral("备注:"), Memo1, 2);
    grid.addWide(new QLabel(QStringLiteral("注:双击可打开备注内容!"), panel), 2);

    BtSave = new QPushButton(QStringLiteral("保存"), this);
    BtExit = new QPushButton(QStringLiteral("退出(&E)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtSave);
    buttons->addWidget(BtExit);
    for (QPushButton* b : {BtSave, BtExit}) b->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons);
    resize(520, 380);

    // A QPlainTextEdit receives its mouse events on its viewport, so a filter on Memo1 itself
    // would not see the double click.
    Memo1->viewport()->installEventFilter(this);
    ui::onEvent(BtSave, &QPushButton::clicked, this, &TFrmSupplierDetail::BtSaveClick);
    ui::onEvent(BtExit, &QPushButton::clicked, this, &TFrmSupplierDetail::BtExitClick);
}

// All nine arguments are strings, so the compiler cannot catch a swapped pair; note that fax comes
// before the address. SupplierCode is not touched here.
void TFrmSupplierDetail::ShowSupplier(const QString& name, const QString& contact, const QString& tel,
                                      const QString& fax, const QString& addr, const QString& bank,
                                      const QString& bankNo, const QString& taxNo, const QString& remarks)
{
    EditName->setText(name);
    EditContact->setText(contact);
    EditTel->setText(tel);
    EditFax->setText(fax);
    EditAddr->setText(addr);
    EditBank->setText(bank);
    EditBankNo->setText(bankNo);
    EditTaxNo->setText(taxNo);
    Memo1->setPlainText(remarks);
}

void TFrmSupplierDetail::SetupForm()
{
    TFrmBaseD::SetupForm();
    framework::Paint(this, ui::colors::EditDialog);
    // The panel is found by the object name given in the constructor, so the two names must stay
    // the same.
    framework::Paint(findChild<QWidget*>(QStringLiteral("Panel1")), ui::colors::EditDialog);
    Memo1->setFocus();
}

// The editor works on a copy of the text. Only an accepted result comes back into Memo1, and even
// then nothing is stored until BtSaveClick.
void TFrmSupplierDetail::Memo1DblClick()
{
    framework::TFrmSupplierMemo editor(this);
    editor.Memo1->setPlainText(Memo1->toPlainText());
    if (ui::DialogService::exec(&editor) == QDialog::Accepted) Memo1->setPlainText(editor.Memo1->toPlainText());
}

// The dialog stays open after saving, so the remarks can be changed and saved again.
void TFrmSupplierDetail::BtSaveClick()
{
    core::DMData()->ADOConnection1.execute(QStringLiteral("UPDATE Client SET Remarks = :r WHERE Id = :id"),
                                           {{QStringLiteral(":r"), Memo1->toPlainText()},
                                            {QStringLiteral(":id"), SupplierCode}});
}

void TFrmSupplierDetail::BtExitClick()
{
    Close();
}

bool TFrmSupplierDetail::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        ui::runHandler([this] { Memo1DblClick(); });
        // Consuming the event keeps the text box from also selecting the word under the mouse.
        return true;
    }
    return TFrmBaseD::eventFilter(watched, event);
}

void ShowSupplierCard(QWidget* owner, const QString& typed, const QString& code)
{
    TFrmSupplierDetail dialog(owner);
    // Both codes may match, and the sort decides: Id = :t yields 1 for the typed code and 0
    // otherwise, so descending order puts it first. With typed S02 and code S01 both present, S02
    // is shown; if typed is S0 and no such Id exists, S01 is.
    db::Statement st(core::DMData()->ADOConnection1,
                     QStringLiteral("SELECT Id, Name, Contact, Tel, Fax, Addr, Bank, BankNo, TaxNo, Remarks "
                                    "FROM Client WHERE Id = :t OR Id = :h ORDER BY Id = :t DESC LIMIT 1"));
    st.bind(QStringLiteral(":t"), typed);
    st.bind(QStringLiteral(":h"), code);
    if (st.step()) {
        // The code is taken from the row found, so a save goes to the supplier on display even
        // when the typed text matched nothing. If there is no row, the card opens empty.
        dialog.SupplierCode = st.value(0).toString();
        dialog.ShowSupplier(st.value(1).toString(), st.value(2).toString(), st.value(3).toString(),
                            st.value(4).toString(), st.value(5).toString(), st.value(6).toString(),
                            st.value(7).toString(), st.value(8).toString(), st.value(9).toString());
    }
    // Ends the read before the modal dialog runs, since saving there updates the same table over
    // the same connection.
    st.reset();
    ui::DialogService::exec(&dialog);
}

} // namespace bills
