// The ".grs" chart setting file: read as TKVGraph_Setting::LoadFromFile
// reads it, then written back as SaveToFile writes it.

#include <cstddef>
#include <cstdint>

#include "base/xml_document.h"
#include "fuzz_support.h"
#include "settings/graph_setting.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv;
    const auto document = TXmlDocument::LoadFromString(fuzz::AsText(data, size));
    if (!document) return 0;
    TKVGraph_Setting setting;
    setting.LoadFromXml(document->Root());
    TXmlDocument saved("root");
    TXmlElement root = saved.Root();
    setting.SaveToXml(root);
    (void)saved.SaveToString(false);
    return 0;
}
