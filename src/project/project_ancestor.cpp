/*
 * Holds the file handling every project kind shares. The constructor gives the project its own
 * copy of the global settings. PrepareSave settles the file name, the overwrite question and the
 * backup. WriteIdentification stamps IdentString into a file and CheckIdentification refuses a
 * file whose stamp differs. WriteDocument writes the file, remembers its folder and clears
 * Modified.
 */
#include "project/project_ancestor.h"

#include <algorithm>
#include <system_error>

#include "base/message_sink.h"
#include "base/program_identity.h"
#include "base/text.h"
#include "base/xml_document.h"
#include "project/file_backup.h"
#include "project/project_caption.h"

namespace qv {

// Setup is built on the global environment and then takes the global values. From then on, changes
// to it stay with this project.
TProjectAncestor::TProjectAncestor(const TProjectContext& context)
    : Setup(context.GlobalSetup.Environment()), fContext(context) {
    context.GlobalSetup.CopyTo(Setup);
}

bool TProjectAncestor::PrepareSave() {
    // A project that already has a file name is saved over it with no question or backup.
    if (!FileName.empty()) return true;
    FileName = fContext.AskSaveFileName
                   ? fContext.AskSaveFileName(SuggestedFileName(*this), FileExtension)
                   : "";
    // An empty answer from the dialog, or no dialog at all, ends the save.
    if (FileName.empty()) return false;
    std::error_code ec;
    if (!std::filesystem::exists(FileName, ec)) return true;
    if (!fContext.Messages.AskYesNo("File \"" + FileName +
                                    "\" exists on the disk. Override it ?")) {
        // Clearing the name makes the next save ask for a file again.
        FileName.clear();
        return false;
    }
    if (!Setup.BackupExistingSaveFile) return true;
    // The backup is stamped with the clock's time, or with a default TDateTime when there is no
    // clock. If the backup fails the user chooses whether to overwrite anyway.
    if (BackupExistingFile(FileName, fContext.Clock ? fContext.Clock() : TDateTime{})) return true;
    return fContext.Messages.AskYesNo(
        "Backup of existing save file not work. Writing rights problem ? \r"
        "Do you want continue in overriding ?\r\r"
        "Tip: You can disable this backup making in Setting dialog.");
}

void TProjectAncestor::WriteIdentification(TXmlDocument& document) const {
    TXmlElement root = document.Root();
    TXmlElement id = root.AddChild("Identification");
    id.SetAttribute("Version", kProgramVersion);
    id.SetAttribute("Version_Int", kProgramVersionInt);
    id.SetAttribute("Ident_String", IdentString);
    id.WriteText("Copyright", kCopyrightLine);
    id.WriteDateTime("Created", fContext.Clock ? fContext.Clock() : TDateTime{});
}

// Only Ident_String is compared, exactly; the version attributes are written but never checked. A
// file written by another project kind carries a different string and is refused.
bool TProjectAncestor::CheckIdentification(const TXmlDocument& document) const {
    const TXmlElement id = document.Root().Find("Identification");
    if (!id) {
        fContext.Messages.ShowError("Identification node not exist.");
        return false;
    }
    const auto ident = id.Attribute("Ident_String");
    if (!ident) {
        fContext.Messages.ShowError("Identification Ident_String attribute not exist.");
        return false;
    }
    if (*ident == IdentString) return true;
    fContext.Messages.ShowError("File identification is not verified.");
    return false;
}

bool TProjectAncestor::WriteDocument(const TXmlDocument& document, const std::string& caller) {
    std::string error;
    if (!document.SaveToFile(FileName, &error)) {
        fContext.Messages.ShowError(caller + " - write error: " + error);
        return false;
    }
    // The folder of the file just written becomes the global save folder.
    fContext.GlobalSetup.SavePath = std::filesystem::path(FileName).parent_path().string();
    Modified = false;
    return true;
}

bool TProjectAncestor::CheckFileExists() const {
    std::error_code ec;
    if (std::filesystem::is_regular_file(FileName, ec)) return true;
    fContext.Messages.ShowError("File \"" + FileName + "\" not found.");
    return false;
}

namespace {

// Compares LowerExtension of the path with `wanted`, so `wanted` must be given in lower case.
bool HasExtension(const std::string& path, std::string_view wanted) {
    return LowerExtension(path) == wanted;
}

}  // namespace

bool IsTimeSerieProjectFile(const std::string& path) {
    return HasExtension(path, ".tsp");
}

bool IsDataProjectFile(const std::string& path) {
    return HasExtension(path, ".dp");
}

}  // namespace qv
