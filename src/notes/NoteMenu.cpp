/*
 * Holds what a note's menu should show as plain fields and builds the real items only when
 * something first needs them. Most setters store their value and touch the items only if these
 * exist. The first items() call copies the stored values into the new items through show() and
 * then runs the waiting connections, so a state set early is not lost. The template captions and
 * the editor item are not stored: showStates() writes them straight into the items.
 */
#include "notes/NoteMenu.h"

#include <array>
#include <cstddef>
#include <utility>

namespace zelpa {

NoteMenu::NoteMenu(ui::Form& window) : window_(window) {
    // A key offered to the note's shortcuts makes the items first, so that their keys work.
    window_.addMenuMaker(this, [this] { items(); });
}

NoteMenu::~NoteMenu() {
    // The maker captures this, so it must not stay with the window once the menu is gone.
    window_.removeMenuMaker(this);
}

NoteMenuItems& NoteMenu::items() {
    if (items_) return *items_;
    window_.removeMenuMaker(this);
    // items_ is set before show() and the connections run, so a connection that calls a setter or
    // items() finds the items made and does not build them again.
    items_ = std::make_unique<NoteMenuItems>(window_);
    show(*items_);
    // A connection must not call whenMade() itself: its push_back could move the list this loop
    // walks.
    for (const auto& connect : connections_) connect(*items_);
    return *items_;
}

void NoteMenu::whenMade(std::function<void(NoteMenuItems&)> connect) {
    if (items_) connect(*items_);
    // Kept even if it has just run; items() walks the list only when it makes the items, so
    // nothing is connected twice.
    connections_.push_back(std::move(connect));
}

void NoteMenu::popup(int x, int y) {
    items().noteMenu.popup(x, y);
}

void NoteMenu::show(NoteMenuItems& m) const {
    showImeIn(m);
    showColourIn(m);
    showSizeIn(m);
    showFitPictureIn(m);
    m.sendItem.setEnabled(sendEnabled_);
    m.screenCaptureItem.setEnabled(screenCaptureEnabled_);
    showArrangementIn(m);
}

void NoteMenu::showImeIn(NoteMenuItems& m) const {
    m.imeItem.setCaption(imeOn_ ? jp("日本語 ON→OFF(&W)") : jp("日本語 OFF→ON(&W)"));
}

void NoteMenu::showColourIn(NoteMenuItems& m) const {
    const std::array<ui::MenuItem*, 4> items{&m.colour1Item, &m.colour2Item, &m.colour3Item,
                                             &m.colour4Item};
    // colour_ counts from 1 and i from 0: the initial 2 checks i == 1, colour2Item. A value
    // outside 1 to 4 leaves all four unchecked.
    for (int i = 0; i < 4; ++i) items[static_cast<std::size_t>(i)]->setChecked(i == colour_ - 1);
}

void NoteMenu::showSizeIn(NoteMenuItems& m) const {
    for (notesizes::SizeMark mark : notesizes::kSizeMarks) {
        sizeItem(m, mark).setChecked(mark == size_);
    }
}

void NoteMenu::showFitPictureIn(NoteMenuItems& m) const {
    m.fitPictureItem.setChecked(fitPicture_);
    m.fitPictureItem.setEnabled(fitPictureEnabled_);
    // The same-size, same-width and same-height items are left as they are.
    for (ui::MenuItem* standard : {&m.smallSizeItem, &m.mediumSizeItem, &m.largeSizeItem}) {
        standard->setEnabled(!fitPicture_);
    }
}

void NoteMenu::showArrangementIn(NoteMenuItems& m) const {
    const std::array<std::pair<Arrangement, ui::MenuItem*>, 4> items{{
        {Arrangement::WidthInColumns, &m.widthInColumnsItem},
        {Arrangement::HeightInRows, &m.heightInRowsItem},
        {Arrangement::SizeInColumns, &m.sizeInColumnsItem},
        {Arrangement::SizeInRows, &m.sizeInRowsItem},
    }};
    // arrangement_ starts empty, and an empty optional equals no value, so no item is checked
    // until checkArrangement() finds a match.
    for (const auto& [arrangement, item] : items) item->setChecked(arrangement_ == arrangement);
}

void NoteMenu::showStates(bool pictureView, const OptionValues& options,
                          const NoteTemplates& templates) {
    // Makes the items if need be, unlike the setters, because the captions below have no field to
    // wait in.
    NoteMenuItems& m = items();
    int n = 1;
    for (ui::MenuItem* item : {&m.template1Item, &m.template2Item, &m.template3Item,
                               &m.template4Item, &m.template5Item}) {
        item->setCaption(templates.menuCaption(n));
        ++n;
    }
    enableScreenCapture(!options.ScreenCapture.empty());
    if (pictureView) {
        m.editorItem.setCaption(jp("イメージ編集ソフト起動(&E)"));
        m.editorItem.setEnabled(!options.ImageEditor.empty());
    } else {
        m.editorItem.setCaption(jp("テキストエディタ起動(&E)"));
        m.editorItem.setEnabled(!options.EditorName.empty());
    }
}

void NoteMenu::showIme(bool on) {
    imeOn_ = on;
    if (items_) showImeIn(*items_);
}

void NoteMenu::checkColour(int c) {
    colour_ = c;
    if (items_) showColourIn(*items_);
}

ui::MenuItem& NoteMenu::sizeItem(NoteMenuItems& m, notesizes::SizeMark mark) {
    using notesizes::SizeMark;
    switch (mark) {
        case SizeMark::Small:
            return m.smallSizeItem;
        case SizeMark::Medium:
            return m.mediumSizeItem;
        case SizeMark::Large:
            return m.largeSizeItem;
        case SizeMark::AllSame:
            return m.sameSizeItem;
        case SizeMark::AllWidths:
            return m.sameWidthItem;
        case SizeMark::AllHeights:
            return m.sameHeightItem;
    }
    // Reached only by a value that is none of the enumerators.
    return m.mediumSizeItem;
}

void NoteMenu::checkSize(notesizes::SizeMark mark) {
    size_ = mark;
    if (items_) showSizeIn(*items_);
}

void NoteMenu::showFitPicture(bool on) {
    fitPicture_ = on;
    if (items_) showFitPictureIn(*items_);
}

void NoteMenu::enableFitPicture(bool on) {
    fitPictureEnabled_ = on;
    if (items_) items_->fitPictureItem.setEnabled(on);
}

void NoteMenu::enableSend(bool on) {
    sendEnabled_ = on;
    if (items_) items_->sendItem.setEnabled(on);
}

void NoteMenu::enableScreenCapture(bool on) {
    screenCaptureEnabled_ = on;
    if (items_) items_->screenCaptureItem.setEnabled(on);
}

void NoteMenu::checkArrangement(bool rows) {
    // The arrangement that matches the note's size item: all the same size, or the
    // common height (rows) or width (columns).
    using notesizes::SizeMark;
    // With AllWidths and rows false, WidthInColumns is checked. With AllWidths and rows true
    // neither branch applies, and the arrangement checked before stays.
    if (size_ == SizeMark::AllSame) {
        arrangement_ = rows ? Arrangement::SizeInRows : Arrangement::SizeInColumns;
    } else if (size_ == (rows ? SizeMark::AllHeights : SizeMark::AllWidths)) {
        arrangement_ = rows ? Arrangement::HeightInRows : Arrangement::WidthInColumns;
    }
    if (items_) showArrangementIn(*items_);
}

}  // namespace zelpa
