#pragma once

// Print jobs of a time serie project: the whole report (summary, hypothesis
// tests with their reports, model order trees and the charts of every graph
// page) and the charts of chosen time series.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "print/print_manager.h"

namespace qv {

class TProject;
class TTimeSerie;

// The chart of a time serie as its graph box shows it, captioned with its name.
TPrintManager::TChart ProjectChart(const TProject& project, const TTimeSerie& timeSerie);
// The time series of every graph page's sections in page order, each once.
std::vector<TTimeSerie*> GraphPageTimeSeries(const TProject& project);
// The project's whole report into `job`, titled by the project.
void AddProjectReport(TPrintManager& job, const TProject& project);

// Opens and calculates the project file and prints its report into a PDF
// file with the print settings of `settingsFile` (empty: the user's); 0 on
// success, 1 with a message on `errors` otherwise.
int PrintProjectToPdf(const std::string& projectFile, const std::string& pdfFile,
                      const std::filesystem::path& settingsFile, std::ostream& errors);

}  // namespace qv
