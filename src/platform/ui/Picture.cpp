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
    std::int64_t w = 0, h = 0;
    std::uint32_t bitsPerPixel = 0, compression = 0;
    if (infoSize == 12) {
        w = le16(bytes, 18);
        h = le16(bytes, 20);
        bitsPerPixel = le16(bytes, 24);
    } else if (infoSize >= 40 && bytes.size() >= 14 + 40) {
        w = static_cast<std::int32_t>(le32(bytes, 18));
        h = static_cast<std::int32_t>(le32(bytes, 22));
        bitsPerPixel = le16(bytes, 28);
        compression = le32(bytes, 30);
    } else {
        notABitmap();
    }
    h = h < 0 ? -h : h;  // a negative height is a top-down bitmap
    if (w <= 0 || h == 0 || w > kMaxSide || h > kMaxSide) notABitmap();
    // Drawn, the picture takes four bytes a pixel; one that would take more than a
    // picture file may hold is refused, whatever its compression.
    if (static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 4 >
        files::limits::kPicture) {
        notABitmap();
    }
    // Without compression (0) or with bit fields (3) the rows have a fixed size, and the
    // file must hold all of them from the pixel offset on.
    if (compression == 0 || compression == 3) {
        if (bitsPerPixel == 0 || bitsPerPixel > 32) notABitmap();
        const std::uint64_t offset = le32(bytes, 10);
        const std::uint64_t row = (static_cast<std::uint64_t>(w) * bitsPerPixel + 31) / 32 * 4;
        if (offset > bytes.size() || row * static_cast<std::uint64_t>(h) > bytes.size() - offset) {
            notABitmap();
        }
    }
    Picture p;
    p.bytes_ = std::move(bytes);
    p.width_ = static_cast<int>(w);
    p.height_ = static_cast<int>(h);
    return p;
}

Picture Picture::load(std::string_view path) {
    return fromBitmapFile(files::readAll(path, {.limit = files::limits::kPicture}));
}

void Picture::save(std::string_view path) const {
    files::writeAll(path, bytes_, {.durable = true, .followLink = false});
}

}  // namespace zelpa::ui
