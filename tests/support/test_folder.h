#pragma once

// A fresh folder per test under the system's temporary folder, removed afterwards;
// the process id keeps test runs of several checkouts on one machine apart.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "base/platform.h"

namespace qv {

class TTestFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("qv_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Settings and home in the folder, a clock that stands still.
    TPlatformValues FolderPlatform() const {
        TPlatformValues platform;
        platform.settingsFile = dir / "setup.xml";
        platform.homeFolder = dir;
        platform.clock = [] { return TDateTime{}; };
        return platform;
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    std::filesystem::path dir;
};

}  // namespace qv
