/*
 * Tests reading a ZIP archive's central directory, and the size checks that decide whether a
 * workbook may be opened at all. ReadZipDirectory lists the members of a real workbook from the
 * test data. CheckZipArchive classifies hand-built archives. Each of those archives is then opened
 * twice: in a memory-capped child process, to show the refusal comes from the directory alone, and
 * in this process, to show both give the same message.
 */
#include "project/import/zip_directory.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/test_folder.h"
#include "support/zip_builder.h"

#include "base/child_process.h"
#include "project/import/sheet_limits.h"
#include "project/import/sheet_reader.h"

namespace qv {
namespace {

const std::string kData = std::string(QUORVANE_TEST_DATA) + "/import/";

TEST(ZipDirectory, ListsThePartsOfAWorkbookInsideTheFile) {
    const std::string path = kData + "table.xlsx";
    std::vector<TZipMember> members;
    ASSERT_EQ(ReadZipDirectory(path, members), TZipCheck::Fine);
    // table.xlsx has twelve deflated members. Each member's data must end within the file, so the
    // offsets and sizes read from the directory agree with the file size.
    ASSERT_EQ(members.size(), 12u);
    EXPECT_EQ(members[1].name, "xl/workbook.xml");
    EXPECT_EQ(members[1].uncompressedSize, 1067u);
    const auto size = std::filesystem::file_size(path);
    for (const TZipMember& m : members) {
        EXPECT_EQ(m.method, 8) << m.name;
        EXPECT_LE(m.dataOffset + m.compressedSize, size) << m.name;
    }
    // The rebuilt archive lists the same parts.
    EXPECT_EQ(test::ZipParts(path).size(), 12u);
}

class ZipCheckTest : public TTestFolder {
  protected:
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

// One part of `packed` bytes that claims to unpack to `declared` bytes.
test::TZipPart Claiming(const std::string& name, std::size_t packed, std::uint32_t declared) {
    test::TZipPart part;
    part.name = name;
    // The data is only 'x' bytes labelled as deflated. Only the declared size is checked, so the
    // data is never inflated.
    part.data.assign(packed, 'x');
    part.method = 8;
    part.uncompressedSize = declared;
    return part;
}

// Each archive is refused from its directory alone, before a library would
// reserve what it declares; the check runs in a child process that may grow
// by 64 MB only, so a large allocation would end it.
TEST_F(ZipCheckTest, DeclaredSizesAreRefusedBeforeAnyLibraryReadsThem) {
    const std::string workbook = test::BuildZip(test::ZipParts(kData + "table.xlsx"));
    test::TZipPart huge;
    huge.name = "xl/worksheets/sheet1.xml";
    huge.data = "<worksheet/>";
    // kMaxZipMembers + 1 empty parts, one over the member limit.
    std::vector<test::TZipPart> many(kMaxZipMembers + 1);
    for (std::size_t i = 0; i < many.size(); ++i) many[i].name = "p" + std::to_string(i);
    std::vector<test::TZipPart> large;
    // Each part declares 250,000,000 bytes, under the 256 MB (268,435,456) limit per part, but
    // five of them make 1,250,000,000, past 1024 MB (1,073,741,824).
    for (int i = 0; i < 5; ++i)
        large.push_back(Claiming("part" + std::to_string(i), 250'000, 250'000'000));

    struct TCase {
        const char* label;
        std::string bytes;
        TZipCheck check;
        const char* message;  // '#' stands for the path
    };
    // Adds to the real workbook's parts one part with the given method, whose directory entry may
    // state a packed or unpacked size other than the true one.
    const auto declared = [&](std::optional<std::uint32_t> compressed,
                              std::optional<std::uint32_t> uncompressed, std::uint16_t method) {
        test::TZipPart part = huge;
        part.method = method;
        part.uncompressedSize = part.data.size();
        part.declaredCompressed = compressed;
        part.declaredUncompressed = uncompressed;
        std::vector<test::TZipPart> parts = test::ZipParts(kData + "table.xlsx");
        parts.push_back(part);
        return test::BuildZip(parts);
    };
    // The same unpacked size of 0xFFFFFFFF is Damaged when deflated but MemberTooLarge when
    // stored, so the verdict depends on the method as well as the size. 300,000,000 bytes exceeds
    // the per-part limit. The last 22 bytes are the end record with no directory before it, and
    // the second half of the archive lacks the parts the directory describes.
    const TCase cases[] = {
        {"packed size 0xFFFFFFFF", declared(0xFFFFFFFF, std::nullopt, 8), TZipCheck::Damaged,
         "The file \"#\" is damaged or not a valid \".xlsx\" spreadsheet."},
        {"unpacked size 0xFFFFFFFF, deflated", declared(std::nullopt, 0xFFFFFFFF, 8),
         TZipCheck::Damaged, "The file \"#\" is damaged or not a valid \".xlsx\" spreadsheet."},
        {"unpacked size 0xFFFFFFFF, stored", declared(std::nullopt, 0xFFFFFFFF, 0),
         TZipCheck::MemberTooLarge,
         "The file \"#\" is too large to open (a part unpacks to more than 256 MB)."},
        {"a part of 300 MB", test::BuildZip({Claiming("content.xml", 300'000, 300'000'000)}),
         TZipCheck::MemberTooLarge,
         "The file \"#\" is too large to open (a part unpacks to more than 256 MB)."},
        {"five parts of 250 MB", test::BuildZip(large), TZipCheck::TooLargeInAll,
         "The file \"#\" is too large to open (its parts unpack to more than 1024 MB)."},
        {"10001 parts", test::BuildZip(many), TZipCheck::TooManyMembers,
         "The file \"#\" is too large to open (it has more than 10000 parts)."},
        {"text", "X;Y\n1;2\n", TZipCheck::Damaged,
         "The file \"#\" is damaged or not a valid \".xlsx\" spreadsheet."},
        {"the end record alone", workbook.substr(workbook.size() - 22), TZipCheck::Damaged,
         "The file \"#\" is damaged or not a valid \".xlsx\" spreadsheet."},
        {"the directory's parts missing", workbook.substr(workbook.size() / 2), TZipCheck::Damaged,
         "The file \"#\" is damaged or not a valid \".xlsx\" spreadsheet."},
    };
    // The unchanged rebuild must pass, so each failure below comes from the change its case makes.
    EXPECT_EQ(CheckZipArchive(Write("whole.xlsx", workbook)), TZipCheck::Fine);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = Write("case.xlsx", c.bytes);
        EXPECT_EQ(CheckZipArchive(path), c.check);
        std::string expected = c.message;
        expected.replace(expected.find('#'), 1, path);

        TChildProcess child;
        // The child may grow by only 64 MiB. It exits with 0 only if it sent the error text and
        // the open failed, so a crash from a large allocation shows up as a different end or code.
        ASSERT_TRUE(child.Start(
            [&](TChildChannel& channel) {
                std::string error;
                const bool opened = OpenSheetReaderInProcess(path, error) != nullptr;
                return channel.Send(error) && !opened ? 0 : 1;
            },
            {64 * kMebibyte, 10}));
        std::string message;
        char buffer[256];
        // Receive returns 0 once nothing more will arrive, which ends the loop with the whole
        // message.
        while (const std::size_t n = child.Channel().Receive(buffer, sizeof buffer))
            message.append(buffer, n);
        const TChildStatus status = child.Stop(std::chrono::seconds(10));
        EXPECT_EQ(status.end, TChildEnd::Exited);
        EXPECT_EQ(status.code, 0);
        EXPECT_EQ(message, expected);

        std::string error;
        // OpenSheetReader in this process must fail with the same text as the child.
        EXPECT_FALSE(OpenSheetReader(path, error));
        EXPECT_EQ(error, expected);
    }
}

}  // namespace
}  // namespace qv
