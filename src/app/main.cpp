#include "gui/shell/mainwindow.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vardolin::gui::startProgram();
    return app.exec() == 0 ? 0 : 1;
}
