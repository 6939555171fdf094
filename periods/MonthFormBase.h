#pragma once
// What the month closing and its undo share: the year and month shown (never typed), the note,
// the progress bar and the two buttons laid out alike, and the month looked up again each time
// the window is shown or activated.

#include "core/uBaseD.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace periods
{

class TMonthFormBase : public core::TFrmBaseD
{
    Q_OBJECT
public:
    // Builds the controls with the note's lines.
    TMonthFormBase(QWidget* parent, const QStringList& note);

    void FormShow() override;
    // Shows the month the window works on.
    virtual void FormActivate() = 0;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* EditYear = nullptr;
    QLineEdit* EditMonth = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

protected:
    void changeEvent(QEvent* event) override;
};

} // namespace periods
