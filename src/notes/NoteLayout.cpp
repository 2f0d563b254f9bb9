/*
 * Works out a note's sizes, pointer shapes and drag results from numbers alone, without touching a
 * window. For a drag, dragActionAt picks the action from the press point, and dragStep turns that
 * action, the press record and the current cursor into a new window rectangle. dragStep applies no
 * minimum size; atLeastMinimum is a separate step.
 */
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
    // A 10 x 10 picture gets the 46 x 34 area and so a 73 x 42 window, exactly the minimum.
    return {area.width + 27, area.height + 8};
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
    // Tested before the edges, so a press in a corner of the strip moves the note and does not
    // resize it.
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
    // Only a press at exactly kStripRight gets here.
    return DragAction::None;
}

DragStep dragStep(DragAction action, const DragStart& start, ui::Rect window, ui::Point cursor) {
    // Starts from the window as it stands, so what the action leaves alone keeps its value.
    DragStep step{window};
    ui::Rect& r = step.window;
    auto right = [&] {
        r.width = (cursor.x - window.left) + start.rightGap;
        step.widthSet = true;
    };
    auto top = [&] {
        // Keeps the bottom edge in place: with top 100, height 80, the press at 2 and the cursor
        // at 92, the top becomes 90 and the height 90, so the bottom stays at 180.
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
