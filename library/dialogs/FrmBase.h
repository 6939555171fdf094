#pragma once
// The library's root form: every library dialog (and the application's import wizards) derives
// from it for the same keys (Esc closes; the form sees keys before its controls), the same show
// sequence (a hook before and after the captions pass through the library's caption hook) and
// the same font ("宋体" 9 points).

#include <QDialog>

namespace qv
{

class TQvMsgdlg;

class TFrmBase : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmBase(QWidget* parent = nullptr);
    ~TFrmBase() override;

    // Published handlers.
    void FormCreate() {}
    // BeforeLocalise, the caption hook over the form, AfterLocalise. A descendant's own show
    // handler calls this first.
    virtual void FormShow();
    // Esc closes the form; every other key passes on.
    virtual void FormKeyDown(int& key, Qt::KeyboardModifiers shift);

    // The library data module's message dialog; without a module, one dialog the whole
    // library shares (its QuestionBox and ErrorBox keep nothing between calls).
    static TQvMsgdlg& GetMsgBox();

protected:
    virtual void BeforeLocalise() {}
    virtual void AfterLocalise() {}

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Shows a dialog modally through the dialog service and frees it afterwards, also when it was
// set to free itself on closing; returns its result.
int ExecAndFree(QDialog* dialog);

} // namespace qv
