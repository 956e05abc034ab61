#include "project/import/xlsx_sheet_reader.h"

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "base/number_text.h"
#include "base/text.h"
#include "project/import/sheet_cells.h"
#include "project/import/xlsx_package.h"

namespace qv {
namespace {

// Elements are matched by their local names, so that any namespace prefix
// ("x:row") and both the transitional and the strict namespaces are read.

// Text in XML attributes and elements of the workbook format may hold
// characters XML cannot carry as "_xHHHH_" (UTF-16 code units, "_x000D_"
// for a carriage return, "_x005F_" for "_" itself).
std::string DecodeEscapes(std::string_view text) {
    if (text.find("_x") == std::string_view::npos) return std::string(text);
    const auto hex = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    };
    TUtf8Builder builder;
    std::size_t plain = 0;
    for (std::size_t i = 0; i + 7 <= text.size(); ++i) {
        if (text[i] != '_' || text[i + 1] != 'x' || text[i + 6] != '_' || !hex(text[i + 2]) ||
            !hex(text[i + 3]) || !hex(text[i + 4]) || !hex(text[i + 5]))
            continue;
        builder.Append(text.substr(plain, i - plain));
        unsigned unit = 0;
        for (std::size_t k = i + 2; k < i + 6; ++k) {
            const char c = text[k];
            unit = unit * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        }
        builder.Add(static_cast<std::uint16_t>(unit));
        i += 6;
        plain = i + 1;
    }
    builder.Append(text.substr(plain));
    return builder.Take();
}

// The text of an element's character data (CDATA sections included; a
// lone text is kept in the element itself, see TXlsxPackage::ReadXml).
std::string NodeText(pugi::xml_node node) {
    std::string text = node.value();
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    return text;
}

// A shared or inline string: its "t" text, or the "t" texts of its runs;
// phonetic runs ("rPh") are not part of the text.
std::string RichText(pugi::xml_node item) {
    std::string text;
    for (pugi::xml_node child : item.children()) {
        const std::string_view name = LocalName(child);
        if (name == "t") {
            text += NodeText(child);
        } else if (name == "r") {
            if (const pugi::xml_node t = ChildNamed(child, "t")) text += NodeText(t);
        }
    }
    return DecodeEscapes(text);
}

bool IsTrue(std::string_view value) {
    return value == "1" || value == "true";
}

// "B12" (optionally "$B$12") as 0-based row and column; false for anything
// else and beyond the largest sheet.
bool ParseCellReference(std::string_view ref, long long& row, long long& col) {
    std::size_t i = 0;
    if (i < ref.size() && ref[i] == '$') ++i;
    long long c = 0;
    const std::size_t letters = i;
    for (; i < ref.size() && ((ref[i] | 0x20) >= 'a' && (ref[i] | 0x20) <= 'z'); ++i) {
        c = c * 26 + ((ref[i] | 0x20) - 'a' + 1);
        if (c > 16384) return false;
    }
    if (i == letters) return false;
    if (i < ref.size() && ref[i] == '$') ++i;
    const std::optional<long long> r =
        i < ref.size() && ref[i] != '+' && ref[i] != ' ' ? ParseInt(ref.substr(i)) : std::nullopt;
    if (!r || *r < 1 || *r > 1048576) return false;
    row = *r - 1;
    col = c - 1;
    return true;
}

// The number formats of the workbook's cell formats.
class TXlsxStyles {
  public:
    void Read(pugi::xml_node styleSheet) {
        for (pugi::xml_node format : ChildNamed(styleSheet, "numFmts").children()) {
            if (LocalName(format) != "numFmt") continue;
            const auto id = ParseInt(format.attribute("numFmtId").value());
            if (id) fCodes[*id] = DecodeEscapes(format.attribute("formatCode").value());
        }
        ReadFormats(ChildNamed(styleSheet, "cellStyleXfs"), fStyleFormats);
        ReadFormats(ChildNamed(styleSheet, "cellXfs"), fCellFormats);
    }

    // What the cell format `xf` shows of a date serial: its own number
    // format, else that of the cell style it is based on.
    TDateFormat DateFormatOf(std::size_t xf) const {
        if (xf >= fCellFormats.size()) return {};
        std::optional<long long> id = fCellFormats[xf].numberFormat;
        const std::size_t parent = fCellFormats[xf].parent;
        if (!id && parent < fStyleFormats.size()) id = fStyleFormats[parent].numberFormat;
        if (!id || *id < 0) return {};
        const auto code = fCodes.find(*id);
        if (code != fCodes.end()) return ClassifyNumberFormatCode(code->second);
        return ClassifyBuiltinNumberFormat(static_cast<std::size_t>(*id));
    }

  private:
    struct TFormat {
        std::optional<long long> numberFormat;
        std::size_t parent = SIZE_MAX;
    };

    static void ReadFormats(pugi::xml_node list, std::vector<TFormat>& formats) {
        for (pugi::xml_node xf : list.children()) {
            if (LocalName(xf) != "xf") continue;
            TFormat format;
            format.numberFormat = ParseInt(xf.attribute("numFmtId").value());
            if (const auto parent = ParseInt(xf.attribute("xfId").value()); parent && *parent >= 0)
                format.parent = static_cast<std::size_t>(*parent);
            formats.push_back(format);
        }
    }

    std::map<long long, std::string> fCodes;
    std::vector<TFormat> fCellFormats, fStyleFormats;
};

class TXlsxSheetReader : public ISheetReader {
  public:
    explicit TXlsxSheetReader(std::string path) : fPath(std::move(path)) {}

    bool Open(std::string& error) {
        try {
            fPackage = std::make_unique<TXlsxPackage>(fPath);
            if (ReadWorkbook()) return true;
            error = DamagedSheetFileMessage(fPath, ".xlsx");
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
        const std::string& name = fSheetNames[index];
        try {
            TXmlPart xml;
            if (fSheetParts[index].empty() || !fPackage->ReadXml(fSheetParts[index], xml)) {
                error = UnreadableSheetMessage(name, fPath);
                return false;
            }
            std::vector<TPlacedCell> cells;
            switch (ReadCells(xml.document.document_element(), cells)) {
                case TCells::Read:
                    break;
                case TCells::TooMany:
                    error = "The sheet \"" + name + "\" is too large to import (more than " +
                            FormatInt(static_cast<long long>(kMaxSheetCells)) + " cells).";
                    return false;
                case TCells::Damaged:
                    error = UnreadableSheetMessage(name, fPath);
                    return false;
            }
            xml.document.reset();  // the part's memory goes before the table's is taken
            xml.bytes = std::vector<unsigned char>();
            return PlaceSheetCells(cells, name, rows, error);
        } catch (const std::bad_alloc&) {
            error = SheetMemoryMessage(name);
        } catch (...) {
            error = UnreadableSheetMessage(name, fPath);
        }
        return false;
    }

  private:
    enum class TCells { Read, TooMany, Damaged };

    // The workbook part, its sheets (name and part), date system, styles and
    // shared strings. False when the package holds no readable workbook.
    bool ReadWorkbook() {
        std::string workbookPart;
        for (const TRelationship& r : fPackage->Relationships(""))
            if (IsRelationshipKind(r.type, "officeDocument") && !r.target.empty()) {
                workbookPart = r.target;
                break;
            }
        if (workbookPart.empty()) workbookPart = "xl/workbook.xml";  // no package relationships
        TXmlPart workbook;
        if (!fPackage->ReadXml(workbookPart, workbook)) return false;
        const pugi::xml_node root = workbook.document.document_element();
        if (LocalName(root) != "workbook") return false;
        if (IsTrue(ChildNamed(root, "workbookPr").attribute("date1904").value()))
            fOrigin = {1904, 1, 1};

        const std::vector<TRelationship> relationships = fPackage->Relationships(workbookPart);
        for (pugi::xml_node sheet : ChildNamed(root, "sheets").children()) {
            if (LocalName(sheet) != "sheet") continue;
            const TRelationship* target = Find(relationships, RelationshipId(sheet));
            // Chart and dialog sheets hold no cells; a sheet without its
            // relationship is listed and reported when it is read.
            if (target && !IsRelationshipKind(target->type, "worksheet")) continue;
            fSheetNames.push_back(CleanCellText(DecodeEscapes(sheet.attribute("name").value())));
            fSheetParts.push_back(target ? target->target : std::string());
        }
        for (const TRelationship& r : relationships) {
            if (r.target.empty()) continue;
            if (IsRelationshipKind(r.type, "styles") && !ReadStyles(r.target)) return false;
            if (IsRelationshipKind(r.type, "sharedStrings") && !ReadSharedStrings(r.target))
                return false;
        }
        return true;
    }

    // The relationship id of a "sheet" element: its "r:id" attribute, under
    // whatever prefix the relationships namespace has.
    static std::string_view RelationshipId(pugi::xml_node sheet) {
        for (pugi::xml_attribute a : sheet.attributes()) {
            const std::string_view name = a.name();
            if (name.size() > 3 && name.substr(name.size() - 3) == ":id") return a.value();
        }
        return {};
    }

    static const TRelationship* Find(const std::vector<TRelationship>& list, std::string_view id) {
        for (const TRelationship& r : list)
            if (!id.empty() && r.id == id) return &r;
        return nullptr;
    }

    bool ReadStyles(const std::string& part) {
        TXmlPart xml;
        if (!fPackage->ReadXml(part, xml)) return false;
        fStyles.Read(xml.document.document_element());
        return true;
    }

    bool ReadSharedStrings(const std::string& part) {
        TXmlPart xml;
        if (!fPackage->ReadXml(part, xml)) return false;
        for (pugi::xml_node item : xml.document.document_element().children())
            if (LocalName(item) == "si") fStrings.push_back(RichText(item));
        return true;
    }

    // The non-empty cells of a worksheet. Rows and cells may leave out their
    // place ("r"): they then follow the one before.
    TCells ReadCells(pugi::xml_node worksheet, std::vector<TPlacedCell>& cells) const {
        long long row = -1;
        for (pugi::xml_node rowNode : ChildNamed(worksheet, "sheetData").children()) {
            if (LocalName(rowNode) != "row") continue;
            if (const pugi::xml_attribute r = rowNode.attribute("r")) {
                const auto number = ParseInt(r.value());
                if (!number || *number < 1 || *number > 1048576) return TCells::Damaged;
                row = *number - 1;
            } else {
                ++row;
            }
            long long col = -1;
            for (pugi::xml_node cell : rowNode.children()) {
                if (LocalName(cell) != "c") continue;
                long long cellRow = row;
                if (const pugi::xml_attribute r = cell.attribute("r")) {
                    if (!ParseCellReference(r.value(), cellRow, col)) return TCells::Damaged;
                } else {
                    ++col;
                }
                std::string text = CellText(cell);
                if (text.empty()) continue;
                if (cells.size() >= kMaxSheetCells) return TCells::TooMany;
                cells.push_back({cellRow, col, std::move(text)});
            }
        }
        return TCells::Read;
    }

    // The text of a cell by its type: a shared or inline string, a boolean,
    // an error (no text), an ISO date, or a number shown by its format.
    // Formula cells have the same types for their stored results; a formula
    // without one gives no text (nothing is recalculated).
    std::string CellText(pugi::xml_node cell) const {
        const std::string_view type = cell.attribute("t").value();
        if (type == "inlineStr") {
            if (const pugi::xml_node inlineString = ChildNamed(cell, "is"))
                return RichText(inlineString);
        }
        const pugi::xml_node valueNode = ChildNamed(cell, "v");
        if (!valueNode) return {};
        const std::string value = NodeText(valueNode);
        if (type == "s") {
            const auto index = ParseInt(value);
            return index && *index >= 0 && static_cast<std::size_t>(*index) < fStrings.size()
                       ? fStrings[static_cast<std::size_t>(*index)]
                       : std::string();
        }
        if (type == "str" || type == "inlineStr") return DecodeEscapes(value);
        if (type == "b") return IsTrue(TrimBlanks(value)) ? "True" : "False";
        if (type == "e") return {};
        const TDateFormat format = FormatOf(cell);
        if (type == "d") {
            double serial = 0;
            if (!ParseIsoDateSerial(TrimBlanks(value), serial)) return std::string(value);
            return FormatSerialDate(serial, TSerialOrigin{}, format.time, false);
        }
        if (IsBlankText(value)) return {};
        const std::optional<double> number = ParseFloat(value);
        if (!number) return value;  // not a number: kept as written
        return FormatNumberCell(*number, format, fOrigin);
    }

    TDateFormat FormatOf(pugi::xml_node cell) const {
        const auto xf = ParseInt(cell.attribute("s").value());
        return xf && *xf >= 0 ? fStyles.DateFormatOf(static_cast<std::size_t>(*xf)) : TDateFormat{};
    }

    std::string fPath;
    std::unique_ptr<TXlsxPackage> fPackage;
    std::vector<std::string> fSheetParts;  // by sheet; "" when the relationship is missing
    std::vector<std::string> fStrings;
    TXlsxStyles fStyles;
    TSerialOrigin fOrigin;
};

}  // namespace

std::unique_ptr<ISheetReader> OpenXlsxSheetReader(const std::string& path, std::string& error) {
    auto reader = std::make_unique<TXlsxSheetReader>(path);
    if (!reader->Open(error)) return nullptr;
    return reader;
}

}  // namespace qv
