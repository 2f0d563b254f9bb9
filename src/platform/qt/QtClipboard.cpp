#include "platform/qt/QtClipboard.h"

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/qt/QtText.h"

namespace zelpa::qt {
namespace {

QClipboard& board() {
    return *QGuiApplication::clipboard();
}

// Another program's text as code page 932, with whatever character code page 932
// cannot hold left out; `whole` says whether every character went in.
std::string convertible(const QString& text, bool& whole) {
    whole = true;
    if (std::optional<std::string> all = textToCp932(text)) return *std::move(all);
    whole = false;
    QString kept;
    kept.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (toCp932(one)) kept += one;
    }
    return textToCp932(kept).value_or(std::string());
}

}  // namespace

QImage toQImage(const ui::Picture& p) {
    if (p.empty()) return {};
    const std::string& b = p.bytes();
    // The size goes in whole (never through int); a picture too large to be a picture
    // the program takes is not drawn at all.
    if (b.size() > files::limits::kPicture) return {};
    QByteArray bytes = QByteArray::fromRawData(b.data(), static_cast<qsizetype>(b.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Read as the bitmap it is, by Qt's own reader: left to find the format, Qt would load
    // every image-format plug-in (and the libraries they need) to ask each of them first.
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

ui::Picture fromQImage(const QImage& image) {
    if (image.isNull()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP")) return {};
    try {
        return ui::Picture::fromBitmapFile(bytes.toStdString());
    } catch (const Error&) {
        return {};
    }
}

bool QtClipboard::hasText() {
    const QMimeData* m = board().mimeData();
    return m && m->hasText();
}

std::string QtClipboard::text() {
    bool whole = true;
    return convertible(board().text(), whole);
}

bool QtClipboard::textLeavesOut() {
    bool whole = true;
    convertible(board().text(), whole);
    return !whole;
}

void QtClipboard::setText(const std::string& cp932) {
    board().setText(textFromCp932(cp932));
}

bool QtClipboard::hasPicture() {
    const QMimeData* m = board().mimeData();
    return m && m->hasImage();
}

ui::Picture QtClipboard::picture() {
    return fromQImage(board().image());
}

void QtClipboard::setPicture(const ui::Picture& p) {
    board().setImage(toQImage(p));
}

}  // namespace zelpa::qt
