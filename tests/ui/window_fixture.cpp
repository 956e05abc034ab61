/*
 * Gives each test a fresh main window whose settings file lies in a temporary folder. The window's
 * messages and dialogs point at fixture members. Helpers show the window, open a saved project and
 * wait until its graph page is laid out.
 */
#include "ui/window_fixture.h"

#include <QCoreApplication>
#include <QTest>

#include "project/workspace.h"
#include "settings/setup.h"
#include "ui/charts/graph_box.h"
#include "ui/main_window/project_page.h"
#include "ui/saved_project.h"

namespace qv {

void WindowFixture::SetUp() {
    // If the temporary folder could not be made, SetUp stops before any window exists.
    ASSERT_TRUE(folder.isValid());
    TMainWindowOptions options;
    options.settingsFile = Path("config/setup.xml");
    options.messages = &messages;
    options.dialogs = &dialogs;
    // The window is declared after the sink and dialogs it points to, so it is destroyed first.
    window = std::make_unique<TFMain>(options);
}

std::string WindowFixture::Path(const std::string& name) const {
    return (std::filesystem::path(folder.path().toStdString()) / name).string();
}

void WindowFixture::ShowWindow(int width, int height) {
    window->resize(width, height);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

TProjectPage* WindowFixture::OpenLaidOut(const QString& file) {
    EXPECT_TRUE(window->OpenProjectFile(file));
    EXPECT_TRUE(WaitLaidOut(window->ActiveGraphBox(false))) << "the first graph page is laid out";
    return window->ActivePage();
}

TProjectPage* WindowFixture::OpenSalesProject(int values) {
    ShowWindow(1400, 900);
    TSetup& global = window->Workspace().GlobalSetup;
    global.StayUpWidth = 0;
    global.StayUpHeight = 0;
    const QString file = WriteSavedProject(Path("sales.tsp"),
                                           {values, [](int i) { return 50.0 + (i * 7) % 11 + i; }});
    return OpenLaidOut(file);
}

bool WaitLaidOut(TGraphBox* box) {
    // A null box gives false at once, without waiting.
    return box && WaitUntil([box] { return box->IsLaidOut(); });
}

bool WaitUntil(const std::function<bool()>& done, int timeout) {
    // Whatever was queued before runs first, so that `done` sees its outcome.
    QCoreApplication::processEvents();
    return QTest::qWaitFor(done, timeout);
}

}  // namespace qv
