#pragma once
// The query windows of 【查帐】 > 流水帐 as the user reaches them, over the money-bill browser's
// books (BrowserBooks and MoneyBooks): the menu items wired, the modal line windows looked at
// while they are shown.

#include "tests/ledgers/support/BrowserBooks.h"
#include "tests/ledgers/support/MoneyBooks.h"
#include "tests/queries/support/QueryWindowFixture.h"

#include <QLabel>
#include <QPointer>

namespace test {

class MoneyQueryFixture : public QueryWindowFixture {
protected:
    void InstallBooks() override
    {
        InstallBrowserBooks(db());
        InstallMoneyBooks(db());
    }
    // A modal line window opened from its item with its dialog filled by `fill`, `look` run on it
    // while it is shown, then closed; false when no window was shown.
    template <typename Window, typename Dialog>
    bool modal(const char* item, const std::function<void(Dialog&)>& fill, const std::function<void(Window&)>& look)
    {
        bool shown = false;
        QPointer<Window> kept;
        script.dialog<Dialog>([fill](Dialog& d) {
            d.DateFrom->setDate(QDate(2024, 3, 1));
            if (fill) fill(d);
            d.BtConfirm->click();
        });
        script.dialog<Window>([&](Window& w) {
            shown = true;
            kept = &w;
            look(w);
            w.BtExitClick();
        });
        main.Item(QString::fromLatin1(item))->trigger();
        EXPECT_TRUE(kept.isNull()) << "released when closed";
        return shown;
    }
};

} // namespace test
