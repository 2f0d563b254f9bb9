// The floor of the start-up benchmark: a bare Qt program showing N plain windows (one
// when no count is given), laid out in rows the way the benchmark's notes are. With
// --text DIR, each window is a plain-text editor (QPlainTextEdit) showing the UTF-8 file
// DIR/content-Z0000n (the notes' own texts, as the store maker writes them for xpad):
// what Qt itself costs for windows holding these texts.
// Usage: bench_bare_window [--text DIR] [N]
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int arg = 1;
    QString textDir;
    if (arg + 1 < argc && std::strcmp(argv[arg], "--text") == 0) {
        textDir = QString::fromLocal8Bit(argv[arg + 1]);
        arg += 2;
    }
    const int count = arg < argc ? std::max(1, std::atoi(argv[arg])) : 1;
    std::vector<std::unique_ptr<QWidget>> windows;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<QWidget> w;
        if (textDir.isEmpty()) {
            w = std::make_unique<QWidget>();
        } else {
            auto edit = std::make_unique<QPlainTextEdit>();
            QFile file(textDir + QStringLiteral("/content-Z%1").arg(i + 1, 5, 10, QChar('0')));
            if (!file.open(QIODevice::ReadOnly)) return 1;
            edit->setPlainText(QString::fromUtf8(file.readAll()));
            w = std::move(edit);
        }
        w->setWindowTitle("bare");
        w->setGeometry(40 + (i % 10) * 95, 40 + (i / 10) * 70, 90, 64);
        w->show();
        windows.push_back(std::move(w));
    }
    return app.exec();
}
