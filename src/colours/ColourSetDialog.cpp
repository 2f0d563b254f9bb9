/*
 * Lets the user view three sets of four colours, edit them and choose one set as the current one.
 * Becoming active fills a working copy from the settings file and selects the set the desk
 * reports; from then on the tabs, the arrow keys and the rows act on that copy and repaint the
 * samples from it. OK sends the shown set first to the desk and then to the settings file, while
 * cancelling only closes the form. While the colour dialog is open a flag blocks the show and
 * activate handlers, so that coming back does not overwrite unsaved edits.
 */
#include "colours/ColourSetDialog.h"

#include <string>
#include <vector>

#include "colours/NoteColours.h"
#include "platform/Error.h"
#include "platform/profile/Profile.h"
#include "platform/text/Cp932.h"
#include "store/Settings.h"

namespace zelpa {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 246;
// Each row is placed at 24 + (c - 1) * 30, so row 4 starts at 114 and ends at 139. The tabs begin
// at 146, which leaves no room for another row without moving them.
constexpr int kSampleWidth = 135, kSampleHeight = 25, kRowStep = 30, kFirstRow = 24;

}  // namespace

ColourSetDialog::ColourSetDialog(ui::Toolkit& toolkit, DeskCore& desk)
    : ui::Form(toolkit, ui::BorderStyle::Dialog), desk_(desk) {
    setCaption(jp("色設定・色ｾｯﾄ選択"));
    setBounds({0, 0, kWidth, kHeight});
    setStayOnTop(true);
    setKeyPreview(true);
    const ui::Font text = ui::pixelFont("ＭＳ ゴシック", 14);
    setFont(text);

    colourGroup.setBounds({8, 6, 284, 178});
    colourGroup.setCaption(jp(" 色ｾｯﾄ見本 "));
    colourGroup.setFont(text);
    for (int c = 1; c <= kColours; ++c) {
        const int y = kFirstRow + (c - 1) * kRowStep;
        ui::Shape& s = shape(c);
        s.setBounds({12, y, kSampleWidth, kSampleHeight});
        s.setKind(ui::ShapeKind::RoundRect);
        // The number is made as one character from '0' + c, which holds only while there are at
        // most nine colours.
        s.setAccessibleName(jp("色No.") + std::string(1, static_cast<char>('0' + c)) +
                            jp(" の見本"));
        ui::Edit& e = label(c);
        e.setBounds({40, y + 5, 80, 16});
        e.setText(jp("色No.") + std::string(1, static_cast<char>('0' + c)));
        e.setReadOnly(true);
        e.setBordered(false);
        e.setFont(text);
        e.setHint(jp("色No.") + std::string(1, static_cast<char>('0' + c)));
        ui::Button& b = button(c);
        b.setBounds({160, y, 96, kSampleHeight});
        b.setCaption(jp("色変更"));
        b.setAccessibleName(jp("色No.") + std::string(1, static_cast<char>('0' + c)) +
                            jp(" の色変更"));
        b.setFont(text);
    }
    colourSetTabs.setBounds({12, 146, 260, 24});
    colourSetTabs.setTabs({jp(" ｾｯﾄ１ "), jp(" ｾｯﾄ２ "), jp(" ｾｯﾄ３ ")});
    colourSetTabs.setHint(jp("使用する色セットを選択する"));
    colourSetTabs.setShowHint(true);
    colourSetTabs.setUnselectedColour(ui::colours::BtnShadow);
    colourSetTabs.setFont(text);

    focusKeeper.setBounds({272, 196, 12, 12});
    focusKeeper.setReadOnly(true);
    focusKeeper.setBordered(false);
    focusKeeper.setColour(ui::colours::BtnFace);
    focusKeeper.setAccessibleName(jp("色設定"));

    okButton.setBounds({48, 196, 96, 30});
    okButton.setCaption("OK");
    okButton.setFont(text);
    okButton.isDefault = true;
    cancelButton.setBounds({156, 196, 96, 30});
    cancelButton.setCaption(jp("ｷｬﾝｾﾙ"));
    cancelButton.setFont(text);
    cancelButton.isCancel = true;
    setActiveControl(&okButton);

    // The samples start in the default colours, so that they never show an undefined one.
    for (int s = 0; s < kSets; ++s) {
        for (int c = 1; c <= kColours; ++c) {
            colour(c, s) = colourTextToValue(defaultColourText(s, c));
        }
    }
    // This first painting needs the defaults stored by the loop above, as it reads the working
    // copy for set 0.
    showSetColours();

    OnShow = [this] { windowShow(); };
    OnActivate = [this] { windowActivate(); };
    OnKeyDown = [this](std::uint16_t& key, ui::Shift s) { windowKeyDown(key, s); };
    colourSetTabs.OnChange = [this] { colourSetTabsChange(); };
    for (int c = 1; c <= kColours; ++c) {
        // One handler serves the sample and the label on it, since the label covers the middle of
        // the sample and would otherwise leave a dead area there. Each copy keeps its own row
        // number.
        auto release = [this, c](ui::MouseButton, ui::Shift, int, int) { changeColour(c); };
        shape(c).OnMouseUp = release;
        label(c).OnMouseUp = release;
        label(c).OnMouseDown = [this](ui::MouseButton, ui::Shift, int, int) {
            colourText1MouseDown();
        };
        // A press by keyboard changes the colour as well as a click does.
        button(c).OnClick = [this, c] { changeColour(c); };
    }
    okButton.OnClick = [this] { okButtonClick(); };
    cancelButton.OnClick = [this] { cancelButtonClick(); };
}

// Maps a row number from 1 to 4 to its control. The value is not checked, so callers keep to that
// range, as the loops up to kColours do; the same goes for the label and button lookups.
ui::Shape& ColourSetDialog::shape(int c) {
    ui::Shape* s[] = {&sample1, &sample2, &sample3, &sample4};
    return *s[c - 1];
}

ui::Edit& ColourSetDialog::label(int c) {
    ui::Edit* e[] = {&colourText1, &colourText2, &colourText3, &colourText4};
    return *e[c - 1];
}

ui::Button& ColourSetDialog::button(int c) {
    ui::Button* b[] = {&changeButton1, &changeButton2, &changeButton3, &changeButton4};
    return *b[c - 1];
}

// Puts the form in the middle of the screen: with a height of 246 on a screen of 1080 its top is
// at 417. During a colour change it returns at once, so the form comes back where it was hidden.
void ColourSetDialog::windowShow() {
    if (recolouring_) return;
    const ScreenSize screen = toolkit().system().screenSize();
    setBounds({(screen.width - width()) / 2, (screen.height - height()) / 2, width(), height()});
}

void ColourSetDialog::windowActivate() {
    // Without this return, showing the form again after a colour change would read the file and
    // replace the colour just chosen.
    if (recolouring_) return;
    const ColourSetValues current = desk_.colourSet();
    readColours();
    // A set number the settings file should never hold shows the first set.
    showSet(current.ColorSet >= 0 && current.ColorSet < kSets ? current.ColorSet : 0);
}

void ColourSetDialog::readColours() {
    const std::string path = desk_.settingsPath();
    const profile::IniFile ini = profile::IniFile::load(path);
    std::vector<std::string> problems;
    for (int s = 0; s < kSets; ++s) {
        for (int c = 1; c <= kColours; ++c) {
            const std::int32_t keyDefault = colourTextToValue(defaultColourText(s, c));
            // The default passed in belongs to this very set and colour, so one unreadable entry
            // does not affect the other eleven.
            ColourRead read =
                convertColourText(colourKey(s, c), readColourText(ini, s, c), keyDefault);
            if (!read.problem.empty()) problems.push_back(std::move(read.problem));
            colour(c, s) = read.value;
        }
    }
    // Reporting after both loops gives the user a single message for all bad entries instead of
    // one for each.
    if (!problems.empty()) toolkit().system().reportError(badColoursMessage(path, problems));
}

void ColourSetDialog::showSetColours() {
    for (int c = 1; c <= kColours; ++c) {
        const ui::Colour value = colour(c, ShownSet);
        shape(c).setColour(value);
        ui::Edit& e = label(c);
        e.setColour(value);
        ui::Font f = e.font();
        // The text colour depends on the background just set, so the label stays readable
        // whichever colour was chosen.
        f.colour = textColourOn(value);
        e.setFont(f);
    }
}

ui::Colour ColourSetDialog::textColourOn(ui::Colour colour) {
    return notecolours::isDark(colour) ? ui::colours::White : ui::colours::Black;
}

// The one way to change the shown set, used by opening, tabs and keys alike, so that the number,
// the selected tab and the samples stay in step. It takes 0 to 2 and does not check it.
void ColourSetDialog::showSet(int set) {
    ShownSet = set;
    colourSetTabs.setTabIndex(set);
    showSetColours();
}

void ColourSetDialog::colourSetTabsChange() {
    showSet(colourSetTabs.tabIndex());
}

void ColourSetDialog::windowKeyDown(std::uint16_t& key, ui::Shift) {
    // Both directions wrap round: right from set 2 gives 3 % 3 = 0, and left from set 0 gives 2 %
    // 3 = 2. Without the added kSets the left step would yield -1, an invalid index.
    if (key == ui::keys::Right) showSet((ShownSet + 1) % kSets);
    if (key == ui::keys::Left) showSet((ShownSet + kSets - 1) % kSets);
}

void ColourSetDialog::changeColour(int c) {
    // Ties the flag to this scope: it is raised before the form is hidden and lowered only after
    // it is shown and active again, even when an exception leaves the method early.
    struct Recolouring {
        bool& flag;
        explicit Recolouring(bool& f) : flag(f) { flag = true; }
        ~Recolouring() { flag = false; }
    } recolouring{recolouring_};
    hide();
    ui::Colour chosen = LastChosen;
    if (toolkit().colourDialog(chosen)) {
        LastChosen = chosen;
        // Only the working copy changes here; the desk and the file get the colour when OK is
        // pressed with this set shown.
        colour(c, ShownSet) = chosen;
        showSetColours();
    }
    show();
    activate();
}

void ColourSetDialog::colourText1MouseDown() {
    setActiveControl(&focusKeeper);
}

void ColourSetDialog::okButtonClick() {
    ColourSetValues values;
    values.SetColor1 = colour(1, ShownSet);
    values.SetColor2 = colour(2, ShownSet);
    values.SetColor3 = colour(3, ShownSet);
    values.SetColor4 = colour(4, ShownSet);
    values.ColorSet = static_cast<std::int16_t>(ShownSet);
    // Handing over to the desk comes before writing, and the writing catches Error itself. A file
    // that cannot be saved therefore leads to a message, but the colours are in use and the form
    // closes as accepted.
    desk_.setColourSet(values);
    writeColours();
    setModalResult(ui::ModalResult::Ok);
}

void ColourSetDialog::writeColours() {
    try {
        // An Error from loading, writing or saving ends up in the one handler below. Other
        // exceptions would pass through to the OK handler, which then would not set its result.
        profile::IniFile ini = profile::IniFile::loadForUpdate(desk_.settingsPath());
        ini.writeString(kSettingsSection, "Color Set", std::to_string(ShownSet));
        for (int c = 1; c <= kColours; ++c) {
            // Only the keys of the shown set are written, so edits made under another tab do not
            // reach the file.
            ini.writeString(kSettingsSection, colourKey(ShownSet, c),
                            colourValueToText(colour(c, ShownSet)));
        }
        ini.save();
    } catch (const Error& e) {
        toolkit().system().reportError(e.message());
    }
}

// Setting the result is enough, because the working copy is read afresh at the next opening. The
// colour last picked is kept as the starting point for later changes.
void ColourSetDialog::cancelButtonClick() {
    setModalResult(ui::ModalResult::Cancel);
}

}  // namespace zelpa
