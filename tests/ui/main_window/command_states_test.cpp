/*
 * Checks ComputeCommandStates, which maps a TCommandContext to enabled flags for command groups
 * plus status text, window title and the modified mark. The context holds the active project kind,
 * four unnamed booleans, an optional focus kind, and the modified flag, file flag, caption and
 * result window count that these tests set. The tests go by table, one row per context, comparing
 * every output field listed.
 */
#include "ui/main_window/command_states.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using K = TActiveProjectKind;
using F = TFocusKind;

TEST(CommandStates, Table) {
    // Each row pairs a context with the nine expected flags, in the order they are checked below.
    const struct {
        TCommandContext context;
        bool globalSettings, timeSerie, data, any, graphView, refresh, copy, editCommands, common;
    } cases[] = {
        {{K::None}, true, false, false, false, false, false, false, false, false},
        {{K::TimeSerie, true, false, true, true},
         false,
         true,
         false,
         true,
         true,
         true,
         false,
         false,
         true},
        {{K::TimeSerie, false, false, true, false},
         false,
         true,
         false,
         true,
         false,
         false,
         false,
         false,
         false},
        {{K::Data, false, false, true, false},
         true,
         false,
         true,
         true,
         false,
         true,
         false,
         false,
         true},
        {{K::TimeSerie, true, false, true, true, F::GraphBox},
         false,
         true,
         false,
         true,
         true,
         true,
         true,
         false,
         true},
        {{K::Data, false, false, true, false, F::Edit},
         true,
         false,
         true,
         true,
         false,
         true,
         true,
         true,
         true},
        {{K::None, false, false, false, false, F::Memo},
         true,
         false,
         false,
         false,
         false,
         false,
         true,
         true,
         false},
    };
    // The row index is streamed with each check so a failure names its row.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const TCommandStates s = ComputeCommandStates(c.context);
        EXPECT_EQ(s.globalSettings, c.globalSettings) << i;
        EXPECT_EQ(s.timeSerieCommands, c.timeSerie) << i;
        EXPECT_EQ(s.dataCommands, c.data) << i;
        EXPECT_EQ(s.anyProjectCommands, c.any) << i;
        EXPECT_EQ(s.graphViewCommands, c.graphView) << i;
        EXPECT_EQ(s.refresh, c.refresh) << i;
        EXPECT_EQ(s.copy, c.copy) << i;
        EXPECT_EQ(s.editCommands, c.editCommands) << i;
        EXPECT_EQ(s.commonProjectMenu, c.common) << i;
    }
}

// A modified active project gives "Modified." and the modified mark. Closing result windows needs
// a nonzero count, with 0 giving false and 2 giving true. A Memo focus with no project allows
// saving into a file, and the edit shortcuts are enabled for a time serie project but not for a
// data project.
TEST(CommandStates, StatusAndResultWindows) {
    TCommandContext c{K::Data};
    c.activeModified = true;
    EXPECT_EQ(ComputeCommandStates(c).statusState, "Modified.");
    EXPECT_TRUE(ComputeCommandStates(c).windowModified);
    EXPECT_FALSE(ComputeCommandStates(c).closeResultWindows);
    c.resultWindowCount = 2;
    EXPECT_TRUE(ComputeCommandStates(c).closeResultWindows);
    EXPECT_TRUE(ComputeCommandStates({K::None, false, false, false, false, F::Memo}).saveIntoFile);
    EXPECT_FALSE(ComputeCommandStates({K::Data}).editShortcuts);
    EXPECT_TRUE(ComputeCommandStates({K::TimeSerie}).editShortcuts);
}

TEST(CommandStates, StatePanelAndWindowTitleFollowTheActiveProject) {
    struct Case {
        K active;
        bool modified, hasFile;
        const char* state;
        const char* title;
    };
    // No project gives an empty state and the bare product title. Otherwise the title is the
    // caption followed by the "[*]" placeholder. "Saved." appears only for an unmodified project
    // with a file, and "Modified." appears whether or not a file exists.
    const Case cases[] = {
        {K::None, false, false, "", "Quorvane®"},
        {K::Data, false, false, "", "grid[*] — Quorvane"},
        {K::Data, false, true, "Saved.", "grid[*] — Quorvane"},
        {K::TimeSerie, true, true, "Modified.", "grid[*] — Quorvane"},
        {K::TimeSerie, true, false, "Modified.", "grid[*] — Quorvane"},
    };
    for (const Case& c : cases) {
        TCommandContext context{c.active};
        context.activeModified = c.modified;
        context.activeHasFile = c.hasFile;
        context.activeCaption = "grid";
        const TCommandStates s = ComputeCommandStates(context);
        EXPECT_EQ(s.statusState, c.state) << c.state << c.title;
        EXPECT_EQ(s.windowTitle, c.title);
        // The modified mark needs both a modified flag and an active project.
        EXPECT_EQ(s.windowModified, c.modified && c.active != K::None);
    }
}

}  // namespace
}  // namespace qv
