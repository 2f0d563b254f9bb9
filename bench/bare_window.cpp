// The floor of the start-up benchmark: a bare Qt window program.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle("bare");
    w.setGeometry(10, 10, 35, 57);
    w.show();
    return app.exec();
}
