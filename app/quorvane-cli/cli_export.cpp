/*
 * Writes the result trees of a calculated project one after another into one file. ExportedTrees
 * lists them in a fixed order: the summary, hypothesis testing, then one tree per model group for
 * single criteria and one per model group for multiple criteria. ExportProjectTrees checks the
 * file name and separator, then picks the XML writer for a ".xml" name and the delimited-text
 * writer for any other name.
 */
#include "cli_export.h"

#include <algorithm>
#include <fstream>
#include <utility>
#include <vector>

#include "base/text.h"
#include "base/xml_document.h"
#include "project/project.h"
#include "project/report/export_advanced.h"

namespace qv {
namespace {

// The pointers point into project.Summary, so the list holds only while the project lives and its
// summary is not refilled.
std::vector<std::pair<std::string, const TTreeList*>> ExportedTrees(const TProject& project) {
    const TProjectSummary& s = project.Summary;
    std::vector<std::pair<std::string, const TTreeList*>> trees = {
        {"Summary", &s.SummaryTree}, {"Hypothesis testing", &s.HypothesisTree}};
    // The index of a tree in OrderTrees or MultipleTrees is taken as its model group for the
    // caption.
    const auto caption = [](size_t g) { return ModelGroupCaption(static_cast<TModelGroup>(g)); };
    for (size_t g = 0; g < s.OrderTrees.size(); ++g)
        trees.emplace_back("Best model (single criteria) - " + caption(g), &s.OrderTrees[g]);
    for (size_t g = 0; g < s.MultipleTrees.size(); ++g)
        trees.emplace_back("Best model (multiple criteria) - " + caption(g), &s.MultipleTrees[g]);
    return trees;
}

// The ending is compared without regard to case: "OUT.XML" counts, and a name shorter than four
// characters never does.
bool IsXmlName(const std::string& fileName) {
    return fileName.size() >= 4 &&
           EqualsIgnoreAsciiCase(fileName.substr(fileName.size() - 4), ".xml");
}

// Each tree as the "data" element of the single-tree export, named by a "tree" attribute.
bool ExportXmlFile(const TProject& project, const std::string& fileName, std::string& error) {
    TXmlDocument document("export");
    for (const auto& [title, tree] : ExportedTrees(project)) {
        // Each tree becomes its own "data" child of the root "export" element.
        TXmlElement data = document.Root().AddChild("data");
        data.SetAttribute("tree", title);
        BuildXmlExport(*tree, data);
    }
    return document.SaveToFile(fileName, &error);
}

// Each tree: its title line, the header line and its rows; a blank line between trees.
bool ExportTextFile(const TProject& project, const std::string& fileName,
                    const std::string& separator, std::string& error) {
    // An existing file is truncated; a file that cannot be opened shows up only in the stream
    // check after close.
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    bool first = true;
    for (const auto& [title, tree] : ExportedTrees(project)) {
        // A blank line goes before every title but the first.
        out << (first ? "" : "\n") << title << "\n";
        first = false;
        TTextExportOptions options = TTextExportOptions::All(*tree);
        options.Separator = separator;
        options.AddHeader = true;
        WriteTextExport(*tree, options, out);
    }
    out.close();
    // The stream state after close covers failures to open, write and flush alike.
    if (!out) error = "Cannot write file " + fileName + ".";
    return static_cast<bool>(out);
}

}  // namespace

bool ExportProjectTrees(const TProject& project, const std::string& fileName,
                        const std::string& separator, std::string& error) {
    if (fileName.empty()) {
        error = "Empty output file.";
        return false;
    }
    // The separator is checked even for an XML name, which does not use it.
    if (separator.empty()) {
        error = "Empty Delimiter.";
        return false;
    }
    return IsXmlName(fileName) ? ExportXmlFile(project, fileName, error)
                               : ExportTextFile(project, fileName, separator, error);
}

}  // namespace qv
