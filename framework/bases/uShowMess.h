#pragma once
// The wait form of long queries: "正在处理数据，请梢候... ..." with a running bar, shown without
// waiting while the work runs on.

#include "core/uBaseD.h"

namespace framework {

class TFrmShowMess : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmShowMess(QWidget* parent = nullptr);
    void SetupForm() override;
    // Shows the form at once and paints it.
    void ShowNow();
};

} // namespace framework
