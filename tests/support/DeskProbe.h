#pragma once

#include <array>
#include <cstdint>

#include "desk/DeskWindow.h"

namespace zelpa::test {

// The tests' one way into the desk window's controls, state and handlers, which the rest
// of the program never reaches: test::probe(desk).iconArea.
struct DeskProbe {
    explicit DeskProbe(DeskWindow& d)
        : desk(d),
          iconArea(d.iconArea),
          iconPicture(d.iconPicture),
          titleLabel(d.titleLabel),
          noteFontHolder(d.noteFontHolder),
          clockLabel(d.clockLabel),
          resourceLabel(d.resourceLabel),
          deskMenu(d.deskMenu),
          pasteNewItem(d.pasteNewItem),
          pasteByNumberItem(d.pasteByNumberItem),
          peelAllItem(d.peelAllItem),
          clearAllItem(d.clearAllItem),
          discardAllItem(d.discardAllItem),
          optionsMenu(d.optionsMenu),
          noteFontItem(d.noteFontItem),
          softwareItem(d.softwareItem),
          colourSetItem(d.colourSetItem),
          templateEditorItem(d.templateEditorItem),
          restoreItem(d.restoreItem),
          topPositionItem(d.topPositionItem),
          iconFormItem(d.iconFormItem),
          numberPopUpItem(d.numberPopUpItem),
          resumeItem(d.resumeItem),
          allWorkspacesItem(d.allWorkspacesItem),
          transferItem(d.transferItem),
          changeDirectoryItem(d.changeDirectoryItem),
          helpItem(d.helpItem),
          aboutItem(d.aboutItem),
          exitItem(d.exitItem),
          TemplateTable(d.TemplateTable),
          GrabX(d.GrabX),
          GrabY(d.GrabY),
          DeskDragging(d.DeskDragging),
          ExitConfirmed(d.ExitConfirmed) {}

    DeskWindow& desk;
    ui::Image& iconArea;
    ui::Image& iconPicture;
    ui::Label& titleLabel;
    ui::Label& noteFontHolder;
    ui::Label& clockLabel;
    ui::Label& resourceLabel;
    ui::PopupMenu& deskMenu;
    ui::MenuItem& pasteNewItem;
    ui::MenuItem& pasteByNumberItem;
    ui::MenuItem& peelAllItem;
    ui::MenuItem& clearAllItem;
    ui::MenuItem& discardAllItem;
    ui::MenuItem& optionsMenu;
    ui::MenuItem& noteFontItem;
    ui::MenuItem& softwareItem;
    ui::MenuItem& colourSetItem;
    ui::MenuItem& templateEditorItem;
    ui::MenuItem& restoreItem;
    ui::MenuItem& topPositionItem;
    ui::MenuItem& iconFormItem;
    ui::MenuItem& numberPopUpItem;
    ui::MenuItem& resumeItem;
    ui::MenuItem& allWorkspacesItem;
    ui::MenuItem& transferItem;
    ui::MenuItem& changeDirectoryItem;
    ui::MenuItem& helpItem;
    ui::MenuItem& aboutItem;
    ui::MenuItem& exitItem;
    zelpa::TemplateTable& TemplateTable;
    std::int16_t& GrabX;
    std::int16_t& GrabY;
    std::int16_t& DeskDragging;
    std::int16_t& ExitConfirmed;

    void iconAreaDblClick() { desk.iconAreaDblClick(); }
    void pasteNewItemClick() { desk.pasteNewItemClick(); }
    void readTemplates() { desk.startup_.readTemplates(); }
    void reapplyTemplates() { desk.pasting_.reapplyTemplates(); }
    void sizeAllNotes(std::int16_t width, std::int16_t height) {
        desk.commands_.sizeAll(width, height);
    }
    bool receiverRunning() const { return desk.receiver_.running(); }
    std::array<NoteWindow*, kNoteRows>& noteWindows() { return desk.pasting_.windows(); }
    const NoteIcons& noteIcons() const { return desk.pasting_.icons(); }
    Arranger* arranger() { return desk.commands_.arranger(); }
    std::int16_t lastQuestionX() const { return desk.shutdown_.lastQuestionX(); }
    std::int16_t lastQuestionY() const { return desk.shutdown_.lastQuestionY(); }
};

inline DeskProbe probe(DeskWindow& desk) {
    return DeskProbe(desk);
}

}  // namespace zelpa::test
