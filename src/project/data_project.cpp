/*
 * Saves and opens a data project as an XML document with a "Time_Series" root, an identification,
 * and a "Data" node that holds the table rows. Save first lets the desktop program refill Rows
 * from its grid. Open checks that the file exists, then wraps OpenDocument so that an exception
 * leaves Rows empty and shows an error instead of escaping.
 */
#include "project/data_project.h"

#include "base/message_sink.h"
#include "base/xml_document.h"

namespace qv {

TDataProject::TDataProject(const TProjectContext& context)
    : TProjectAncestor(context), Rows(context.GlobalSetup) {
    Title = kNewDataProjectTitle;
    FileExtension = ".dp";
    IdentString = "This is data project.";
}

bool TDataProject::Save() {
    if (!PrepareSave()) return false;
    TXmlDocument document("Time_Series");
    WriteIdentification(document);
    TXmlElement data = document.Root().AddChild("Data");
    // Without a grid the callback is unset, and the Rows already held are saved as they are.
    if (LoadRowsFromGrid) LoadRowsFromGrid(Rows);
    Rows.SaveXmlToNode(data);
    return WriteDocument(document, "DataProject.Save()");
}

bool TDataProject::Open() {
    if (!CheckFileExists()) return false;
    try {
        return OpenDocument();
    } catch (const std::exception& e) {
        // Drops whatever part of the table had loaded before the exception.
        Rows.Clear();
        fContext.Messages.ShowError(std::string("DataProject.Open() - open error: ") + e.what());
        return false;
    }
}

bool TDataProject::OpenDocument() {
    std::string error;
    const auto document = TXmlDocument::LoadFromFile(FileName, &error);
    if (!document) {
        // An XML file with no root element is reported as an empty project rather than as a parse
        // error.
        fContext.Messages.ShowError(error == kXmlNoDocumentElement
                                        ? "DataProject.Open() - loaded project is empty."
                                        : "DataProject.Open() - open error: " + error);
        return false;
    }
    if (!CheckIdentification(*document)) return false;
    const TXmlElement data = document->Root().Find("Data");
    if (!data) {
        fContext.Messages.ShowError("Data node not exist.");
        return false;
    }
    // A damaged table does not open: an empty one saved later would replace the user's file.
    if (!Rows.LoadXmlFromNode(data, fContext.Messages)) return false;
    // Only a complete load clears the modified flag; every failure above returns before it.
    Modified = false;
    return true;
}

}  // namespace qv
