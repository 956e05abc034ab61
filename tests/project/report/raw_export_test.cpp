/*
 * Tests that the raw export writes a tree's plain text to a chosen file, asks through the message
 * sink before replacing an existing file, and reports a failed write as an error. After a
 * successful write StartFolder gives back the folder written to instead of the folder it is
 * passed, while a refused or failed export leaves LastFolder empty.
 */
#include "project/report/raw_export.h"

#include "base/message_sink.h"
#include "support/test_folder.h"

namespace qv {
namespace {

using RawExport = TTestFolder;

TTreeList Tree() {
    TTreeList tree;
    tree.SetColumns({"Name", "Value"});
    tree.AddRow({"mean", "2.5"});
    return tree;
}

TEST_F(RawExport, WritesThePlainTextAndRemembersTheFolder) {
    const TTreeList tree = Tree();
    TRecordingMessageSink messages;
    TRawExport raw;
    // Before any export the folder it is given comes back unchanged.
    EXPECT_EQ(raw.StartFolder("/program"), "/program");
    ASSERT_TRUE(raw.Export(tree, dir / "raw.txt", messages));
    EXPECT_EQ(ReadFile(dir / "raw.txt"), tree.PlainText());
    EXPECT_TRUE(messages.Entries().empty()) << "a new file needs no question";
    EXPECT_EQ(raw.StartFolder("/program"), dir);
}

TEST_F(RawExport, AsksBeforeReplacingAFile) {
    const TTreeList tree = Tree();
    // No comes first, then Yes, each with the file reset to "old" and a new exporter, so the first
    // answer cannot affect the second.
    for (const TMessageAnswer answer : {TMessageAnswer::No, TMessageAnswer::Yes}) {
        WriteFile(dir / "raw.txt", "old");
        TRecordingMessageSink messages;
        messages.QueueAnswer(answer);
        TRawExport raw;
        EXPECT_EQ(raw.Export(tree, dir / "raw.txt", messages), answer == TMessageAnswer::Yes);
        EXPECT_EQ(messages.Texts(TMessageKind::YesNo),
                  std::vector<std::string>{"File \"" + (dir / "raw.txt").string() +
                                           "\" exists on disk. Override it ?"});
        EXPECT_EQ(ReadFile(dir / "raw.txt"),
                  answer == TMessageAnswer::Yes ? tree.PlainText() : "old");
        // Only an export that writes the file sets the folder.
        EXPECT_EQ(raw.LastFolder.empty(), answer == TMessageAnswer::No);
    }
}

TEST_F(RawExport, AWriteFailureIsReported) {
    TRecordingMessageSink messages;
    TRawExport raw;
    // The folder "missing" is never made, so the file cannot be opened.
    EXPECT_FALSE(raw.Export(Tree(), dir / "missing" / "raw.txt", messages));
    const auto errors = messages.Texts(TMessageKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    // rfind from position 0 checks that the text starts with this prefix; what follows it is not
    // fixed.
    EXPECT_EQ(errors[0].rfind("Export error: \r\r", 0), 0u) << errors[0];
    EXPECT_TRUE(raw.LastFolder.empty());
}

}  // namespace
}  // namespace qv
