/*
 * Holds the whole application setup and moves it between defaults, copies and an XML settings
 * file. Plain settings come from the SetupSettings table, where each entry is tagged with a group
 * that names the XML element it lives under. Print settings, recent files, coefficient lists and
 * graph series are handled beside the table. Global mode adds the App, Data, TextImport and Export
 * groups, the print element and the recent list. The section, calc, view and graph groups are
 * written and read in both modes. A file load works on a scratch copy, and a file that cannot be
 * read is renamed aside.
 */
#include "settings/setup.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "base/number_text.h"
#include "base/platform.h"
#include "base/program_identity.h"
#include "base/xml_document.h"

namespace qv {
namespace {

// These groups are written and read only in global mode, and IsGlobalGroup tests membership in
// this list.
constexpr TSetupGroup kGlobalGroups[] = {TSetupGroup::App, TSetupGroup::Data,
                                         TSetupGroup::TextImport, TSetupGroup::Export};
constexpr std::string_view kPrintElement = "Print";
constexpr std::string_view kRecentElement = "RecentProjects";
constexpr std::string_view kRecentPrefix = "Recent_";

struct TGridMembers {
    double TSetup::*first;
    double TSetup::*step;
};

// Pairs each smoothing family's first-value member with its step member. The order within a family
// is the order of SmoothingGrid's entries, and LimitSmoothingGrids relies on that order to write
// steps back by index.
std::vector<TGridMembers> GridMembers(TSmoothingFamily family) {
    using S = TSetup;
    switch (family) {
        case TSmoothingFamily::Simple:
            return {{&S::ExponentialSmoothing_FirstAlpha, &S::ExponentialSmoothing_AlphaStep}};
        case TSmoothingFamily::Brown:
            return {{&S::ExponentialSmoothingBrown_FirstAlpha,
                     &S::ExponentialSmoothingBrown_AlphaStep}};
        case TSmoothingFamily::Double:
            return {{&S::ExponentialSmoothingDouble_FirstAlpha,
                     &S::ExponentialSmoothingDouble_AlphaStep}};
        case TSmoothingFamily::Holt:
            return {{&S::ExponentialSmoothingDoubleHolt_FirstAlpha,
                     &S::ExponentialSmoothingDoubleHolt_AlphaStep},
                    {&S::ExponentialSmoothingDoubleHolt_FirstBeta,
                     &S::ExponentialSmoothingDoubleHolt_BetaStep}};
        case TSmoothingFamily::HoltWinters:
            return {{&S::ExponentialSmoothingTripleHoltWinters_FirstAlpha,
                     &S::ExponentialSmoothingTripleHoltWinters_AlphaStep},
                    {&S::ExponentialSmoothingTripleHoltWinters_FirstBeta,
                     &S::ExponentialSmoothingTripleHoltWinters_BetaStep},
                    {&S::ExponentialSmoothingTripleHoltWinters_FirstGama,
                     &S::ExponentialSmoothingTripleHoltWinters_GamaStep}};
    }
    // Reached only for a value outside the enumeration; the empty list then yields an empty grid.
    return {};
}

constexpr TSmoothingFamily kFamilies[] = {TSmoothingFamily::Simple, TSmoothingFamily::Brown,
                                          TSmoothingFamily::Double, TSmoothingFamily::Holt,
                                          TSmoothingFamily::HoltWinters};

// Copies only what the defaults and header need: the home folder as text, the screen width and the
// clock.
TSetupEnvironment EnvironmentOf(const TPlatformValues& platform) {
    TSetupEnvironment environment;
    environment.homeFolder = platform.homeFolder.string();
    environment.screenWidth = platform.screenWidth;
    environment.clock = platform.clock;
    return environment;
}

}  // namespace

std::string_view SetupGroupName(TSetupGroup group) {
    switch (group) {
        case TSetupGroup::App:
            return "App";
        case TSetupGroup::Data:
            return "Data";
        case TSetupGroup::TextImport:
            return "TextImport";
        case TSetupGroup::Export:
            return "Export";
        case TSetupGroup::SectionSetting:
            return "SectionSetting";
        case TSetupGroup::Calc:
            return "Calc";
        case TSetupGroup::View:
            return "View";
        case TSetupGroup::Graph:
            return "Graph";
    }
    return "";
}

bool IsGlobalGroup(TSetupGroup group) {
    return std::find(std::begin(kGlobalGroups), std::end(kGlobalGroups), group) !=
           std::end(kGlobalGroups);
}

// Two settings take their defaults from the machine. The home-folder default is the home path. The
// charts-per-row default is 3 on a screen up to 1000 wide and 4 otherwise, so 1280 gives 4. Every
// other setting uses its table default.
TSettingValue SetupDefault(const TSetupSetting& setting, const TSetupEnvironment& environment) {
    switch (setting.platformDefault) {
        case TPlatformDefault::HomeFolder:
            return environment.homeFolder;
        case TPlatformDefault::ChartsPerRow:
            return static_cast<long long>(environment.screenWidth <= 1000 ? 3 : 4);
        case TPlatformDefault::None:
            break;
    }
    return ToSettingValue(setting.field.def);
}

// fEnvironment is set in the initializer list before SetDefaults runs, because the platform
// defaults read it.
TSetup::TSetup(TSetupEnvironment environment) : fEnvironment(std::move(environment)) {
    SetDefaults();
}

TSetup::TSetup(const TPlatformValues& platform) : TSetup(EnvironmentOf(platform)) {}

// Coefficient lists are not reset here; ClearCoefficients empties them.
void TSetup::SetDefaults() {
    for (const TSetupSetting& setting : SetupSettings())
        SetSetting(*this, setting.field, SetupDefault(setting, fEnvironment));
    PrintSetting.SetDefaults();
    for (const TGraphSerieInfo& info : GraphSerieSettings()) this->*info.member = info.defaults;
}

void TSetup::ClearCoefficients() {
    for (const TCoefficientListInfo& info : CoefficientLists()) (this->*info.member).Clear();
}

void TSetup::CopyTo(TSetup& destination) const {
    // Copying onto itself does nothing.
    if (&destination == this) return;
    // RecentFiles and fEnvironment are not copied, which is why LoadFromFile hands RecentFiles
    // over itself.
    for (const TSetupSetting& setting : SetupSettings())
        SetSetting(destination, setting.field, GetSetting(*this, setting.field));
    PrintSetting.Assign(destination.PrintSetting);
    for (const TCoefficientListInfo& info : CoefficientLists())
        destination.*info.member = this->*info.member;
    for (const TGraphSerieInfo& info : GraphSerieSettings())
        (this->*info.member).CopyTo(destination.*info.member);
}

bool TSetup::SaveToXml(TXmlElement& parent, TSetupMode mode) const {
    // Returns the new group element so that coefficient lists and graph series can be nested
    // inside it.
    const auto writeGroup = [&](TSetupGroup group) {
        TXmlElement element = parent.AddChild(SetupGroupName(group));
        for (const TSetupSetting& setting : SetupSettings())
            if (setting.group == group) WriteSetting(*this, element, setting.field);
        return element;
    };
    if (mode == TSetupMode::Global) {
        for (TSetupGroup group : kGlobalGroups) writeGroup(group);
        PrintSetting.SaveToXml(parent, kPrintElement);
        // An empty list writes no element. On load, a missing element leaves the current list
        // untouched.
        if (RecentFiles.Count() > 0) {
            TXmlElement recent = parent.AddChild(kRecentElement);
            // At most kStoredCount entries are kept. With 12 paths, Recent_0 to Recent_8 are
            // written with Count 9, and Recent_0 is the most recent.
            const int count = std::min(RecentFiles.Count(), TRecentFiles::kStoredCount);
            recent.SetAttribute("Count", static_cast<long long>(count));
            for (int i = 0; i < count; ++i)
                recent.WriteText(std::string(kRecentPrefix) + FormatInt(i),
                                 RecentFiles.Paths()[static_cast<size_t>(i)]);
        }
    }
    // These four groups are written in both modes.
    TXmlElement section = writeGroup(TSetupGroup::SectionSetting);
    for (const TCoefficientListInfo& info : CoefficientLists())
        (this->*info.member).SaveToXml(section, info.key);
    writeGroup(TSetupGroup::Calc);
    writeGroup(TSetupGroup::View);
    TXmlElement graph = writeGroup(TSetupGroup::Graph);
    for (const TGraphSerieInfo& info : GraphSerieSettings())
        (this->*info.member).SaveToXml(graph, info.key);
    // Always reports success; failures surface only through exceptions from the XML calls.
    return true;
}

bool TSetup::LoadFromXml(const TXmlElement& element, TSetupMode mode) {
    const auto readGroup = [&](TSetupGroup group) {
        const TXmlElement found = element.Find(SetupGroupName(group));
        if (found)
            for (const TSetupSetting& setting : SetupSettings())
                if (setting.group == group) ReadSetting(*this, found, setting.field);
        return found;
    };
    if (mode == TSetupMode::Global) {
        // A missing group element leaves that group's settings as they were.
        for (TSetupGroup group : kGlobalGroups) readGroup(group);
        PrintSetting.LoadFromXml(element, kPrintElement);
        const TXmlElement recent = element.Find(kRecentElement);
        // The list is replaced only when the element has a Count attribute.
        if (const auto countText = recent ? recent.Attribute("Count") : std::nullopt) {
            // Count text that cannot be parsed becomes 0. The list is then cleared and no entry is
            // taken, since every index must be below count.
            const long long count = ParseInt(*countText).value_or(0);
            RecentFiles.Clear();
            // Only the entries that are there are visited, so a damaged count
            // cannot make the loop run long.
            std::map<long long, std::string> stored;
            for (const TXmlElement& child : recent.Children()) {
                const std::string name = child.Name();
                if (name.compare(0, kRecentPrefix.size(), kRecentPrefix) != 0) continue;
                const std::string digits = name.substr(kRecentPrefix.size());
                const auto index = ParseInt(digits);
                // The digits must read back exactly as FormatInt writes the index, so two
                // spellings of one index cannot both count. Negative indexes and indexes at or
                // above Count are skipped.
                if (!index || FormatInt(*index) != digits || *index < 0 || *index >= count)
                    continue;
                // For a duplicate index, the first child keeps its place.
                stored.try_emplace(*index, child.Text());
            }
            int accepted = 0;
            // Walks from the highest index down, and each AddRecentFile puts its path first.
            // Indexes 0, 1, 2 are added as 2, 1, 0, so Recent_0 ends up at the front. A path that
            // is no longer an existing file is dropped and does not count toward the limit.
            for (auto it = stored.rbegin();
                 it != stored.rend() && accepted < TRecentFiles::kStoredCount; ++it)
                if (RecentFiles.AddRecentFile(it->second)) ++accepted;
        }
    }
    // Once the coefficient lists are read, the smoothing grids are passed through LimitGridModels
    // again, since the first values and steps just read may form grids it changes.
    if (const TXmlElement section = readGroup(TSetupGroup::SectionSetting)) {
        for (const TCoefficientListInfo& info : CoefficientLists())
            (this->*info.member).LoadFromXml(section, info.key);
        LimitSmoothingGrids();
    }
    readGroup(TSetupGroup::Calc);
    readGroup(TSetupGroup::View);
    if (const TXmlElement graph = readGroup(TSetupGroup::Graph))
        for (const TGraphSerieInfo& info : GraphSerieSettings())
            (this->*info.member).LoadFromXml(graph, info.key);
    // Always true, even when no group was found.
    return true;
}

void TSetup::WriteHeader(TXmlElement& element) const {
    TXmlElement header = element.AddChild("Header");
    header.SetAttribute("Setup_type", "Global");
    header.SetAttribute("Version", kProgramVersion);
    header.SetAttribute("Version_Int", static_cast<long long>(kProgramVersionInt));
    header.WriteText("Copyright", kCopyrightLine);
    // An injected clock is used when one is set; otherwise the local time is used.
    header.WriteDateTime("Created", fEnvironment.clock ? fEnvironment.clock() : LocalNow());
}

bool TSetup::SaveToFile(const std::filesystem::path& path, std::string* error) const {
    try {
        // Parent folders are created first. A bare file name has no parent and skips this step.
        if (path.has_parent_path()) {
            std::error_code ec;
            std::filesystem::create_directories(path.parent_path(), ec);
            if (ec) {
                if (error)
                    *error = "Cannot create folder " + path.parent_path().string() + " (" +
                             ec.message() + ").";
                return false;
            }
        }
        TXmlDocument doc("setup");
        TXmlElement root = doc.Root();
        WriteHeader(root);
        SaveToXml(root, TSetupMode::Global);
        return doc.SaveToFile(path, error);
    } catch (const std::exception& e) {
        if (error) *error = "Cannot write file " + path.string() + " (" + e.what() + ").";
        return false;
    }
}

bool TSetup::LoadFromFile(const std::filesystem::path& path, std::string* problem) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A missing path, or one whose status cannot be read, returns false with no problem text, so
    // the current settings stay.
    if (!std::filesystem::exists(status)) return false;
    if (!std::filesystem::is_regular_file(status)) {
        if (problem)
            *problem = "The settings file " + path.string() +
                       " is not a file; the default settings are used.";
        return false;
    }
    std::string reason;
    try {
        const auto doc = TXmlDocument::LoadFromFile(path, &reason);
        if (doc) {
            // Read into a copy, so a failure halfway leaves these settings as they were.
            TSetup read(fEnvironment);
            CopyTo(read);
            // CopyTo skips RecentFiles, so the list is carried into the copy and back out by hand.
            read.RecentFiles = RecentFiles;
            read.LoadFromXml(doc->Root(), TSetupMode::Global);
            read.CopyTo(*this);
            RecentFiles = std::move(read.RecentFiles);
            return true;
        }
    } catch (const std::exception& e) {
        reason = e.what();
    }
    // Reached when the document could not be loaded or reading threw. Renaming keeps the
    // unreadable content and frees the name for a fresh save.
    std::filesystem::path damaged = path;
    damaged += ".damaged";
    // A failed rename is reported in the message instead of throwing.
    std::filesystem::rename(path, damaged, ec);
    if (problem) {
        *problem = "The settings file " + path.string() + " cannot be read (" + reason + ")";
        *problem +=
            ec ? " and cannot be moved aside (" + ec.message() + "); the default settings are used."
               : "; it was kept as " + damaged.string() + " and the default settings are used.";
    }
    return false;
}

bool TSetup::SetByKey(std::string_view key, std::string_view text, std::string* error) {
    for (const TSetupSetting& setting : SetupSettings()) {
        // Keys are compared exactly, so letter case matters.
        if (setting.field.key != key) continue;
        // Read through a value element, so a typed value obeys the same rules as a stored one.
        TXmlDocument document("Setting");
        document.Root().WriteText(key, text);
        const auto value =
            ReadSettingValue(document.Root().Child(key), setting.field.Type(), setting.field.range,
                             ToSettingValue(setting.field.def), setting.field.acceptText);
        if (!value) {
            if (error)
                *error = "The value \"" + std::string(text) + "\" cannot be used for " +
                         std::string(key) + ".";
            return false;
        }
        SetSetting(*this, setting.field, *value);
        // A changed section setting can alter a smoothing grid, so the grids are limited again, as
        // after a load.
        if (setting.group == TSetupGroup::SectionSetting) LimitSmoothingGrids();
        return true;
    }
    if (error) *error = "There is no setting " + std::string(key) + ".";
    return false;
}

void TSetup::FillSeasonalMasks(std::vector<std::string>& list) {
    // Replaces whatever the list held.
    list = {"m/y",   "q/y",   "q-y",   "q,y",   "q;y",  "y.m.d",
            "y/m/d", "y-m-d", "d.m.y", "d/m/y", "d-m-y"};
}

TDockSite TSetup::DefaultDockPanel() const {
    // Code 1 gives bottom and 2 gives right. Any other stored value, including 0, gives left.
    switch (DefaultDockSite) {
        case 1:
            return TDockSite::Bottom;
        case 2:
            return TDockSite::Right;
        default:
            return TDockSite::Left;
    }
}

TTextAlignment TSetup::ColumnAlignmentValue(TTextAlignment fallback) const {
    // Codes 0 to 2 map to left, centre and right. Any other code gives the caller's fallback.
    switch (ColumnAlignment) {
        case 0:
            return TTextAlignment::Left;
        case 1:
            return TTextAlignment::Center;
        case 2:
            return TTextAlignment::Right;
        default:
            return fallback;
    }
}

std::vector<TGridParameter> TSetup::SmoothingGrid(TSmoothingFamily family) const {
    std::vector<TGridParameter> grid;
    for (const TGridMembers& m : GridMembers(family))
        grid.push_back({this->*m.first, this->*m.step});
    return grid;
}

bool TSetup::LimitSmoothingGrids() {
    bool changed = false;
    for (TSmoothingFamily family : kFamilies) {
        std::vector<TGridParameter> grid = SmoothingGrid(family);
        // Write-back happens only when LimitGridModels reports a change, and only the steps are
        // copied back, by position.
        if (!LimitGridModels(grid)) continue;
        const std::vector<TGridMembers> members = GridMembers(family);
        for (size_t i = 0; i < members.size(); ++i) this->*members[i].step = grid[i].step;
        changed = true;
    }
    // True when any family's steps were changed.
    return changed;
}

}  // namespace qv
