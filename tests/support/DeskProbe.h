/*
 * Binds references to the desk window's own members and to those of the parts it is built from, so
 * a test reads and changes the live window and not a copy. Making a probe only takes these
 * references. The methods call straight into the window or its startup, pasting, commands,
 * receiver and shutdown parts. The window must outlive its probes, and two probes of one window
 * see each other's changes.
 */
#pragma once

#include <array>
#include <cstdint>

#include "desk/DeskWindow.h"

namespace zelpa::test {

// The tests' one way into the desk window's controls, state and handlers, which the rest
// of the program never reaches: test::probe(desk).iconArea.
struct DeskProbe {
    // The initialisers keep the order of the member declarations below, which is the order C++
    // runs them in. A new control needs both a reference member and an entry here, since a
    // reference cannot stay unbound.
    explicit DeskProbe(DeskWindow& d)
        : desk(d),
          iconArea(d.iconArea),
          iconPicture(d.iconPicture),
          titleLabel(d.titleLabel),
          noteFontHolder(d.noteFontHolder),
          clockLabel(d.clockLabel),
          resourceLabel(d.resourceLabel),
          deskMenu(d.menu_.deskMenu),
          pasteNewItem(d.menu_.pasteNewItem),
          pasteByNumberItem(d.menu_.pasteByNumberItem),
          peelAllItem(d.menu_.peelAllItem),
          clearAllItem(d.menu_.clearAllItem),
          discardAllItem(d.menu_.discardAllItem),
          optionsMenu(d.menu_.optionsMenu),
          noteFontItem(d.menu_.noteFontItem),
          softwareItem(d.menu_.softwareItem),
          colourSetItem(d.menu_.colourSetItem),
          templateEditorItem(d.menu_.templateEditorItem),
          restoreItem(d.menu_.restoreItem),
          topPositionItem(d.menu_.topPositionItem),
          iconFormItem(d.menu_.iconFormItem),
          numberPopUpItem(d.menu_.numberPopUpItem),
          resumeItem(d.menu_.resumeItem),
          allWorkspacesItem(d.menu_.allWorkspacesItem),
          transferItem(d.menu_.transferItem),
          changeDirectoryItem(d.menu_.changeDirectoryItem),
          helpItem(d.menu_.helpItem),
          aboutItem(d.menu_.aboutItem),
          exitItem(d.menu_.exitItem),
          TemplateTable(d.TemplateTable),
          GrabX(d.dragging_.GrabX),
          GrabY(d.dragging_.GrabY),
          DeskDragging(d.dragging_.DeskDragging),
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
    // The type is written with its namespace because the member has the same name and would
    // otherwise hide it in this struct.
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
    // Gives the pasting part's own array, so storing a pointer in one of its kNoteRows entries
    // changes what the desk holds.
    std::array<NoteWindow*, kNoteRows>& noteWindows() { return desk.pasting_.windows(); }
    const NoteIcons& noteIcons() const { return desk.pasting_.icons(); }
    Arranger* arranger() { return desk.commands_.arranger(); }
    std::int16_t lastQuestionX() const { return desk.shutdown_.lastQuestionX(); }
    std::int16_t lastQuestionY() const { return desk.shutdown_.lastQuestionY(); }
};

// Returned by value, yet `probe(desk).iconArea` stays usable after the temporary probe is gone,
// because the reference leads to the window's member and not into the probe.
inline DeskProbe probe(DeskWindow& desk) {
    return DeskProbe(desk);
}

}  // namespace zelpa::test
