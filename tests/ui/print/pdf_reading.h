#pragma once

// A PDF file read back with the PDF tools: its page count, its page size and its text.

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>

namespace qv {

inline QString PdfToolOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// -1 when the file cannot be read as a PDF.
inline int PdfPages(const QString& file) {
    const QRegularExpressionMatch m =
        QRegularExpression("Pages:\\s+(\\d+)").match(PdfToolOutput("pdfinfo", {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The first page's size in points.
inline QSizeF PdfPageSize(const QString& file) {
    const QRegularExpressionMatch m = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)")
                                          .match(PdfToolOutput("pdfinfo", {file}));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

inline QString PdfText(const QString& file) {
    return PdfToolOutput("pdftotext", {"-layout", file, "-"});
}

}  // namespace qv
