#pragma once

#include "notes/NoteWindow.h"

namespace zelpa {

// The tests' one way to a note's controls and state, which the note keeps to itself:
// `NoteWindowProbe(note).textArea` is the note's text area. Only tests use it.
class NoteWindowProbe {
public:
    explicit NoteWindowProbe(NoteWindow& note)
        : note_(note),
          notePanel(note.notePanel),
          stripEdge(note.stripEdge),
          numberLabel(note.numberLabel),
          templateLabel(note.templateLabel),
          viewIndicator(note.viewIndicator),
          pictureImage(note.pictureImage),
          textArea(note.textArea),
          templateColumn(note.templateColumn),
          noteMenu(note.noteMenu),
          pasteNewItem(note.pasteNewItem),
          pasteByNumberItem(note.pasteByNumberItem),
          pasteSeparator(note.pasteSeparator),
          peelItem(note.peelItem),
          clearItem(note.clearItem),
          discardItem(note.discardItem),
          discardSeparator(note.discardSeparator),
          copyItem(note.copyItem),
          pasteTextItem(note.pasteTextItem),
          clipboardSeparator(note.clipboardSeparator),
          sendItem(note.sendItem),
          editorItem(note.editorItem),
          screenCaptureItem(note.screenCaptureItem),
          cutKeyItem(note.cutKeyItem),
          imeItem(note.imeItem),
          programsSeparator(note.programsSeparator),
          sizeMenu(note.sizeMenu),
          smallSizeItem(note.smallSizeItem),
          mediumSizeItem(note.mediumSizeItem),
          largeSizeItem(note.largeSizeItem),
          standardSizesSeparator(note.standardSizesSeparator),
          fitPictureItem(note.fitPictureItem),
          fitPictureSeparator(note.fitPictureSeparator),
          sameSizeItem(note.sameSizeItem),
          sameWidthItem(note.sameWidthItem),
          sameHeightItem(note.sameHeightItem),
          arrangeMenu(note.arrangeMenu),
          widthInColumnsItem(note.widthInColumnsItem),
          heightInRowsItem(note.heightInRowsItem),
          sizeInColumnsItem(note.sizeInColumnsItem),
          sizeInRowsItem(note.sizeInRowsItem),
          colourMenu(note.colourMenu),
          colour1Item(note.colour1Item),
          colour2Item(note.colour2Item),
          colour3Item(note.colour3Item),
          colour4Item(note.colour4Item),
          templateMenu(note.templateMenu),
          releaseTemplateItem(note.releaseTemplateItem),
          templateSeparator(note.templateSeparator),
          template1Item(note.template1Item),
          template2Item(note.template2Item),
          template3Item(note.template3Item),
          template4Item(note.template4Item),
          template5Item(note.template5Item),
          AutosaveTimer(note.autosave_.timer_),
          NoteNo(note.NoteNo),
          SetColor1(note.SetColor1),
          SetColor2(note.SetColor2),
          SetColor3(note.SetColor3),
          SetColor4(note.SetColor4),
          ColorSet(note.ColorSet),
          Options(note.Options),
          DataDir(note.DataDir),
          ProgDir(note.ProgDir),
          NoteRow(note.NoteRow),
          TextViewWidth(note.TextViewWidth),
          TextViewHeight(note.TextViewHeight),
          TemplateTable(note.templates_.table_),
          Dragging(note.Dragging),
          Drag(note.Drag),
          HintPopup(note.HintPopup) {}

    // The handlers a test runs the way the toolkit would.
    void windowCreate() { note_.windowCreate(); }
    void windowShow() { note_.windowShow(); }
    void windowActivate() { note_.windowActivate(); }
    void windowCloseQuery(bool& canClose) { note_.windowCloseQuery(canClose); }
    void readTemplates() { note_.readTemplates(); }
    void chooseTemplate(int n) { note_.chooseTemplate(n); }
    void setTextColours() { note_.setTextColours(); }
    void layOutTemplate(const Template& tpl) { note_.layOutTemplate(tpl); }
    void pasteNewItemClick() { note_.pasteNewItemClick(); }
    void pasteByNumberItemClick() { note_.pasteByNumberItemClick(); }

private:
    NoteWindow& note_;

public:
    ui::Panel& notePanel;
    ui::Bevel& stripEdge;
    ui::Label& numberLabel;
    ui::Label& templateLabel;
    ui::Image& viewIndicator;
    ui::Image& pictureImage;
    ui::Memo& textArea;
    ui::Memo& templateColumn;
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
    // The autosave's timer.
    ui::Timer& AutosaveTimer;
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
    // The note's copy of the templates.
    zelpa::TemplateTable& TemplateTable;
    bool& Dragging;
    notelayout::DragStart& Drag;
    std::int16_t& HintPopup;
};

// A note's menu item as a table of cases names it.
using NoteItem = ui::MenuItem& (*)(NoteWindowProbe&);
#define ZELPA_NOTE_ITEM(name) [](NoteWindowProbe& p) -> ui::MenuItem& { return p.name; }

}  // namespace zelpa
