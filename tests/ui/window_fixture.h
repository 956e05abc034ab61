#pragma once

// The main window under test: its settings file in a folder of its own, its
// messages recorded and its dialogs answered by the test.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "ui/main_window/main_window.h"
#include "ui/scripted_dialogs.h"

namespace qv {

class TGraphBox;
class TProjectPage;

// Waits until `done` holds while the events are handled; false after `timeout` ms.
bool WaitUntil(const std::function<bool()>& done, int timeout = 5000);
// Waits until the graph box is laid out, its queued layouts done.
bool WaitLaidOut(TGraphBox* box);

class WindowFixture : public ::testing::Test {
  protected:
    void SetUp() override;

    // A file in the test's folder.
    std::string Path(const std::string& name) const;
    // Shows the window at that size and waits until it is exposed.
    void ShowWindow(int width, int height);
    // Opens the project file and waits until the first graph page is laid
    // out; the active page, or none when it could not be opened.
    TProjectPage* OpenLaidOut(const QString& file);
    // Shows a 1400 × 900 window with result windows at their default sizes
    // and opens a saved project of `values` rising values with a wobble.
    TProjectPage* OpenSalesProject(int values);

    QTemporaryDir folder;
    TRecordingMessageSink messages;
    TScriptedDialogs dialogs;
    std::unique_ptr<TFMain> window;
};

}  // namespace qv
