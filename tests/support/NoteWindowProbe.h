#pragma once

#include "notes/NoteWindow.h"

namespace zelpa {

// The tests' one way to a note's controls and state, which the note keeps to itself:
// `NoteWindowProbe(note).textArea` is the note's text area. Only tests use it.
class NoteWindowProbe {
public:
    explicit NoteWindowProbe(NoteWindow& note)
        : note_(note),
          noteMenu(note.menu_.noteMenu),
          pasteNewItem(note.menu_.pasteNewItem),
          pasteByNumberItem(note.menu_.pasteByNumberItem),
          pasteSeparator(note.menu_.pasteSeparator),
          peelItem(note.menu_.peelItem),
          clearItem(note.menu_.clearItem),
          discardItem(note.menu_.discardItem),
          discardSeparator(note.menu_.discardSeparator),
          copyItem(note.menu_.copyItem),
          pasteTextItem(note.menu_.pasteTextItem),
          clipboardSeparator(note.menu_.clipboardSeparator),
          sendItem(note.menu_.sendItem),
          editorItem(note.menu_.editorItem),
          screenCaptureItem(note.menu_.screenCaptureItem),
          cutKeyItem(note.menu_.cutKeyItem),
          imeItem(note.menu_.imeItem),
          programsSeparator(note.menu_.programsSeparator),
          sizeMenu(note.menu_.sizeMenu),
          smallSizeItem(note.menu_.smallSizeItem),
          mediumSizeItem(note.menu_.mediumSizeItem),
          largeSizeItem(note.menu_.largeSizeItem),
          standardSizesSeparator(note.menu_.standardSizesSeparator),
          fitPictureItem(note.menu_.fitPictureItem),
          fitPictureSeparator(note.menu_.fitPictureSeparator),
          sameSizeItem(note.menu_.sameSizeItem),
          sameWidthItem(note.menu_.sameWidthItem),
          sameHeightItem(note.menu_.sameHeightItem),
          arrangeMenu(note.menu_.arrangeMenu),
          widthInColumnsItem(note.menu_.widthInColumnsItem),
          heightInRowsItem(note.menu_.heightInRowsItem),
          sizeInColumnsItem(note.menu_.sizeInColumnsItem),
          sizeInRowsItem(note.menu_.sizeInRowsItem),
          colourMenu(note.menu_.colourMenu),
          colour1Item(note.menu_.colour1Item),
          colour2Item(note.menu_.colour2Item),
          colour3Item(note.menu_.colour3Item),
          colour4Item(note.menu_.colour4Item),
          templateMenu(note.menu_.templateMenu),
          releaseTemplateItem(note.menu_.releaseTemplateItem),
          templateSeparator(note.menu_.templateSeparator),
          template1Item(note.menu_.template1Item),
          template2Item(note.menu_.template2Item),
          template3Item(note.menu_.template3Item),
          template4Item(note.menu_.template4Item),
          template5Item(note.menu_.template5Item),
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
    ui::PopupMenu& noteMenu;
    ui::MenuItem& pasteNewItem;
    ui::MenuItem& pasteByNumberItem;
    ui::MenuItem& pasteSeparator;
    ui::MenuItem& peelItem;
    ui::MenuItem& clearItem;
    ui::MenuItem& discardItem;
    ui::MenuItem& discardSeparator;
    ui::MenuItem& copyItem;
    ui::MenuItem& pasteTextItem;
    ui::MenuItem& clipboardSeparator;
    ui::MenuItem& sendItem;
    ui::MenuItem& editorItem;
    ui::MenuItem& screenCaptureItem;
    ui::MenuItem& cutKeyItem;
    ui::MenuItem& imeItem;
    ui::MenuItem& programsSeparator;
    ui::MenuItem& sizeMenu;
    ui::MenuItem& smallSizeItem;
    ui::MenuItem& mediumSizeItem;
    ui::MenuItem& largeSizeItem;
    ui::MenuItem& standardSizesSeparator;
    ui::MenuItem& fitPictureItem;
    ui::MenuItem& fitPictureSeparator;
    ui::MenuItem& sameSizeItem;
    ui::MenuItem& sameWidthItem;
    ui::MenuItem& sameHeightItem;
    ui::MenuItem& arrangeMenu;
    ui::MenuItem& widthInColumnsItem;
    ui::MenuItem& heightInRowsItem;
    ui::MenuItem& sizeInColumnsItem;
    ui::MenuItem& sizeInRowsItem;
    ui::MenuItem& colourMenu;
    ui::MenuItem& colour1Item;
    ui::MenuItem& colour2Item;
    ui::MenuItem& colour3Item;
    ui::MenuItem& colour4Item;
    ui::MenuItem& templateMenu;
    ui::MenuItem& releaseTemplateItem;
    ui::MenuItem& templateSeparator;
    ui::MenuItem& template1Item;
    ui::MenuItem& template2Item;
    ui::MenuItem& template3Item;
    ui::MenuItem& template4Item;
    ui::MenuItem& template5Item;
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
#define ZELPA_NOTE_ITEM(name) [](NoteWindowProbe& p) -> ui::MenuItem& { return p.name; }

}  // namespace zelpa
