// Each dialog's controls as laid out when it is created, compared with a reviewed text
// under tests/data/forms/: kinds, bounds, captions, hints, fonts and flags in one file
// per form.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "dialogs/AboutBox.h"
#include "dialogs/ExitDialog.h"
#include "dialogs/NoteNumberDialog.h"
#include "dialogs/SoftwareDialog.h"
#include "platform/headless/HeadlessToolkit.h"
#include "store/DeskCore.h"
#include "support/FormDump.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

// Builds each dialog through a small factory and hands the result to expectFormMatches under the
// name of its case. The forms are created but not shown, so what is compared is the state their
// constructors leave, before any activation code has filled in fields or moved the window. A new
// dialog joins the check with one more row in the table at the end.
struct FormCase {
    std::string name;
    // Takes both the toolkit and the desk so that one signature serves every dialog; a factory
    // that has no use for the desk leaves that parameter unnamed. The caller owns the returned
    // form.
    std::function<std::unique_ptr<ui::Form>(ui::Toolkit&, DeskCore&)> make;
};
// Without this overload googletest would print the bytes of the std::function, which say nothing
// about the case.
void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.name;
}

class DialogForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(DialogForm, MatchesTheReviewedLayout) {
    headless::HeadlessToolkit headless;
    // Toolkit, store and form are declared in the order they depend on each other. Destruction
    // runs backwards, so the form goes first, while the objects it refers to still exist.
    DeskCore store{headless.sys};
    const std::unique_ptr<ui::Form> form = GetParam().make(headless, store);
    // The name does double duty: it labels the test case and picks the reviewed text, so renaming
    // a row means renaming its reference as well.
    test::expectFormMatches(*form, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Forms, DialogForm,
                         ::testing::Values(FormCase{"ExitDialog",
                                                    [](ui::Toolkit& toolkit, DeskCore&) {
                                                        // The callback may be empty, because the form is not
                                                        // shown here and no button is pressed.
                                                        return std::make_unique<ExitDialog>(
                                                            toolkit, [](std::int16_t) {});
                                                    }},
                                           FormCase{"NoteNumberDialog",
                                                    [](ui::Toolkit& toolkit, DeskCore& desk) {
                                                        return std::make_unique<NoteNumberDialog>(
                                                            toolkit, desk);
                                                    }},
                                           FormCase{"AboutBox",
                                                    [](ui::Toolkit& toolkit, DeskCore&) {
                                                        return std::make_unique<AboutBox>(toolkit);
                                                    }},
                                           FormCase{"SoftwareDialog",
                                                    [](ui::Toolkit& toolkit, DeskCore& desk) {
                                                        return std::make_unique<SoftwareDialog>(
                                                            toolkit, desk);
                                                    }}),
                         test::CaseName());

}  // namespace
}  // namespace zelpa
