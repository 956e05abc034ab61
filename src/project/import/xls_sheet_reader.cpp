/*
 * Opens ".xls" workbooks. ReadXlsFile reads the whole file, takes the workbook stream out of the
 * compound document and parses it into a TBiffWorkbook, then returns a kind. OpenXlsSheetReader
 * turns that kind into either a reader or an error message. The reader keeps the parsed workbook,
 * and each ReadSheet converts the chosen sheet's cells to text and lays them out with
 * PlaceSheetCells. Sheet names are cleaned once, in the constructor, and their order gives the
 * indexes ReadSheet takes.
 */
#include "project/import/xls_sheet_reader.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <new>
#include <string_view>
#include <vector>

#include "base/number_text.h"
#include "project/import/biff_workbook.h"
#include "project/import/compound_file.h"
#include "project/import/sheet_cells.h"

namespace qv {
namespace {

// Larger files are refused rather than read into memory.
constexpr std::uintmax_t kMaxXlsBytes = std::uintmax_t{1} << 30;

std::string TooManyCellsMessage(const std::string& sheet) {
    return "The sheet \"" + sheet + "\" is too large to import (more than " +
           FormatInt(static_cast<long long>(kMaxSheetCells)) + " cells).";
}

// The outcome of reading a file. Each value other than Read has its own message in
// OpenXlsSheetReader.
enum class TXlsKind { Read, Older, Damaged, Encrypted, TooLarge };

// True when `file` starts with the BOF record of BIFF2, BIFF3 or BIFF4: the
// single-sheet and early workbook files of before 1995, kept as a bare
// record stream instead of a compound document.
bool IsBiff2To4(std::string_view file) {
    // The first four bytes are read as two little-endian 16-bit values, the record type and its
    // length, and the pair must match one of the three accepted forms.
    if (file.size() < 8) return false;
    const auto u16 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(file[at]) |
                                     (static_cast<unsigned char>(file[at + 1]) << 8));
    };
    const unsigned type = u16(0), length = u16(2);
    return (type == 0x0009 && length == 4) || ((type == 0x0209 || type == 0x0409) && length == 6);
}

// Reads the workbook stream of an ".xls" file: "Workbook" (BIFF8) or "Book"
// (BIFF5 and BIFF7; the stream's own BOF record tells which is inside).
TXlsKind ReadXlsFile(const std::string& path, TBiffWorkbook& workbook) {
    std::error_code ec;
    // The error-code form of file_size turns a missing or unreadable path into Damaged instead of
    // an exception.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return TXlsKind::Damaged;
    // The size is checked before the buffer is allocated, so the file copy never exceeds 1 GiB (1
    // << 30 bytes).
    if (size > kMaxXlsBytes) return TXlsKind::TooLarge;
    std::string file(static_cast<std::size_t>(size), '\0');
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return TXlsKind::Damaged;
    const std::size_t got = std::fread(file.data(), 1, file.size(), f);
    std::fclose(f);
    // A short read counts as a damaged file.
    if (got != file.size()) return TXlsKind::Damaged;
    std::string stream;
    // "Workbook" is tried before "Book". When neither stream is found, the raw bytes are checked
    // for an early record stream, so that those files get their own message.
    if (!ReadCompoundStream(file, "Workbook", stream) && !ReadCompoundStream(file, "Book", stream))
        return IsBiff2To4(file) ? TXlsKind::Older : TXlsKind::Damaged;
    // The file copy is released before parsing, so only the stream is held while the workbook is
    // built.
    file = std::string();
    if (ReadBiffWorkbook(stream, workbook)) return TXlsKind::Read;
    // A failed parse counts as Encrypted only when the parser marked the workbook encrypted.
    return workbook.encrypted ? TXlsKind::Encrypted : TXlsKind::Damaged;
}

// BIFF5, BIFF7 and BIFF8 workbooks, read by our own bounds-checked record
// reader.
class TBiffSheetReader : public ISheetReader {
  public:
    TBiffSheetReader(std::string path, TBiffWorkbook workbook)
        : fPath(std::move(path)), fWorkbook(std::move(workbook)) {
        for (const TBiffSheet& sheet : fWorkbook.sheets)
            fSheetNames.push_back(CleanCellText(sheet.name));
    }

    bool ReadSheet(std::size_t index, TSheetRows& rows, std::string& error) override {
        // An index out of range gives a message, not an exception.
        if (index >= fSheetNames.size()) {
            error = SheetIndexMessage(index, fSheetNames.size(), fPath);
            return false;
        }
        const TBiffSheet& sheet = fWorkbook.sheets[index];
        try {
            // A sheet the parser marked too large is refused with a message that names the cell
            // limit.
            if (sheet.tooLarge) {
                error = TooManyCellsMessage(sheet.name);
                return false;
            }
            std::vector<TPlacedCell> cells;
            cells.reserve(sheet.cells.size());
            // Row and column are kept with each cell's text, so PlaceSheetCells can set the cell
            // at its place in the rows.
            for (const TBiffCell& cell : sheet.cells)
                cells.push_back({cell.row, cell.col, fWorkbook.CellText(cell)});
            return PlaceSheetCells(cells, sheet.name, rows, error);
        } catch (const std::bad_alloc&) {
            error = SheetMemoryMessage(sheet.name);
        } catch (...) {
            error = UnreadableSheetMessage(sheet.name, fPath);
        }
        return false;
    }

  private:
    std::string fPath;
    TBiffWorkbook fWorkbook;
};

}  // namespace

std::unique_ptr<ISheetReader> OpenXlsSheetReader(const std::string& path, std::string& error) {
    TBiffWorkbook workbook;
    switch (ReadXlsFile(path, workbook)) {
        case TXlsKind::Read:
            return std::make_unique<TBiffSheetReader>(path, std::move(workbook));
        case TXlsKind::Older:
            error = SheetFileMessage(path,
                                     "is in an \".xls\" format older than 1995 (BIFF2 to BIFF4), "
                                     "which cannot be read. Save it in a newer format first.");
            return nullptr;
        case TXlsKind::Encrypted:
            error = SheetFileMessage(path, "is password protected and cannot be read.");
            return nullptr;
        case TXlsKind::TooLarge:
            error = SheetFileMessage(path, "is too large to open.");
            return nullptr;
        case TXlsKind::Damaged:
        // Any kind not handled above gets the damaged-file message too.
        default:
            error = DamagedSheetFileMessage(path, ".xls");
            return nullptr;
    }
}

}  // namespace qv
