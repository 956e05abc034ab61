/*
 * Opens an ".xls" workbook with freexl and turns each sheet into placed cells. Open validates the
 * file, collects the sheet names and, for BIFF8 files, reads the workbook stream itself into
 * fBiff. ReadSheet walks freexl's grid for one sheet, appends the fBiff cells stored under that
 * sheet's name and hands everything to PlaceSheetCells. OpenXlsSheetReader returns a reader only
 * after Open succeeded, so ReadSheet always works on an opened handle.
 */
#include "project/xls_sheet_reader.h"

#include <freexl.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <new>
#include <string_view>
#include <vector>

#include "base/number_text.h"
#include "project/biff_workbook.h"
#include "project/compound_file.h"
#include "project/sheet_cells.h"

namespace qv {
namespace {

// Larger files are not read into memory for the formula results.
constexpr std::uintmax_t kMaxXlsBytes = std::uintmax_t{1} << 30;

// Reads what freexl leaves out from the workbook stream of the file.
bool ReadBiffWorkbookFile(const std::string& path, TBiffWorkbook& workbook) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A size that cannot be read, or one over kMaxXlsBytes (1 << 30 bytes), fails before any
    // buffer is allocated.
    if (ec || size > kMaxXlsBytes) return false;
    std::string file(static_cast<std::size_t>(size), '\0');
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const std::size_t got = std::fread(file.data(), 1, file.size(), f);
    std::fclose(f);
    // A short read fails rather than parsing the zero bytes left at the end of the buffer.
    if (got != file.size()) return false;
    std::string stream;
    if (!ReadCompoundStream(file, "Workbook", stream)) return false;
    // The file bytes are released before parsing, so the raw file and the parsed workbook are not
    // held at the same time.
    file = std::string();
    return ReadBiffWorkbook(stream, workbook);
}

class TXlsSheetReader : public ISheetReader {
  public:
    explicit TXlsSheetReader(std::string path) : fPath(std::move(path)) {}
    ~TXlsSheetReader() override {
        // fHandle is null when freexl_open failed; the deleted copy operations keep one handle
        // from being closed twice.
        if (fHandle) freexl_close(fHandle);
    }
    TXlsSheetReader(const TXlsSheetReader&) = delete;
    TXlsSheetReader& operator=(const TXlsSheetReader&) = delete;

    bool Open(std::string& error) {
        const std::string encrypted =
            SheetFileMessage(fPath, "is password protected and cannot be read.");
        if (freexl_open(fPath.c_str(), &fHandle) != FREEXL_OK || !fHandle) {
            // freexl refuses encrypted workbooks like damaged ones; the
            // workbook's own records tell which it is.
            TBiffWorkbook workbook;
            // Only the encrypted flag is used here, so whether reading succeeded is not checked.
            ReadBiffWorkbookFile(fPath, workbook);
            error = workbook.encrypted ? encrypted : DamagedSheetFileMessage(fPath, ".xls");
            return false;
        }
        unsigned int info = 0;
        if (freexl_get_info(fHandle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
            info == FREEXL_BIFF_OBFUSCATED) {
            error = encrypted;
            return false;
        }
        unsigned int count = 0;
        if (freexl_get_info(fHandle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
            error = DamagedSheetFileMessage(fPath, ".xls");
            return false;
        }
        for (unsigned int i = 0; i < count; ++i) {
            const char* name = nullptr;
            if (freexl_get_worksheet_name(fHandle, static_cast<unsigned short>(i), &name) !=
                FREEXL_OK) {
                error = DamagedSheetFileMessage(fPath, ".xls");
                return false;
            }
            // A null name becomes empty, keeping one entry per sheet index for ReadSheet's range
            // check.
            fSheetNames.emplace_back(name ? name : "");
        }
        unsigned int version = 0;
        // Only BIFF8 reads the workbook records. If the version query fails or gives an older
        // version, fBiff stays empty and freexl's values are used alone. A BIFF8 file whose
        // records cannot be read fails the whole open.
        if (freexl_get_info(fHandle, FREEXL_BIFF_VERSION, &version) == FREEXL_OK &&
            version == FREEXL_BIFF_VER_8 && !ReadBiffWorkbookFile(fPath, fBiff)) {
            error = fBiff.encrypted ? encrypted : DamagedSheetFileMessage(fPath, ".xls");
            return false;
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
            // freexl reads one active worksheet at a time, so the sheet is selected before its
            // dimensions and cells are asked for.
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
                    // Empty texts are dropped and do not count against kMaxSheetCells; the fBiff
                    // cells appended below are not counted either.
                    if (text.empty()) continue;
                    if (cells.size() >= kMaxSheetCells) {
                        error = "The sheet \"" + name + "\" is too large to import (more than " +
                                FormatInt(static_cast<long long>(kMaxSheetCells)) + " cells).";
                        return false;
                    }
                    cells.push_back({r, c, std::move(text)});
                }
            }
            // Formula results and booleans replace what freexl gave for them.
            const auto biff = fBiff.sheets.find(name);
            // Numbers from the records use the date format of their XF index and the workbook's
            // date origin.
            if (biff != fBiff.sheets.end()) {
                for (const TBiffCell& cell : biff->second) {
                    cells.push_back(
                        {cell.row, cell.col,
                         cell.isNumber ? FormatNumberCell(cell.number, fBiff.DateFormatOf(cell.xf),
                                                          fBiff.origin)
                                       : cell.text});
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
    // Text, date and time cells use freexl's text, with a null pointer becoming empty. Every type
    // not listed gives an empty string, which ReadSheet skips.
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
    TBiffWorkbook fBiff;
};

}  // namespace

std::unique_ptr<ISheetReader> OpenXlsSheetReader(const std::string& path, std::string& error) {
    auto reader = std::make_unique<TXlsSheetReader>(path);
    if (!reader->Open(error)) return nullptr;
    return reader;
}

}  // namespace qv
