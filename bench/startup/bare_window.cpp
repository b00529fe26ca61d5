// The reference of the start-up benchmark: a bare Qt Widgets window of the client's size and
// place, with one line of text, built with the same Qt. It runs until it is terminated.

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("bare window");
    window.setGeometry(10, 10, 1280, 720);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("A bare Qt Widgets window"));
    window.show();
    return application.exec();
}
