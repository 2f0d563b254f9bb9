#include "notes/NoteSizing.h"

#include <utility>

#include "notes/NoteTemplates.h"

namespace zelpa {

NoteSizing::NoteSizing(ui::Form& window, DeskCommands& commands, NoteMenu& menu,
                       const NoteControls& controls, NoteView& view, zelpa::NoteRow& row)
    : window_(window), commands_(commands), menu_(menu), c_(controls), view_(view), NoteRow(row) {}

void NoteSizing::connectItems(std::function<void()> makeCurrent) {
    makeCurrent_ = std::move(makeCurrent);
    menu_.whenMade([this](NoteMenuItems& menu) {
        menu.smallSizeItem.OnClick = [this] { standardSize(notesizes::SizeMark::Small); };
        menu.mediumSizeItem.OnClick = [this] { standardSize(notesizes::SizeMark::Medium); };
        menu.largeSizeItem.OnClick = [this] { standardSize(notesizes::SizeMark::Large); };
        menu.sameSizeItem.OnClick = [this] { sameSize(); };
        menu.sameWidthItem.OnClick = [this] { sameWidth(); };
        menu.sameHeightItem.OnClick = [this] { sameHeight(); };
        // An arrangement runs with this note current.
        const auto arranged = [this](void (NoteSizing::*arrange)()) {
            return [this, arrange] {
                makeCurrent_();
                (this->*arrange)();
            };
        };
        menu.widthInColumnsItem.OnClick = arranged(&NoteSizing::widthInColumns);
        menu.heightInRowsItem.OnClick = arranged(&NoteSizing::heightInRows);
        menu.sizeInColumnsItem.OnClick = arranged(&NoteSizing::sizeInColumns);
        menu.sizeInRowsItem.OnClick = arranged(&NoteSizing::sizeInRows);
    });
}

void NoteSizing::standardSize(notesizes::SizeMark mark) {
    const notelayout::Size size = notesizes::standardSize(mark);
    window_.setBounds({window_.left(), window_.top(), size.width, size.height});
    menu_.checkSize(mark);
    view_.layOut();
}

void NoteSizing::sameSize() {
    commands_.allSize(window_.width(), window_.height());
}

void NoteSizing::sameWidth() {
    commands_.equalizeWidths(window_.width());
}

void NoteSizing::sameHeight() {
    commands_.equalizeHeights(window_.height());
}

void NoteSizing::widthInColumns() {
    commands_.equalizeWidths(window_.width());
    commands_.tileInColumns(window_.width(), 1);
}

void NoteSizing::heightInRows() {
    commands_.equalizeHeights(window_.height());
    commands_.tileInRows(window_.height(), 1);
}

void NoteSizing::sizeInColumns() {
    commands_.allSize(window_.width(), window_.height());
    commands_.tileInColumns(window_.width(), 1);
}

void NoteSizing::sizeInRows() {
    commands_.allSize(window_.width(), window_.height());
    commands_.tileInRows(window_.height(), 1);
}

void NoteSizing::takeCommonSize(const notesizes::CommonSize& size) {
    if (c_.pictureImage.visible() && menu_.fitsPicture()) {
        menu_.showFitPicture(false);
        c_.stripEdge.show();
    }
    const bool templateReleased = NoteTemplates::numberOf(c_.templateLabel.caption()) > 0;
    if (templateReleased) {
        c_.templateColumn.clear();
        c_.templateLabel.setCaption("0");
        // Set here rather than at the next activation, so that the layout pass inside
        // the size change below already lays the note out without its template, the
        // active note included.
        NoteRow.NoteTemplate = 0;
    }
    const ui::Rect before = window_.bounds();
    window_.setBounds({window_.left(), window_.top(), size.width.value_or(window_.width()),
                       size.height.value_or(window_.height())});
    // A note that already has the size (the one the command came from) gets no resize:
    // its layout pass runs here, so the template column goes at once.
    if (templateReleased && window_.bounds() == before) view_.layOut();
    menu_.checkSize(size.mark);
}

}  // namespace zelpa
