/*
 * Reads parts of a zip package. The constructor loads the zip directory and maps each entry by a
 * normalized key, so lookups ignore letter case, percent-escapes, backslashes and a leading slash.
 * Read and ReadXml fetch a part by that key. Relationships reads a part's ".rels" companion and
 * resolves each internal target with ResolvePartName, giving a name that can go straight back to
 * Read. LocalName and ChildNamed match XML elements without their namespace prefix.
 */
#include "project/import/xlsx_package.h"

#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

#include <map>

#include "base/text.h"

namespace qv {
namespace {

// Returns -1 for any character that is not a hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The key a part is looked up by: percent-escapes decoded, "\" read as "/",
// no leading "/", ASCII letters lowered (part names ignore letter case).
std::string PartKey(std::string_view name) {
    std::string key;
    key.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        // "%41" gives "A", which is then lowered to "a". An escape cut off at the end, such as a
        // final "%4", stays literal.
        if (c == '%' && i + 2 < name.size() && HexDigit(name[i + 1]) >= 0 &&
            HexDigit(name[i + 2]) >= 0) {
            c = static_cast<char>(HexDigit(name[i + 1]) * 16 + HexDigit(name[i + 2]));
            i += 2;
        }
        if (c == '\\') c = '/';
        // Every slash is skipped while the key is still empty, so "//a" and "%2Fa" both give "a".
        if (c == '/' && key.empty()) continue;
        key += LowerAscii(c);
    }
    return key;
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", "" "_rels/.rels".
std::string RelationshipPartOf(std::string_view part) {
    // A name without a slash has an empty folder, so its ".rels" lies in "_rels/" at the root.
    const std::size_t slash = part.rfind('/');
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view() : part.substr(0, slash + 1);
    const std::string_view file = slash == std::string_view::npos ? part : part.substr(slash + 1);
    return std::string(folder) + "_rels/" + std::string(file) + ".rels";
}

}  // namespace

// A relative target is resolved against the folder of sourcePart, whose file name is dropped. A
// target that starts with "/" ignores the source. For source "xl/workbook.xml", target
// "worksheets/s.xml" gives "xl/worksheets/s.xml", and "../docProps/app.xml" gives
// "docProps/app.xml".
std::string ResolvePartName(std::string_view sourcePart, std::string_view target) {
    std::vector<std::string_view> segments;
    const auto add = [&](std::string_view path, bool lastIsFile) {
        std::size_t start = 0;
        // The <= lets a path that ends in "/" reach its last, empty segment, which is skipped;
        // start then passes the end and the loop stops.
        while (start <= path.size()) {
            std::size_t end = path.find('/', start);
            if (end == std::string_view::npos) {
                if (lastIsFile) break;
                end = path.size();
            }
            const std::string_view segment = path.substr(start, end - start);
            // ".." never goes above the root: with no segments left, it is ignored.
            if (segment == "..") {
                if (!segments.empty()) segments.pop_back();
            } else if (!segment.empty() && segment != ".") {
                segments.push_back(segment);
            }
            start = end + 1;
        }
    };
    if (target.empty() || target[0] != '/') add(sourcePart, true);
    add(target, false);
    std::string name;
    for (const std::string_view segment : segments) {
        if (!name.empty()) name += '/';
        name += segment;
    }
    return name;
}

// True when type ends in "/" followed by kind. "a/worksheet" matches the kind "worksheet", but
// "a/xworksheet" does not.
bool IsRelationshipKind(std::string_view type, std::string_view kind) {
    return type.size() > kind.size() && type.substr(type.size() - kind.size()) == kind &&
           type[type.size() - kind.size() - 1] == '/';
}

// "x:sheet" gives "sheet", and a name without a prefix is returned as is.
std::string_view LocalName(pugi::xml_node node) {
    const std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Returns the first element child with that local name, or an empty node when there is none.
pugi::xml_node ChildNamed(pugi::xml_node parent, std::string_view name) {
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element && LocalName(child) == name) return child;
    return {};
}

struct TXlsxPackage::TImpl {
    // stream is declared before archive, so it is built first for the archive to point at, and
    // destroyed after it.
    explicit TImpl(const std::string& path) : stream(path.c_str()), archive(&stream) {}
    orcus::zip_archive_stream_fd stream;
    orcus::zip_archive archive;
    std::map<std::string, std::string, std::less<>> entries;  // by PartKey
};

TXlsxPackage::TXlsxPackage(const std::string& path) : fImpl(std::make_unique<TImpl>(path)) {
    fImpl->archive.load();
    const std::size_t count = fImpl->archive.get_file_entry_count();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view name = fImpl->archive.get_file_entry_name(i);
        fImpl->entries.emplace(PartKey(name), std::string(name));  // the first of a doubled name
    }
}

TXlsxPackage::~TXlsxPackage() = default;

bool TXlsxPackage::Read(std::string_view part, std::vector<unsigned char>& bytes) const {
    const auto found = fImpl->entries.find(PartKey(part));
    if (found == fImpl->entries.end()) return false;
    // The lookup uses the entry's name as stored in the zip, not the normalized key.
    return fImpl->archive.read_file_entry(found->second, bytes);
}

bool TXlsxPackage::ReadXml(std::string_view part, TXmlPart& xml) const {
    if (!Read(part, xml.bytes)) return false;
    // Whitespace that is an element's only text is kept: <t xml:space="preserve"> </t>.
    // A lone text is stored in its element, not in a node of its own: a
    // third fewer nodes for a sheet's "<c><v>1</v></c>".
    return ParseXmlPart(
        xml, pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata);
}

std::vector<TRelationship> TXlsxPackage::Relationships(std::string_view sourcePart) const {
    std::vector<TRelationship> relationships;
    TXmlPart xml;
    // A part without a ".rels" companion has no relationships, and an empty list is returned.
    if (!ReadXml(RelationshipPartOf(sourcePart), xml)) return relationships;
    for (pugi::xml_node node : xml.document.document_element().children()) {
        if (LocalName(node) != "Relationship") continue;
        TRelationship relationship;
        relationship.id = node.attribute("Id").value();
        relationship.type = node.attribute("Type").value();
        // External targets are not parts of the package, so their target is left empty.
        if (std::string_view(node.attribute("TargetMode").value()) != "External")
            relationship.target = ResolvePartName(sourcePart, node.attribute("Target").value());
        relationships.push_back(std::move(relationship));
    }
    return relationships;
}

}  // namespace qv
