/*
 * Stores the options of the simple controls and notifies the peer on every set, even when the
 * value is unchanged. Button and Timer also reach their form: a button to pass on its modal
 * result, a timer to report each change of its state to the toolkit.
 */
#include "platform/ui/Controls.h"

#include "platform/ui/Form.h"
#include "platform/ui/Toolkit.h"

namespace zelpa::ui {

void Panel::setBevelWidth(int w) {
    bevelWidth_ = w;
    notify(Aspect::Options);
}

void Panel::setBevelOuter(BevelStyle s) {
    bevelOuter_ = s;
    notify(Aspect::Options);
}

void Bevel::setShape(BevelShape s) {
    shape_ = s;
    notify(Aspect::Options);
}

void Label::setAlignment(Alignment a) {
    alignment_ = a;
    notify(Aspect::Options);
}

void Label::setTransparent(bool v) {
    transparent_ = v;
    notify(Aspect::Options);
}

void Image::setPicture(Picture p) {
    picture_ = std::move(p);
    notify(Aspect::Content);
}

void Image::setStretch(bool v) {
    stretch_ = v;
    notify(Aspect::Options);
}

void Image::setCenter(bool v) {
    center_ = v;
    notify(Aspect::Options);
}

void Button::press() {
    if (!enabled()) return;
    click();
    // Read after the click, so OnClick can still choose the result or set it to None to keep a
    // modal form open.
    if (modalResult != ModalResult::None) {
        if (Form* f = form()) f->setModalResult(modalResult);
    }
}

Timer::Timer(Form& owner) : owner_(owner) {
    // The toolkit first sees the timer enabled, with an interval of 1000.
    owner_.toolkit().timerChanged(*this);
}

Timer::~Timer() {
    // Disabled before the last report, so the toolkit sees a stopped timer.
    enabled_ = false;
    owner_.toolkit().timerChanged(*this);
}

void Timer::setInterval(int ms) {
    interval_ = ms;
    owner_.toolkit().timerChanged(*this);
}

void Timer::setEnabled(bool v) {
    enabled_ = v;
    owner_.toolkit().timerChanged(*this);
}

void Timer::tick() {
    if (enabled_ && OnTimer) OnTimer();
}

}  // namespace zelpa::ui
