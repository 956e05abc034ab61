#include "cli_session.h"

#include "cli_export.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "base/platform.h"
#include "project/data_project.h"
#include "project/import/txt_rows.h"
#include "project/project.h"
#include "project/report/result_json.h"
#include "project/report/result_text.h"
#include "project/time_serie_from_rows.h"
#include "project/view_models/time_serie_choices.h"

namespace qv {

TCliSession::TCliSession(const TCliOptions& options)
    : fOptions(options),
      fMessages(std::cerr, TMessageAnswer::Yes),
      fProgress(options.progressOnTerminal),
      fGlobal(DefaultPlatformValues()),
      fTables(fMessages),
      fContext{fGlobal,   fMessages,
               fProgress, fTables,
               LocalNow,  [](const std::string& current, const std::string&) { return current; }} {}

bool TCliSession::PrepareSettings() {
    const std::filesystem::path file = fOptions.settingsFile.empty()
                                           ? DefaultPlatformValues().settingsFile
                                           : std::filesystem::path(fOptions.settingsFile);
    std::string problem;
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && !fGlobal.LoadFromFile(file, &problem) &&
        !problem.empty())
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

bool TCliSession::WriteOutput(const std::function<void(std::ostream&)>& write) {
    if (fOptions.output.empty()) {
        write(std::cout);
        return true;
    }
    std::ofstream out(fOptions.output, std::ios::binary | std::ios::trunc);
    write(out);
    out.close();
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
    project.FillSummaryTrees();
    if (!fOptions.exportFile.empty()) {
        std::string error;
        if (!ExportProjectTrees(project, fOptions.exportFile, fOptions.exportSeparator, error)) {
            std::cerr << "Export error: " << error << "\n";
            return 1;
        }
    }
    if (fOptions.format == "json") {
        nlohmann::json extra = nlohmann::json::object();
        if (fOptions.timings) {
            nlohmann::json timings = nlohmann::json::array();
            for (const TStageTiming& t : fProgress.Timings())
                timings.push_back({{"stage", t.stage},
                                   {"seconds", t.seconds},
                                   {"peakMemoryMB", t.peakMegabytes}});
            extra["timings"] = timings;
        }
        return WriteOutput([&](std::ostream& out) {
            WriteProjectResultJson(project, {fOptions.values}, extra, out);
        })
                   ? 0
                   : 1;
    }
    std::string text = ProjectResultText(project, fOptions.values);
    if (fOptions.timings) {
        text += "\nTimings (seconds, peak memory MB)\n";
        for (const TStageTiming& t : fProgress.Timings())
            text += "  " + t.stage + "  " + std::to_string(t.seconds) + "  " +
                    std::to_string(t.peakMegabytes) + "\n";
    }
    return WriteOutput([&](std::ostream& out) { out << text; }) ? 0 : 1;
}

bool TCliSession::ImportInto(TTxtRows& rows) {
    if (!fOptions.separator.empty())
        rows.Separator = fOptions.separator == "tab" ? "<tab>" : fOptions.separator;
    if (fOptions.fixedWidth) rows.FixLength = true;
    if (fOptions.noHeader) rows.FirstRowAreNames = rows.ExcelFirstRowAreNames = false;
    if (!fOptions.sheet.empty()) rows.SheetName = fOptions.sheet;
    // What the options leave open is taken from the file; a file that cannot
    // be read is reported by the loading below.
    rows.FileName = fOptions.input;
    std::string unread;
    rows.DetectOptions(fOptions.separator.empty(), !fOptions.noHeader, unread);
    TRecordingMessageSink recorded;
    const bool ok = rows.LoadAndCheck(fOptions.input, recorded);
    for (const auto& entry : recorded.Entries()) std::cerr << entry.text << "\n";
    if (!ok && recorded.Entries().empty())
        std::cerr << "The file " << fOptions.input << " holds no table to import.\n";
    return ok;
}

int TCliSession::AnalyzeRows(TTxtRows& rows, const std::string& title) {
    std::string error;
    const auto choices = ChooseColumns(rows, fOptions.columns, fGlobal, error);
    if (!choices) {
        std::cerr << error << "\n";
        return 2;
    }
    if (!ApplyTimeSerieChoices(rows, *choices, fGlobal, fMessages)) return 1;
    TProject project(fContext);
    project.Title = title;
    if (!CreateTimeSerieFromRows(project.TimeSeries, rows) || !CalculateProject(project)) return 1;
    return Finish(project);
}

int TCliSession::Analyze() {
    if (!PrepareSettings()) return 2;
    TTxtRows rows(fGlobal);
    if (!ImportInto(rows)) return 1;
    return AnalyzeRows(rows, std::filesystem::path(fOptions.input).stem().string());
}

int TCliSession::Import() {
    if (!PrepareSettings()) return 2;
    TTxtRows rows(fGlobal);
    if (!ImportInto(rows)) return 1;
    const std::string text =
        fOptions.format == "json" ? ImportJson(rows).dump(2) + "\n" : ImportText(rows);
    return WriteOutput([&](std::ostream& out) { out << text; }) ? 0 : 1;
}

int TCliSession::Open() {
    if (!PrepareSettings()) return 2;
    if (IsDataProjectFile(fOptions.input)) {
        TDataProject data(fContext);
        data.FileName = fOptions.input;
        if (!data.Open()) return 1;
        if (!data.Rows.Check(true, false)) {
            std::cerr << "Problem with data. \"Time serie project\" could not be created.\n";
            return 1;
        }
        return AnalyzeRows(data.Rows, std::filesystem::path(fOptions.input).stem().string());
    }
    if (!IsTimeSerieProjectFile(fOptions.input)) {
        std::cerr << "Only project files (.tsp, .dp) can be opened.\n";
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
