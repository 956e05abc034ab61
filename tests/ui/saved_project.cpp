/*
 * Builds a time-series project file on disk and finds menu actions by caption. WriteSavedProject
 * uses a throwaway workspace whose save question always answers with the given path. It fills
 * imported text rows with an index, a value and a month key, then lets the workspace create and
 * save the project. Workspace messages become test failures.
 */
#include "ui/saved_project.h"

#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "base/platform.h"
#include "base/progress_sink.h"
#include "project/import/txt_rows.h"
#include "project/project.h"
#include "project/workspace.h"

namespace qv {

QString WriteSavedProject(const std::string& path, const TSavedProject& made) {
    TRecordingMessageSink quiet;
    TNullProgressSink none;
    TPlatformValues platform;
    platform.homeFolder = std::filesystem::path(path).parent_path().string();
    TWorkspace maker(platform, quiet, none);
    maker.AskSaveFileName = [&](const std::string&, const std::string&) { return path; };
    TTxtRows rows(maker.GlobalSetup);
    for (int i = 0; i < made.count; ++i) {
        // Months run 1 to 12 and the year rises every 12 rows: i = 13 gives month 2 and key
        // "02.2021", and i = 0 gives "01.2020".
        const int month = i % 12 + 1;
        const std::string key =
            (month < 10 ? "0" : "") + std::to_string(month) + "." + std::to_string(2020 + i / 12);
        TTxtRow row;
        // Column 0 holds the 1-based x, column 1 holds y and column 2 holds the text key that the
        // seasonal setup reads.
        row.Columns = {{std::to_string(i + 1), TColumnType::Number},
                       {FormatFloat(made.value(i)), TColumnType::Number},
                       {key, TColumnType::Text}};
        rows.Rows.push_back(row);
    }
    rows.XColumn = 0;
    rows.YColumns = {"1"};
    if (made.seasonal) {
        rows.SeasonalSupport = true;
        rows.XSeasonalColumn = 2;
        rows.SeasonalMask = "m.y";
        rows.SeasonalPeriodLength = 0;
    }
    TProject* project = maker.CreateTimeSerieProject(rows, nullptr);
    // Any message the workspace recorded while creating the project fails the test with its text,
    // but the function goes on.
    for (const auto& e : quiet.Entries()) ADD_FAILURE() << e.text;
    EXPECT_TRUE(project);
    // A missing project gives an empty QString and skips saving.
    if (!project) return {};
    EXPECT_TRUE(maker.SaveProject(*project));
    return QString::fromStdString(path);
}

QAction* FindMenuItem(QMenu* menu, const QString& caption) {
    for (QAction* a : menu->actions()) {
        if (a->text() == caption) return a;
        // The search is depth-first. An item's submenu is searched before the item's later
        // siblings, so the first match in that order is returned.
        if (a->menu())
            if (QAction* inner = FindMenuItem(a->menu(), caption)) return inner;
    }
    return nullptr;
}

QAction* MenuItem(QMenu* menu, const QString& caption) {
    QAction* found = FindMenuItem(menu, caption);
    if (!found) throw std::runtime_error("no menu item " + caption.toStdString());
    return found;
}

}  // namespace qv
