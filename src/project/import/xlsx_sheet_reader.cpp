#include "project/import/xlsx_sheet_reader.h"

#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <orcus/types.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/number_text.h"
#include "project/import/sheet_cells.h"

namespace qv {
namespace {

// The import filters of liborcus hand every cell, string and style to an
// import factory. Ours keeps only what a table of cell texts needs: the
// cells (strings by number), the stored results of formulas, and enough of
// the styles to tell a date from a number. Formula expressions are ignored,
// so nothing is recalculated and no formula syntax can fail a read.

namespace ss = orcus::spreadsheet;
namespace iface = orcus::spreadsheet::iface;

enum class TCellKind : std::uint8_t { Empty, String, Number, Bool };

struct TRawCell {
    ss::row_t row = 0;
    ss::col_t col = 0;
    TCellKind kind = TCellKind::Empty;
    std::uint32_t string = 0;  // String: number in the workbook's string list
    double number = 0;         // Number; Bool: 0 or 1
};

// A cell format or cell style format: its number format and parent style.
struct TStyleFormat {
    std::size_t numberFormat = 0;
    bool hasNumberFormat = false;
    std::size_t parent = 0;
    bool hasParent = false;
};

class TWorkbookSink;

class TSharedStringsSink : public iface::import_shared_strings {
  public:
    explicit TSharedStringsSink(std::vector<std::string>& strings) : fStrings(strings) {}

    std::size_t append(std::string_view s) override {
        fStrings.emplace_back(s);
        return fStrings.size() - 1;
    }
    std::size_t add(std::string_view s) override { return append(s); }
    void set_segment_font(std::size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                                ss::color_elem_t) override {}
    void append_segment(std::string_view s) override { fSegments.append(s); }
    std::size_t commit_segments() override {
        const std::size_t id = append(fSegments);
        fSegments.clear();
        return id;
    }

  private:
    std::vector<std::string>& fStrings;
    std::string fSegments;
};

// Keeps the number formats (identifier and code) and, for every cell format
// and cell style format, its number format and parent style.
class TStylesSink : public iface::import_styles {
  public:
    struct TNumberFormat {
        std::size_t id = 0;
        bool hasId = false;
        std::string code;
    };

    // What the cell format `xf` shows of a date serial.
    TDateFormat DateFormatOf(std::size_t xf) const {
        if (xf >= fCellXfs.size()) return {};
        const TStyleFormat* format = &fCellXfs[xf];
        if (!format->hasNumberFormat && format->hasParent && format->parent < fStyleXfs.size())
            format = &fStyleXfs[format->parent];
        if (!format->hasNumberFormat) return {};
        return ClassifyNumberFormat(format->numberFormat);
    }

    void set_font_count(std::size_t) override {}
    void set_font_bold(bool) override {}
    void set_font_italic(bool) override {}
    void set_font_name(std::string_view) override {}
    void set_font_size(double) override {}
    void set_font_underline(ss::underline_t) override {}
    void set_font_underline_width(ss::underline_width_t) override {}
    void set_font_underline_mode(ss::underline_mode_t) override {}
    void set_font_underline_type(ss::underline_type_t) override {}
    void set_font_underline_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                                  ss::color_elem_t) override {}
    void set_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                        ss::color_elem_t) override {}
    void set_strikethrough_style(ss::strikethrough_style_t) override {}
    void set_strikethrough_type(ss::strikethrough_type_t) override {}
    void set_strikethrough_width(ss::strikethrough_width_t) override {}
    void set_strikethrough_text(ss::strikethrough_text_t) override {}
    std::size_t commit_font() override { return fFonts++; }
    void set_fill_count(std::size_t) override {}
    void set_fill_pattern_type(ss::fill_pattern_t) override {}
    void set_fill_fg_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                           ss::color_elem_t) override {}
    void set_fill_bg_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                           ss::color_elem_t) override {}
    std::size_t commit_fill() override { return fFills++; }
    void set_border_count(std::size_t) override {}
    void set_border_style(ss::border_direction_t, ss::border_style_t) override {}
    void set_border_color(ss::border_direction_t, ss::color_elem_t, ss::color_elem_t,
                          ss::color_elem_t, ss::color_elem_t) override {}
    void set_border_width(ss::border_direction_t, double, orcus::length_unit_t) override {}
    std::size_t commit_border() override { return fBorders++; }
    void set_cell_hidden(bool) override {}
    void set_cell_locked(bool) override {}
    void set_cell_print_content(bool) override {}
    void set_cell_formula_hidden(bool) override {}
    std::size_t commit_cell_protection() override { return fProtections++; }

    void set_number_format_count(std::size_t) override {}
    void set_number_format_identifier(std::size_t id) override {
        fPendingNumber.id = id;
        fPendingNumber.hasId = true;
    }
    void set_number_format_code(std::string_view s) override { fPendingNumber.code = s; }
    std::size_t commit_number_format() override {
        fNumberFormats.push_back(std::move(fPendingNumber));
        fPendingNumber = {};
        return fNumberFormats.size() - 1;
    }

    void set_cell_xf_count(std::size_t) override {}
    void set_cell_style_xf_count(std::size_t) override {}
    void set_dxf_count(std::size_t) override {}
    void set_xf_font(std::size_t) override {}
    void set_xf_fill(std::size_t) override {}
    void set_xf_border(std::size_t) override {}
    void set_xf_protection(std::size_t) override {}
    void set_xf_number_format(std::size_t index) override {
        fPendingXf.numberFormat = index;
        fPendingXf.hasNumberFormat = true;
    }
    void set_xf_style_xf(std::size_t index) override {
        fPendingXf.parent = index;
        fPendingXf.hasParent = true;
    }
    void set_xf_apply_alignment(bool) override {}
    void set_xf_horizontal_alignment(ss::hor_alignment_t) override {}
    void set_xf_vertical_alignment(ss::ver_alignment_t) override {}
    std::size_t commit_cell_xf() override { return Commit(fCellXfs); }
    std::size_t commit_cell_style_xf() override { return Commit(fStyleXfs); }
    std::size_t commit_dxf() override {
        fPendingXf = {};
        return fDxfs++;
    }

    void set_cell_style_count(std::size_t) override {}
    void set_cell_style_name(std::string_view) override {}
    void set_cell_style_xf(std::size_t) override {}
    void set_cell_style_builtin(std::size_t) override {}
    void set_cell_style_parent_name(std::string_view) override {}
    std::size_t commit_cell_style() override { return fCellStyles++; }

  private:
    std::size_t Commit(std::vector<TStyleFormat>& list) {
        list.push_back(fPendingXf);
        fPendingXf = {};
        return list.size() - 1;
    }

    // A cell format names its number format by identifier (".xlsx": the
    // built-in ones are never listed) or by its place in the list.
    TDateFormat ClassifyNumberFormat(std::size_t ref) const {
        for (const TNumberFormat& format : fNumberFormats)
            if (format.hasId && format.id == ref) return ClassifyNumberFormatCode(format.code);
        const bool listedById = std::any_of(fNumberFormats.begin(), fNumberFormats.end(),
                                            [](const TNumberFormat& f) { return f.hasId; });
        if (!listedById && ref < fNumberFormats.size())
            return ClassifyNumberFormatCode(fNumberFormats[ref].code);
        return ClassifyBuiltinNumberFormat(ref);
    }

    std::vector<TNumberFormat> fNumberFormats;
    TNumberFormat fPendingNumber;
    std::vector<TStyleFormat> fCellXfs, fStyleXfs;
    TStyleFormat fPendingXf;
    std::size_t fFonts = 0, fFills = 0, fBorders = 0, fProtections = 0, fDxfs = 0, fCellStyles = 0;
};

class TSheetSink;

// The stored result of one formula cell.
class TFormulaSink : public iface::import_formula {
  public:
    explicit TFormulaSink(TSheetSink& sheet) : fSheet(sheet) {}
    void set_position(ss::row_t row, ss::col_t col) override {
        fRow = row;
        fCol = col;
    }
    void set_formula(ss::formula_grammar_t, std::string_view) override {}
    void set_shared_formula_index(std::size_t) override {}
    void set_result_string(std::string_view value) override;
    void set_result_value(double value) override;
    void set_result_bool(bool value) override;
    void set_result_empty() override;
    void commit() override;

  private:
    TSheetSink& fSheet;
    ss::row_t fRow = 0;
    ss::col_t fCol = 0;
    TRawCell fResult;
};

class TArrayFormulaSink : public iface::import_array_formula {
  public:
    explicit TArrayFormulaSink(TSheetSink& sheet) : fSheet(sheet) {}
    void set_range(const ss::range_t&) override {}
    void set_formula(ss::formula_grammar_t, std::string_view) override {}
    void set_result_string(ss::row_t row, ss::col_t col, std::string_view value) override;
    void set_result_value(ss::row_t row, ss::col_t col, double value) override;
    void set_result_bool(ss::row_t row, ss::col_t col, bool value) override;
    void set_result_empty(ss::row_t row, ss::col_t col) override;
    void commit() override {}

  private:
    TSheetSink& fSheet;
};

class TSheetSink : public iface::import_sheet {
  public:
    TSheetSink(TWorkbookSink& book, std::string name)
        : fBook(book), fName(std::move(name)), fFormula(*this), fArrayFormula(*this) {}

    const std::string& Name() const { return fName; }
    const std::vector<TRawCell>& Cells() const { return fCells; }

    // The cell format of a cell: its own, else the last range format over it.
    bool FormatOf(ss::row_t row, ss::col_t col, std::size_t& xf) const {
        const auto own = fCellFormats.find(Key(row, col));
        if (own != fCellFormats.end()) {
            xf = own->second;
            return true;
        }
        for (auto it = fRangeFormats.rbegin(); it != fRangeFormats.rend(); ++it) {
            if (row >= it->range.first.row && row <= it->range.last.row &&
                col >= it->range.first.column && col <= it->range.last.column) {
                xf = it->xf;
                return true;
            }
        }
        return false;
    }

    bool IsDateCell(ss::row_t row, ss::col_t col) const {
        return fDateCells.count(Key(row, col)) != 0;
    }
    // More cells than a sheet may have to be read: the read is refused.
    bool TooLarge() const { return fTooLarge; }

    void Add(const TRawCell& cell) {
        if (cell.row < 0 || cell.col < 0) return;
        if (fCells.size() >= kMaxSheetCells) {
            fTooLarge = true;
            return;
        }
        fCells.push_back(cell);
    }
    std::uint32_t AddString(std::string_view s);

    iface::import_formula* get_formula() override { return &fFormula; }
    iface::import_array_formula* get_array_formula() override { return &fArrayFormula; }

    void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override {
        Add({row, col, TCellKind::String, AddString(s), 0});
    }
    void set_string(ss::row_t row, ss::col_t col, ss::string_id_t sindex) override {
        Add({row, col, TCellKind::String, sindex, 0});
    }
    void set_value(ss::row_t row, ss::col_t col, double value) override {
        Add({row, col, TCellKind::Number, 0, value});
    }
    void set_bool(ss::row_t row, ss::col_t col, bool value) override {
        Add({row, col, TCellKind::Bool, 0, value ? 1.0 : 0.0});
    }
    void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour,
                       int minute, double second) override;
    void set_format(ss::row_t row, ss::col_t col, std::size_t xf_index) override {
        fCellFormats[Key(row, col)] = xf_index;
    }
    void set_format(ss::row_t row_start, ss::col_t col_start, ss::row_t row_end, ss::col_t col_end,
                    std::size_t xf_index) override {
        fRangeFormats.push_back({{{row_start, col_start}, {row_end, col_end}}, xf_index});
    }
    void fill_down_cells(ss::row_t src_row, ss::col_t src_col, ss::row_t range_size) override {
        // Repeated cells (".ods"): the last cell given at the source is copied.
        for (auto it = fCells.rbegin(); it != fCells.rend(); ++it) {
            if (it->row != src_row || it->col != src_col) continue;
            if (range_size < 0 ||
                fCells.size() + static_cast<std::size_t>(range_size) > kMaxSheetCells) {
                fTooLarge = true;
                return;
            }
            const TRawCell source = *it;
            std::size_t xf = 0;
            const bool formatted = FormatOf(src_row, src_col, xf);
            for (ss::row_t r = 1; r <= range_size; ++r) {
                TRawCell copy = source;
                copy.row = src_row + r;
                Add(copy);
                if (formatted) set_format(copy.row, src_col, xf);
            }
            return;
        }
    }
    ss::range_size_t get_sheet_size() const override { return {1048576, 16384}; }

  private:
    struct TRangeFormat {
        ss::range_t range;
        std::size_t xf;
    };
    static std::uint64_t Key(ss::row_t row, ss::col_t col) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) |
               static_cast<std::uint32_t>(col);
    }

    TWorkbookSink& fBook;
    std::string fName;
    std::vector<TRawCell> fCells;
    std::unordered_map<std::uint64_t, std::size_t> fCellFormats;
    std::unordered_set<std::uint64_t> fDateCells;
    std::vector<TRangeFormat> fRangeFormats;
    bool fTooLarge = false;
    TFormulaSink fFormula;
    TArrayFormulaSink fArrayFormula;
};

class TGlobalSettingsSink : public iface::import_global_settings {
  public:
    void set_origin_date(int year, int month, int day) override { fOrigin = {year, month, day}; }
    void set_default_formula_grammar(ss::formula_grammar_t grammar) override { fGrammar = grammar; }
    ss::formula_grammar_t get_default_formula_grammar() const override { return fGrammar; }
    void set_character_set(orcus::character_set_t) override {}

    TSerialOrigin fOrigin;
    ss::formula_grammar_t fGrammar = ss::formula_grammar_t::unknown;
};

// Cell addresses of the "A1" form (with or without "$"), as the ".xlsx"
// filter asks for them; a sheet prefix is not expected and refused.
class TA1ReferenceResolver : public iface::import_reference_resolver {
  public:
    ss::src_address_t resolve_address(std::string_view address) override {
        ss::src_address_t result{0, 0, 0};
        std::size_t i = 0;
        if (i < address.size() && address[i] == '$') ++i;
        long long col = 0;
        const std::size_t letters = i;
        while (i < address.size() && IsLetter(address[i])) {
            col = col * 26 + ((address[i] | 0x20) - 'a' + 1);
            if (col > 16384) Refuse();
            ++i;
        }
        if (i == letters) Refuse();
        if (i < address.size() && address[i] == '$') ++i;
        long long row = 0;
        const std::size_t digits = i;
        while (i < address.size() && address[i] >= '0' && address[i] <= '9') {
            row = row * 10 + (address[i] - '0');
            if (row > 1048576) Refuse();
            ++i;
        }
        if (i == digits || i != address.size() || row == 0) Refuse();
        result.row = static_cast<ss::row_t>(row - 1);
        result.column = static_cast<ss::col_t>(col - 1);
        return result;
    }

    ss::src_range_t resolve_range(std::string_view range) override {
        const std::size_t colon = range.find(':');
        if (colon == std::string_view::npos) {
            const ss::src_address_t one = resolve_address(range);
            return {one, one};
        }
        return {resolve_address(range.substr(0, colon)), resolve_address(range.substr(colon + 1))};
    }

  private:
    static bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
    [[noreturn]] static void Refuse() { throw std::invalid_argument("cell address"); }
};

class TWorkbookSink : public iface::import_factory {
  public:
    TWorkbookSink() : fSharedStrings(fStrings) {}

    iface::import_global_settings* get_global_settings() override { return &fSettings; }
    iface::import_shared_strings* get_shared_strings() override { return &fSharedStrings; }
    iface::import_styles* get_styles() override { return &fStyles; }
    iface::import_reference_resolver* get_reference_resolver(ss::formula_ref_context_t) override {
        return &fResolver;
    }
    iface::import_sheet* append_sheet(ss::sheet_t, std::string_view name) override {
        fSheets.push_back(std::make_unique<TSheetSink>(*this, std::string(name)));
        return fSheets.back().get();
    }
    iface::import_sheet* get_sheet(std::string_view name) override {
        for (auto& sheet : fSheets)
            if (sheet->Name() == name) return sheet.get();
        return nullptr;
    }
    iface::import_sheet* get_sheet(ss::sheet_t index) override {
        if (index < 0 || static_cast<std::size_t>(index) >= fSheets.size()) return nullptr;
        return fSheets[static_cast<std::size_t>(index)].get();
    }
    void finalize() override {}

    std::uint32_t AddString(std::string_view s) {
        return static_cast<std::uint32_t>(fSharedStrings.append(s));
    }
    const std::vector<std::string>& Strings() const { return fStrings; }
    const TStylesSink& Styles() const { return fStyles; }
    const TSerialOrigin& Origin() const { return fSettings.fOrigin; }
    const std::vector<std::unique_ptr<TSheetSink>>& Sheets() const { return fSheets; }

  private:
    std::vector<std::string> fStrings;
    TSharedStringsSink fSharedStrings;
    TStylesSink fStyles;
    TGlobalSettingsSink fSettings;
    TA1ReferenceResolver fResolver;
    std::vector<std::unique_ptr<TSheetSink>> fSheets;
};

std::uint32_t TSheetSink::AddString(std::string_view s) {
    return fBook.AddString(s);
}

void TSheetSink::set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour,
                               int minute, double second) {
    using namespace std::chrono;
    // Back to a serial on the workbook's origin, so that dates from every
    // source are written by the same code.
    const TSerialOrigin& origin = fBook.Origin();
    const sys_days base = year_month_day{std::chrono::year{origin.year},
                                         std::chrono::month{static_cast<unsigned>(origin.month)},
                                         std::chrono::day{static_cast<unsigned>(origin.day)}};
    const sys_days date =
        year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                       std::chrono::day{static_cast<unsigned>(day)}};
    const double serial = static_cast<double>((date - base).count()) +
                          (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    fDateCells.insert(Key(row, col));
    Add({row, col, TCellKind::Number, 0, serial});
}

void TFormulaSink::set_result_string(std::string_view value) {
    fResult = {fRow, fCol, TCellKind::String, fSheet.AddString(value), 0};
}
void TFormulaSink::set_result_value(double value) {
    fResult = {fRow, fCol, TCellKind::Number, 0, value};
}
void TFormulaSink::set_result_bool(bool value) {
    fResult = {fRow, fCol, TCellKind::Bool, 0, value ? 1.0 : 0.0};
}
void TFormulaSink::set_result_empty() {
    fResult = {fRow, fCol, TCellKind::Empty, 0, 0};
}
void TFormulaSink::commit() {
    fResult.row = fRow;
    fResult.col = fCol;
    fSheet.Add(fResult);
    fResult = {};
}

void TArrayFormulaSink::set_result_string(ss::row_t row, ss::col_t col, std::string_view value) {
    fSheet.Add({row, col, TCellKind::String, fSheet.AddString(value), 0});
}
void TArrayFormulaSink::set_result_value(ss::row_t row, ss::col_t col, double value) {
    fSheet.Add({row, col, TCellKind::Number, 0, value});
}
void TArrayFormulaSink::set_result_bool(ss::row_t row, ss::col_t col, bool value) {
    fSheet.Add({row, col, TCellKind::Bool, 0, value ? 1.0 : 0.0});
}
void TArrayFormulaSink::set_result_empty(ss::row_t row, ss::col_t col) {
    fSheet.Add({row, col, TCellKind::Empty, 0, 0});
}

class TXlsxSheetReader : public ISheetReader {
  public:
    explicit TXlsxSheetReader(std::string path) : fPath(std::move(path)) {}

    bool Open(std::string& error) {
        try {
            orcus::orcus_xlsx filter(&fBook);
            filter.read_file(fPath);
            for (const auto& sheet : fBook.Sheets()) fSheetNames.push_back(sheet->Name());
            return true;
        } catch (const std::bad_alloc&) {
            error = SheetFileMessage(fPath, "is too large to open.");
        } catch (...) {
            error = DamagedSheetFileMessage(fPath, ".xlsx");
        }
        return false;
    }

    bool ReadSheet(std::size_t index, TSheetRows& rows, std::string& error) override {
        if (index >= fSheetNames.size()) {
            error = SheetIndexMessage(index, fSheetNames.size(), fPath);
            return false;
        }
        const TSheetSink& sheet = *fBook.Sheets()[index];
        try {
            if (sheet.TooLarge()) {
                error = "The sheet \"" + sheet.Name() + "\" is too large to import (more than " +
                        FormatInt(static_cast<long long>(kMaxSheetCells)) + " cells).";
                return false;
            }
            std::vector<TPlacedCell> cells;
            cells.reserve(sheet.Cells().size());
            for (const TRawCell& cell : sheet.Cells())
                cells.push_back({cell.row, cell.col, CellText(sheet, cell)});
            return PlaceSheetCells(cells, sheet.Name(), rows, error);
        } catch (const std::bad_alloc&) {
            error = SheetMemoryMessage(sheet.Name());
        } catch (...) {
            error = UnreadableSheetMessage(sheet.Name(), fPath);
        }
        return false;
    }

  private:
    std::string CellText(const TSheetSink& sheet, const TRawCell& cell) const {
        switch (cell.kind) {
            case TCellKind::String:
                return cell.string < fBook.Strings().size() ? fBook.Strings()[cell.string]
                                                            : std::string();
            case TCellKind::Bool:
                return cell.number != 0 ? "True" : "False";
            case TCellKind::Number: {
                TDateFormat format;
                std::size_t xf = 0;
                if (sheet.FormatOf(cell.row, cell.col, xf))
                    format = fBook.Styles().DateFormatOf(xf);
                if (sheet.IsDateCell(cell.row, cell.col)) format.date = true;
                return FormatNumberCell(cell.number, format, fBook.Origin());
            }
            default:
                return {};
        }
    }

    std::string fPath;
    TWorkbookSink fBook;
};

}  // namespace

std::unique_ptr<ISheetReader> OpenXlsxSheetReader(const std::string& path, std::string& error) {
    auto reader = std::make_unique<TXlsxSheetReader>(path);
    if (!reader->Open(error)) return nullptr;
    return reader;
}

}  // namespace qv
