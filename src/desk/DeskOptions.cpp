/*
 * Ties clicks on the option items to flags in the desk's settings. Four items share one path: the
 * click hands flip a member pointer, flip changes that flag in place, and setCaptions rewrites the
 * captions from the settings. The all-workspaces item goes through allworkspaces instead, and
 * setCaptions leaves its caption alone.
 */
#include "desk/DeskOptions.h"

#include "desk/AllWorkspaces.h"
#include "desk/DeskWindow.h"

namespace zelpa {

DeskOptions::DeskOptions(DeskWindow& desk, DeskMenu& menu) : desk_(desk), menu_(menu) {
    // The handlers capture this, so the object must stay alive at its address while the items can
    // be clicked.
    menu_.topPositionItem.OnClick = [this] { flip(&DeskSettings::TopPosition); };
    menu_.iconFormItem.OnClick = [this] { flip(&DeskSettings::IconForm); };
    menu_.numberPopUpItem.OnClick = [this] { flip(&DeskSettings::NoPopUp); };
    menu_.resumeItem.OnClick = [this] { flip(&DeskSettings::Resume); };
    menu_.allWorkspacesItem.OnClick = [this] {
        allworkspaces::toggle(desk_, menu_.allWorkspacesItem);
    };
}

DeskSettings& DeskOptions::settings() {
    return desk_.core().settings;
}

void DeskOptions::setCaptions() {
    const DeskSettings& s = settings();
    menu_.topPositionItem.setCaption(s.TopPosition == 1 ? jp("ｳｲﾝﾄﾞｳ： ﾄｯﾌﾟ→普通(&W)")
                                                        : jp("ｳｲﾝﾄﾞｳ： 普通→ﾄｯﾌﾟ(&T)"));
    menu_.iconFormItem.setCaption(s.IconForm == 1 ? jp("ｱｲｺﾝ：  ﾘｿｰｽ→普通(&G)")
                                                  : jp("ｱｲｺﾝ：  普通→ﾘｿｰｽ(&R)"));
    menu_.numberPopUpItem.setCaption(s.NoPopUp == 1 ? jp("付箋No.ﾎﾟｯﾌﾟｱｯﾌﾟON→OFF(&P)")
                                                    : jp("付箋No.ﾎﾟｯﾌﾟｱｯﾌﾟOFF→ON(&P)"));
    menu_.resumeItem.setCaption(s.Resume == 1 ? jp("レジューム ON→OFF(&A)")
                                              : jp("レジューム OFF→ON(&A)"));
}

void DeskOptions::applyAllWorkspaces() {
    allworkspaces::apply(desk_, menu_.allWorkspacesItem);
}

void DeskOptions::flip(std::int16_t DeskSettings::*option) {
    std::int16_t& flag = settings().*option;
    // Any nonzero value goes to 0, so a stored 2 becomes 0, not 1.
    flag = flag == 0 ? 1 : 0;
    setCaptions();
}

}  // namespace zelpa
