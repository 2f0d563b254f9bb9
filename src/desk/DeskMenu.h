#pragma once

#include "desk/DeskDialogs.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"

namespace zelpa {

// The desk's right-click menu and its options menu, in the order they are shown. The
// items of the windows the desk is handed later (setDialogs) start disabled and are
// enabled as their windows arrive; the desk window wires the items' commands.
struct DeskMenu {
    explicit DeskMenu(ui::Form& desk);
    // The items of the other windows enabled as far as those windows exist.
    void enableDialogs(const DeskDialogs& dialogs);

    ui::PopupMenu deskMenu;
    ui::MenuItem pasteNewItem{deskMenu, jp("付箋を貼る(&N)")};
    ui::MenuItem pasteByNumberItem{deskMenu, jp("番号を指定して貼る(&B)")};
    ui::MenuItem pasteSeparator{deskMenu, "-"};
    ui::MenuItem peelAllItem{deskMenu, jp("全ての付箋を剥がす(&U)")};
    ui::MenuItem clearAllItem{deskMenu, jp("全付箋の内容を消去(&R)")};
    ui::MenuItem discardAllItem{deskMenu, jp("全付箋を破棄する(&X)")};
    ui::MenuItem discardSeparator{deskMenu, "-"};
    ui::MenuItem optionsMenu{deskMenu, jp("オプション(&O)")};
    ui::MenuItem noteFontItem{optionsMenu, jp("フォント設定(&F)")};
    ui::MenuItem softwareItem{optionsMenu, jp("外部ソフト設定(&O)")};
    ui::MenuItem colourSetItem{optionsMenu, jp("色セット選択(&C)")};
    ui::MenuItem colourSetSeparator{optionsMenu, "-"};
    ui::MenuItem templateEditorItem{optionsMenu, jp("テンプレート編集(&K)")};
    ui::MenuItem restoreItem{optionsMenu, jp("バックアップから戻す(&B)")};
    ui::MenuItem templateEditorSeparator{optionsMenu, "-"};
    // The options' captions are set by DeskOptions.
    ui::MenuItem topPositionItem{optionsMenu, ""};
    ui::MenuItem iconFormItem{optionsMenu, ""};
    ui::MenuItem numberPopUpItem{optionsMenu, ""};
    ui::MenuItem resumeItem{optionsMenu, ""};
    ui::MenuItem allWorkspacesItem{optionsMenu, jp("全てのデスクトップに表示(&D)")};
    ui::MenuItem optionsSeparator{deskMenu, "-"};
    ui::MenuItem transferItem{deskMenu, jp("ファイル転送(&T)")};
    ui::MenuItem changeDirectoryItem{deskMenu, jp("ディレクトリ変更(&D)")};
    ui::MenuItem directorySeparator{deskMenu, "-"};
    ui::MenuItem helpItem{deskMenu, jp("ヘルプ：目次(&H)")};
    ui::MenuItem aboutItem{deskMenu, jp("バージョン情報(&I)")};
    ui::MenuItem aboutSeparator{deskMenu, "-"};
    ui::MenuItem exitItem{deskMenu, jp("終了(&Q)")};
};

}  // namespace zelpa
