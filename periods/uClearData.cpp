/*
 * Runs one of three clearing modes on the open connection through DataClearing. The confirm
 * handler checks the cut-off year and month first if the third mode is chosen, then asks the user,
 * runs the clearing with a progress bar, refreshes the month flags and closes. The checked month
 * travels from the check to the clearing in a local YearMonth, which the other two modes do not
 * use. Key presses in the year field pass through an event filter, so that Enter moves on to the
 * month field.
 */
#include "periods/uClearData.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "periods/DataClearing.h"
#include "periods/RunFeedback.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace periods
{

using namespace core;

namespace
{

// The pattern limits the length and admits digits alone, but not the range: with 2 digits "13" can
// be typed and "123" cannot. An empty field is allowed as well, so the texts still have to go
// through CheckCutOff. The validator is a child of the edit and is deleted with it.
QLineEdit* numberEdit(QWidget* parent, int digits)
{
    auto* edit = new QLineEdit(parent);
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digits)), edit));
    edit->setFixedWidth(60);
    return edit;
}

} // namespace

TFrmClearData::TFrmClearData(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmClearData"));
    setWindowTitle(QStringLiteral("清理数据"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    Label1 = new QLabel(QStringLiteral("注意：  清理数据前请先备份数据。"), this);
    Label1->setWordWrap(true);
    Label1->setStyleSheet(QStringLiteral("color: blue;"));
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
    Radio1 = new QRadioButton(QStringLiteral("清理全部数据资料(包括基础资料和业务数据)"), this);
    Radio2 = new QRadioButton(QStringLiteral("清理全部业务数据(仅业务数据)"), this);
    Radio3 = new QRadioButton(QStringLiteral("清理到指定年月的业务数据(已经月结的数据)"), this);
    // The three buttons share this window as parent, so Qt keeps them mutually exclusive. With one
    // checked from the start, BitBtn1Click can take "neither of the first two" to mean this mode.
    Radio3->setChecked(true);
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::StyledPanel);
    Label2 = new QLabel(QStringLiteral("年份："), Panel1);
    Label3 = new QLabel(QStringLiteral("月份："), Panel1);
    EditYear = numberEdit(Panel1, 4);
    Label4 = new QLabel(QStringLiteral("(4位-yyyy)"), Panel1);
    EditMonth = numberEdit(Panel1, 2);
    Label5 = new QLabel(QStringLiteral("(2位-mm)"), Panel1);
    EditYear->installEventFilter(this);

    auto* panel = new QGridLayout(Panel1);
    panel->addWidget(Label2, 0, 0);
    panel->addWidget(EditYear, 0, 1);
    panel->addWidget(Label4, 0, 2);
    panel->addWidget(Label3, 1, 0);
    panel->addWidget(EditMonth, 1, 1);
    panel->addWidget(Label5, 1, 2);
    panel->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Radio1);
    layout->addWidget(Radio2);
    layout->addWidget(Radio3);
    layout->addWidget(Panel1);
    layout->addWidget(ProgressBar1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    resize(420, 300);
    ui::onEvent(BitBtn1, &QPushButton::clicked, this, &TFrmClearData::BitBtn1Click);
    ui::onEvent(BitBtn2, &QPushButton::clicked, this, &TFrmClearData::BitBtn2Click);
}

bool TFrmClearData::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the key press here, so the line edit does not see Enter and does not
    // pass it on to the window. Other keys, and events of other objects, take the base class's
    // way.
    if (watched == EditYear && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::runHandler([&] { EditYearKeyDown(key); });
            return true;
        }
    }
    return TFrmBaseD::eventFilter(watched, event);
}

void TFrmClearData::EditYearKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) EditMonth->setFocus();
}

void TFrmClearData::BitBtn1Click()
{
    db::Connection& connection = DMData()->ADOConnection1;
    DataClearing clearing(connection);
    YearMonth month;
    if (!Radio1->isChecked() && !Radio2->isChecked()) {
        // An empty answer means the entry is accepted. A refusal is shown before the question
        // below, so the user is not asked to confirm a run that cannot start.
        const QString refusal = clearing.CheckCutOff(EditYear->text(), EditMonth->text(), month);
        if (!refusal.isEmpty()) {
            ShowInfo(refusal);
            return;
        }
    }
    // Every mode removes data for good, the first one everything: the user says so first.
    if (ui::DialogService::messageBox(
            QStringLiteral("提示！"), QStringLiteral("是否确定清理数据？"), QMessageBox::Question,
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No, this) != QMessageBox::Yes)
        return;
    {
        // The braces end the feedback object before the success message appears. If the clearing
        // throws, its destructor runs too, and the message, the refresh and Close are skipped.
        RunFeedback feedback(this, ProgressBar1);
        auto progress = [&feedback](int percent) { feedback(percent); };
        if (Radio1->isChecked())
            clearing.ClearAll(progress);
        else if (Radio2->isChecked())
            clearing.ClearBusiness(progress);
        else
            clearing.ClearUpTo(month, Session().AcctSettings.PriceDeci, progress);
    }
    ShowInfo(QStringLiteral("清理成功!"));
    RefreshMonthFlags();
    Close();
}

void TFrmClearData::BitBtn2Click()
{
    Close();
}

} // namespace periods
