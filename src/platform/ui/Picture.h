#pragma once

#include <string>
#include <string_view>

// A picture held as the bytes of a Windows bitmap file ("BM" header), which is how the
// program stores pictures. Only the header is read here; drawing is the backend's.
namespace zelpa::ui {

class Picture {
public:
    // The largest picture taken: a larger one is refused as damaged.
    static constexpr int kMaxSide = 16384;

    Picture() = default;
    // Throws zelpa::Error when the bytes are not a Windows bitmap that can be drawn: a
    // header that is not a bitmap's, a side of 0 or above kMaxSide, more pixels than
    // files::limits::kPicture holds at four bytes each, or (for a bitmap
    // without compression) pixel rows that the file does not hold in full. So width()
    // and height() are the size the drawn picture has, never merely what a header
    // claims.
    static Picture fromBitmapFile(std::string bytes);
    // Reads a picture file (never through a link, at most files::limits::kPicture bytes);
    // throws zelpa::Error.
    static Picture load(std::string_view path);  // code page 932 path
    void save(std::string_view path) const;      // atomic; throws InOutError

    bool empty() const { return bytes_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& bytes() const { return bytes_; }
    bool operator==(const Picture& o) const { return bytes_ == o.bytes_; }

private:
    std::string bytes_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace zelpa::ui
