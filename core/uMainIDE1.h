#pragma once
// The navigation page "导航图": the flow of the business as pictures, with picture buttons that
// press items of the main window's menu. It holds no logic of its own, so rights, the closed-month
// test and the windows opened are exactly the menu items'; an item that is disabled (its window
// comes with a later subsystem) greys its button. "首次进入" opens the first-run wizard.

#include "core/uBaseD.h"

#include <QHash>
#include <QStringList>

class QLabel;
class QStackedWidget;
class TQvNavImage;
class tQvGifButton;

namespace core {

class TFrmMainIDE1 : public TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmMainIDE1(QWidget* parent = nullptr);

    // Where each button sits and the caption of the menu item it presses (empty: its own handler).
    struct ButtonPlace {
        const char* name;
        const char* page; // "" for the top of the page, else the notebook page's name
        int notebook;     // 0 top, 1 Notebook1, 2 NoteBook2
        const char* presses;
        int x, y;
    };
    static const std::vector<ButtonPlace>& Buttons();
    static const QStringList& PageNames(); // "xsgl", "jhgl", "kcgl", "cwgl", "xtwh"

    void SetupForm() override;
    void FormShow() override;
    // Turns both notebooks to the named page.
    void ShowPage(const QString& page);
    QString CurrentPage() const;
    tQvGifButton* Button(const QString& name) const { return m_buttons.value(name); }
    // Presses the main-menu item with that caption, as the buttons do.
    static void PressMenuItem(const QString& caption);
    void SbtFirstInClick();

    QLabel* Image1;
    QStackedWidget* Notebook1;
    QStackedWidget* NoteBook2;
    TQvNavImage* QvNavImage1;
    TQvNavImage* QvNavImage2;
    TQvNavImage* QvNavImage3;

protected:
    void FormClose() override;

private:
    QHash<QString, tQvGifButton*> m_buttons;
};

} // namespace core
