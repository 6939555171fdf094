/*
 * Lays out a form with a disabled year and month, a read-only note, a hidden progress bar and two
 * buttons, and keeps the displayed period current. The constructor only builds widgets and
 * connects no button. FormShow and changeEvent both end in FormActivate, which a derived class
 * implements to fill the boxes.
 */
#include "periods/MonthFormBase.h"

#include "platform/ui/Handlers.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace periods
{

namespace
{

// Disabling the box, rather than making it read-only, also keeps the focus out of it. The Disabled
// colours are replaced by the parent's button and window text colours, because the value would
// otherwise be drawn greyed.
QLineEdit* shownEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setEnabled(false);
    QPalette p = edit->palette();
    p.setColor(QPalette::Disabled, QPalette::Base, parent->palette().color(QPalette::Button));
    p.setColor(QPalette::Disabled, QPalette::Text, parent->palette().color(QPalette::WindowText));
    edit->setPalette(p);
    edit->setFixedWidth(80);
    return edit;
}

} // namespace

TMonthFormBase::TMonthFormBase(QWidget* parent, const QStringList& note) : TFrmBaseD(parent)
{
    QWidget* window = this;
    Label1 = new QLabel(QStringLiteral("月结年度"), window);
    Label2 = new QLabel(QStringLiteral("月结月份"), window);
    EditYear = shownEdit(window);
    EditMonth = shownEdit(window);
    BitBtn1 = new QPushButton(QStringLiteral("确定"), window);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), window);
    Memo1 = new QPlainTextEdit(window);
    Memo1->setReadOnly(true);
    Memo1->setPlainText(note.join(u'\n'));
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Base, QColor(255, 251, 240));
    Memo1->setPalette(p);
    ProgressBar1 = new QProgressBar(window);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->hide();

    auto* layout = new QGridLayout(window);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(EditYear, 0, 1);
    layout->addWidget(Label2, 0, 2);
    layout->addWidget(EditMonth, 0, 3);
    layout->addWidget(Memo1, 1, 0, 1, 4);
    layout->addWidget(ProgressBar1, 2, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons, 3, 0, 1, 4);
    window->resize(400, 260);
}

void TMonthFormBase::FormShow()
{
    TFrmBaseD::FormShow();
    FormActivate();
}

void TMonthFormBase::changeEvent(QEvent* event)
{
    TFrmBaseD::changeEvent(event);
    // Qt sends ActivationChange on losing activation as well as on gaining it, so the second test
    // keeps only the gain. Showing the form can therefore run FormActivate twice, and an override
    // must bear being repeated.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ui::runHandler([this] { FormActivate(); });
}

} // namespace periods
