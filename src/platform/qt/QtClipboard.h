#pragma once

// The desktop clipboard through QClipboard.
// Implements: text as code page 932 with CR LF, pictures as Windows bitmaps.
// Not yet: metafiles (a picture another program puts there always reads as a bitmap).

#include <QImage>

#include "platform/ui/Toolkit.h"

namespace zelpa::qt {

// The desktop's clipboard: text as code page 932 with CR LF line ends, pictures as
// Windows bitmap bytes (any image another program puts there reads back as a bitmap).
class QtClipboard : public ui::Clipboard {
public:
    // Any text counts; what code page 932 cannot hold is left out of text().
    bool hasText() override;
    std::string text() override;
    bool textLeavesOut() override;
    void setText(const std::string& cp932) override;
    bool hasPicture() override;
    ui::Picture picture() override;
    void setPicture(const ui::Picture& p) override;
};

// A picture as a QImage (null for an empty or unreadable picture), and back.
QImage toQImage(const ui::Picture& p);
ui::Picture fromQImage(const QImage& image);

}  // namespace zelpa::qt
