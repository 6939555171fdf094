/*
 * Fills the current account set from an older database that the user picks. Choosing the file
 * opens it on the member connection adosConnection, which stays open between the clicks, and the
 * upgrade button later reads from it. The upgrade asks for confirmation, needs the open source,
 * reports its steps to the progress bar and then ends the program. The two radio buttons tell
 * UpgradeCurrentSet which range of older versions the source belongs to.
 */
#include "periods/uUpData.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "periods/Upgrade.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace periods {

namespace {

const QColor Background(255, 242, 222);

} // namespace

TFrmUpData::TFrmUpData(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmUpData"));
    setWindowTitle(QStringLiteral("升级数据"));
    BitBtn2 = new QPushButton(QStringLiteral("退出"), this);
    BitBtn1 = new QPushButton(QStringLiteral("数据升级"), this);
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    EdtPath = new QLineEdit(Panel1);
    // The path comes from the file dialog, which also opens the database; text typed here would
    // change the path without changing the connection.
    EdtPath->setReadOnly(true);
    SpeedButton2 = new QToolButton(Panel1);
    SpeedButton2->setAutoRaise(true);
    SpeedButton2->setText(QStringLiteral("..."));
    SpeedButton2->setToolTip(QStringLiteral("点击按钮或按+/F5键选择设定数据"));
    Label21 = new QLabel(
        QStringLiteral("  注意:请先选择要升级的旧备份数据或旧数据库文件RaruzAzivad.mdb,然后点击数据升级!"), Panel1);
    Label21->setWordWrap(true);
    QPalette blue = Label21->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label21->setPalette(blue);
    Pb1 = new QProgressBar(Panel1);
    Pb1->hide();
    Label1 = new QLabel(QStringLiteral("请输入要升级的旧数据库或其备份的路径:"), Panel1);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Rb2 = new QRadioButton(QStringLiteral("从6.3及以后版的旧数据升级"), Panel1);
    Rb1 = new QRadioButton(QStringLiteral("从6.2及以前的版旧数据升级"), Panel1);
    // One of the pair is checked from the start, and as siblings they exclude each other, so
    // BitBtn1Click needs to read Rb2 alone.
    Rb1->setChecked(true);

    auto* inner = new QGridLayout(Panel1);
    inner->addWidget(Label1, 0, 0, 1, 2);
    inner->addWidget(EdtPath, 1, 0);
    inner->addWidget(SpeedButton2, 1, 1);
    inner->addWidget(Rb1, 2, 0, 1, 2);
    inner->addWidget(Rb2, 3, 0, 1, 2);
    inner->addWidget(Label21, 4, 0, 1, 2);
    inner->addWidget(Pb1, 5, 0, 1, 2);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 3);
    layout->setColumnStretch(0, 1);
    layout->addWidget(BitBtn1, 1, 1);
    layout->addWidget(BitBtn2, 1, 2);
    resize(460, 260);

    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TFrmUpData::SpeedButton2Click);
    ui::onEvent(BitBtn1, &QPushButton::clicked, this, &TFrmUpData::BitBtn1Click);
    ui::onEvent(BitBtn2, &QPushButton::clicked, this, &TFrmUpData::BitBtn2Click);
}

void TFrmUpData::FormShow()
{
    TFrmBaseD::FormShow();
    // The panel covers most of the window and has its own palette, so both are coloured. The casts
    // give the list a single element type.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(Panel1)}) {
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, Background);
        w->setPalette(p);
    }
}

void TFrmUpData::SpeedButton2Click()
{
    const QString file = ui::DialogService::getOpenFileName(
        this, QStringLiteral("打开"), core::Session().ProgramPath,
        QStringLiteral("帐套数据库或备份 (*.mdb *.MDB *.VLB *.vlb);;所有文件 (*)"));
    // An empty name means the dialog was cancelled; the earlier path and its open connection are
    // kept.
    if (file.isEmpty()) return;
    EdtPath->setText(file);
    OpenUpgradeSource(adosConnection, file);
}

void TFrmUpData::BitBtn1Click()
{
    if (ui::DialogService::messageBox(QStringLiteral("询问"), QStringLiteral("是否要升级。"), QMessageBox::Question,
                                      QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, this)
        != QMessageBox::Ok)
        return;
    // The test is on the connection and not on the path text, because the connection is what the
    // upgrade reads.
    if (!adosConnection.isOpen()) return core::ShowMessage(QStringLiteral("请设置右边的旧账套数据库或其备份"));
    Pb1->setValue(0);
    Pb1->show();
    // The destructor hides the bar on the way out of the handler, also when the upgrade throws.
    struct Hide {
        QProgressBar* bar;
        ~Hide() { bar->hide(); }
    } hide{Pb1};
    UpgradeCurrentSet(adosConnection, core::DMData()->ADOConnection1, Rb2->isChecked(), [this](int index, int count) {
        // The maximum is set before the value because QProgressBar ignores a value outside its
        // range. With 150 steps, step 120 would be lost against the default maximum of 100.
        Pb1->setMaximum(count);
        Pb1->setValue(index);
    });
    core::ShowMessage(QStringLiteral("升级成功,请重新进入系统！"));
    // Reached after a completed upgrade; an exception skips this line, and the program goes on
    // running.
    core::TerminateApplication();
    Close();
}

void TFrmUpData::BitBtn2Click()
{
    Close();
}

} // namespace periods
