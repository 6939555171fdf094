/*
 * Checks how the base form opens and closes, using a small form that counts its set-ups and
 * closes. Showing the form runs SetupForm; Esc and Close() lead to FormClose, and a refusal in
 * FormCloseQuery stops Close() before it gets there. The tests cover plain windows, modal dialogs
 * and MDI children, which also differ in whether their size is fixed.
 */
#include "core/uBaseD.h"
#include "core/uFunction.h"
#include "tests/support/DialogScript.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace core;

namespace {

class TFrmSample : public TFrmBaseD {
public:
    TFrmSample()
    {
        setObjectName("FrmSample");
        edit = new QLineEdit(this);
    }
    void SetupForm() override
    {
        TFrmBaseD::SetupForm();
        ++setups;
    }
    void FormCloseQuery(bool& canClose) override { canClose = allowClose; }
    void FormClose() override { ++closes; }

    QLineEdit* edit;
    int setups = 0;
    int closes = 0;
    bool allowClose = true;
};

} // namespace

TEST(BaseForm, SetupRunsOnEveryShowAndEscCloses)
{
    test::DialogScript script;
    TFrmSample form;
    form.show();
    form.edit->setFocus();
    EXPECT_EQ(form.setups, 1);
    QTest::keyClick(form.edit, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.closes, 1);
    form.show();
    EXPECT_EQ(form.setups, 2);
    EXPECT_EQ(form.font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(form.font().pointSize(), 9);
}

TEST(BaseForm, AModalDialogClosedByEscReturnsRejected)
{
    test::DialogScript script;
    TFrmSample form;
    script.dialog<TFrmSample>([](TFrmSample& f) { QTest::keyClick(f.edit, Qt::Key_Escape); });
    EXPECT_EQ(ui::DialogService::exec(&form), QDialog::Rejected);
    EXPECT_EQ(form.closes, 1);
}

TEST(BaseForm, TheCloseQueryCanKeepTheWindowOpen)
{
    test::DialogScript script;
    QMdiArea area;
    auto* form = new TFrmSample;
    // The form must survive its own close, because closes is read afterwards; the MDI area owns it
    // and deletes it at the end.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    QMdiSubWindow* sub = area.addSubWindow(form);
    area.show();
    sub->show();
    ASSERT_TRUE(sub->isVisible());
    form->allowClose = false;
    form->Close();
    // The refusal holds the surrounding MDI window open too, and FormClose is not run, so work
    // done there happens once, at the real close.
    EXPECT_TRUE(sub->isVisible());
    EXPECT_EQ(form->closes, 0);
    form->allowClose = true;
    form->Close();
    EXPECT_FALSE(sub->isVisible());
    EXPECT_EQ(form->closes, 1);
}

TEST(BaseForm, F1OpensTheHelpFileOfTheProgramFolder)
{
    ResetSession();
    Session().ProgramPath = "/opt/velmo/";
    test::DialogScript script;
    // Told in advance, the script records the request to open the help file. The form is opened
    // with show() and leaves no entry, so F1 accounts for the single one.
    script.external();
    TFrmSample form;
    form.show();
    QTest::keyClick(form.edit, Qt::Key_F1);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, "file:///opt/velmo/Velmosoft.chm");
    EXPECT_TRUE(form.isVisible());
    ResetSession();
}

TEST(BaseForm, ADialogKeepsItsSizeAnMdiChildAndASizeableWindowDoNot)
{
    // A dialog of fixed size gets a dialog's frame from the window manager (no resize handle).
    TFrmSample dialog;
    dialog.resize(300, 200);
    dialog.show();
    // Equal minimum and maximum lock the window at the 300 by 200 it had when shown.
    EXPECT_EQ(dialog.minimumSize(), QSize(300, 200));
    EXPECT_EQ(dialog.maximumSize(), QSize(300, 200));
    dialog.hide();

    TFrmSample list;
    list.SetSizeable(true);
    list.resize(300, 200);
    list.show();
    EXPECT_NE(list.maximumSize(), list.minimumSize());
    list.hide();

    QMdiArea area;
    auto* child = new TFrmSample;
    area.addSubWindow(child)->show();
    // SetSizeable was not called for the child; being in an MDI area is enough to leave its size
    // free.
    EXPECT_NE(child->maximumSize(), child->minimumSize());
}
