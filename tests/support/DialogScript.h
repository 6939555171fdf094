#pragma once
// Scripts every message box and modal dialog for one test: queue answers, run the code, read
// back what was shown. A box without an answer fails the test with its text; answers left over
// at the end fail it too.

#include "platform/ui/DialogService.h"

#include <gtest/gtest.h>

namespace test {

class DialogScript {
public:
    DialogScript()
    {
        ui::DialogService::startScript([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    }
    ~DialogScript()
    {
        const int left = ui::DialogService::pendingAnswers();
        ui::DialogService::stopScript();
        EXPECT_EQ(left, 0) << "answers queued but never asked for";
    }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    DialogScript& answer(QMessageBox::StandardButton b)
    {
        ui::DialogService::answer(b);
        return *this;
    }
    template <typename T>
    DialogScript& dialog(std::function<void(T&)> fill)
    {
        ui::DialogService::answerDialog<T>(std::move(fill));
        return *this;
    }
    DialogScript& file(const QString& path)
    {
        ui::DialogService::answerFile(path);
        return *this;
    }
    DialogScript& external(bool opened = true)
    {
        ui::DialogService::answerExternal(opened);
        return *this;
    }
    const QList<ui::ShownBox>& shown() const { return ui::DialogService::shown(); }
    QStringList texts() const { return ui::DialogService::shownTexts(); }
    void clear() { ui::DialogService::clearShown(); }
};

} // namespace test
