#include "notes/NoteLayout.h"

#include <algorithm>

namespace zelpa::notelayout {

Size atLeastMinimum(Size s) {
    return {std::max(s.width, kMinWidth), std::max(s.height, kMinHeight)};
}

Size fittedPictureArea(int pictureWidth, int pictureHeight) {
    return {std::max(pictureWidth, kMinPictureWidth), std::max(pictureHeight, kMinPictureHeight)};
}

Size fittedWindow(int pictureWidth, int pictureHeight) {
    const Size area = fittedPictureArea(pictureWidth, pictureHeight);
    return {area.width + 27, area.height + 8};
}

std::optional<ui::Colour> paintColour(std::int32_t stored, std::int32_t setColor2) {
    if (stored > kMaxColour) return setColor2;
    if (stored > 0) return stored;
    return std::nullopt;
}

int textColourScore(ui::Colour colour) {
    const auto value = static_cast<std::uint32_t>(colour);
    const unsigned red = value & 0xFF;
    const unsigned green = (value >> 8) & 0xFF;
    const unsigned blue = (value >> 16) & 0xFF;
    int score = 0;
    if (red >= 0xA0) score += 2;
    if (green >= 0xA0) score += 3;
    if (blue >= 0xA0) score += 1;
    return score;
}

TextColours textColoursFor(ui::Colour noteColour) {
    if (textColourScore(noteColour) <= 2) return {ui::colours::White, ui::colours::Silver};
    return {ui::colours::Black, ui::colours::Grey};
}

ui::Cursor cursorAt(int x, int y, int w, int h) {
    ui::Cursor c = ui::Cursor::Arrow;
    if (x > kStripRight && x < w - kEdge && (y < kEdge || y > h - kEdge)) c = ui::Cursor::SizeNS;
    if (x >= w - kEdge) {
        if (y > kEdge && y < h - kEdge) c = ui::Cursor::SizeWE;
        if (y <= kEdge) c = ui::Cursor::SizeNESW;
        if (y >= h - kEdge) c = ui::Cursor::SizeNWSE;
    }
    return c;
}

DragAction dragActionAt(int downX, int downY, int w, int h) {
    if (downX < kStripRight) return DragAction::Move;
    if (downX > kStripRight && downX < w - kEdge) {
        if (downY <= kEdge) return DragAction::TopEdge;
        if (downY >= h - kEdge) return DragAction::BottomEdge;
        return DragAction::None;
    }
    if (downX >= w - kEdge) {
        if (downY <= kEdge) return DragAction::TopRight;
        if (downY >= h - kEdge) return DragAction::BottomRight;
        return DragAction::RightEdge;
    }
    return DragAction::None;
}

DragStep dragStep(DragAction action, const DragStart& start, ui::Rect window, ui::Point cursor) {
    DragStep step{window};
    ui::Rect& r = step.window;
    auto right = [&] {
        r.width = (cursor.x - window.left) + start.rightGap;
        step.widthSet = true;
    };
    auto top = [&] {
        r.height = r.height - ((cursor.y - start.downY) - window.top);
        r.top = cursor.y - start.downY;
        step.heightSet = true;
    };
    auto bottom = [&] {
        r.height = (cursor.y - window.top) + start.bottomGap;
        step.heightSet = true;
    };
    switch (action) {
        case DragAction::None:
            break;
        case DragAction::Move:
            r.left = cursor.x - start.downX;
            r.top = cursor.y - start.downY;
            break;
        case DragAction::TopEdge:
            top();
            break;
        case DragAction::BottomEdge:
            bottom();
            break;
        case DragAction::RightEdge:
            right();
            break;
        case DragAction::TopRight:
            right();
            top();
            break;
        case DragAction::BottomRight:
            right();
            bottom();
            break;
    }
    return step;
}

}  // namespace zelpa::notelayout
