/*
 * Assembles an uncompressed bitmap file in memory, headers first and then pixel rows, and hands it
 * to Picture. The put helpers write the low byte first, as the format requires on every machine.
 */
#include "platform/ui/Bitmap.h"

#include <cstdint>

namespace zelpa::ui {
namespace {

void put16(std::string& b, std::uint16_t v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>(v >> 8);
}

void put32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::string bitmapFile(int width, int height, const std::function<Colour(int, int)>& pixel) {
    // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, so (15 + 3) / 4 * 4
    // gives 16.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const auto imageSize = static_cast<std::uint32_t>(rowBytes * height);
    std::string b;
    b += "BM";
    // The pixels start after 54 bytes: 14 of file header and 40 of image header.
    put32(b, 54 + imageSize);
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(width));
    put32(b, static_cast<std::uint32_t>(height));
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);  // no compression
    put32(b, imageSize);
    put32(b, 2835);  // 72 dpi
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    for (int y = height - 1; y >= 0; --y) {  // bottom-up rows
        std::string row;
        for (int x = 0; x < width; ++x) {
            const auto c = static_cast<std::uint32_t>(pixel(x, y));
            row += static_cast<char>((c >> 16) & 0xFF);  // blue, green, red
            row += static_cast<char>((c >> 8) & 0xFF);
            row += static_cast<char>(c & 0xFF);
        }
        // Fills the padding with zeros, so the row has exactly the length counted in imageSize.
        row.resize(static_cast<std::size_t>(rowBytes), '\0');
        b += row;
    }
    return b;
}

Picture drawnPicture(int width, int height, const std::function<Colour(int, int)>& pixel) {
    return Picture::fromBitmapFile(bitmapFile(width, height, pixel));
}

}  // namespace zelpa::ui
