#pragma once

// The parts of an ".xlsx" file: a zip package whose parts find each other
// through relationship parts ("_rels/….rels"). A relationship's target is a
// part name relative to the folder of its source part ("worksheets/s1.xml")
// or absolute from the package root ("/xl/worksheets/s1.xml"); both forms,
// "." and ".." steps, percent-escapes and any letter case are resolved here.

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "project/import/xml_part.h"

namespace qv {

struct TRelationship {
    std::string id;
    std::string type;    // the full type URI
    std::string target;  // the resolved part name ("xl/worksheets/s1.xml"); "" when external
};

// The part name `target` points at from `sourcePart` ("" for the package
// itself): "xl/workbook.xml" + "worksheets/sheet1.xml" and
// "xl/workbook.xml" + "/xl/worksheets/sheet1.xml" both give
// "xl/worksheets/sheet1.xml". A ".." above the root stays at the root.
std::string ResolvePartName(std::string_view sourcePart, std::string_view target);

// True when the relationship type ends with "/" + `kind` ("worksheet",
// "officeDocument"...), so that the transitional and the strict type URIs
// both match.
bool IsRelationshipKind(std::string_view type, std::string_view kind);

// An element's name without its namespace prefix ("x:row" gives "row").
std::string_view LocalName(pugi::xml_node node);
// The first child element with the local name `name`.
pugi::xml_node ChildNamed(pugi::xml_node parent, std::string_view name);

class TXlsxPackage {
  public:
    // Opens the zip archive at `path`; throws when it is none.
    explicit TXlsxPackage(const std::string& path);
    ~TXlsxPackage();
    TXlsxPackage(const TXlsxPackage&) = delete;
    TXlsxPackage& operator=(const TXlsxPackage&) = delete;

    // The uncompressed bytes of `part`; false when the package has no such
    // part. Throws when the archive is damaged.
    bool Read(std::string_view part, std::vector<unsigned char>& bytes) const;
    // `part` parsed; false when it is missing or not well-formed XML.
    bool ReadXml(std::string_view part, TXmlPart& xml) const;
    // The relationships of `sourcePart` ("" for the package), targets
    // resolved; none when the part has no relationship part.
    std::vector<TRelationship> Relationships(std::string_view sourcePart) const;

  private:
    struct TImpl;
    std::unique_ptr<TImpl> fImpl;
};

}  // namespace qv
