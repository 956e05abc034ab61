#include "project/import/xls_sheet_reader.h"

#include <freexl.h>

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

enum class TXlsKind { Biff8, Older, Damaged, Encrypted, TooLarge };

// Reads the "Workbook" stream of a BIFF8 file. A file without one (BIFF 5
// and older keep a "Book" stream, BIFF 2-4 no compound document) is Older.
TXlsKind ReadBiff8File(const std::string& path, TBiffWorkbook& workbook) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return TXlsKind::Damaged;
    if (size > kMaxXlsBytes) return TXlsKind::TooLarge;
    std::string file(static_cast<std::size_t>(size), '\0');
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return TXlsKind::Damaged;
    const std::size_t got = std::fread(file.data(), 1, file.size(), f);
    std::fclose(f);
    if (got != file.size()) return TXlsKind::Damaged;
    std::string stream;
    if (!ReadCompoundStream(file, "Workbook", stream)) {
        static constexpr std::string_view kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        std::string book;
        // A compound document that is neither damaged nor of the old kind.
        if (file.substr(0, 8) == kSignature && !ReadCompoundStream(file, "Book", book))
            return TXlsKind::Damaged;
        return TXlsKind::Older;
    }
    file = std::string();
    if (ReadBiffWorkbook(stream, workbook)) return TXlsKind::Biff8;
    return workbook.encrypted ? TXlsKind::Encrypted : TXlsKind::Damaged;
}

// BIFF8 workbooks, read by our own bounds-checked record reader.
class TBiff8SheetReader : public ISheetReader {
  public:
    TBiff8SheetReader(std::string path, TBiffWorkbook workbook)
        : fPath(std::move(path)), fWorkbook(std::move(workbook)) {
        for (const TBiffSheet& sheet : fWorkbook.sheets) fSheetNames.push_back(sheet.name);
    }

    bool ReadSheet(std::size_t index, TSheetRows& rows, std::string& error) override {
        if (index >= fSheetNames.size()) {
            error = SheetIndexMessage(index, fSheetNames.size(), fPath);
            return false;
        }
        const TBiffSheet& sheet = fWorkbook.sheets[index];
        try {
            if (sheet.tooLarge) {
                error = TooManyCellsMessage(sheet.name);
                return false;
            }
            std::vector<TPlacedCell> cells;
            cells.reserve(sheet.cells.size());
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

// Workbooks older than BIFF8, read by freexl: formula cells have no value
// there, booleans are 0 and 1.
class TFreexlSheetReader : public ISheetReader {
  public:
    explicit TFreexlSheetReader(std::string path) : fPath(std::move(path)) {}
    ~TFreexlSheetReader() override {
        if (fHandle) freexl_close(fHandle);
    }
    TFreexlSheetReader(const TFreexlSheetReader&) = delete;
    TFreexlSheetReader& operator=(const TFreexlSheetReader&) = delete;

    bool Open(std::string& error) {
        const std::string damaged = DamagedSheetFileMessage(fPath, ".xls");
        if (freexl_open(fPath.c_str(), &fHandle) != FREEXL_OK || !fHandle) {
            error = damaged;
            return false;
        }
        unsigned int info = 0;
        if (freexl_get_info(fHandle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
            info == FREEXL_BIFF_OBFUSCATED) {
            error = SheetFileMessage(fPath, "is password protected and cannot be read.");
            return false;
        }
        unsigned int count = 0;
        if (freexl_get_info(fHandle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
            error = damaged;
            return false;
        }
        for (unsigned int i = 0; i < count; ++i) {
            const char* name = nullptr;
            if (freexl_get_worksheet_name(fHandle, static_cast<unsigned short>(i), &name) !=
                FREEXL_OK) {
                error = damaged;
                return false;
            }
            fSheetNames.emplace_back(name ? name : "");
        }
        return true;
    }

    bool ReadSheet(std::size_t index, TSheetRows& rows, std::string& error) override {
        if (index >= fSheetNames.size()) {
            error = SheetIndexMessage(index, fSheetNames.size(), fPath);
            return false;
        }
        const std::string& name = fSheetNames[index];
        try {
            unsigned int rowCount = 0;
            unsigned short colCount = 0;
            if (freexl_select_active_worksheet(fHandle, static_cast<unsigned short>(index)) !=
                    FREEXL_OK ||
                freexl_worksheet_dimensions(fHandle, &rowCount, &colCount) != FREEXL_OK) {
                error = UnreadableSheetMessage(name, fPath);
                return false;
            }
            std::vector<TPlacedCell> cells;
            for (unsigned int r = 0; r < rowCount; ++r) {
                for (unsigned short c = 0; c < colCount; ++c) {
                    FreeXL_CellValue value;
                    if (freexl_get_cell_value(fHandle, r, c, &value) != FREEXL_OK) {
                        error = UnreadableSheetMessage(name, fPath);
                        return false;
                    }
                    std::string text = CellText(value);
                    if (text.empty()) continue;
                    if (cells.size() >= kMaxSheetCells) {
                        error = TooManyCellsMessage(name);
                        return false;
                    }
                    cells.push_back({r, c, std::move(text)});
                }
            }
            return PlaceSheetCells(cells, name, rows, error);
        } catch (const std::bad_alloc&) {
            error = SheetMemoryMessage(name);
        } catch (...) {
            error = UnreadableSheetMessage(name, fPath);
        }
        return false;
    }

  private:
    static std::string CellText(const FreeXL_CellValue& value) {
        switch (value.type) {
            case FREEXL_CELL_INT:
                return FormatInt(value.value.int_value);
            case FREEXL_CELL_DOUBLE:
                return FormatCellNumber(value.value.double_value);
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                return value.value.text_value ? value.value.text_value : "";
            default:
                return {};
        }
    }

    std::string fPath;
    const void* fHandle = nullptr;
};

}  // namespace

std::unique_ptr<ISheetReader> OpenXlsSheetReader(const std::string& path, std::string& error) {
    TBiffWorkbook workbook;
    switch (ReadBiff8File(path, workbook)) {
        case TXlsKind::Biff8:
            return std::make_unique<TBiff8SheetReader>(path, std::move(workbook));
        case TXlsKind::Older: {
            auto reader = std::make_unique<TFreexlSheetReader>(path);
            if (!reader->Open(error)) return nullptr;
            return reader;
        }
        case TXlsKind::Encrypted:
            error = SheetFileMessage(path, "is password protected and cannot be read.");
            return nullptr;
        case TXlsKind::TooLarge:
            error = SheetFileMessage(path, "is too large to open.");
            return nullptr;
        case TXlsKind::Damaged:
        default:
            error = DamagedSheetFileMessage(path, ".xls");
            return nullptr;
    }
}

}  // namespace qv
