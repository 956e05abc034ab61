/*
 * Checks that opening a named help file from a folder reports a missing file as one error quoting
 * its full path, hands a present file's path to the viewer function, and reports an error when
 * that function returns false. The viewer is passed in as a function that takes the path and
 * returns whether it opened the file.
 */
#include "ui/main_window/help_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "base/message_sink.h"

namespace qv {
namespace {

// Last path handed to Record. It starts empty, so the test can tell that a missing file never
// reached the viewer.
QString gOpened;
bool Record(const QString& path) {
    gOpened = path;
    return true;
}
bool NoViewer(const QString&) {
    return false;
}

TEST(HelpFiles, MissingGuideIsReportedAndAPresentOneOpened) {
    QTemporaryDir folder;
    TRecordingMessageSink messages;
    EXPECT_FALSE(OpenHelpFileIn(folder.path(), "tutorial.pdf", messages, Record));
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              std::vector<std::string>{"File \"" +
                                       QDir(folder.path()).filePath("tutorial.pdf").toStdString() +
                                       "\" not found."});
    EXPECT_TRUE(gOpened.isEmpty());
    QFile pdf(QDir(folder.path()).filePath("User Guide & more.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF");
    pdf.close();
    EXPECT_TRUE(OpenHelpFileIn(folder.path(), "User Guide & more.pdf", messages, Record));
    EXPECT_EQ(gOpened, pdf.fileName()) << "opened as a path, no command line";

    TRecordingMessageSink noViewer;
    EXPECT_FALSE(OpenHelpFileIn(folder.path(), "User Guide & more.pdf", noViewer, NoViewer));
    ASSERT_EQ(noViewer.Texts(TMessageKind::Error).size(), 1u);
    EXPECT_NE(noViewer.Texts(TMessageKind::Error)[0].find("no program for PDF files"),
              std::string::npos);
}

}  // namespace
}  // namespace qv
