// Taking a picture file from hostile bytes: either it is refused with the program's
// error, or the picture it gives has a size within the limit whose pixel rows the file
// holds, so that fitting a note to it never uses a size that was merely claimed.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/Error.h"
#include "platform/ui/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using zelpa::ui::Picture;
    const std::string input(zelpa::fuzz::asText(data, size));
    Picture p;
    try {
        p = Picture::fromBitmapFile(input);
    } catch (const zelpa::Error&) {
        return 0;  // refused: the file-error question
    }
    ZELPA_FUZZ_CHECK(p.width() > 0 && p.width() <= Picture::kMaxSide, "a width beyond the limit");
    ZELPA_FUZZ_CHECK(p.height() > 0 && p.height() <= Picture::kMaxSide,
                     "a height beyond the limit");
    ZELPA_FUZZ_CHECK(p.bytes() == input, "the picture's bytes are not the file's");
    return 0;
}
