/*
 * Opens spreadsheet files for reading after checks made in this process. CheckedSheetFile runs the
 * checks in order: a known extension, an existing regular file that opens, no password-protected
 * ".xlsx", and the zip directory check for ".xlsx" and ".ods", each failure with its own message.
 * OpenSheetReader then hands OpenByFormat to a child reader under limits derived from the file
 * size, while OpenSheetReaderInProcess calls OpenByFormat directly. Exceptions from the checks and
 * the format readers become messages, so both entry points report failure only through nullptr and
 * the text.
 */
#include "project/import/sheet_reader.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <new>
#include <string_view>

#include "base/number_text.h"
#include "base/text.h"
#include "project/import/compound_file.h"
#include "project/import/ods_sheet_reader.h"
#include "project/import/sheet_cells.h"
#include "project/import/sheet_child_reader.h"
#include "project/import/sheet_limits.h"
#include "project/import/xls_sheet_reader.h"
#include "project/import/xlsx_sheet_reader.h"
#include "project/import/zip_directory.h"

namespace qv {
namespace {

// True when the file is a compound document holding the streams of an
// encrypted workbook: how ".xlsx" files saved with a password are stored.
bool IsEncryptedPackage(const std::string& path) {
    // Only the first eight bytes are compared before the whole file is read.
    static constexpr std::string_view kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    std::ifstream in(path, std::ios::binary);
    std::array<char, 8> head{};
    if (!in.read(head.data(), head.size()) || std::string_view(head.data(), 8) != kSignature)
        return false;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Files above 1 GiB, or whose size cannot be read, are not searched and count as not
    // encrypted; smaller ones are read whole into memory.
    if (ec || size > (std::uintmax_t{1} << 30)) return false;
    std::string file(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(file.data(), static_cast<std::streamsize>(file.size()))) return false;
    std::string stream;
    // Both streams must be found; `stream` is reused for both lookups and only the results matter.
    return ReadCompoundStream(file, "EncryptionInfo", stream) &&
           ReadCompoundStream(file, "EncryptedPackage", stream);
}

// What the archive check found, as the message for the user; empty when fine.
std::string ZipCheckMessage(const std::string& path, std::string_view extension) {
    // Each refusal names the cap it hit, the two size caps converted from bytes to MB (256 and
    // 1024).
    switch (CheckZipArchive(path)) {
        case TZipCheck::Fine:
            return {};
        case TZipCheck::TooManyMembers:
            return SheetFileMessage(path, "is too large to open (it has more than " +
                                              FormatInt(kMaxZipMembers) + " parts).");
        case TZipCheck::MemberTooLarge:
            return SheetFileMessage(path, "is too large to open (a part unpacks to more than " +
                                              FormatInt(kMaxZipMemberBytes / kMebibyte) + " MB).");
        case TZipCheck::TooLargeInAll:
            return SheetFileMessage(path, "is too large to open (its parts unpack to more than " +
                                              FormatInt(kMaxZipTotalBytes / kMebibyte) + " MB).");
        case TZipCheck::Damaged:
        // Damaged and any value not listed get the damaged-file message.
        default:
            return DamagedSheetFileMessage(path, extension);
    }
}

// The checks made before any library sees the file.
bool CheckSheetFile(const std::string& path, std::string& error) {
    const std::string ext = LowerExtension(path);
    // The extension is checked first, so a wrong one gives its message whether or not the file
    // exists.
    if (!IsSheetFileName(path)) {
        error =
            SheetFileMessage(path, "is not a spreadsheet file (\".xls\", \".xlsx\" or \".ods\").");
        return false;
    }
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // With `ec`, a failed status is not thrown but gives a status that does not exist, so an
    // unreadable path also reads as missing.
    if (!std::filesystem::exists(status)) {
        error = SheetFileMessage(path, "does not exist.");
        return false;
    }
    // Directories and special files are refused, and the file must open for binary reading now,
    // before any library tries.
    if (!std::filesystem::is_regular_file(status) || !std::ifstream(path, std::ios::binary)) {
        error = SheetFileMessage(path, "cannot be opened.");
        return false;
    }
    // Before the archive check: a password-protected ".xlsx" is a compound document, not a zip
    // archive, so it gets its own message instead of the archive check's.
    if (ext == ".xlsx" && IsEncryptedPackage(path)) {
        error = SheetFileMessage(path, "is password protected and cannot be read.");
        return false;
    }
    // ".xls" files have no zip container and get no archive check.
    if (ext == ".xlsx" || ext == ".ods") error = ZipCheckMessage(path, ext);
    return error.empty();
}

bool CheckedSheetFile(const std::string& path, std::string& error) {
    try {
        // Allocation failure, as when IsEncryptedPackage reads a large file whole, becomes the
        // too-large message.
        return CheckSheetFile(path, error);
    } catch (const std::bad_alloc&) {
        error = SheetFileMessage(path, "is too large to open.");
    } catch (...) {
        error = SheetFileMessage(path, "cannot be opened.");
    }
    return false;
}

// The reader of the file's format, opened in this process.
std::unique_ptr<ISheetReader> OpenByFormat(const std::string& path, std::string& error) {
    try {
        const std::string ext = LowerExtension(path);
        if (ext == ".xls") return OpenXlsSheetReader(path, error);
        if (ext == ".ods") return OpenOdsSheetReader(path, error);
        // Any other extension goes to the ".xlsx" reader; CheckSheetFile lets only the three
        // through beforehand.
        return OpenXlsxSheetReader(path, error);
    } catch (const std::bad_alloc&) {
        error = SheetFileMessage(path, "is too large to open.");
    } catch (...) {
        error = SheetFileMessage(path, "cannot be opened.");
    }
    return nullptr;
}

}  // namespace

bool IsSheetFileName(std::string_view path) {
    const std::string ext = LowerExtension(path);
    return ext == ".xls" || ext == ".xlsx" || ext == ".ods";
}

std::unique_ptr<ISheetReader> OpenSheetReader(const std::string& path, std::string& error) {
    if (!CheckedSheetFile(path, error)) return nullptr;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // When the size cannot be read, the limits of an empty file apply: 1024 MiB, 10 CPU seconds,
    // 30 s per answer.
    return OpenSheetReaderInChild(path, OpenByFormat, SheetChildLimits(ec ? 0 : size), error);
}

std::unique_ptr<ISheetReader> OpenSheetReaderInProcess(const std::string& path,
                                                       std::string& error) {
    if (!CheckedSheetFile(path, error)) return nullptr;
    // No child here: a crash in a library ends this process.
    return OpenByFormat(path, error);
}

}  // namespace qv
