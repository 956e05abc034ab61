// quorvane-docs: turns a Markdown guide into a PDF at build time.
// Usage: quorvane-docs INPUT.md OUTPUT.pdf TITLE

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char** argv) {
    // The offscreen platform lets the tool run without a display. It is set only when
    // QT_QPA_PLATFORM is empty, and before QGuiApplication reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Made before the argument check because fonts and QTextDocument need a QGuiApplication to
    // exist.
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: quorvane-docs INPUT.md OUTPUT.pdf TITLE\n");
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    // The guide is read as UTF-8 whatever the locale; the paths and the title are decoded with the
    // local 8-bit encoding.
    const QString markdown = QString::fromUtf8(input.readAll());
    const QString output = QString::fromLocal8Bit(argv[2]);
    // Creates the output's folder, so a fresh build tree needs no step of its own for it.
    QDir().mkpath(QFileInfo(output).absolutePath());

    QTextDocument document;
    QFont font("Liberation Sans");
    font.setPointSizeF(10.5);
    document.setDefaultFont(font);
    document.setDefaultStyleSheet("table { border-collapse: collapse; } td, th { padding: 3px; }");
    document.setMarkdown(markdown);
    document.setMetaInformation(QTextDocument::DocumentTitle, QString::fromLocal8Bit(argv[3]));

    QPdfWriter writer(output);
    writer.setTitle(QString::fromLocal8Bit(argv[3]));
    writer.setCreator("Quorvane");
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter);
    writer.setResolution(300);
    document.print(&writer);
    // print returns no status, so success is judged by a non-empty regular file at the output
    // path.
    if (!QFileInfo(output).isFile() || QFileInfo(output).size() == 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
