// quorvane: the desktop program.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quorvane");
    QApplication::setApplicationVersion(QUORVANE_VERSION);

    QMainWindow window;
    window.setWindowTitle("Quorvane");
    window.statusBar()->addPermanentWidget(new QLabel(QUORVANE_VERSION));
    window.resize(1024, 700);
    window.show();
    return QApplication::exec();
}
