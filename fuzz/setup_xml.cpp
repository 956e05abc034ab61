// The settings file (setup.xml): read as the programs read it at start
// (TSetup::LoadFromFile without moving a damaged file aside), then written
// back, as the desktop program does at exit.

#include <cstddef>
#include <cstdint>

#include "base/xml_document.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv;
    const auto document = TXmlDocument::LoadFromString(fuzz::AsText(data, size));
    if (!document) return 0;
    TSetup setup = fuzz::DefaultSetup();
    setup.LoadFromXml(document->Root(), TSetupMode::Global);
    TXmlDocument saved("setup");
    TXmlElement root = saved.Root();
    setup.WriteHeader(root);
    setup.SaveToXml(root, TSetupMode::Global);
    (void)saved.SaveToString();
    return 0;
}
