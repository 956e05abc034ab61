#pragma once

// Projects saved to disk for the main window tests, made by a workspace of
// their own so that the window under test only opens them.

#include <functional>
#include <string>

#include <QAction>
#include <QMenu>
#include <QString>

namespace qv {

struct TSavedProject {
    int count = 24;                                                // x = 1 … count
    std::function<double(int i)> value = [](int) { return 0.0; };  // y of the i-th row, from 0
    bool seasonal = false;                                         // monthly keys from "01.2020"
};

// Writes the project to `path` (a ".tsp"); the path, or empty when it could not
// be made or saved (the failure is reported to the running test).
QString WriteSavedProject(const std::string& path, const TSavedProject& project);

// The item of a menu or of its submenus, by caption; null when there is none.
QAction* FindMenuItem(QMenu* menu, const QString& caption);
// As FindMenuItem; a test that needs a missing item stops.
QAction* MenuItem(QMenu* menu, const QString& caption);

}  // namespace qv
