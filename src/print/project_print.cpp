/*
 * Builds the printed report of a time serie project and prints it to a PDF file without the user
 * interface. GraphPageSections and SectionMembers turn the page layout and the root serie's
 * section chains into the charts of each graph page. AddProjectReport puts the summary trees and
 * test reports first, then those charts, into a TPrintManager job. PrintProjectToPdf must open,
 * check and calculate the project, then restore its graph settings and fill its summary trees,
 * before the report is built.
 */
#include "print/project_print.h"

#include <QString>
#include <filesystem>
#include <set>

#include "base/message_sink.h"
#include "base/platform.h"
#include "base/progress_sink.h"
#include "base/text.h"
#include "project/project.h"
#include "project/workspace.h"
#include "series/section_code.h"
#include "series/time_serie.h"
#include "settings/setup.h"
#include "ui/main_window/page_layout.h"

namespace qv {
namespace {

// Sections of graph pages in page order; the original data once, on the first page.
std::vector<std::pair<std::string, std::vector<int>>> GraphPageSections(const TProject& project) {
    std::vector<std::pair<std::string, std::vector<int>>> pages;
    const TTimeSerie* root = project.RootTimeSerie();
    // Set the first time the original section is met, so that later graph pages drop it.
    bool original = false;
    for (const TInnerPageLayout& page :
         TimeSeriePageLayout(project.Setup, root && root->IsSeasonal)) {
        if (page.tag != kTagGraphPage) continue;
        std::vector<int> codes;
        for (int code : page.sections) {
            // std::exchange returns the old flag: false on the first original, which is kept, and
            // true on every later one, which is skipped.
            if (code == Section::Original && std::exchange(original, true)) continue;
            codes.push_back(code);
        }
        // A page left with no codes is still listed; AddProjectReport finds no charts for it and
        // prints no break or title.
        pages.emplace_back(page.caption, std::move(codes));
    }
    return pages;
}

std::vector<TTimeSerie*> SectionMembers(const TProject& project, int code) {
    std::vector<TTimeSerie*> members;
    const TTimeSerie* root = project.RootTimeSerie();
    if (!root) return members;
    const bool skip = project.Setup.HideErrorSeries;
    // Members are chained: each member's order within the section gives the next one. The walk
    // stops when NextInSection returns null or a member has no order for the code. With
    // HideErrorSeries set, error series are passed over.
    for (TTimeSerie* t = root->FirstInSection(code, skip); t;) {
        members.push_back(t);
        const auto order = t->SectionOrder(code);
        if (!order) break;
        t = root->NextInSection(code, skip, *order);
    }
    return members;
}

// Lines ended by a line feed, a carriage return (the test reports) or both.
std::vector<std::string> TextLines(const std::string& text) {
    // Starts with one empty line so that the first character has a line to go on. A "\r\n" pair
    // counts as one line end. A final line end would leave an empty last line, which is dropped:
    // "a\r\nb\n" gives {"a", "b"}, and empty text gives no lines. Blank lines in the middle are
    // kept.
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

// The summary and hypothesis trees are always added. Each test with a report follows, under its
// name. Order trees are added only for model groups whose trees are not empty. The used criteria
// come last.
void AddSummary(TPrintManager& job, const TProject& project) {
    const TProjectSummary& s = project.Summary;
    job.AddTree("Summary", s.SummaryTree);
    job.AddTree("Hypothesis testing", s.HypothesisTree);
    for (const THypothesisTest* test : project.Tests()) {
        const std::string report = test->GetReportText();
        if (report.empty()) continue;
        job.AddTitle(test->Name);
        job.AddLines(TextLines(report));
    }
    for (int g = 0; g < kModelGroupCount; ++g) {
        const auto group = static_cast<TModelGroup>(g);
        if (!s.OrderTree(group).Empty())
            job.AddTree("Model order - " + ModelGroupCaption(group), s.OrderTree(group));
        if (!s.MultipleTree(group).Empty())
            job.AddTree("Multiple criteria order - " + ModelGroupCaption(group),
                        s.MultipleTree(group));
    }
    if (!s.UsedCriteria.empty()) job.AddLines(TextLines(s.UsedCriteria));
}

}  // namespace

// The chart's title is the serie's ChartTitle, or its display name when that is empty.
TPrintManager::TChart ProjectChart(const TProject& project, const TTimeSerie& timeSerie) {
    TChartBuildContext context;
    context.Setup = &project.Setup;
    // Titled as on the screen: the model, without the original copy it carries.
    return {BuildChartDescription(timeSerie, context), timeSerie.GraphSetting,
            timeSerie.ChartTitle.empty() ? timeSerie.DisplayName() : timeSerie.ChartTitle};
}

// A serie shown in several sections or on several pages is listed once, where it first appears;
// the set only tracks which series are already listed.
std::vector<TTimeSerie*> GraphPageTimeSeries(const TProject& project) {
    std::vector<TTimeSerie*> all;
    std::set<const TTimeSerie*> seen;
    for (const auto& [caption, codes] : GraphPageSections(project))
        for (int code : codes)
            for (TTimeSerie* t : SectionMembers(project, code))
                if (seen.insert(t).second) all.push_back(t);
    return all;
}

void AddProjectReport(TPrintManager& job, const TProject& project) {
    // "Project" is used when the project has no title.
    job.Info.HeaderTitle = project.Title.empty() ? "Project" : project.Title;
    AddSummary(job, project);
    for (const auto& [caption, codes] : GraphPageSections(project)) {
        bool pageTitled = false;
        for (int code : codes) {
            std::vector<TPrintManager::TChart> charts;
            for (TTimeSerie* t : SectionMembers(project, code))
                charts.push_back(ProjectChart(project, *t));
            if (charts.empty()) continue;
            // The break comes before the first section with charts on each page, so a page without
            // charts adds nothing.
            if (!pageTitled) job.BreakPage();
            // The first titled section of a page reads "caption - section"; std::exchange marks
            // the page titled, so later sections show only their section name.
            job.AddTitle(std::exchange(pageTitled, true) ? SectionCodeName(code)
                                                         : caption + " - " + SectionCodeName(code));
            job.AddCharts(std::move(charts));
        }
    }
}

int PrintProjectToPdf(const std::string& projectFile, const std::string& pdfFile,
                      const std::filesystem::path& settingsFile, std::ostream& errors) {
    std::error_code ec;
    // Uses the error_code overload so that a failing check gives false and does not throw; a
    // directory fails too.
    if (!std::filesystem::is_regular_file(projectFile, ec)) {
        errors << "File \"" << projectFile << "\" does not exist.\n";
        return 1;
    }
    if (!IsTimeSerieProjectFile(projectFile)) {
        errors << "File \"" << projectFile << "\" is not a TIME SERIE project (.tsp).\n";
        return 1;
    }
    TStreamMessageSink messages(errors, TMessageAnswer::No);
    TNullProgressSink progress;
    TPlatformValues platform = DefaultPlatformValues();
    if (!settingsFile.empty()) platform.settingsFile = settingsFile;
    TWorkspace workspace(platform, messages, progress);
    // The user's print settings shape the pages; without a settings file the defaults do.
    if (std::filesystem::exists(platform.settingsFile, ec))
        workspace.LoadSettings(platform.settingsFile);
    TProject project(workspace.Context());
    project.FileName = projectFile;
    // Checked in this order, each step only after the one before succeeds. Any failure gives the
    // same message.
    if (!project.Open() || !project.CheckInput() || !project.Calculate() ||
        !project.RootTimeSerie()) {
        errors << "File \"" << projectFile << "\" cannot be opened as a project.\n";
        return 1;
    }
    // The charts read each serie's GraphSetting and the summary reads the summary trees, so both
    // must be ready before AddProjectReport.
    project.RestoreGraphSettings();
    project.FillSummaryTrees();
    TPrintManager job(workspace.GlobalSetup.PrintSetting);
    AddProjectReport(job, project);
    const int pages = job.PrintToPdf(QString::fromStdString(pdfFile), messages);
    // A job that printed no pages counts as failed.
    return pages > 0 ? 0 : 1;
}

}  // namespace qv
