#include "desk/PlacementNotice.h"

#include <cstdio>
#include <string>

#include "platform/text/Cp932.h"

namespace zelpa {

void PlacementNotice::tick() {
    if (told_) return;
    // Told only when it still holds a tick later: a window manager may show a window at
    // a passing place before it puts it where asked.
    if (toolkit_.placesWindows()) {
        placedElsewhereTicks_ = 0;
        return;
    }
    if (++placedElsewhereTicks_ < 2) return;
    told_ = true;
    const std::string first = jp("このﾃﾞｨｽﾌﾟﾚｲｻｰﾊﾞｰでは、付箋を元の位置に置けません。");
    const std::string second = jp("記憶している位置は、付箋を動かした時だけ変わります。");
    std::fprintf(stderr, "zelpa: %s %s\n", cp932::toUtf8(first).c_str(),
                 cp932::toUtf8(second).c_str());
    const std::string text = first + "\r\n" + second;
    toolkit_.messageDialog({text, ui::DialogKind::Information, ui::DialogButtons::Ok});
}

}  // namespace zelpa
