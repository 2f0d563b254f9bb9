#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "notes/NoteSizes.h"
#include "notes/NoteTemplates.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "store/DeskCore.h"

namespace zelpa {

// A note's menu items in their order, with their captions and keys.
struct NoteMenuItems {
    explicit NoteMenuItems(ui::Form& window) : noteMenu(window) {}

    ui::PopupMenu noteMenu;
    ui::MenuItem pasteNewItem{noteMenu, jp("付箋を貼る(&N)"), {'N', {.ctrl = true}}};
    ui::MenuItem pasteByNumberItem{noteMenu, jp("番号を指定して貼る(&B)"), {'B', {.ctrl = true}}};
    ui::MenuItem pasteSeparator{noteMenu, "-"};
    ui::MenuItem peelItem{noteMenu, jp("付箋を剥がす(&U)"), {'U', {.ctrl = true}}};
    ui::MenuItem clearItem{noteMenu, jp("付箋内容消去(&R)"), {'R', {.ctrl = true}}};
    ui::MenuItem discardItem{noteMenu, jp("付箋を破棄する(&Y)"), {'Y', {.ctrl = true}}};
    ui::MenuItem discardSeparator{noteMenu, "-"};
    ui::MenuItem copyItem{noteMenu, jp("コピー(&C)"), {'C', {.ctrl = true}}};
    ui::MenuItem pasteTextItem{noteMenu, jp("ペースト(&V)"), {'V', {.ctrl = true}}};
    ui::MenuItem clipboardSeparator{noteMenu, "-"};
    ui::MenuItem sendItem{noteMenu, jp("付箋データ送信(&F)"), {'F', {.ctrl = true}}};
    ui::MenuItem editorItem{noteMenu, jp("データ編集ソフト起動(&E)"), {'E', {.ctrl = true}}};
    ui::MenuItem screenCaptureItem{
        noteMenu, jp("画面キャプチャソフト起動(&K)"), {'K', {.ctrl = true}}};
    // A separator that owns Ctrl+X, so that the key goes down to no command; the text
    // area's key-up commands cut with it.
    ui::MenuItem cutKeyItem{noteMenu, "-", {'X', {.ctrl = true}}};
    ui::MenuItem imeItem{noteMenu, jp("日本語 OFF→ON(&W)"), {'W', {.ctrl = true}}};
    ui::MenuItem programsSeparator{noteMenu, "-"};
    ui::MenuItem sizeMenu{noteMenu, jp("付箋サイズ変更(&S)")};
    ui::MenuItem smallSizeItem{sizeMenu, jp("Ｓサイズ(&S)"), {'S', {.ctrl = true}}};
    ui::MenuItem mediumSizeItem{sizeMenu, jp("Ｍサイズ(&M)"), {'M', {.ctrl = true}}};
    ui::MenuItem largeSizeItem{sizeMenu, jp("Ｌサイズ(&L)"), {'L', {.ctrl = true}}};
    ui::MenuItem standardSizesSeparator{sizeMenu, "-"};
    ui::MenuItem fitPictureItem{sizeMenu, jp("画像に合わせる(&J)"), {'J', {.ctrl = true}}};
    ui::MenuItem fitPictureSeparator{sizeMenu, "-"};
    ui::MenuItem sameSizeItem{sizeMenu, jp("全てを同じサイズ(&A)"), {'A', {.ctrl = true}}};
    ui::MenuItem sameWidthItem{sizeMenu, jp("全ての幅を合わせる(&O)"), {'O', {.ctrl = true}}};
    ui::MenuItem sameHeightItem{sizeMenu, jp("全ての高さを合わせる(&G)"), {'G', {.ctrl = true}}};
    ui::MenuItem arrangeMenu{noteMenu, jp("付箋の整列(&P)")};
    ui::MenuItem widthInColumnsItem{
        arrangeMenu, jp("横幅だけ揃えて縦詰め(&W)"), {'W', {.alt = true}}};
    ui::MenuItem heightInRowsItem{
        arrangeMenu, jp("高さだけ揃えて横詰め(&T)"), {'T', {.alt = true}}};
    ui::MenuItem sizeInColumnsItem{
        arrangeMenu, jp("サイズを揃えて縦詰め(&V)"), {'V', {.alt = true}}};
    ui::MenuItem sizeInRowsItem{arrangeMenu, jp("サイズを揃えて横詰め(&A)"), {'A', {.alt = true}}};
    ui::MenuItem colourMenu{noteMenu, jp("付箋色変更(&L)")};
    // Between "付箋色" and "No." stands one ideographic space.
    ui::MenuItem colour1Item{colourMenu, jp("付箋色\u3000No.1")};
    ui::MenuItem colour2Item{colourMenu, jp("付箋色\u3000No.2")};
    ui::MenuItem colour3Item{colourMenu, jp("付箋色\u3000No.3")};
    ui::MenuItem colour4Item{colourMenu, jp("付箋色\u3000No.4")};
    ui::MenuItem templateMenu{noteMenu, jp("テンプレート選択(&T)")};
    ui::MenuItem releaseTemplateItem{
        templateMenu, jp("テンプレート解除(&R)"), {ui::keys::Delete, {.shift = true}}};
    ui::MenuItem templateSeparator{templateMenu, "-"};
    ui::MenuItem template1Item{templateMenu, jp("テンプレート１"), {ui::keys::F1, {.shift = true}}};
    ui::MenuItem template2Item{
        templateMenu, jp("テンプレート２"), {ui::keys::F1 + 1, {.shift = true}}};
    ui::MenuItem template3Item{
        templateMenu, jp("テンプレート３"), {ui::keys::F1 + 2, {.shift = true}}};
    ui::MenuItem template4Item{
        templateMenu, jp("テンプレート４"), {ui::keys::F1 + 3, {.shift = true}}};
    ui::MenuItem template5Item{
        templateMenu, jp("テンプレート５"), {ui::keys::F1 + 4, {.shift = true}}};
};

// A note's menu and the states its items show (the checked size, colour and arrangement,
// fitting the picture, the view's editor, Japanese input, what can be sent or started).
// The note runs the commands; the menu only shows where the note stands. Its items are
// made when they are first wanted: when the menu opens, a key is offered to the note's
// shortcuts, or items() is asked for. Until then the menu holds only the states (a
// hundred notes would each hold some forty items that are seldom opened).
class NoteMenu {
public:
    explicit NoteMenu(ui::Form& window);
    ~NoteMenu();
    NoteMenu(const NoteMenu&) = delete;
    NoteMenu& operator=(const NoteMenu&) = delete;

    // The items, made now if they were not, showing the states.
    NoteMenuItems& items();
    bool itemsMade() const { return items_ != nullptr; }
    // `connect` is run on the items once they are made (at once if they are): the
    // commands' handlers go in there.
    void whenMade(std::function<void(NoteMenuItems&)> connect);
    // Opens the menu at a screen position.
    void popup(int x, int y);

    // The states the menu opens with: the template titles, and the editor and capture
    // items for the view and the settings the note last fetched.
    void showStates(bool pictureView, const OptionValues& options, const NoteTemplates& templates);
    // Japanese input on or off: the item offers the other.
    void showIme(bool on);
    // Colour c (1 to 4) checked.
    void checkColour(int c);
    // The size item of the mark checked, every other one not.
    void checkSize(notesizes::SizeMark mark);
    // Fit to picture on or off: S, M and L work only without it.
    void showFitPicture(bool on);
    bool fitsPicture() const { return fitPicture_; }
    // Whether fitting the picture, sending and the screen capture can be chosen.
    void enableFitPicture(bool on);
    void enableSend(bool on);
    void enableScreenCapture(bool on);
    // After the note was tiled: the arrangement item that matches its size item is
    // checked (rows: the arrangements in rows, else those in columns).
    void checkArrangement(bool rows);

private:
    // The four arrangement items, in their order in the menu.
    enum class Arrangement { WidthInColumns, HeightInRows, SizeInColumns, SizeInRows };
    // Puts the states into the items: all of them, or one of them.
    void show(NoteMenuItems& m) const;
    void showImeIn(NoteMenuItems& m) const;
    void showColourIn(NoteMenuItems& m) const;
    void showSizeIn(NoteMenuItems& m) const;
    void showFitPictureIn(NoteMenuItems& m) const;
    void showArrangementIn(NoteMenuItems& m) const;
    static ui::MenuItem& sizeItem(NoteMenuItems& m, notesizes::SizeMark mark);

    ui::Form& window_;
    std::unique_ptr<NoteMenuItems> items_;
    std::vector<std::function<void(NoteMenuItems&)>> connections_;
    bool imeOn_ = false;
    int colour_ = 2;
    notesizes::SizeMark size_ = notesizes::SizeMark::Small;
    bool fitPicture_ = false;
    bool fitPictureEnabled_ = true;
    // Sending works once the desk has its dialog (set when the note is shown).
    bool sendEnabled_ = false;
    bool screenCaptureEnabled_ = true;
    std::optional<Arrangement> arrangement_;
};

}  // namespace zelpa
