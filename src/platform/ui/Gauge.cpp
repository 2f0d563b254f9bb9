/*
 * Keeps a progress range and its display options, and calls notify only when a value really
 * changes. The setters of bounds and progress all end in setRange, so one change gives one
 * notification.
 */
#include "platform/ui/Gauge.h"

#include <algorithm>
#include <cstdint>

namespace zelpa::ui {

void Gauge::setRange(int minValue, int maxValue, int progress) {
    // std::clamp needs minValue <= maxValue, which the callers see to: setMinValue(150) on 0..100
    // passes 150..150.
    progress = std::clamp(progress, minValue, maxValue);
    if (minValue == minValue_ && maxValue == maxValue_ && progress == progress_) return;
    minValue_ = minValue;
    maxValue_ = maxValue;
    progress_ = progress;
    notify(Aspect::Content);
}

void Gauge::setMinValue(int v) {
    setRange(v, std::max(v, maxValue_), progress_);
}

void Gauge::setMaxValue(int v) {
    setRange(std::min(v, minValue_), v, progress_);
}

void Gauge::setProgress(int v) {
    setRange(minValue_, maxValue_, v);
}

int Gauge::percentDone() const {
    // 64 bits, since the span or the product by 100 can overflow an int; 2 of 0..3 gives 66.
    const std::int64_t span = std::int64_t{maxValue_} - minValue_;
    if (span == 0) return 0;
    return static_cast<int>((std::int64_t{progress_} - minValue_) * 100 / span);
}

void Gauge::setForeColour(Colour c) {
    if (c == foreColour_) return;
    foreColour_ = c;
    notify(Aspect::Colours);
}

void Gauge::setShowText(bool v) {
    if (v == showText_) return;
    showText_ = v;
    notify(Aspect::Options);
}

void Gauge::setHorizontal(bool v) {
    if (v == horizontal_) return;
    horizontal_ = v;
    notify(Aspect::Options);
}

}  // namespace zelpa::ui
