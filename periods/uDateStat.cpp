/*
 * Collects a code, a name and a start date, and has RunNewSetCreation make the new account set
 * with a callback that carries the current books into it. The callback receives its connections
 * and target from that runner and adds the start date chosen here. Empty entries or an unsettled
 * date stop the run before it begins, and the window closes when the runner reports that the set
 * was made.
 */
#include "periods/uDateStat.h"

#include "core/uFunction.h"
#include "periods/NewSetWindow.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Handlers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace periods {

TFrmDateStat::TFrmDateStat(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmDateStat"));
    Label2 = new QLabel(QStringLiteral("新帐套编码"), this);
    EditCode = new QLineEdit(this);
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    Memo1 = MakeNote(this, QStringLiteral("请注意：\n\n    本帐套目前的所有基础数据和期末数据转入新的帐\n"
                                          "套,本帐套不再使用,可供查询,因此在结帐前，应首先检\n"
                                          "查本期发生的业务是否都已经入帐。"));
    Pb1 = MakeProgress(this);
    Label3 = new QLabel(QStringLiteral("新帐套名称:"), this);
    EditName = new QLineEdit(this);
    DtpDate = new ui::DateEdit(this);
    Label4 = new QLabel(QStringLiteral("新建帐日期"), this);
    Label1 = new QLabel(QStringLiteral("(建帐日期在新录入数据开始日期)"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Memo1, 0, 0, 1, 3);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(EditCode, 1, 1, 1, 2);
    layout->addWidget(Label3, 2, 0);
    layout->addWidget(EditName, 2, 1, 1, 2);
    layout->addWidget(Label4, 3, 0);
    layout->addWidget(DtpDate, 3, 1);
    layout->addWidget(Label1, 3, 2);
    AddProgressAndButtons(layout, 4, Pb1, BitBtn1, BitBtn2);
    resize(440, 300);

    ui::onEvent(BitBtn1, &QPushButton::clicked, this, &TFrmDateStat::BitBtn1Click);
    ui::onEvent(BitBtn2, &QPushButton::clicked, this, &TFrmDateStat::BitBtn2Click);
}

void TFrmDateStat::SetupForm()
{
    TFrmBaseD::SetupForm();
    // The proposal is the day after the computer's date, not the session's business date: opened
    // on 31 December, the window offers 1 January.
    DtpDate->setDate(QDate::currentDate().addDays(1));
    setWindowTitle(QStringLiteral("数据结转新帐套"));
}

void TFrmDateStat::FormShow()
{
    TFrmBaseD::FormShow();
    EditName->setFocus();
}

// The base class gets the key first. Enter in the code field moves to the name, and Enter in the
// name field stays there; both count as handled. With the focus elsewhere Enter is reported as
// unhandled.
bool TFrmDateStat::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (TFrmBaseD::FormKeyDown(key, shift)) return true;
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (!EditCode->hasFocus() && !EditName->hasFocus()) return false;
    EditName->setFocus();
    return true;
}

void TFrmDateStat::BitBtn1Click()
{
    // Trimming serves the test alone: three spaces count as empty, but the name is passed on below
    // as typed.
    if (EditCode->text().trimmed().isEmpty()) return core::ShowInfo(QStringLiteral("请输入帐套编码!"));
    if (EditName->text().trimmed().isEmpty()) return core::ShowInfo(QStringLiteral("请输入帐套名称!"));
    // The date is read after settle() has agreed to it; a refusal ends the click without a further
    // message from here.
    if (!DtpDate->settle()) return;
    const QDate start = DtpDate->date();
    const bool made = RunNewSetCreation(
        EditCode, Pb1,
        [start](db::Connection& current, db::Connection& index, const NewSetTarget& target, const PercentProgress& p) {
            return CarryForwardIntoNewSet(current, index, target, start, nullptr, p);
        },
        EditName->text());
    if (made) Close();
}

void TFrmDateStat::BitBtn2Click()
{
    Close();
}

} // namespace periods
