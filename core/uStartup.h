#pragma once
// The splash window shown while the program starts; hidden by the account-set chooser.

#include <QWidget>

namespace core {

class TFrmStartup : public QWidget {
    Q_OBJECT
public:
    TFrmStartup();
    ~TFrmStartup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The splash window while it exists (the chooser hides it).
TFrmStartup* FrmStartup();

} // namespace core
