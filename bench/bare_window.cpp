// The floor of the start-up benchmark: a bare Qt program showing N plain windows (one
// when no count is given), laid out in rows the way the benchmark's notes are. With
// --text DIR, each window is a plain-text editor (QPlainTextEdit) showing the UTF-8 file
// DIR/content-Z0000n (the notes' own texts, as the store maker writes them for xpad):
// what Qt itself costs for windows holding these texts. With --label, each window is a
// label showing one line of Japanese text in the desk's face: what Qt costs for a first
// window that draws any text at all (its font database and text shaping).
// Usage: bench_bare_window [--text DIR | --label] [N]
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int arg = 1;
    QString textDir;
    bool label = false;
    if (arg + 1 < argc && std::strcmp(argv[arg], "--text") == 0) {
        textDir = QString::fromLocal8Bit(argv[arg + 1]);
        arg += 2;
    } else if (arg < argc && std::strcmp(argv[arg], "--label") == 0) {
        label = true;
        ++arg;
    }
    const int count = arg < argc ? std::max(1, std::atoi(argv[arg])) : 1;
    std::vector<std::unique_ptr<QWidget>> windows;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<QWidget> w;
        if (label) {
            auto l = std::make_unique<QLabel>(QStringLiteral("付箋"));
            l->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
            w = std::move(l);
        } else if (textDir.isEmpty()) {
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
