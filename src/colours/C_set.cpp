/*
 * Runs a dialog in which the user looks through three sets of four colours, changes single colours
 * and picks the set to use. Activation reloads the working copy from the settings file and shows
 * the desk's current set; tabs and arrow keys switch the shown set, and a click on a row changes
 * one of its colours. The edits stay in the working copy until OK passes the shown set to the desk
 * and then to the file. A flag keeps the hiding and showing around the colour dialog from counting
 * as a new opening, which would reload the copy and lose the edits.
 */
#include "colours/C_set.h"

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
// The rows start at 24, 54, 84 and 114 inside the group box; the last sample ends at 139, just
// above the tabs at 146. A fifth row would run into them.
constexpr int kSampleWidth = 135, kSampleHeight = 25, kRowStep = 30, kFirstRow = 24;

}  // namespace

TForm3::TForm3(ui::Toolkit& toolkit, DeskCore& desk)
    : ui::Form(toolkit, ui::BorderStyle::Dialog), desk_(desk) {
    setCaption(jp("色設定・色ｾｯﾄ選択"));
    setBounds({0, 0, kWidth, kHeight});
    setStayOnTop(true);
    setKeyPreview(true);
    const ui::Font text = ui::pixelFont("ＭＳ ゴシック", 14);
    setFont(text);

    GroupBox1.setBounds({8, 6, 284, 178});
    GroupBox1.setCaption(jp(" 色ｾｯﾄ見本 "));
    GroupBox1.setFont(text);
    for (int c = 1; c <= kColours; ++c) {
        const int y = kFirstRow + (c - 1) * kRowStep;
        ui::Shape& s = shape(c);
        s.setBounds({12, y, kSampleWidth, kSampleHeight});
        s.setKind(ui::ShapeKind::RoundRect);
        // Adding to '0' gives a single digit, which is enough for colours 1 to 4 and would fail
        // from 10 on.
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
    TabSet1.setBounds({12, 146, 260, 24});
    TabSet1.setTabs({jp(" ｾｯﾄ１ "), jp(" ｾｯﾄ２ "), jp(" ｾｯﾄ３ ")});
    TabSet1.setHint(jp("使用する色セットを選択する"));
    TabSet1.setShowHint(true);
    TabSet1.setUnselectedColour(ui::colours::BtnShadow);
    TabSet1.setFont(text);

    Edit5.setBounds({272, 196, 12, 12});
    Edit5.setReadOnly(true);
    Edit5.setBordered(false);
    Edit5.setColour(ui::colours::BtnFace);
    Edit5.setAccessibleName(jp("色設定"));

    BitBtn1.setBounds({48, 196, 96, 30});
    BitBtn1.setCaption("OK");
    BitBtn1.setFont(text);
    BitBtn1.isDefault = true;
    BitBtn2.setBounds({156, 196, 96, 30});
    BitBtn2.setCaption(jp("ｷｬﾝｾﾙ"));
    BitBtn2.setFont(text);
    BitBtn2.isCancel = true;
    setActiveControl(&BitBtn1);

    // The samples start in the default colours, so that they never show an undefined one.
    for (int s = 0; s < kSets; ++s) {
        for (int c = 1; c <= kColours; ++c) {
            colour(c, s) = colourTextToValue(defaultColourText(s, c));
        }
    }
    SET_COL();

    // The handlers are attached last, after the controls and colours have been set up, so none of
    // them can run on a half-built form.
    OnShow = [this] { FormShow(); };
    OnActivate = [this] { FormActivate(); };
    OnKeyDown = [this](std::uint16_t& key, ui::Shift s) { FormKeyDown(key, s); };
    TabSet1.OnChange = [this] { TabSet1Change(); };
    for (int c = 1; c <= kColours; ++c) {
        // The label lies on top of part of its sample, so both get the same release handler and a
        // click anywhere on the sample opens the colour dialog. The row number is captured by
        // value because the loop variable is gone when the handler runs.
        auto release = [this, c](ui::MouseButton, ui::Shift, int, int) { changeColour(c); };
        shape(c).OnMouseUp = release;
        label(c).OnMouseUp = release;
        label(c).OnMouseDown = [this](ui::MouseButton, ui::Shift, int, int) { Edit1MouseDown(); };
        // A press by keyboard changes the colour as well as a click does.
        button(c).OnClick = [this, c] { changeColour(c); };
    }
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    BitBtn2.OnClick = [this] { BitBtn2Click(); };
}

// The row number must be 1 to 4: it is reduced by one to index the table, without a range check.
// The label and button lookups work the same way.
ui::Shape& TForm3::shape(int c) {
    ui::Shape* s[] = {&Shape1, &Shape2, &Shape3, &Shape4};
    return *s[c - 1];
}

ui::Edit& TForm3::label(int c) {
    ui::Edit* e[] = {&Edit1, &Edit2, &Edit3, &Edit4};
    return *e[c - 1];
}

ui::Button& TForm3::button(int c) {
    ui::Button* b[] = {&Button1, &Button2, &Button3, &Button4};
    return *b[c - 1];
}

// Centres the form: 300 wide on a screen of 1920 it starts at 810. The return from the colour
// dialog skips this, so a form the user has moved stays where it is.
void TForm3::FormShow() {
    if (recolouring_) return;
    const ScreenSize screen = toolkit().system().screenSize();
    setBounds({(screen.width - width()) / 2, (screen.height - height()) / 2, width(), height()});
}

void TForm3::FormActivate() {
    if (recolouring_) return;
    const ColourSetValues current = desk_.GET_CLR();
    // The colours must be loaded before the set is shown, because showing it paints from the
    // working copy.
    GET_INI();
    // A set number the settings file should never hold shows the first set.
    showSet(current.ColorSet >= 0 && current.ColorSet < kSets ? current.ColorSet : 0);
}

void TForm3::GET_INI() {
    const std::string path = desk_.settingsPath();
    const profile::IniFile ini = profile::IniFile::load(path);
    std::vector<std::string> problems;
    for (int s = 0; s < kSets; ++s) {
        for (int c = 1; c <= kColours; ++c) {
            const std::int32_t keyDefault = colourTextToValue(defaultColourText(s, c));
            // A bad text does not stop the loop: its message is collected, the returned value is
            // stored, and all messages go out in one report at the end.
            ColourRead read =
                convertColourText(colourKey(s, c), readColourText(ini, s, c), keyDefault);
            if (!read.problem.empty()) problems.push_back(std::move(read.problem));
            colour(c, s) = read.value;
        }
    }
    if (!problems.empty()) toolkit().system().reportError(badColoursMessage(path, problems));
}

void TForm3::SET_COL() {
    for (int c = 1; c <= kColours; ++c) {
        const ui::Colour value = colour(c, ShownSet);
        shape(c).setColour(value);
        ui::Edit& e = label(c);
        e.setColour(value);
        // The font is taken, given the new colour and set again, so its face and size stay as they
        // were.
        ui::Font f = e.font();
        f.colour = TXT_COL(value);
        e.setFont(f);
    }
}

ui::Colour TForm3::TXT_COL(ui::Colour colour) {
    return notecolours::isDark(colour) ? ui::colours::White : ui::colours::Black;
}

// The set must be 0 to 2, as it indexes the colours. The number is stored first because the
// repainting reads it.
void TForm3::showSet(int set) {
    ShownSet = set;
    TabSet1.setTabIndex(set);
    SET_COL();
}

void TForm3::TabSet1Change() {
    showSet(TabSet1.tabIndex());
}

void TForm3::FormKeyDown(std::uint16_t& key, ui::Shift) {
    if (key == ui::keys::Right) showSet((ShownSet + 1) % kSets);
    // Adding the number of sets first keeps the remainder from going negative: from set 0, (0 + 3
    // - 1) % 3 gives 2. To the right, set 2 wraps to 0.
    if (key == ui::keys::Left) showSet((ShownSet + kSets - 1) % kSets);
}

void TForm3::changeColour(int c) {
    // The flag is cleared by the destructor, so it stays set through the show and activate calls
    // below and is also reset if the colour dialog throws.
    struct Recolouring {
        bool& flag;
        explicit Recolouring(bool& f) : flag(f) { flag = true; }
        ~Recolouring() { flag = false; }
    } recolouring{recolouring_};
    hide();
    ui::Colour chosen = LastChosen;
    // The dialog starts from the last chosen colour, shared by all rows and sets, and not from the
    // colour of row c. If it is cancelled, neither that colour nor the working copy changes.
    if (toolkit().colourDialog(chosen)) {
        LastChosen = chosen;
        colour(c, ShownSet) = chosen;
        SET_COL();
    }
    show();
    activate();
}

void TForm3::Edit1MouseDown() {
    setActiveControl(&Edit5);
}

void TForm3::BitBtn1Click() {
    ColourSetValues values;
    values.SetColor1 = colour(1, ShownSet);
    values.SetColor2 = colour(2, ShownSet);
    values.SetColor3 = colour(3, ShownSet);
    values.SetColor4 = colour(4, ShownSet);
    values.ColorSet = static_cast<std::int16_t>(ShownSet);
    // The desk gets the set before the file is written. A write that fails with an Error is only
    // reported, so the desk keeps the new colours and the dialog still closes with OK.
    desk_.PUT_CLR(values);
    SET_INI();
    setModalResult(ui::ModalResult::Ok);
}

void TForm3::SET_INI() {
    try {
        profile::IniFile ini = profile::IniFile::loadForUpdate(desk_.settingsPath());
        // The set number is stored counting from 0, so the third tab is written as 2.
        ini.writeString(kSettingsSection, "Color Set", std::to_string(ShownSet));
        for (int c = 1; c <= kColours; ++c) {
            ini.writeString(kSettingsSection, colourKey(ShownSet, c),
                            colourValueToText(colour(c, ShownSet)));
        }
        ini.save();
    } catch (const Error& e) {
        toolkit().system().reportError(e.message());
    }
}

// Nothing has to be undone, since the edits are only in the working copy, which the next opening
// fills again. The last chosen colour does survive.
void TForm3::BitBtn2Click() {
    setModalResult(ui::ModalResult::Cancel);
}

}  // namespace zelpa
