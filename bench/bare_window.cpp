// The floor of the start-up benchmark: a bare Qt program showing N plain windows (one
// when no count is given), laid out in rows the way the benchmark's notes are.
// Usage: bench_bare_window [N]
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    std::vector<std::unique_ptr<QWidget>> windows;
    for (int i = 0; i < count; ++i) {
        auto w = std::make_unique<QWidget>();
        w->setWindowTitle("bare");
        w->setGeometry(40 + (i % 10) * 95, 40 + (i / 10) * 70, 90, 64);
        w->show();
        windows.push_back(std::move(w));
    }
    return app.exec();
}
