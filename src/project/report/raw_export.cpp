/*
 * Writes a tree list's plain text to a file after confirming any overwrite, reports failures
 * through the message sink, and keeps the folder of the last successful export as the dialog's
 * next start.
 */
#include "project/report/raw_export.h"

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

#include "base/message_sink.h"

namespace qv {

std::filesystem::path TRawExport::StartFolder(const std::filesystem::path& programFolder) const {
    return LastFolder.empty() ? programFolder : LastFolder;
}

bool TRawExport::Export(const TTreeList& tree, const std::filesystem::path& fileName,
                        IMessageSink& messages) {
    // The error_code overload keeps exists from throwing; when the check fails, the file is
    // treated as absent and is written without asking.
    std::error_code ec;
    if (std::filesystem::exists(fileName, ec) &&
        !messages.AskYesNo("File \"" + fileName.string() + "\" exists on disk. Override it ?"))
        return false;

    const std::string text = tree.PlainText();
    // errno is reset before opening and again before closing, so code holds only that step's
    // error; it is added to the message only when nonzero.
    errno = 0;
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    int code = errno;
    if (out) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        errno = 0;
        out.close();
        code = errno;
    }
    if (!out) {
        std::string reason = "Cannot write file " + fileName.string();
        if (code != 0) reason += " (" + std::generic_category().message(code) + ")";
        messages.ShowError("Export error: \r\r" + reason + ".");
        return false;
    }
    LastFolder = fileName.parent_path();
    return true;
}

}  // namespace qv
