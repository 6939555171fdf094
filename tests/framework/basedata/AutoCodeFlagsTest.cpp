/*
 * Checks the switches for automatic codes, one for each of four lists. Storing a switch writes a
 * column of the settings row and the session's copy together, so both are read back, the row also
 * through a second connection. A list without such a switch has no column and reads as off.
 */
#include "framework/basedata/AutoCodeFlags.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

using namespace framework;

namespace
{

class AutoCodeFlagsTest : public ::testing::Test, public test::SessionFixture
{
};

} // namespace

TEST_F(AutoCodeFlagsTest, EachListsSwitchIsStoredInTheSettingsRowAndTheSession)
{
    struct Case {
        BaseDataKind kind;
        const char* column;
        bool core::TAcctSettings::*setting;
    } cases[] = {
        {BaseDataKind::Goods, "isspadd", &core::TAcctSettings::isspadd},
        {BaseDataKind::Client, "isdwadd", &core::TAcctSettings::isdwadd},
        {BaseDataKind::Operationer, "Isygadd", &core::TAcctSettings::Isygadd},
        {BaseDataKind::Storage, "Isckadd", &core::TAcctSettings::Isckadd},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(autoCodeColumn(c.kind), QString::fromLatin1(c.column));
        for (bool on : {false, true}) {
            storeAutoCodeFlag(db(), c.kind, on);
            EXPECT_EQ(core::Session().AcctSettings.*c.setting, on) << c.column;
            // another workstation, and the next login, read the stored value
            auto other = installation.openBusiness();
            EXPECT_EQ(readAutoCodeFlag(*other, c.kind), on) << c.column;
            // The session's copy is set to the wrong value on purpose: if it is right after
            // loading, it came from the stored row.
            core::Session().AcctSettings.*c.setting = !on;
            core::LoadAcctSettings();
            EXPECT_EQ(core::Session().AcctSettings.*c.setting, on) << c.column;
        }
    }
    // switching one list leaves the others
    storeAutoCodeFlag(db(), BaseDataKind::Goods, false);
    // Goods was stored as off just before; it must still be off once storage is on.
    storeAutoCodeFlag(db(), BaseDataKind::Storage, true);
    EXPECT_FALSE(readAutoCodeFlag(db(), BaseDataKind::Goods));
    EXPECT_TRUE(readAutoCodeFlag(db(), BaseDataKind::Storage));
    EXPECT_TRUE(autoCodeColumn(BaseDataKind::Department).isEmpty());
    EXPECT_FALSE(readAutoCodeFlag(db(), BaseDataKind::Department));
}
