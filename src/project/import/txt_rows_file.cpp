/*
 * Loads a file into rows. LoadFromFileOrLines checks that the file exists, clears the previous
 * result and picks the text or spreadsheet path by file type. LoadAndCheckFileOrLines adds Check
 * and turns a failure into a message. DetectLoadAndCheck first runs option detection, and for a
 * text file it hands the lines it read on to the load, so the file is read only once. Most
 * failures are told through the message sink.
 */
#include <filesystem>
#include <system_error>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "project/import/sheet_reader.h"
#include "project/import/text_file_reader.h"
#include "project/import/txt_rows.h"

namespace qv {

bool TTxtRows::LoadFromTextFile(IMessageSink& messages) {
    TTextFileLines text;
    std::string error;
    if (!ReadTextFileLines(FileName, text, error)) {
        messages.ShowError(error);
        return false;
    }
    // The lines are moved in, so LoadLines can move each line's text into its row instead of
    // copying it.
    return LoadFromLines(std::move(text.lines), messages);
}

bool TTxtRows::LoadFromExcel(IMessageSink& messages) {
    std::string error;
    const auto reader = OpenSheetReader(FileName, error);
    if (!reader) {
        messages.ShowError(std::string("Connect problem: \r") + error);
        return false;
    }
    // The sheet is looked up by name; nothing is built from the typed text.
    const int index = ChooseSheet(reader->SheetNames());
    // A workbook without sheets fails here with no message of its own.
    if (index < 0) return false;
    TSheetRows sheet;
    if (!reader->ReadSheet(static_cast<size_t>(index), sheet, error)) {
        messages.ShowError(std::string("Connect problem: \r") + error);
        return false;
    }
    return LoadFromSheetRows(sheet);
}

bool TTxtRows::LoadFromFile(const std::string& fileName, IMessageSink& messages) {
    return LoadFromFileOrLines(fileName, nullptr, messages);
}

bool TTxtRows::LoadFromFileOrLines(const std::string& fileName, std::vector<std::string>* lines,
                                   IMessageSink& messages) {
    // FileName is stored before the existence test, so it is set even when the file is then
    // reported as not found.
    FileName = fileName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error)) {
        messages.ShowError(std::string("File \"") + fileName + "\" not found.");
        return false;
    }
    // The old result is cleared only after the file is known to exist, so a missing file leaves
    // the earlier rows in place.
    Valid = false;
    Rows.clear();
    Titles.clear();
    SkippedRows.clear();
    bool loaded = false;
    if (IsTextFile()) {
        if (lines) {
            loaded = LoadFromLines(std::move(*lines), messages);
            // Moved-from strings can still keep their buffers, so swapping with an empty vector
            // releases the caller's whole line storage now.
            std::vector<std::string>().swap(*lines);  // not held through the check
        } else {
            loaded = LoadFromTextFile(messages);
        }
    } else if (IsExcelFile()) {
        loaded = LoadFromExcel(messages);
    } else {
        messages.ShowError(
            std::string("File \"") + fileName +
            "\" is not a text or spreadsheet file (.txt, .prn, .csv, .xls, .xlsx, .ods).");
    }
    // No partial result is kept: a failed load leaves no rows and no titles.
    if (!loaded) {
        Rows.clear();
        Titles.clear();
    }
    return loaded;
}

bool TTxtRows::LoadAndCheck(const std::string& fileName, IMessageSink& messages) {
    return LoadAndCheckFileOrLines(fileName, nullptr, messages);
}

bool TTxtRows::DetectLoadAndCheck(const std::string& fileName, bool textFormat, bool titles,
                                  IMessageSink& messages) {
    FileName = fileName;
    std::string error;
    if (!IsTextFile()) {
        // Detection errors are ignored here, because the load opens the file again and reports its
        // own error.
        DetectOptions(textFormat, titles, error);
        return LoadAndCheck(fileName, messages);
    }
    TTextFileLines text;
    // A text file that cannot be read leaves the options as they are (as
    // DetectOptions does); the loading reads it again and says why.
    if (!ReadTextFileLines(FileName, text, error)) return LoadAndCheck(fileName, messages);
    DetectTextOptions(text.lines, textFormat, titles);
    // The lines already read go to the load, which moves their texts into rows and does not read
    // the file again.
    return LoadAndCheckFileOrLines(fileName, &text.lines, messages);
}

bool TTxtRows::LoadAndCheckFileOrLines(const std::string& fileName, std::vector<std::string>* lines,
                                       IMessageSink& messages) {
    if (!LoadFromFileOrLines(fileName, lines, messages)) return false;
    // The count is taken before Check, so the message reports the number of rows the load
    // produced.
    const int loaded = Count();
    if (Check(false, true)) return true;
    // With 2 loaded rows the message is "Too few rows for import (2)...". With 3 or more, the rows
    // existed but Check found no data in them.
    if (loaded < 3)
        messages.ShowError(std::string("Too few rows for import (") + FormatInt(loaded) +
                           "). At least 3 rows are needed.");
    else
        messages.ShowError("No data for import.");
    // A failed check leaves the object cleared, the same as a failed load.
    Clear();
    return false;
}

}  // namespace qv
