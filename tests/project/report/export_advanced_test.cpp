/*
 * Tests TExportAdvanced, which writes a tree list out as delimited text or as XML. Each test
 * prepares the dialog from a small sample tree, changes its fields as a user would, calls
 * ExportText, ExportXml or Export, and then compares the written file, the recorded messages, the
 * progress calls and the focus. Text export follows the column and level check lists and visits
 * only rows reached through expanded parents, while XML export ignores the lists. Other tests
 * cover switching the file extension, the prompt for replacing a file, remembering the last file
 * in the setup, and calls made while an export runs.
 */
#include "project/report/export_advanced.h"

#include <sstream>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "base/progress_sink.h"
#include "settings/setup.h"
#include "support/test_folder.h"

namespace qv {
namespace {

// Columns x, y, m (m hidden); rows in display order:
//   1 2.5 (expanded) { 1.1 a.b, 1.2 3 (collapsed) { 9 9 } }, 2 4
TTreeList SampleTree(int hiddenColumn = 2) {
    // Row "1" is expanded, so its children are visited; "1.2" is not, so its "9 9" child never is.
    TTreeList tree;
    tree.SetColumns({"x", "y", "m"});
    tree.Columns[static_cast<size_t>(hiddenColumn)].Visible = false;
    TTreeRow& first = tree.AddRow({"1", "2.5", "m1"});
    first.Expanded = true;
    first.AddChild({"1.1", "a.b"});
    first.AddChild({"1.2", "3"}).AddChild({"9", "9"});
    tree.AddRow({"2", "4"});
    return tree;
}

// A setup with no clock callback.
TSetup Global() {
    return TSetup(TSetupEnvironment{"/tmp", 1024, nullptr});
}

class ExportAdvanced : public TTestFolder {
  protected:
    // A prepared dialog writing to dir/out.txt.
    void Prepare(const TTreeList& tree, const std::string& systemDecimal = ".") {
        // PrepareExport resets the file name (see the test at the end), so the output path is set
        // after it.
        dialog.PrepareExport(tree, global, systemDecimal);
        dialog.EFileName = Path("out.txt");
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    std::vector<std::string> Information() const {
        return messages.Texts(TMessageKind::Information);
    }

    TSetup global = Global();
    TRecordingMessageSink messages;
    TRecordingProgressSink progress;
    // Declared after the sinks, so both exist when the dialog is built from them.
    TExportAdvanced dialog{messages, progress};
};

TEST_F(ExportAdvanced, TextExportWritesHeaderAndVisitedRowsWithoutTrailingSeparator) {
    const TTreeList tree = SampleTree();
    Prepare(tree);
    dialog.CHAddHeader = true;
    ASSERT_TRUE(dialog.ExportText());
    // The hidden column m and the child of the collapsed row are left out.
    EXPECT_EQ(ReadFile(dir / "out.txt"), "x;y\n1;2.5\n1.1;a.b\n1.2;3\n2;4\n");
    EXPECT_EQ(Information(), std::vector<std::string>{"Text export is successfully done."});
    EXPECT_TRUE(messages.Texts(TMessageKind::Error).empty());
    // The progress counts the visited rows.
    EXPECT_EQ(progress.Calls(),
              (std::vector<std::string>{"show: Exporting..", "steps: 4", "step: 1/4", "step: 2/4",
                                        "step: 3/4", "step: 4/4", "hide"}));
}

TEST_F(ExportAdvanced, ChosenColumnsAndLevels) {
    const TTreeList tree = SampleTree();
    struct Case {
        const char* name;
        std::function<void(TExportAdvanced&)> choose;
        std::string expected;
    };
    // Inverting the all-checked level list leaves no rows, yet the header is still written;
    // inverting columns twice restores them.
    const Case cases[] = {
        {"y unchecked", [](TExportAdvanced& d) { d.ListColumns[1].Checked = false; },
         "x\n1\n1.1\n1.2\n2\n"},
        // The header comes with the first visited row even when its level is left out.
        {"top level unchecked", [](TExportAdvanced& d) { d.ListLevels[0].Checked = false; },
         "x;y\n1.1;a.b\n1.2;3\n"},
        {"inverted levels", [](TExportAdvanced& d) { d.Invert(TExportList::Levels); }, "x;y\n"},
        {"other separator", [](TExportAdvanced& d) { d.ESeparator = " | "; },
         "x | y\n1 | 2.5\n1.1 | a.b\n1.2 | 3\n2 | 4\n"},
        {"no header, inverted twice",
         [](TExportAdvanced& d) {
             d.CHAddHeader = false;
             d.Invert(TExportList::Columns);
             d.Invert(TExportList::Columns);
         },
         "1;2.5\n1.1;a.b\n1.2;3\n2;4\n"},
    };
    for (const Case& c : cases) {
        Prepare(tree);
        dialog.CHAddHeader = true;
        c.choose(dialog);
        ASSERT_TRUE(dialog.ExportText()) << c.name;
        EXPECT_EQ(ReadFile(dir / "out.txt"), c.expected) << c.name;
    }
}

TEST_F(ExportAdvanced, TheDecimalMarkChangesFromPoint) {
    struct Case {
        const char* systemDecimal;
        bool change;
        const char* decimal;  // nullptr: the prepared default
        std::string expected;
    };
    // With the change on, every "." in the cells is replaced, even inside text such as "a.b"; the
    // decimal field is trimmed, so " / " gives "/"; with the change off, EDecimal is ignored.
    const Case cases[] = {
        {".", true, nullptr, "1;2,5\n1,1;a,b\n1,2;3\n2;4\n"},  // default "," for a "." region
        {",", true, nullptr, "1;2,5\n1,1;a,b\n1,2;3\n2;4\n"},  // the cells hold "." anyway
        {".", true, ".", "1;2.5\n1.1;a.b\n1.2;3\n2;4\n"},
        {".", true, " / ", "1;2/5\n1/1;a/b\n1/2;3\n2;4\n"},
        {".", false, ",", "1;2.5\n1.1;a.b\n1.2;3\n2;4\n"},
    };
    const TTreeList tree = SampleTree();
    for (const Case& c : cases) {
        Prepare(tree, c.systemDecimal);
        dialog.CHChangeDecimal = c.change;
        if (c.decimal) dialog.EDecimal = c.decimal;
        ASSERT_TRUE(dialog.ExportText()) << c.systemDecimal << c.change;
        EXPECT_EQ(ReadFile(dir / "out.txt"), c.expected) << c.systemDecimal << c.change;
    }
}

TEST_F(ExportAdvanced, PrepareFillsTheListsAndTheDecimalFields) {
    TTreeList tree = SampleTree();
    // An empty caption is shown as "Column nr. N" by its 1-based place among all columns, hidden
    // ones included.
    tree.Columns[1].Caption.clear();
    tree.Columns.push_back({"", true});
    tree.Rows()[0]->Children[0]->Expanded = true;
    tree.Rows()[0]->Children[0]->AddChild({"deep"});
    // The region text is trimmed, so " , " gives ",".
    dialog.PrepareExport(tree, global, " , ");
    EXPECT_EQ(dialog.SourceTree, &tree);
    EXPECT_EQ(dialog.ESeparator, ";");
    EXPECT_EQ(dialog.SystemDecimal, ",");
    EXPECT_EQ(dialog.DecimalLabel(), "(,)");
    EXPECT_EQ(dialog.EDecimal, ",");
    ASSERT_EQ(dialog.ListColumns.size(), 3u);
    EXPECT_EQ(dialog.ListColumns[0].Caption, "x");
    EXPECT_EQ(dialog.ListColumns[1].Caption, "Column nr. 2");
    EXPECT_EQ(dialog.ListColumns[2].Caption, "Column nr. 3");
    // Column entries keep their tree column index, so the hidden m leaves a gap; level entries are
    // indexed from 0.
    EXPECT_EQ(dialog.ListColumns[2].Index, 3) << "tied to the column, hidden m counted";
    ASSERT_EQ(dialog.ListLevels.size(), 3u);
    EXPECT_EQ(dialog.ListLevels[2].Caption, "Level nr. 3");
    EXPECT_EQ(dialog.ListLevels[2].Index, 2);

    // The checks take tree column indices; the hidden column 2 has no entry and is never checked.
    EXPECT_TRUE(dialog.IsColumnChecked(3));
    EXPECT_FALSE(dialog.IsColumnChecked(2)) << "hidden columns have no row";
    EXPECT_FALSE(dialog.IsLevelChecked(3));
    // With everything cleared and only tree column 1 checked, inverting leaves columns 0 and 3
    // checked.
    dialog.DeselectAll(TExportList::Columns);
    dialog.ListColumns[1].Checked = true;
    dialog.Invert(TExportList::Columns);
    EXPECT_TRUE(dialog.IsColumnChecked(0));
    EXPECT_FALSE(dialog.IsColumnChecked(1));
    EXPECT_TRUE(dialog.IsColumnChecked(3));
    EXPECT_TRUE(dialog.IsLevelChecked(1)) << "the other list is untouched";
    dialog.DeselectAll(TExportList::Levels);
    EXPECT_FALSE(dialog.IsLevelChecked(0));
    dialog.SelectAll(TExportList::Levels);
    EXPECT_TRUE(dialog.IsLevelChecked(0) && dialog.IsLevelChecked(2));

    // An empty or "." region gives the label "(.)" and the default ","; any other mark is taken
    // whole as both label and default.
    for (const auto& [region, label, decimal] :
         {std::tuple{".", "(.)", ","}, {"", "(.)", ","}, {"\xD9\xAB", "(\xD9\xAB)", "\xD9\xAB"}}) {
        dialog.PrepareExport(tree, global, region);
        EXPECT_EQ(dialog.DecimalLabel(), label);
        EXPECT_EQ(dialog.EDecimal, decimal);
    }
    EXPECT_TRUE(TTextExportOptions::All(TTreeList()).Levels.empty());
}

TEST_F(ExportAdvanced, XmlHoldsEveryVisibleCellWithItsColumnIndex) {
    struct Case {
        int hidden;
        std::vector<long long> firstRowColumns;
    };
    // The col attribute is the tree column index, so hiding y gives 0 and 2 and puts "m1" second.
    for (const Case& c : {Case{2, {0, 1}}, Case{1, {0, 2}}}) {
        const TTreeList tree = SampleTree(c.hidden);
        TRecordingMessageSink ignored;
        TExportAdvanced d(ignored, progress);
        d.PrepareExport(tree, global, ".");
        // With every text choice cleared, the XML still holds all visible cells.
        d.DeselectAll(TExportList::Columns);  // the choices of the text export do not apply
        d.DeselectAll(TExportList::Levels);
        // The XML goes to out.xml even though out.txt was given.
        ASSERT_TRUE(d.ExportXml(tree, Path("out.txt")));
        const auto document = TXmlDocument::LoadFromFile(dir / "out.xml");
        ASSERT_TRUE(document);
        const TXmlElement data = document->Root();
        EXPECT_EQ(data.Name(), "data");
        const std::vector<TXmlElement> rows = data.Children();
        ASSERT_EQ(rows.size(), 4u) << "the collapsed row's child is left out";
        std::vector<long long> columns;
        for (const TXmlElement& col : rows[0].Children())
            columns.push_back(*col.AttributeInt("col"));
        EXPECT_EQ(columns, c.firstRowColumns);
        EXPECT_EQ(rows[0].Children()[1].Child("value").Text(), c.hidden == 2 ? "2.5" : "m1");
    }

    // Row numbers and levels in display order, values as they stand.
    TTreeList tree = SampleTree();
    // Rows()[1] is row "2"; its text is kept as it stands, special characters included.
    tree.Rows()[1]->SetValue(1, "<a & \"b\">");
    const TXmlDocument document = XmlExportDocument(tree);
    std::string rows;
    for (const TXmlElement& row : document.Root().Children()) {
        EXPECT_EQ(row.Name(), "row");
        rows += *row.Attribute("row") + ":" + *row.Attribute("level") + ":";
        for (const TXmlElement& col : row.Children()) rows += col.Child("value").Text() + ",";
        rows += " ";
    }
    // Rows are numbered from 1 in display order, and levels count from 0 at the top.
    EXPECT_EQ(rows, "1:0:1,2.5, 2:1:1.1,a.b, 3:1:1.2,3, 4:0:2,<a & \"b\">, ");
}

TEST_F(ExportAdvanced, ExportByTheXmlSwitch) {
    const TTreeList tree = SampleTree();
    Prepare(tree);
    // Turning XML on swaps the extension and disables the text options.
    dialog.SetXml(true);
    EXPECT_EQ(dialog.EFileName, Path("out.xml"));
    EXPECT_FALSE(dialog.TextOptionsEnabled());
    ASSERT_TRUE(dialog.Export());
    EXPECT_TRUE(TXmlDocument::LoadFromFile(dir / "out.xml"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.txt"));
    EXPECT_EQ(Information(), std::vector<std::string>{"Xml export is successfully done."});

    dialog.SetXml(false);
    EXPECT_EQ(dialog.EFileName, Path("out.txt"));
    ASSERT_TRUE(dialog.Export());
    EXPECT_TRUE(std::filesystem::exists(dir / "out.txt"));
}

TEST_F(ExportAdvanced, FileNamesKeepTheirCase) {
    const TTreeList tree = SampleTree();
    dialog.PrepareExport(tree, global, ".");
    // The chosen name keeps its case and sets the dialog folder; switching writes a lower-case
    // extension.
    dialog.ChooseFile(Path("Result.TXT"));
    EXPECT_EQ(dialog.EFileName, Path("Result.TXT"));
    EXPECT_EQ(dialog.DialogFolder, dir.string());
    dialog.SetXml(true);
    EXPECT_EQ(dialog.EFileName, Path("Result.xml"));
    dialog.SetXml(false);
    EXPECT_EQ(dialog.EFileName, Path("Result.txt"));

    // The text export writes the chosen file itself, not a lower-cased twin.
    dialog.ChooseFile(Path("Result.TXT"));
    ASSERT_TRUE(dialog.ExportText());
    EXPECT_EQ(dialog.EFileName, Path("Result.TXT"));
    EXPECT_TRUE(std::filesystem::exists(dir / "Result.TXT"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Result.txt"));

    // An empty name stays empty when switching.
    dialog.EFileName.clear();
    dialog.SetXml(true);
    EXPECT_EQ(dialog.EFileName, "") << "nothing chosen, nothing switched";

    // A name with no extension gets one; a dot in a folder name is not an extension; another
    // extension is replaced; one that matches apart from case is kept; only the last extension
    // counts.
    const std::tuple<const char*, const char*, const char*> names[] = {
        {"a/Out", ".txt", "a/Out.txt"},
        {"a.b/Out", ".xml", "a.b/Out.xml"},
        {"a/Out.Data", ".xml", "a/Out.xml"},
        {"a/Out.XML", ".xml", "a/Out.XML"},
        {"a/Out.tar.TXT", ".xml", "a/Out.tar.xml"}};
    for (const auto& [name, extension, expected] : names)
        EXPECT_EQ(WithExportExtension(name, extension), expected) << name;
}

TEST_F(ExportAdvanced, ReplacingAnExistingFile) {
    const TTreeList tree = SampleTree();
    struct Case {
        bool rewriteQuestion;
        TMessageAnswer answer;
        bool xml;
        bool replaced;
        size_t questions;
    };
    // Without the question, a file is replaced silently; with it, one question is asked, and "No"
    // keeps the old file and makes Export return false.
    const Case cases[] = {
        {false, TMessageAnswer::No, false, true, 0}, {false, TMessageAnswer::No, true, true, 0},
        {true, TMessageAnswer::No, false, false, 1}, {true, TMessageAnswer::No, true, false, 1},
        {true, TMessageAnswer::Yes, false, true, 1}, {true, TMessageAnswer::Yes, true, true, 1},
    };
    for (const Case& c : cases) {
        const std::string name = c.xml ? "out.xml" : "out.txt";
        WriteFile(dir / name, "old");
        global.RewriteQuestion = c.rewriteQuestion;
        Prepare(tree);
        dialog.SetXml(c.xml);
        messages.Clear();
        if (c.rewriteQuestion) messages.QueueAnswer(c.answer);  // answers stay queued
        EXPECT_EQ(dialog.Export(), c.replaced) << name << c.rewriteQuestion;
        EXPECT_EQ(ReadFile(dir / name) != "old", c.replaced) << name << c.rewriteQuestion;
        const auto questions = messages.Texts(TMessageKind::YesNo);
        EXPECT_EQ(questions.size(), c.questions) << name << c.rewriteQuestion;
        for (const std::string& question : questions)
            EXPECT_EQ(question, "Output file already exist. Override it ?");
        EXPECT_EQ(Information().size(), c.replaced ? 1u : 0u) << "success only when written";
    }
}

TEST_F(ExportAdvanced, ClosingRemembersTheOutputFileForTheNextExport) {
    const TTreeList tree = SampleTree();
    dialog.PrepareExport(tree, global, ".");
    // The default export.txt has no folder, so no file name is preset.
    EXPECT_EQ(dialog.EFileName, "") << "the default export.txt has no folder";

    dialog.EFileName = Path("never_written.txt");
    // Close stores the file name in the setup only when that file exists.
    dialog.Close(global);
    EXPECT_EQ(global.FileName, "export.txt") << "only an existing file is remembered";

    dialog.EFileName = Path("kept.txt");
    ASSERT_TRUE(dialog.ExportText());
    dialog.Close(global);
    EXPECT_EQ(global.FileName, Path("kept.txt"));

    TExportAdvanced next(messages, progress);
    // The next dialog presets the name and its folder from the stored file.
    next.PrepareExport(tree, global, ".");
    EXPECT_EQ(next.EFileName, Path("kept.txt"));
    EXPECT_EQ(next.DialogFileName, Path("kept.txt"));
    EXPECT_EQ(next.DialogFolder, dir.string());

    // If the stored file's folder no longer exists, nothing is preset.
    global.FileName = Path("gone/kept.txt");
    next.PrepareExport(tree, global, ".");
    EXPECT_EQ(next.EFileName, "") << "a missing folder presets nothing";
    EXPECT_EQ(next.DialogFolder, "");
}

TEST_F(ExportAdvanced, FailedChecksWriteNothing) {
    const TTreeList tree = SampleTree();
    struct Case {
        const char* name;
        std::function<void(TExportAdvanced&)> spoil;
        std::vector<std::string> information;
        TExportFocus focus;
    };
    // Each failed check returns before anything is written or the progress is shown; a blank
    // decimal sets only the focus, and the XML export skips the column check.
    const Case cases[] = {
        {"no column",
         [](TExportAdvanced& d) { d.DeselectAll(TExportList::Columns); },
         {"No selected column."},
         TExportFocus::None},
        {"blank separator",
         [](TExportAdvanced& d) { d.ESeparator = " \t"; },
         {"Empty Delimiter."},
         TExportFocus::Separator},
        {"blank file",
         [](TExportAdvanced& d) { d.EFileName = "  "; },
         {"Empty output file."},
         TExportFocus::FileName},
        {"blank decimal",
         [](TExportAdvanced& d) {
             d.CHChangeDecimal = true;
             d.EDecimal = " ";
         },
         {},
         TExportFocus::Decimal},
        {"blank file for xml",
         [](TExportAdvanced& d) {
             d.SetXml(true);
             d.EFileName = "";
             d.DeselectAll(TExportList::Columns);  // no matter for XML
         },
         {"Empty output file."},
         TExportFocus::FileName},
    };
    for (const Case& c : cases) {
        Prepare(tree);
        c.spoil(dialog);
        messages.Clear();
        EXPECT_FALSE(dialog.Export()) << c.name;
        EXPECT_EQ(Information(), c.information) << c.name;
        EXPECT_EQ(dialog.Focus(), c.focus) << c.name;
        EXPECT_TRUE(std::filesystem::is_empty(dir)) << c.name;
    }
    EXPECT_TRUE(progress.Calls().empty());
}

TEST_F(ExportAdvanced, WriteFailuresAreReportedAsErrors) {
    const TTreeList tree = SampleTree();
    for (const bool xml : {false, true}) {
        Prepare(tree);
        // Writing into a folder that does not exist fails: one error with the export's prefix and
        // the path, no success message, and the export is no longer running.
        dialog.EFileName = Path("missing/out.txt");
        dialog.SetXml(xml);
        messages.Clear();
        EXPECT_FALSE(dialog.Export()) << xml;
        EXPECT_TRUE(Information().empty()) << "no success reported";
        const auto errors = messages.Texts(TMessageKind::Error);
        ASSERT_EQ(errors.size(), 1u) << xml;
        const std::string prefix = xml ? "Xml export error: \r\r" : "Export error: \r\r";
        EXPECT_EQ(errors[0].substr(0, prefix.size()), prefix);
        EXPECT_NE(errors[0].find("missing"), std::string::npos) << errors[0];
        EXPECT_FALSE(dialog.Exporting());
    }
    EXPECT_EQ(progress.Calls().back(), "hide") << "the text export's progress is closed";
}

TEST_F(ExportAdvanced, EventsEveryHundredRowsRefuseASecondExportAndCancelWaitsForTheEnd) {
    TTreeList tree;
    tree.SetColumns({"n"});
    // With 250 rows and events every hundred rows, ProcessEvents runs after rows 100 and 200.
    for (int i = 1; i <= 250; ++i) tree.AddRow({FormatInt(i)});
    Prepare(tree);
    std::vector<bool> nested;
    int passes = 0;
    // While an export runs, every nested export returns false and writes nothing; Cancel only
    // marks the dialog as cancelled.
    dialog.ProcessEvents = [&] {
        ++passes;
        EXPECT_TRUE(dialog.Exporting());
        nested.push_back(dialog.Export());
        nested.push_back(dialog.ExportText());
        nested.push_back(dialog.ExportXml(tree, Path("nested.xml")));
        dialog.Cancel();
    };
    ASSERT_TRUE(dialog.ExportText());
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(nested, std::vector<bool>(6, false));
    EXPECT_FALSE(std::filesystem::exists(dir / "nested.xml"));
    EXPECT_TRUE(dialog.Cancelled());
    EXPECT_FALSE(dialog.Exporting());
    // The export ran to its end.
    std::ostringstream expected;
    // The full text export of the same tree is the reference text for the file written despite the
    // cancel.
    WriteTextExport(tree, TTextExportOptions::All(tree), expected);
    EXPECT_EQ(ReadFile(dir / "out.txt"), expected.str());
    EXPECT_EQ(expected.str().substr(expected.str().size() - 4), "250\n");
    EXPECT_EQ(Information(), std::vector<std::string>{"Text export is successfully done."});
}

}  // namespace
}  // namespace qv
