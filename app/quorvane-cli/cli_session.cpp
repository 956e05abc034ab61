#include "cli_session.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "base/platform.h"
#include "project/project.h"
#include "project/result_json.h"
#include "project/result_text.h"

namespace qv {

TCliSession::TCliSession(const TCliOptions& options)
    : fOptions(options),
      fMessages(std::cerr, TMessageAnswer::Yes),
      fProgress(options.progressOnTerminal),
      fGlobal(DefaultPlatformValues()),
      fTables(fMessages),
      fContext{fGlobal, fMessages, fProgress, fTables, LocalNow,
               [](const std::string& current, const std::string&) { return current; }} {}

bool TCliSession::PrepareSettings() {
    const std::filesystem::path file =
        fOptions.settingsFile.empty() ? DefaultPlatformValues().settingsFile
                                      : std::filesystem::path(fOptions.settingsFile);
    std::string problem;
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && !fGlobal.LoadFromFile(file, &problem) && !problem.empty())
        std::cerr << problem << "\n";
    if (!fOptions.settingsFile.empty() && !std::filesystem::exists(file, ec)) {
        std::cerr << "Settings file " << file.string() << " not found.\n";
        return false;
    }
    return ApplySettingOverrides(fGlobal);
}

bool TCliSession::ApplySettingOverrides(TSetup& setup) {
    for (const std::string& assignment : fOptions.settings) {
        const auto equals = assignment.find('=');
        std::string error;
        if (equals == std::string::npos) {
            std::cerr << "--set takes KEY=VALUE, not \"" << assignment << "\".\n";
            return false;
        }
        if (!setup.SetByKey(assignment.substr(0, equals), assignment.substr(equals + 1), &error)) {
            std::cerr << error << "\n";
            return false;
        }
    }
    return true;
}

bool TCliSession::CalculateProject(TProject& project) {
    fProgress.ShowProgress("Project calculating..");
    const bool ok = project.CheckInput() && project.Calculate();
    if (ok) project.RestoreGraphSettings();
    fProgress.HideProgress();
    return ok;
}

bool TCliSession::WriteOutput(const std::string& text) {
    if (fOptions.output.empty()) {
        std::cout << text;
        return true;
    }
    std::ofstream out(fOptions.output, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        std::cerr << "Cannot write file " << fOptions.output << ".\n";
        return false;
    }
    return true;
}

int TCliSession::Finish(TProject& project) {
    if (!fOptions.save.empty()) {
        project.FileName = fOptions.save;
        if (!project.Save()) return 1;
    }
    std::string text;
    if (fOptions.format == "json") {
        nlohmann::json json = ProjectResultJson(project, {fOptions.values});
        if (fOptions.timings) {
            nlohmann::json timings = nlohmann::json::array();
            for (const TStageTiming& t : fProgress.Timings())
                timings.push_back({{"stage", t.stage}, {"seconds", t.seconds}, {"peakMemoryMB", t.peakMegabytes}});
            json["timings"] = timings;
        }
        text = json.dump(2) + "\n";
    } else {
        text = ProjectResultText(project, fOptions.values);
        if (fOptions.timings) {
            text += "\nTimings (seconds, peak memory MB)\n";
            for (const TStageTiming& t : fProgress.Timings())
                text += "  " + t.stage + "  " + std::to_string(t.seconds) + "  " +
                        std::to_string(t.peakMegabytes) + "\n";
        }
    }
    return WriteOutput(text) ? 0 : 1;
}

int TCliSession::Open() {
    if (!PrepareSettings()) return 2;
    if (!IsTimeSerieProjectFile(fOptions.input)) {
        std::cerr << "Only time serie projects (.tsp) can be opened.\n";
        return 2;
    }
    TProject project(fContext);
    project.FileName = fOptions.input;
    if (!project.Open()) return 1;
    if (!ApplySettingOverrides(project.Setup)) return 2;
    if (!CalculateProject(project)) return 1;
    return Finish(project);
}

}  // namespace qv
