/*
 * Opens an ".ods" zip archive, copies its content.xml into memory and parses it with pugixml. It
 * then turns the document's namespace declarations into qualified element and attribute names,
 * lists the sheets, and notes which cell styles show a time. ReadSheet walks one table's rows and
 * cells, expanding repeat counts, and turns each cell's typed value or paragraph text into a
 * string. It hands the placed cells to PlaceSheetCells. Open must succeed before ReadSheet is
 * called, because fTables holds pugixml node handles into the document owned by fContent, and
 * fNames is built during Open.
 */
#include "project/import/ods_sheet_reader.h"

#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <string_view>
#include <vector>

#include "base/number_text.h"
#include "base/text.h"
#include "project/import/sheet_cells.h"
#include "project/import/xml_part.h"

namespace qv {
namespace {

// More repeats of one row or cell than a sheet can hold are clamped to this.
constexpr long long kMaxRepeat = 1 << 20;

// Element and attribute names under the prefixes the document declares for
// the OpenDocument namespaces (nearly always "office:", "table:", ...).
struct TOdsNames {
    // Each namespace URI the root declares replaces that default prefix with the declared one, so
    // a file binding the table namespace to "t" gets names such as "t:table-row". A URI declared
    // twice keeps its last prefix.
    explicit TOdsNames(pugi::xml_node root) {
        std::string office = "office", table = "table", text = "text", style = "style",
                    number = "number", calcext = "calcext";
        for (pugi::xml_attribute a : root.attributes()) {
            const std::string_view name = a.name();
            // Only prefixed declarations ("xmlns:x") rename a prefix.
            if (name.substr(0, 6) != "xmlns:") continue;
            const std::string prefix(name.substr(6));
            const std::string_view uri = a.value();
            if (uri == "urn:oasis:names:tc:opendocument:xmlns:office:1.0") office = prefix;
            if (uri == "urn:oasis:names:tc:opendocument:xmlns:table:1.0") table = prefix;
            if (uri == "urn:oasis:names:tc:opendocument:xmlns:text:1.0") text = prefix;
            if (uri == "urn:oasis:names:tc:opendocument:xmlns:style:1.0") style = prefix;
            if (uri == "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0") number = prefix;
            if (uri == "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0")
                calcext = prefix;
        }
        const auto in = [](const std::string& p, const char* local) { return p + ":" + local; };
        body = in(office, "body");
        spreadsheet = in(office, "spreadsheet");
        automaticStyles = in(office, "automatic-styles");
        valueType = in(office, "value-type");
        value = in(office, "value");
        dateValue = in(office, "date-value");
        timeValue = in(office, "time-value");
        booleanValue = in(office, "boolean-value");
        stringValue = in(office, "string-value");
        calcValueType = in(calcext, "value-type");
        tableElement = in(table, "table");
        tableName = in(table, "name");
        row = in(table, "table-row");
        // Rows inside any of these elements are walked into as if they stood directly in the
        // table.
        rowGroups = {in(table, "table-row-group"), in(table, "table-header-rows"),
                     in(table, "table-rows")};
        column = in(table, "table-column");
        columnGroups = {in(table, "table-column-group"), in(table, "table-header-columns"),
                        in(table, "table-columns")};
        cell = in(table, "table-cell");
        coveredCell = in(table, "covered-table-cell");
        rowsRepeated = in(table, "number-rows-repeated");
        columnsRepeated = in(table, "number-columns-repeated");
        cellStyle = in(table, "style-name");
        formula = in(table, "formula");
        defaultCellStyle = in(table, "default-cell-style-name");
        paragraph = in(text, "p");
        heading = in(text, "h");
        space = in(text, "s");
        spaceCount = in(text, "c");
        tab = in(text, "tab");
        lineBreak = in(text, "line-break");
        styleElement = in(style, "style");
        styleName = in(style, "name");
        dataStyleName = in(style, "data-style-name");
        dateStyle = in(number, "date-style");
        timeStyle = in(number, "time-style");
        hours = in(number, "hours");
        minutes = in(number, "minutes");
        seconds = in(number, "seconds");
    }

    // Qualified names, built once per document and compared with node names as plain strings.
    std::string body, spreadsheet, automaticStyles, valueType, value, dateValue, timeValue,
        booleanValue, stringValue, calcValueType, tableElement, tableName, row, column, cell,
        coveredCell, rowsRepeated, columnsRepeated, cellStyle, formula, defaultCellStyle, paragraph,
        heading, space, spaceCount, tab, lineBreak, styleElement, styleName, dataStyleName,
        dateStyle, timeStyle, hours, minutes, seconds;
    // Group element names: WalkBelow descends into these instead of visiting them.
    std::vector<std::string> rowGroups, columnGroups;
};

// A missing attribute reads as 1. Results below 1 become 1 and results above kMaxRepeat become
// kMaxRepeat, so "0" still places one row or cell.
long long Repeat(pugi::xml_node node, const std::string& attribute) {
    const long long n = node.attribute(attribute.c_str()).as_llong(1);
    return std::clamp(n, 1LL, kMaxRepeat);
}

// Digits at `pos` as a number; `pos` moves past them.
bool ReadNumber(std::string_view text, std::size_t& pos, double& value) {
    // Takes the longest run of digits and dots. An empty run fails with `pos` unchanged. A run
    // ParseFloat rejects fails with `pos` already moved, and the caller then gives up.
    const std::size_t start = pos;
    while (pos < text.size() && ((text[pos] >= '0' && text[pos] <= '9') || text[pos] == '.')) ++pos;
    if (pos == start) return false;
    const auto parsed = ParseFloat(text.substr(start, pos - start));
    if (!parsed) return false;
    value = *parsed;
    return true;
}

// Visits the nodes below `parent` in document order, going into the
// elements `descend` accepts (they are not visited themselves) and stopping
// when `visit` gives false. No recursion: the file decides how deep its
// groups and spans nest.
template <typename Descend, typename Visit>
void WalkBelow(pugi::xml_node parent, Descend&& descend, Visit&& visit) {
    // The walk is iterative: it steps down to a first child, across to a sibling, or up to an
    // ancestor.
    pugi::xml_node node = parent.first_child();
    while (node) {
        const bool into = descend(node);
        // An accepted element with no children is passed over, neither visited nor entered.
        if (into && node.first_child()) {
            node = node.first_child();
            continue;
        }
        if (!into && !visit(node)) return;
        while (node != parent && !node.next_sibling()) node = node.parent();
        if (node == parent) return;
        node = node.next_sibling();
    }
}

// An ISO 8601 duration "PT13H45M30S" (days "P1DT..." allowed) in days; false
// for a duration beyond the dates a serial can show ("P99999999999999999999D").
bool ParseOdsTime(std::string_view text, double& days) {
    // "PT1H30M": 'T' switches to time units, "1H" adds 3600 and "30M" adds 1800, so 5400 seconds
    // give 0.0625 days. An 'M' before 'T', any other unit, or a number with nothing after it
    // fails.
    if (text.empty() || text[0] != 'P') return false;
    double seconds = 0;
    bool inTime = false;
    for (std::size_t pos = 1; pos < text.size();) {
        if (text[pos] == 'T') {
            inTime = true;
            ++pos;
            continue;
        }
        double n = 0;
        if (!ReadNumber(text, pos, n) || pos >= text.size()) return false;
        const char unit = text[pos++];
        if (!inTime && unit == 'D')
            seconds += n * 86400;
        else if (inTime && unit == 'H')
            seconds += n * 3600;
        else if (inTime && unit == 'M')
            seconds += n * 60;
        else if (inTime && unit == 'S')
            seconds += n;
        else
            return false;
    }
    days = seconds / 86400;
    // No sign is ever read, so the only other checks needed are finiteness and the upper bound.
    return std::isfinite(days) && days < kMaxDateSerial;
}

class TOdsSheetReader : public ISheetReader {
  public:
    explicit TOdsSheetReader(std::string path) : fPath(std::move(path)) {}

    // The zip objects live only inside the try, since content.xml is copied into fContent.bytes.
    // An allocation failure is reported as a file too large to open; any other exception is
    // reported as a damaged file.
    bool Open(std::string& error) {
        try {
            orcus::zip_archive_stream_fd stream(fPath.c_str());
            orcus::zip_archive archive(&stream);
            archive.load();
            std::vector<unsigned char> manifest;
            // A missing manifest is no error. When the manifest is present, its raw bytes are
            // searched for the encryption marker before content.xml is read.
            if (archive.read_file_entry("META-INF/manifest.xml", manifest)) {
                static constexpr std::string_view kMark = "encryption-data";
                if (std::search(manifest.begin(), manifest.end(), kMark.begin(), kMark.end()) !=
                    manifest.end()) {
                    error = SheetFileMessage(fPath, "is password protected and cannot be read.");
                    return false;
                }
            }
            if (!archive.read_file_entry("content.xml", fContent.bytes) || fContent.bytes.empty()) {
                error = DamagedSheetFileMessage(fPath, ".ods");
                return false;
            }
        } catch (const std::bad_alloc&) {
            error = SheetFileMessage(fPath, "is too large to open.");
            return false;
        } catch (...) {
            error = DamagedSheetFileMessage(fPath, ".ods");
            return false;
        }
        // Whitespace-only text is kept: "<text:span>a</text:span> <text:span>b</text:span>".
        if (!ParseXmlPart(fContent, pugi::parse_default | pugi::parse_ws_pcdata)) {
            error = DamagedSheetFileMessage(fPath, ".ods");
            return false;
        }
        const pugi::xml_node root = fContent.document.document_element();
        // Names must be resolved from the root's declarations before any lookup below, since every
        // child and attribute lookup uses them.
        fNames = std::make_unique<TOdsNames>(root);
        const pugi::xml_node spreadsheet =
            root.child(fNames->body.c_str()).child(fNames->spreadsheet.c_str());
        if (!spreadsheet) {
            error = DamagedSheetFileMessage(fPath, ".ods");
            return false;
        }
        // Sheets keep document order; fTables and fSheetNames grow together, so one index picks
        // both the node and the name.
        for (pugi::xml_node table : spreadsheet.children(fNames->tableElement.c_str())) {
            fTables.push_back(table);
            fSheetNames.push_back(
                CleanCellText(table.attribute(fNames->tableName.c_str()).value()));
        }
        // A missing automatic-styles element gives an empty node, leaving fTimeStyles empty. Date
        // cells then show a time only when the value has a time part.
        ReadDataStyles(root.child(fNames->automaticStyles.c_str()));
        return true;
    }

    // Exceptions from collecting or placing become messages: bad_alloc as lack of memory, anything
    // else as an unreadable sheet.
    bool ReadSheet(std::size_t index, TSheetRows& rows, std::string& error) override {
        if (index >= fSheetNames.size()) {
            error = SheetIndexMessage(index, fSheetNames.size(), fPath);
            return false;
        }
        const std::string& name = fSheetNames[index];
        try {
            std::vector<TPlacedCell> cells;
            // Collect fails only when the sheet would exceed kMaxSheetCells.
            if (!Collect(fTables[index], cells)) {
                error = "The sheet \"" + name + "\" is too large to import (more than " +
                        FormatInt(static_cast<long long>(kMaxSheetCells)) + " cells).";
                return false;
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
    // Which cell styles show a time: a date style with hours, minutes or
    // seconds, or a time style.
    void ReadDataStyles(pugi::xml_node styles) {
        std::map<std::string, bool, std::less<>> dataStyleHasTime;
        for (pugi::xml_node node : styles.children()) {
            const std::string_view kind = node.name();
            if (kind == fNames->dateStyle || kind == fNames->timeStyle) {
                const bool time = kind == fNames->timeStyle || node.child(fNames->hours.c_str()) ||
                                  node.child(fNames->minutes.c_str()) ||
                                  node.child(fNames->seconds.c_str());
                dataStyleHasTime[node.attribute(fNames->styleName.c_str()).value()] = time;
            }
        }
        for (pugi::xml_node node : styles.children(fNames->styleElement.c_str())) {
            const auto found =
                dataStyleHasTime.find(node.attribute(fNames->dataStyleName.c_str()).value());
            if (found != dataStyleHasTime.end() && found->second)
                fTimeStyles.emplace_back(node.attribute(fNames->styleName.c_str()).value());
        }
    }

    // An empty name never counts, even if a style with an empty name was listed.
    bool ShowsTime(std::string_view style) const {
        return !style.empty() &&
               std::find(fTimeStyles.begin(), fTimeStyles.end(), style) != fTimeStyles.end();
    }

    // The default cell styles of the columns, by column.
    std::vector<std::string> ColumnStyles(pugi::xml_node table) const {
        std::vector<std::string> styles;
        const auto isGroup = [&](pugi::xml_node node) {
            return std::find(fNames->columnGroups.begin(), fNames->columnGroups.end(),
                             std::string_view(node.name())) != fNames->columnGroups.end();
        };
        WalkBelow(table, isGroup, [&](pugi::xml_node node) {
            if (std::string_view(node.name()) != fNames->column) return true;
            const long long n = Repeat(node, fNames->columnsRepeated);
            const std::string style = node.attribute(fNames->defaultCellStyle.c_str()).value();
            for (long long k = 0; k < n && styles.size() < 16384; ++k) styles.push_back(style);
            return true;
        });
        return styles;
    }

    // Rows are numbered from 0 in document order. Each row element advances the number by its
    // repeat count even when it holds no text, so empty rows still push later rows down. The walk
    // stops at the first row that would pass kMaxSheetCells.
    bool Collect(pugi::xml_node table, std::vector<TPlacedCell>& cells) const {
        const std::vector<std::string> columnStyles = ColumnStyles(table);
        long long row = 0;
        bool tooLarge = false;
        const auto isGroup = [&](pugi::xml_node node) {
            return std::find(fNames->rowGroups.begin(), fNames->rowGroups.end(),
                             std::string_view(node.name())) != fNames->rowGroups.end();
        };
        WalkBelow(table, isGroup, [&](pugi::xml_node node) {
            if (std::string_view(node.name()) != fNames->row) return true;
            const long long repeat = Repeat(node, fNames->rowsRepeated);
            if (!ReadRow(node, row, repeat, columnStyles, cells)) tooLarge = true;
            row += repeat;
            return !tooLarge;
        });
        return !tooLarge;
    }

    // The row is read once into `line` and then copied `repeat` times with rising row numbers, so
    // a row repeated many times is parsed only once. Covered cells are read like any cell and take
    // their columns.
    bool ReadRow(pugi::xml_node rowNode, long long row, long long repeat,
                 const std::vector<std::string>& columnStyles,
                 std::vector<TPlacedCell>& cells) const {
        std::vector<TPlacedCell> line;
        long long col = 0;
        for (pugi::xml_node node : rowNode.children()) {
            const std::string_view kind = node.name();
            if (kind != fNames->cell && kind != fNames->coveredCell) continue;
            const long long n = Repeat(node, fNames->columnsRepeated);
            std::string style = node.attribute(fNames->cellStyle.c_str()).value();
            // A cell without its own style takes the default style of the column it starts in.
            if (style.empty() && col < static_cast<long long>(columnStyles.size()))
                style = columnStyles[static_cast<std::size_t>(col)];
            std::string text = CellText(node, style);
            // Empty cells are not stored but still advance `col` by their repeat count.
            if (!text.empty()) {
                // `line` never grows past kMaxSheetCells, so the subtraction cannot wrap; `n` is
                // at least 1 after Repeat.
                if (static_cast<std::size_t>(n) > kMaxSheetCells - line.size()) return false;
                for (long long k = 0; k < n; ++k) line.push_back({row, col + k, text});
            }
            col += n;
        }
        if (line.empty()) return true;
        // Compared in double because line size times a repeat of up to kMaxRepeat could overflow
        // an integer product. The check keeps `cells` within kMaxSheetCells, so the subtraction
        // stays valid.
        if (static_cast<double>(line.size()) * static_cast<double>(repeat) >
            static_cast<double>(kMaxSheetCells - cells.size()))
            return false;
        for (long long k = 0; k < repeat; ++k)
            for (const TPlacedCell& cell : line) cells.push_back({row + k, cell.col, cell.text});
        return true;
    }

    // Typed value attributes take precedence over the displayed paragraphs. When a float, date or
    // time attribute is missing or unparsable, when a string cell has no string value, or when the
    // type is unknown, the paragraph text is used. A calcext error cell gives empty text.
    std::string CellText(pugi::xml_node cell, const std::string& style) const {
        if (std::string_view(cell.attribute(fNames->calcValueType.c_str()).value()) == "error")
            return {};
        const std::string_view type = cell.attribute(fNames->valueType.c_str()).value();
        if (type == "float" || type == "percentage" || type == "currency") {
            // A number cell whose formula is TRUE() or FALSE() shows that boolean instead of 1 or
            // 0.
            if (const char* constant = BooleanConstant(cell)) return constant;
            if (const auto value = ParseFloat(cell.attribute(fNames->value.c_str()).value()))
                return FormatCellNumber(*value);
        } else if (type == "date") {
            double serial = 0;
            if (ParseIsoDateSerial(cell.attribute(fNames->dateValue.c_str()).value(), serial))
                return FormatSerialDate(serial, TSerialOrigin{}, ShowsTime(style), false);
        } else if (type == "time") {
            double days = 0;
            if (ParseOdsTime(cell.attribute(fNames->timeValue.c_str()).value(), days))
                return FormatSerialDate(days, TSerialOrigin{}, true, true);
        } else if (type == "boolean") {
            const std::string_view value = cell.attribute(fNames->booleanValue.c_str()).value();
            // Only "true" and "1" are true; a missing attribute reads as False.
            return value == "true" || value == "1" ? "True" : "False";
        } else if (type == "string") {
            if (const pugi::xml_attribute value = cell.attribute(fNames->stringValue.c_str()))
                return value.value();
        }
        return ParagraphText(cell);
    }

    // "True" or "False" for a cell whose formula is the constant TRUE() or
    // FALSE(): how booleans of ".xlsx" files come back when a spreadsheet
    // program converts them (a number cell, 1 or 0); else nullptr.
    const char* BooleanConstant(pugi::xml_node cell) const {
        std::string_view formula = cell.attribute(fNames->formula.c_str()).value();
        // Skips up to and past the first '=', so "of:=TRUE()" leaves "TRUE()". Without an '=',
        // npos + 1 wraps to 0 and the whole formula is compared.
        formula = formula.substr(std::min(formula.find('=') + 1, formula.size()));
        if (EqualsIgnoreAsciiCase(formula, "TRUE()")) return "True";
        if (EqualsIgnoreAsciiCase(formula, "FALSE()")) return "False";
        return nullptr;
    }

    // The cell's paragraphs joined by line ends, with their spaces, tabs and
    // line breaks; annotations are not part of the cell text.
    std::string ParagraphText(pugi::xml_node cell) const {
        std::string text;
        bool first = true;
        for (pugi::xml_node p : cell.children()) {
            const std::string_view kind = p.name();
            if (kind != fNames->paragraph && kind != fNames->heading) continue;
            if (!first) text += '\n';
            first = false;
            AppendText(p, text);
        }
        return text;
    }

    // Every element other than a space, tab, line break or annotation is treated as a span and
    // walked into, so nested spans and links give their text. Annotation elements are neither
    // entered nor written, because the visitor matches none of their names.
    void AppendText(pugi::xml_node paragraph, std::string& text) const {
        const auto isSpan = [&](pugi::xml_node node) {
            if (node.type() != pugi::node_element) return false;
            const std::string_view kind = node.name();
            return kind != fNames->space && kind != fNames->tab && kind != fNames->lineBreak &&
                   kind.find(":annotation") == std::string_view::npos;
        };
        WalkBelow(paragraph, isSpan, [&](pugi::xml_node node) {
            const std::string_view kind = node.name();
            if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
                text += node.value();
            } else if (kind == fNames->space) {
                // A space element with c="3" gives three spaces. A missing count gives one space,
                // and counts are held between 1 and 1000.
                const long long n = std::clamp<long long>(
                    node.attribute(fNames->spaceCount.c_str()).as_llong(1), 1, 1000);
                text.append(static_cast<std::size_t>(n), ' ');
            } else if (kind == fNames->tab) {
                text += '\t';
            } else if (kind == fNames->lineBreak) {
                text += '\n';
            }
            return true;
        });
    }

    std::string fPath;
    TXmlPart fContent;  // content.xml
    // Built in Open once the document is parsed; every lookup in the reader goes through it.
    std::unique_ptr<TOdsNames> fNames;
    std::vector<pugi::xml_node> fTables;
    // Cell style names that show a time; ShowsTime searches them in order.
    std::vector<std::string> fTimeStyles;
};

}  // namespace

// The reader is returned only once Open succeeds; otherwise it is destroyed and `error` holds the
// message.
std::unique_ptr<ISheetReader> OpenOdsSheetReader(const std::string& path, std::string& error) {
    auto reader = std::make_unique<TOdsSheetReader>(path);
    if (!reader->Open(error)) return nullptr;
    return reader;
}

}  // namespace qv
