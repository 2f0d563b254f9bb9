#include "notes/NoteMenu.h"

#include <array>
#include <cstddef>

namespace zelpa {

NoteMenu::NoteMenu(ui::Form& window) : noteMenu(window) {
    smallSizeItem.setChecked(true);
    colour2Item.setChecked(true);
    // Sending works once the desk has its dialog (set when the note is shown).
    sendItem.setEnabled(false);
}

void NoteMenu::showStates(bool pictureView, const OptionValues& options,
                          const NoteTemplates& templates) {
    int n = 1;
    for (ui::MenuItem* item :
         {&template1Item, &template2Item, &template3Item, &template4Item, &template5Item}) {
        item->setCaption(templates.menuCaption(n));
        ++n;
    }
    screenCaptureItem.setEnabled(!options.ScreenCapture.empty());
    if (pictureView) {
        editorItem.setCaption(jp("イメージ編集ソフト起動(&E)"));
        editorItem.setEnabled(!options.ImageEditor.empty());
    } else {
        editorItem.setCaption(jp("テキストエディタ起動(&E)"));
        editorItem.setEnabled(!options.EditorName.empty());
    }
}

void NoteMenu::showIme(bool on) {
    imeItem.setCaption(on ? jp("日本語 ON→OFF(&W)") : jp("日本語 OFF→ON(&W)"));
}

void NoteMenu::checkColour(int c) {
    const std::array<ui::MenuItem*, 4> items{&colour1Item, &colour2Item, &colour3Item,
                                             &colour4Item};
    for (int i = 0; i < 4; ++i) items[static_cast<std::size_t>(i)]->setChecked(i == c - 1);
}

ui::MenuItem& NoteMenu::sizeItem(notesizes::SizeMark mark) {
    using notesizes::SizeMark;
    switch (mark) {
        case SizeMark::Small:
            return smallSizeItem;
        case SizeMark::Medium:
            return mediumSizeItem;
        case SizeMark::Large:
            return largeSizeItem;
        case SizeMark::AllSame:
            return sameSizeItem;
        case SizeMark::AllWidths:
            return sameWidthItem;
        case SizeMark::AllHeights:
            return sameHeightItem;
    }
    return mediumSizeItem;
}

void NoteMenu::checkSize(notesizes::SizeMark mark) {
    for (notesizes::SizeMark m : notesizes::kSizeMarks) sizeItem(m).setChecked(m == mark);
}

void NoteMenu::showFitPicture(bool on) {
    fitPictureItem.setChecked(on);
    smallSizeItem.setEnabled(!on);
    mediumSizeItem.setEnabled(!on);
    largeSizeItem.setEnabled(!on);
}

void NoteMenu::checkArrangement(bool rows) {
    auto mark = [this](ui::MenuItem& item) {
        for (ui::MenuItem* i :
             {&widthInColumnsItem, &heightInRowsItem, &sizeInColumnsItem, &sizeInRowsItem}) {
            i->setChecked(i == &item);
        }
    };
    // The arrangement that matches the note's size item: all the same size, or the
    // common height (rows) or width (columns).
    if (sameSizeItem.checked()) mark(rows ? sizeInRowsItem : sizeInColumnsItem);
    if ((rows ? sameHeightItem : sameWidthItem).checked())
        mark(rows ? heightInRowsItem : widthInColumnsItem);
}

}  // namespace zelpa
