#include "platform/ui/Picture.h"

#include <cstdint>
#include <cstdlib>

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"

namespace zelpa::ui {
namespace {

std::uint32_t le32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t le16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

[[noreturn]] void notABitmap() {
    throw Error(cp932::fromUtf8("ビットマップ ファイルではありません"));
}

}  // namespace

Picture Picture::fromBitmapFile(std::string bytes) {
    // File header (14 bytes), then an info header that starts with its own size: 12 for
    // the old core header (16-bit sizes), 40 or more for the others (32-bit sizes).
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') notABitmap();
    const std::uint32_t infoSize = le32(bytes, 14);
    long w = 0, h = 0;
    if (infoSize == 12) {
        w = le16(bytes, 18);
        h = le16(bytes, 20);
    } else if (infoSize >= 40 && bytes.size() >= 26 + 4) {
        w = static_cast<std::int32_t>(le32(bytes, 18));
        h = static_cast<std::int32_t>(le32(bytes, 22));
    } else {
        notABitmap();
    }
    h = std::labs(h);  // a negative height is a top-down bitmap
    if (w <= 0 || h == 0 || w > 65535 || h > 65535) notABitmap();
    Picture p;
    p.bytes_ = std::move(bytes);
    p.width_ = static_cast<int>(w);
    p.height_ = static_cast<int>(h);
    return p;
}

Picture Picture::load(std::string_view path) { return fromBitmapFile(files::readAll(path)); }

void Picture::save(std::string_view path) const {
    files::writeAll(path, bytes_, {.durable = true, .followLink = false});
}

}  // namespace zelpa::ui
