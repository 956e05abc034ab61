#pragma once

// The XML layer every file of the program goes through: documents with the
// UTF-8 declaration, elements with attributes and value children written in
// the program's text forms, and the two lookups readers use ("find" searches
// all descendants depth-first, "child" only the direct children).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "base/date_time.h"

namespace qv {

class TXmlElement {
  public:
    TXmlElement() = default;
    explicit TXmlElement(pugi::xml_node node) : fNode(node) {}

    // A missing element (a failed lookup) is false; reading from it yields defaults.
    explicit operator bool() const { return static_cast<bool>(fNode); }
    std::string Name() const { return fNode.name(); }

    TXmlElement AddChild(std::string_view name);
    TXmlElement Find(std::string_view name) const;
    TXmlElement Child(std::string_view name) const;
    std::vector<TXmlElement> Children() const;

    void SetAttribute(std::string_view name, std::string_view text);
    void SetAttribute(std::string_view name, long long value);
    std::optional<std::string> Attribute(std::string_view name) const;
    std::optional<long long> AttributeInt(std::string_view name) const;

    // Value children: a new child element whose text holds the value.
    TXmlElement WriteInteger(std::string_view name, long long value);
    TXmlElement WriteFloat(std::string_view name, double value);
    TXmlElement WriteBool(std::string_view name, bool value);
    TXmlElement WriteDateTime(std::string_view name, const TDateTime& value);
    TXmlElement WriteText(std::string_view name, std::string_view value);

    // This element's text as a value; the default when the element is missing
    // or its text is not of the kind.
    std::string Text() const;
    void SetText(std::string_view text);
    long long AsInteger(long long def) const;
    double AsFloat(double def) const;
    bool AsBool(bool def) const;
    TDateTime AsDateTime(const TDateTime& def) const;
    std::string AsText(std::string_view def) const;

    pugi::xml_node Node() const { return fNode; }

  private:
    pugi::xml_node fNode;
};

// The error text of a document that parses but has no document element.
inline constexpr const char* kXmlNoDocumentElement = "The document has no element.";

class TXmlDocument {
  public:
    // A new document with the declaration and a document element of this name.
    explicit TXmlDocument(std::string_view rootName);

    // Nothing when the file cannot be read or is not well-formed XML; `error`
    // then holds the reason.
    static std::optional<TXmlDocument> LoadFromFile(const std::filesystem::path& path,
                                                    std::string* error = nullptr);
    static std::optional<TXmlDocument> LoadFromString(std::string_view text,
                                                      std::string* error = nullptr);

    // Written to a temporary file beside the target and renamed over it, so a
    // failed write never leaves a half-written file; false (with `error`) on failure.
    // Without `indent` the elements follow each other with no line breaks.
    bool SaveToFile(const std::filesystem::path& path, std::string* error = nullptr,
                    bool indent = true) const;
    std::string SaveToString(bool indent = true) const;

    TXmlElement Root() const { return TXmlElement(fDoc->document_element()); }

    TXmlDocument(TXmlDocument&&) noexcept = default;
    TXmlDocument& operator=(TXmlDocument&&) noexcept = default;

  private:
    TXmlDocument() : fDoc(std::make_unique<pugi::xml_document>()) {}
    std::unique_ptr<pugi::xml_document> fDoc;
};

// The most numbered children a reader takes from one list. Counts read from a
// file are clamped to it before any arithmetic, so `count + 1` cannot overflow.
inline constexpr long long kMaxNumberedChildren = 100'000'000;

// A count read from a file, clamped to 0 … kMaxNumberedChildren.
long long ClampedCount(long long count);

// The direct children named prefix + index (index 0 … limit-1), by index; a
// missing one is a false element. One pass over the children, so reading n
// numbered elements is O(n). An index above the number of children cannot
// belong to a complete list numbered from 0 or 1 and is left out, so the
// result is at most one longer than the children: one far index in a damaged
// file cannot make it large.
std::vector<TXmlElement> IndexedChildren(const TXmlElement& parent, std::string_view prefix,
                                         long long limit);

// Text with every character XML 1.0 cannot hold (control characters, broken
// UTF-8, U+FFFE/U+FFFF) replaced by U+FFFD, so each written file reads back.
std::string SanitizeXmlText(std::string_view text);

}  // namespace qv
