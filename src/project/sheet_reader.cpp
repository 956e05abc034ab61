/*
 * Picks and opens the reader for a spreadsheet file by its extension, after checking that the path
 * names an existing regular file that can be opened. Each failure returns nullptr and leaves a
 * SheetFileMessage in `error`, including failures from exceptions thrown while opening. A ".xlsx"
 * file is first checked for the compound-document signature, because a workbook saved with a
 * password is stored in that container.
 */
#include "project/sheet_reader.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <new>

#include "project/ods_sheet_reader.h"
#include "project/sheet_cells.h"
#include "project/xls_sheet_reader.h"
#include "project/xlsx_sheet_reader.h"

namespace qv {
namespace {

std::string LowerExtension(std::string_view path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // Only ASCII letters are lowered, so ".XLSX" matches ".xlsx" whatever the locale; bytes above
    // 0x7F pass through unchanged.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return ext;
}

// True when the file starts with the compound-document signature: the
// container of ".xls" files, and of ".xlsx" files saved with a password.
bool HasCompoundSignature(const std::string& path) {
    static constexpr std::array<unsigned char, 8> kSignature = {0xD0, 0xCF, 0x11, 0xE0,
                                                                0xA1, 0xB1, 0x1A, 0xE1};
    std::ifstream in(path, std::ios::binary);
    std::array<char, 8> head{};
    // A file shorter than eight bytes cannot carry the signature and counts as not protected.
    if (!in.read(head.data(), head.size())) return false;
    return std::equal(head.begin(), head.end(), kSignature.begin(),
                      [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

}  // namespace

bool IsSheetFileName(std::string_view path) {
    const std::string ext = LowerExtension(path);
    return ext == ".xls" || ext == ".xlsx" || ext == ".ods";
}

std::unique_ptr<ISheetReader> OpenSheetReader(const std::string& path, std::string& error) {
    try {
        const std::string ext = LowerExtension(path);
        if (!IsSheetFileName(path)) {
            error = SheetFileMessage(
                path, "is not a spreadsheet file (\".xls\", \".xlsx\" or \".ods\").");
            return nullptr;
        }
        std::error_code ec;
        const auto status = std::filesystem::status(path, ec);
        if (!std::filesystem::exists(status)) {
            error = SheetFileMessage(path, "does not exist.");
            return nullptr;
        }
        if (!std::filesystem::is_regular_file(status) || !std::ifstream(path, std::ios::binary)) {
            error = SheetFileMessage(path, "cannot be opened.");
            return nullptr;
        }
        if (ext == ".xls") return OpenXlsSheetReader(path, error);
        if (ext == ".ods") return OpenOdsSheetReader(path, error);
        // Only ".xlsx" reaches this point, because the ".xls" and ".ods" cases have already
        // returned.
        if (HasCompoundSignature(path)) {
            error = SheetFileMessage(path, "is password protected and cannot be read.");
            return nullptr;
        }
        return OpenXlsxSheetReader(path, error);
    } catch (const std::bad_alloc&) {
        error = SheetFileMessage(path, "is too large to open.");
    } catch (...) {
        error = SheetFileMessage(path, "cannot be opened.");
    }
    return nullptr;
}

}  // namespace qv
