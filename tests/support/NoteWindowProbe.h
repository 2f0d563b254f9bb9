#pragma once

#include "notes/NoteWindow.h"

namespace zelpa {

// The tests' one way to a note's controls and state, which the note keeps to itself:
// `NoteWindowProbe(note).textArea` is the note's text area. Only tests use it.
class NoteWindowProbe {
public:
    explicit NoteWindowProbe(NoteWindow& note)
        : note_(note),
          menu(note.menu_.items()),
          notePanel(note.c_.notePanel),
          stripEdge(note.c_.stripEdge),
          numberLabel(note.c_.numberLabel),
          templateLabel(note.c_.templateLabel),
          viewIndicator(note.c_.viewIndicator),
          pictureImage(note.c_.pictureImage),
          textArea(note.c_.textArea),
          templateColumn(note.c_.templateColumn),
          NoteNo(note.NoteNo),
          SetColor1(note.settings_.SetColor1),
          SetColor2(note.settings_.SetColor2),
          SetColor3(note.settings_.SetColor3),
          SetColor4(note.settings_.SetColor4),
          ColorSet(note.settings_.ColorSet),
          Options(note.settings_.Options),
          DataDir(note.settings_.DataDir),
          ProgDir(note.settings_.ProgDir),
          NoteRow(note.NoteRow),
          TextViewWidth(note.view_.TextViewWidth),
          TextViewHeight(note.view_.TextViewHeight),
          Dragging(note.drag_.Dragging),
          Drag(note.drag_.Drag),
          HintPopup(note.mouse_.HintPopup),
          AutosaveTimer(note.autosave_.timer_),
          TemplateTable(note.templates_.table_) {}

    // The handlers a test runs the way the toolkit would.
    void windowCreate() { note_.windowCreate(); }
    void windowShow() { note_.windowShow(); }
    void windowActivate() { note_.windowActivate(); }
    void windowCloseQuery(bool& canClose) { note_.windowCloseQuery(canClose); }
    void readTemplates() { note_.templateChoice_.readTemplates(); }
    void chooseTemplate(int n) { note_.templateChoice_.chooseTemplate(n); }
    void setTextColours() { note_.view_.setTextColours(); }
    void layOutTemplate(const Template& tpl) { note_.view_.layOutTemplate(tpl); }
    void pasteNewItemClick() { note_.commands_.pasteNew(); }
    void pasteByNumberItemClick() { note_.commands_.pasteByNumber(); }

private:
    NoteWindow& note_;

public:
    // The menu's items (made now if the note had not made them):
    // `NoteWindowProbe(note).menu.peelItem`.
    NoteMenuItems& menu;
    // Whether the note has made its menu's items, asked without making them.
    static bool menuItemsMade(const NoteWindow& note) { return note.menu_.itemsMade(); }
    // The note's panel, reached without making the menu's items.
    static ui::Panel& panelOf(NoteWindow& note) { return note.c_.notePanel; }
    ui::Panel& notePanel;
    ui::Bevel& stripEdge;
    ui::Label& numberLabel;
    ui::Label& templateLabel;
    ui::Image& viewIndicator;
    ui::Image& pictureImage;
    ui::Memo& textArea;
    ui::Memo& templateColumn;
    std::int16_t& NoteNo;
    std::int32_t& SetColor1;
    std::int32_t& SetColor2;
    std::int32_t& SetColor3;
    std::int32_t& SetColor4;
    std::int16_t& ColorSet;
    OptionValues& Options;
    std::string& DataDir;
    std::string& ProgDir;
    zelpa::NoteRow& NoteRow;
    std::int16_t& TextViewWidth;
    std::int16_t& TextViewHeight;
    bool& Dragging;
    notelayout::DragStart& Drag;
    std::int16_t& HintPopup;
    ui::Timer& AutosaveTimer;
    zelpa::TemplateTable& TemplateTable;
};

// A note's menu item as a table of cases names it.
using NoteItem = ui::MenuItem& (*)(NoteWindowProbe&);
#define ZELPA_NOTE_ITEM(name) [](NoteWindowProbe& p) -> ui::MenuItem& { return p.menu.name; }

}  // namespace zelpa
