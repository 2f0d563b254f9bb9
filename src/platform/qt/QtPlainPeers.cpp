/*
 * Turns four plain control kinds into Qt widgets and copies the model's state into them.
 * makePlainPeer chooses the peer from the control's dynamic type, and the peer's constructor makes
 * the widget and sets only what stays fixed. Captions and options arrive afterwards through
 * mirror, where a peer handles the aspects its widget shows in a special way and leaves the rest
 * to WidgetPeer::mirror. Data flows back to the model in one place here, the button's click
 * handler.
 */
#include "platform/qt/QtPlainPeers.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "platform/qt/QtAccessible.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/QtWidgetPeer.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Controls.h"

namespace zelpa::qt {
namespace {

// A label's caption: "&" marks the accelerator letter and "&&" is an ampersand.
QString labelText(const std::string& caption) {
    const QString c = fromCp932(caption);
    QString out;
    for (qsizetype i = 0; i < c.size(); ++i) {
        // The scan goes left to right and takes pairs first: "&Open" gives "Open", "A && B" gives
        // "A & B", and "&&&x" gives "&x". A single "&" at the very end is dropped too, since the
        // bounds test fails and no letter follows it.
        if (c[i] == QLatin1Char('&')) {
            if (i + 1 < c.size() && c[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                // Steps over the second half of the pair, which would otherwise be read as a
                // marker of its own.
                ++i;
            }
            continue;
        }
        out += c[i];
    }
    return out;
}

// Uses a QLabel because it is also a QFrame, so one widget gives both the caption and the bevel.
class PanelPeer : public WidgetPeer {
public:
    PanelPeer(QtToolkit& t, ui::Panel& panel, QWidget* parent)
        : WidgetPeer(t, panel, new QLabel(parent)), panel_(panel) {
        auto* l = static_cast<QLabel*>(widget_.data());
        // QLabel guesses the format by default, so a caption that looks like markup would be
        // rendered as rich text instead of being shown literally.
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        giveAccessibleRole(widget_, QAccessible::Pane);
    }

protected:
    // A panel named for what it shows is read with what it shows: "転送先 /home/…/".
    void showReadableName() override {
        WidgetPeer::showReadableName();
        // With either part empty, whatever the base class has set stays in place.
        if (!panel_.accessibleName().empty() && !panel_.caption().empty()) {
            // Both parts are still in code page 932, so they are joined first and converted once.
            widget_->setAccessibleName(
                fromCp932(panel_.accessibleName() + " " + ui::readableCaption(panel_.caption())));
        }
    }

protected:
    void mirror(ui::Aspect a) override {
        if (a == ui::Aspect::Options) {
            auto* f = static_cast<QFrame*>(widget_.data());
            if (panel_.bevelOuter() == ui::BevelStyle::None) {
                f->setFrameStyle(QFrame::NoFrame);
            } else {
                // Any style other than None and Raised is drawn sunken. The line width is set only
                // here, as a panel without a frame draws no line.
                f->setFrameStyle(QFrame::Panel |
                                 (panel_.bevelOuter() == ui::BevelStyle::Raised ? QFrame::Raised
                                                                                : QFrame::Sunken));
                f->setLineWidth(panel_.bevelWidth());
            }
            return;
        }
        // The caption is drawn centred, as on a status bar's panels.
        if (a == ui::Aspect::Caption) {
            // Unlike a label's caption, this one does not go through labelText, so an "&" stays in
            // the text.
            static_cast<QLabel*>(widget_.data())->setText(fromCp932(panel_.caption()));
            return;
        }
        WidgetPeer::mirror(a);
    }

private:
    // The same object as control_, kept under its own type so that mirror can read the panel's
    // properties without a cast.
    ui::Panel& panel_;
};

class GroupBoxPeer : public WidgetPeer {
public:
    GroupBoxPeer(QtToolkit& t, ui::GroupBox& box, QWidget* parent)
        : WidgetPeer(t, box, new QGroupBox(parent)), box_(box) {}

protected:
    void mirror(ui::Aspect a) override {
        if (a == ui::Aspect::Caption) {
            // Passed on with its "&" intact, because QGroupBox reads the marker in its title
            // itself.
            static_cast<QGroupBox*>(widget_.data())->setTitle(fromCp932(box_.caption()));
            return;
        }
        WidgetPeer::mirror(a);
    }

private:
    ui::GroupBox& box_;
};

class LabelPeer : public WidgetPeer {
public:
    LabelPeer(QtToolkit& t, ui::Label& label, QWidget* parent)
        : WidgetPeer(t, label, new QLabel(parent)), label_(label) {
        static_cast<QLabel*>(widget_.data())->setTextFormat(Qt::PlainText);
    }

protected:
    // Asks the label each time, so the answer follows a change of its transparency.
    bool fillsBackground() const override { return !label_.transparent(); }
    void mirror(ui::Aspect a) override {
        auto* l = static_cast<QLabel*>(widget_.data());
        switch (a) {
            case ui::Aspect::Caption:
                l->setText(labelText(label_.caption()));
                return;
            case ui::Aspect::Options: {
                // Left is the fallback; the two tests below replace it for right and centre.
                Qt::Alignment h = Qt::AlignLeft;
                if (label_.alignment() == ui::Alignment::Right) h = Qt::AlignRight;
                if (label_.alignment() == ui::Alignment::Center) h = Qt::AlignHCenter;
                // QLabel centres its text vertically unless told otherwise, so the top has to be
                // asked for.
                l->setAlignment(h | Qt::AlignTop);
                // Transparency is one of the options, so the fill is set again here; otherwise a
                // label that turns transparent would keep its old background.
                l->setAutoFillBackground(fillsBackground());
                return;
            }
            default:
                WidgetPeer::mirror(a);
        }
    }

private:
    ui::Label& label_;
};

class ButtonPeer : public WidgetPeer {
public:
    ButtonPeer(QtToolkit& t, ui::Button& button, QWidget* parent)
        : WidgetPeer(t, button, new QPushButton(parent)), button_(button) {
        auto* b = static_cast<QPushButton*>(widget_.data());
        // With this as the context object, Qt drops the connection when the peer is destroyed, so
        // the lambda cannot run on a dead peer. A detached peer returns before it touches button_.
        QObject::connect(b, &QPushButton::clicked, this, [this] {
            if (detached_) return;
            toolkit_.deliver([this] { button_.press(); });
        });
    }

protected:
    QPalette::ColorRole backgroundRole() const override { return QPalette::Button; }
    QPalette::ColorRole textRole() const override { return QPalette::ButtonText; }
    bool fillsBackground() const override { return false; }
    // QPushButton has to see the mouse itself, or it would not emit clicked for it.
    bool widgetUsesMouse() const override { return true; }
    void mirror(ui::Aspect a) override {
        auto* b = static_cast<QPushButton*>(widget_.data());
        switch (a) {
            case ui::Aspect::Caption:
                // QPushButton handles "&" markers on its own, so the caption needs no labelText.
                b->setText(fromCp932(button_.caption()));
                return;
            case ui::Aspect::Options:
                b->setDefault(button_.isDefault);
                return;
            default:
                WidgetPeer::mirror(a);
        }
    }

private:
    ui::Button& button_;
};

}  // namespace

WidgetPeer* makePlainPeer(QtToolkit& toolkit, ui::Control& control, QWidget* parent) {
    // The casts run in order and the first match wins. A class derived from one of these kinds
    // gets that kind's peer.
    if (auto* p = dynamic_cast<ui::Panel*>(&control)) return new PanelPeer(toolkit, *p, parent);
    if (auto* g = dynamic_cast<ui::GroupBox*>(&control)) {
        return new GroupBoxPeer(toolkit, *g, parent);
    }
    if (auto* l = dynamic_cast<ui::Label*>(&control)) return new LabelPeer(toolkit, *l, parent);
    if (auto* b = dynamic_cast<ui::Button*>(&control)) return new ButtonPeer(toolkit, *b, parent);
    return nullptr;
}

}  // namespace zelpa::qt
