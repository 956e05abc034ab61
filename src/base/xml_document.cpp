/*
 * Wraps a pugixml tree. TXmlDocument owns the parsed or built document, and TXmlElement is a
 * handle to one node whose reads fall back to a default when the node is empty. Every text written
 * goes through SanitizeXmlText, so a saved file holds only characters XML allows. Loading reads
 * raw bytes and parses without end-of-line normalisation, reporting failures through an optional
 * error text. Saving writes a temporary file beside the target and renames it over the target.
 * IndexedChildren collects children named prefix-plus-number into a vector indexed by that number.
 */
#include "base/xml_document.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "base/number_text.h"
#include "base/text.h"

namespace qv {
namespace {

std::string Str(std::string_view s) {
    return std::string(s);
}

// Decodes one UTF-8 sequence at `pos`; nothing when it is malformed.
std::optional<char32_t> DecodeUtf8(std::string_view s, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // The lead byte's top bits give the sequence length, and cp starts with its payload bits.
    // `minimum` is the smallest code that needs that many bytes, so a shorter encoding written
    // long is refused as overlong.
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        // A stray continuation byte or F8 … FF consumes one byte, so the caller replaces just that
        // byte.
        ++pos;
        return std::nullopt;
    }
    // Too few bytes left: only the lead is consumed, and the bytes after it are decoded on their
    // own afterwards.
    if (pos + static_cast<size_t>(extra) >= s.size()) {
        ++pos;
        return std::nullopt;
    }
    for (int i = 1; i <= extra; ++i) {
        // A bad continuation consumes only the lead, so the byte that broke the sequence is read
        // again as the start of the next one.
        if ((byte(pos + static_cast<size_t>(i)) & 0xC0) != 0x80) {
            ++pos;
            return std::nullopt;
        }
        cp = (cp << 6) | (byte(pos + static_cast<size_t>(i)) & 0x3F);
    }
    // The whole sequence is consumed before its value is judged, so an overlong or surrogate form
    // such as C0 80 gives a single replacement.
    pos += static_cast<size_t>(extra) + 1;
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return cp;
}

bool AllowedInXml(char32_t cp) {
    // The characters an XML 1.0 document may hold: tab, line feed, carriage return and everything
    // from space up, except surrogates, FFFE and FFFF.
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
           (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

}  // namespace

std::string SanitizeXmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        const auto cp = DecodeUtf8(text, pos);
        // Allowed characters are copied as their original bytes from start to pos, not re-encoded.
        // Each refused sequence or character is replaced once: "a\x01b" gives a, one replacement,
        // then b.
        if (cp && AllowedInXml(*cp))
            out.append(text.substr(start, pos - start));
        else
            out += kReplacement;
    }
    return out;
}

// A negative count becomes 0 and a larger one is capped, so a count read from a file stays within
// 0 … kMaxNumberedChildren.
long long ClampedCount(long long count) {
    return std::clamp(count, 0LL, kMaxNumberedChildren);
}

std::vector<TXmlElement> IndexedChildren(const TXmlElement& parent, std::string_view prefix,
                                         long long limit) {
    const std::vector<TXmlElement> children = parent.Children();
    const long long present = static_cast<long long>(children.size());
    std::vector<TXmlElement> found;
    // Only a name made of the prefix followed by decimal digits alone counts. With prefix "Item",
    // "Item2" goes to slot 2, while "Item", "Item-1" and "Itemx" are skipped. Numbers at or above
    // `limit`, or above the count of element children, are skipped too, which bounds the vector's
    // size. Slots that no child filled hold empty elements.
    for (const TXmlElement& child : children) {
        const std::string name = child.Name();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string_view digits = std::string_view(name).substr(prefix.size());
        if (digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
        const auto index = ParseInt(digits);
        if (!index || *index >= limit || *index > present) continue;
        const size_t i = static_cast<size_t>(*index);
        if (i >= found.size()) found.resize(i + 1);
        if (!found[i]) found[i] = child;  // the first of equal names, as a lookup would find
    }
    return found;
}

TXmlElement TXmlElement::AddChild(std::string_view name) {
    // pugixml gives a null node when appending to a null node, so adding to an empty handle yields
    // an empty handle.
    return TXmlElement(fNode.append_child(Str(name).c_str()));
}

TXmlElement TXmlElement::Find(std::string_view name) const {
    if (!fNode) return {};
    const std::string wanted = Str(name);
    // pugixml's find_node searches the whole subtree depth-first, so this finds the first element
    // of that name at any depth, whereas Child looks only at direct children.
    pugi::xml_node found = fNode.find_node(
        [&](pugi::xml_node n) { return n.type() == pugi::node_element && wanted == n.name(); });
    return TXmlElement(found);
}

TXmlElement TXmlElement::Child(std::string_view name) const {
    if (!fNode) return {};
    return TXmlElement(fNode.child(Str(name).c_str()));
}

std::vector<TXmlElement> TXmlElement::Children() const {
    std::vector<TXmlElement> out;
    // Text, comment and other non-element nodes are left out, so positions here count elements
    // only.
    for (pugi::xml_node n : fNode.children())
        if (n.type() == pugi::node_element) out.emplace_back(n);
    return out;
}

void TXmlElement::SetAttribute(std::string_view name, std::string_view text) {
    const std::string key = Str(name);
    // An existing attribute is overwritten where it stands; a new one is appended after the
    // others.
    pugi::xml_attribute a = fNode.attribute(key.c_str());
    if (!a) a = fNode.append_attribute(key.c_str());
    a.set_value(SanitizeXmlText(text).c_str());
}

void TXmlElement::SetAttribute(std::string_view name, long long value) {
    SetAttribute(name, FormatInt(value));
}

std::optional<std::string> TXmlElement::Attribute(std::string_view name) const {
    // A missing attribute gives nothing, while a present but empty one gives an empty string,
    // which AttributeInt then hands to ParseInt.
    const pugi::xml_attribute a = fNode.attribute(Str(name).c_str());
    if (!a) return std::nullopt;
    return std::string(a.value());
}

std::optional<long long> TXmlElement::AttributeInt(std::string_view name) const {
    const auto text = Attribute(name);
    if (!text) return std::nullopt;
    return ParseInt(*text);
}

TXmlElement TXmlElement::WriteText(std::string_view name, std::string_view value) {
    TXmlElement child = AddChild(name);
    child.SetText(value);
    return child;
}

TXmlElement TXmlElement::WriteInteger(std::string_view name, long long value) {
    return WriteText(name, FormatInt(value));
}

TXmlElement TXmlElement::WriteFloat(std::string_view name, double value) {
    return WriteText(name, FormatFloat(value));
}

TXmlElement TXmlElement::WriteBool(std::string_view name, bool value) {
    // Written as "True" or "False"; AsBool reads these in any letter case, and also "1" and "0".
    return WriteText(name, value ? "True" : "False");
}

TXmlElement TXmlElement::WriteDateTime(std::string_view name, const TDateTime& value) {
    return WriteText(name, FormatDateTime(value));
}

std::string TXmlElement::Text() const {
    // An empty handle reads as empty text, the same as an element without text.
    return fNode ? fNode.text().get() : "";
}

void TXmlElement::SetText(std::string_view text) {
    fNode.text().set(SanitizeXmlText(text).c_str());
}

long long TXmlElement::AsInteger(long long def) const {
    if (!fNode) return def;
    // A missing element and a text that ParseInt refuses both give `def`.
    return ParseInt(Text()).value_or(def);
}

double TXmlElement::AsFloat(double def) const {
    if (!fNode) return def;
    return ParseFloat(Text()).value_or(def);
}

bool TXmlElement::AsBool(bool def) const {
    if (!fNode) return def;
    const std::string text = Text();
    if (EqualsIgnoreAsciiCase(text, "True") || text == "1") return true;
    if (EqualsIgnoreAsciiCase(text, "False") || text == "0") return false;
    // Any other text, the empty one included, gives `def`.
    return def;
}

TDateTime TXmlElement::AsDateTime(const TDateTime& def) const {
    if (!fNode) return def;
    return ParseDateTime(Text()).value_or(def);
}

std::string TXmlElement::AsText(std::string_view def) const {
    // Only a missing node gives `def`; an element that is present but empty gives an empty string.
    if (!fNode) return Str(def);
    return Text();
}

TXmlDocument::TXmlDocument(std::string_view rootName) : TXmlDocument() {
    // The declaration is appended first, so it is saved ahead of the root element, which is the
    // document's only element.
    pugi::xml_node decl = fDoc->append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    fDoc->append_child(Str(rootName).c_str());
}

std::optional<TXmlDocument> TXmlDocument::LoadFromString(std::string_view text,
                                                         std::string* error) {
    TXmlDocument doc;
    // Line breaks inside values are kept as written (text reports use CR alone).
    constexpr unsigned kFlags = (pugi::parse_default | pugi::parse_declaration) & ~pugi::parse_eol;
    const pugi::xml_parse_result result = doc.fDoc->load_buffer(text.data(), text.size(), kFlags);
    // A parse that succeeds but finds no element, such as one holding only a declaration or
    // comments, is refused as well.
    if (!result || !doc.fDoc->document_element()) {
        // A parser status of no document element and a successful parse without an element both
        // give the fixed kXmlNoDocumentElement message. Every other failure gives pugixml's
        // description with its byte offset.
        const bool noElement = result.status == pugi::status_no_document_element ||
                               (result && !doc.fDoc->document_element());
        if (error)
            *error = noElement ? kXmlNoDocumentElement
                               : std::string(result.description()) + " (offset " +
                                     FormatInt(result.offset) + ")";
        return std::nullopt;
    }
    return doc;
}

std::optional<TXmlDocument> TXmlDocument::LoadFromFile(const std::filesystem::path& path,
                                                       std::string* error) {
    // Opened in binary mode, so the bytes reach the parser unchanged, line ends included.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "Cannot open file " + path.string() + ".";
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    // Only bad() counts as a read failure here; an empty file reaches LoadFromString and is
    // reported there as having no document element.
    if (in.bad()) {
        if (error) *error = "Cannot read file " + path.string() + ".";
        return std::nullopt;
    }
    return LoadFromString(content.str(), error);
}

std::string TXmlDocument::SaveToString(bool indent) const {
    std::ostringstream out;
    // format_raw writes no line breaks or indentation; format_default indents by two spaces per
    // level.
    fDoc->save(out, "  ", indent ? pugi::format_default : pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

bool TXmlDocument::SaveToFile(const std::filesystem::path& path, std::string* error,
                              bool indent) const {
    // The temporary's name is the target's name plus ".tmp" and a random number below 1000000, so
    // two saves to one target rarely share a temporary.
    std::random_device seed;
    const std::filesystem::path temp =
        path.string() + ".tmp" + FormatInt(static_cast<long long>(seed() % 1000000));
    {
        // The stream lives in this block so that it is closed before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // The text is built only when the file opened. A failed open or write leaves `out` false,
        // and the partial temporary is then removed.
        if (out) {
            const std::string text = SaveToString(indent);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            out.flush();
        }
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            if (error) *error = "Cannot write file " + path.string() + ".";
            return false;
        }
    }
    std::error_code ec;
    // Every failure before this point returns before the rename, so a failed write leaves the
    // existing target as it was.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        // Errors from removing the temporary are ignored; the error text reports the rename's
        // failure.
        std::filesystem::remove(temp, ignored);
        if (error) *error = "Cannot write file " + path.string() + " (" + ec.message() + ").";
        return false;
    }
    return true;
}

}  // namespace qv
