#pragma once
// The wait window of long operations: a message and a progress bar, shown without waiting and
// repainted by its caller as the work advances.

#include "core/uBaseD.h"

class QLabel;
class QProgressBar;

namespace periods {

class TFrmShowProcMess : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmShowProcMess(QWidget* parent = nullptr);

    // Shows the window at once and paints it.
    void ShowNow();
    void SetProgress(int position);

    QLabel* Lb;
    QProgressBar* PB;
};

} // namespace periods
