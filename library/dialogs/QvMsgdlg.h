#pragma once
// The library's message dialog: a dialog built at run time from a list of button captions and
// message lines (TQvMsgdlg::Execute), and the three system-style boxes MessageBox, QuestionBox
// and ErrorBox. Every box and dialog goes through the dialog service, so a test script answers
// them and reads back what was shown.
//
// What it keeps true: a button's position in Buttons (from 0) is what Execute returns; closing
// the dialog any other way (its title bar's close box, Esc) returns -1, so a dialog left
// without an answer never reads as a press of its first button.

#include <QDialog>
#include <QFont>
#include <QStringList>

class QLabel;
class QPushButton;

namespace qv
{

// The dialog TQvMsgdlg::Execute builds: a label, an optional icon and a row of buttons named
// "btn0", "btn1", ... A test script answers it by pressing a button.
class TQvMsgdlgForm : public QDialog
{
    Q_OBJECT
public:
    explicit TQvMsgdlgForm(QWidget* parent = nullptr) : QDialog(parent) {}
    QString MessageText() const;
    QStringList ButtonCaptions() const;
    QPushButton* Button(int index) const;
    // Presses button index as a click would.
    void Press(int index);
};

enum class TWAV { wavCustom, wavAsterisk, wavExclamation, wavQuestion, wavDefault };
enum class TDefaultIcons { icWarning, icError, icInformation, icConfirmation, icNone };

class TQvMsgdlg
{
public:
    TQvMsgdlg();

    QStringList Buttons;
    QStringList Message;
    QString Title;
    TWAV WAV = TWAV::wavCustom;
    QFont Font;
    TDefaultIcons Icon = TDefaultIcons::icNone;
    int Default = 0;

    // Builds the dialog, shows it modally and returns the index of the pressed button, -1 when
    // it was closed without one.
    int Execute();
    int Result() const { return m_result; }

    // Kind 1: OK and Cancel; kind 2: the same with Cancel as default. Returns 1 for OK, 2 for
    // Cancel; any other kind shows nothing and returns 0.
    static int MessageBox(const QString& text, const QString& title, int kind);
    // Kind 1: Yes and No; kind 2: the same with No as default. Returns 6 for Yes, 7 for No; any
    // other kind shows nothing and returns 0.
    static int QuestionBox(const QString& text, const QString& title, int kind);
    // The stop box; returns 1.
    static int ErrorBox(const QString& text, const QString& title);

    // The dialog Execute shows; the caller owns it. Result() holds the pressed button after it
    // was shown.
    TQvMsgdlgForm* BuildDialog();
    // The sizes the layout rules give (see BuildDialog); exposed for tests.
    static constexpr int ButtonHeight = 25;
    static constexpr int ButtonWidth = 80;
    static constexpr int ButtonPitch = 85;

private:
    int m_result = -1;
};

} // namespace qv
