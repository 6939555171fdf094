/*
 * Closes a year by carrying its end state into a new account set. The confirm handler checks the
 * three entries, then that December of the year is closed, and then gives RunNewSetCreation a
 * callback that calls CloseYearIntoNewSet. The year is captured in that callback, while the
 * connections, the target and the progress function come from the runner. The window closes when
 * the runner reports that the set was made.
 */
#include "periods/uYearStat.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "periods/NewSetWindow.h"
#include "platform/ui/Handlers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace periods {

namespace {

// A line edit has its own Base colour in the palette; setting it to white keeps the field white
// whatever the window's colours are.
QLineEdit* flatWhiteEdit(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setFrame(false);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, Qt::white);
    e->setPalette(p);
    return e;
}

} // namespace

TFrmYearStat::TFrmYearStat(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmYearStat"));
    Label1 = new QLabel(QStringLiteral("年结年度"), this);
    Label2 = new QLabel(QStringLiteral("新帐套编码:"), this);
    EditYear = flatWhiteEdit(this);
    EditCode = flatWhiteEdit(this);
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    Memo1 = MakeNote(this, QStringLiteral("请注意：\n\n    年结将本年度的所有基础数据和期末数据转入新的帐\n"
                                          "套,本帐套不再使用,可供查询,因此在结帐前，应首先检\n"
                                          "查本期发生的业务是否都已经入帐,并且都已经月结。"));
    Pb1 = MakeProgress(this);
    Label3 = new QLabel(QStringLiteral("新帐套名称:"), this);
    EditName = flatWhiteEdit(this);
    Label4 = new QLabel(QStringLiteral("(输入已经全部月结过的年度)"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Memo1, 0, 0, 1, 3);
    layout->addWidget(Label1, 1, 0);
    layout->addWidget(EditYear, 1, 1);
    layout->addWidget(Label4, 1, 2);
    layout->addWidget(Label2, 2, 0);
    layout->addWidget(EditCode, 2, 1, 1, 2);
    layout->addWidget(Label3, 3, 0);
    layout->addWidget(EditName, 3, 1, 1, 2);
    AddProgressAndButtons(layout, 4, Pb1, BitBtn1, BitBtn2);
    resize(420, 300);

    ui::onEvent(BitBtn1, &QPushButton::clicked, this, &TFrmYearStat::BitBtn1Click);
    ui::onEvent(BitBtn2, &QPushButton::clicked, this, &TFrmYearStat::BitBtn2Click);
}

void TFrmYearStat::SetupForm()
{
    TFrmBaseD::SetupForm();
    setWindowTitle(QStringLiteral("年结"));
}

void TFrmYearStat::FormShow()
{
    TFrmBaseD::FormShow();
    // The year of the session's business date is a proposal that the user can overwrite, so
    // BitBtn1Click reads the field again. It is set anew at each showing.
    EditYear->setText(QString::number(core::Session().BusinessDate.year()));
    EditCode->setFocus();
}

// Enter in one of the three fields goes to the name, from the year too, which passes over the code
// field. In the name field it stays and still counts as handled, while a key that the base class
// has used does not get this far.
bool TFrmYearStat::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (TFrmBaseD::FormKeyDown(key, shift)) return true;
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (!EditYear->hasFocus() && !EditCode->hasFocus() && !EditName->hasFocus()) return false;
    EditName->setFocus();
    return true;
}

void TFrmYearStat::BitBtn1Click()
{
    const QString yearText = EditYear->text().trimmed();
    if (yearText.isEmpty()) return core::ShowInfo(QStringLiteral("请输入年度!"));
    if (EditCode->text().trimmed().isEmpty()) return core::ShowInfo(QStringLiteral("请输入帐套编码!"));
    if (EditName->text().trimmed().isEmpty()) return core::ShowInfo(QStringLiteral("请输入帐套名称!"));
    bool isYear = false;
    const int year = yearText.toInt(&isYear);
    // Text such as "2024a" fails the conversion and gets the same refusal as an open December. The
    // order matters: the database is not asked about a year that did not parse.
    if (!isYear || !DecemberClosed(core::DMData()->ADOConnection1, year))
        return core::ShowInfo(QStringLiteral("本年度12月没有月结,请先月结!"));
    const bool made = RunNewSetCreation(
        EditCode, Pb1,
        [year](db::Connection& current, db::Connection& index, const NewSetTarget& target, const PercentProgress& p) {
            // The date passed along is the computer's current date, not the business date that
            // proposed the year.
            return CloseYearIntoNewSet(current, index, target, year, QDate::currentDate(), nullptr, p);
        },
        EditName->text());
    // Without success the window stays open with its entries, so the user can correct them and try
    // again.
    if (made) Close();
}

void TFrmYearStat::BitBtn2Click()
{
    Close();
}

} // namespace periods
