/*
 * Keeps an editable QComboBox and its ui::ComboBox model in step. Typed text and chosen entries go
 * to the model through toolkit_.deliver(), and mirror() brings the model's text and items back
 * into the widget. The model's text has the last word: showText() puts it back over an edit that
 * was refused or could not be encoded. While the widget is being filled, mirroring_ is raised so
 * that the user handlers return early.
 */
#include "platform/qt/QtComboBoxPeer.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/qt/QtText.h"
#include "platform/qt/QtToolkit.h"

namespace zelpa::qt {

ComboBoxPeer::ComboBoxPeer(QtToolkit& toolkit, ui::ComboBox& combo, QWidget* parent)
    : WidgetPeer(toolkit, combo, new QComboBox(parent)), combo_(combo) {
    QComboBox* c = comboBox();
    c->setEditable(true);
    // Typed text must not become an entry of its own: the list holds only what combo_.items()
    // gives.
    c->setInsertPolicy(QComboBox::NoInsert);
    // The entries stay as the program put them in, repeats and empty ones included.
    c->setDuplicatesEnabled(true);
    watch(c->lineEdit());
    // textEdited comes only from the user's typing, not from setText(), so showText() does not
    // report an edit back to the model.
    QObject::connect(c->lineEdit(), &QLineEdit::textEdited, this,
                     [this](const QString& text) { userChangedText(text); });
    QObject::connect(c, &QComboBox::activated, this, [this](int index) {
        if (mirroring_ || detached_ || index < 0) return;
        toolkit_.deliver([&] { combo_.chooseItem(static_cast<std::size_t>(index)); });
        // Qt has already put the entry's words in the field; the model may hold other text after
        // chooseItem(). The delivery can detach the peer, so detached_ is tested again.
        if (!detached_) showText();
    });
}

bool ComboBoxPeer::eventFilter(QObject* watched, QEvent* event) {
    // While the drop-down list is open, Enter and Escape are left to it.
    if (!detached_ && watched == comboBox()->lineEdit() && event->type() == QEvent::KeyPress &&
        !comboBox()->view()->isVisible()) {
        auto* ke = static_cast<QKeyEvent*>(event);
        std::uint16_t key = 0;
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) key = ui::keys::Return;
        if (ke->key() == Qt::Key_Escape) key = ui::keys::Escape;
        if (key != 0) {
            toolkit_.deliver([&] { combo_.keyDown(key, toShift(ke->modifiers())); });
            // The key ends here even if the model had no use for it, so the line edit does not act
            // on it as well.
            return true;
        }
    }
    return WidgetPeer::eventFilter(watched, event);
}

void ComboBoxPeer::showReadableName() {
    WidgetPeer::showReadableName();
    comboBox()->lineEdit()->setAccessibleName(widget_->accessibleName());
    comboBox()->view()->setAccessibleName(widget_->accessibleName());
}

QComboBox* ComboBoxPeer::comboBox() const {
    return static_cast<QComboBox*>(widget_.data());
}

void ComboBoxPeer::mirror(ui::Aspect aspect) {
    switch (aspect) {
        case ui::Aspect::Content:
            showText();
            return;
        case ui::Aspect::Options:
            showItems();
            return;
        case ui::Aspect::Focus:
            comboBox()->lineEdit()->setFocus(Qt::OtherFocusReason);
            return;
        default:
            WidgetPeer::mirror(aspect);
    }
}

void ComboBoxPeer::showText() {
    QLineEdit* e = comboBox()->lineEdit();
    const QString wanted = fromCp932(combo_.text());
    // setText() would move the cursor to the end, so a field that already agrees is left alone.
    if (e->text() == wanted) return;
    const bool wasMirroring = mirroring_;
    mirroring_ = true;
    e->setText(wanted);
    mirroring_ = wasMirroring;
}

void ComboBoxPeer::showItems() {
    QComboBox* c = comboBox();
    const bool wasMirroring = mirroring_;
    mirroring_ = true;
    // clear() empties the edit field and addItems() may select the first entry, so the text is
    // saved here and put back after a refill.
    const QString text = c->lineEdit()->text();
    QStringList entries;
    for (const std::string& item : combo_.items()) entries << fromCp932(item);
    QStringList shown;
    for (int i = 0; i < c->count(); ++i) shown << c->itemText(i);
    if (shown != entries) {
        c->clear();
        c->addItems(entries);
        c->lineEdit()->setText(text);
    }
    mirroring_ = wasMirroring;
}

void ComboBoxPeer::userChangedText(const QString& text) {
    if (mirroring_ || detached_) return;
    const std::optional<std::string> bytes = toCp932(text);
    if (!bytes) {
        // What code page 932 cannot hold is not taken: the field keeps what it can store.
        toolkit_.system().beep(Beep::Default);
        // With "ab" in the model, typing an emoji after it gives no bytes, and the field returns
        // to "ab".
        showText();
        return;
    }
    bool taken = true;
    toolkit_.deliver([&] { taken = combo_.userEdit(*bytes); });
    if (!taken && !detached_) showText();
}

}  // namespace zelpa::qt
