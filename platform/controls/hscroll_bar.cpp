/*
 * Keeps a horizontal bar's value and bounds and mirrors them onto a QScrollBar, turning the
 * widget's moves into Scroll and Change events. Program setters update value_ first and then the
 * widget under quiet_, so qtValueChanged ignores the echo and the setter raises Change itself.
 * Moves from the widget come through qtValueChanged: while the thumb is held each step raises
 * Scroll, and the release raises Change once if the value ended away from where the press found
 * it. When min_ exceeds max_ the bar is drawn and driven inverted, and clickArrow and clickTrack
 * flip their direction to match.
 */
#include "hscroll_bar.h"

#include <QScrollBar>
#include <algorithm>

namespace controls {

HScrollBar::HScrollBar(Container& parent, QString name)
    : Control(parent, std::move(name), new QScrollBar(Qt::Horizontal), Layer::Windowed) {
  QScrollBar* b = bar();
  connectEvent(b, &QScrollBar::valueChanged, [this](int v) { qtValueChanged(v); });
  // The value at the press is what the release compares against.
  connectEvent(b, &QScrollBar::sliderPressed, [this] { valueAtPress_ = value_; });
  connectEvent(b, &QScrollBar::sliderReleased, [this] {
    // A drag that comes back to where it started raises no Change.
    if (value_ != valueAtPress_) raise(Change);
  });
  // The thumb keeps one size whatever the range, as these bars always had;
  // Qt would size it by the page step, so the track's step is ours.
  connectEvent(b, &QAbstractSlider::actionTriggered, [this](int action) {
    QScrollBar* bar = this->bar();
    // With a page step of 0, Qt's own page action moves nothing, so the position set here is the
    // one the bar ends on: position 10, largeChange_ 25, high 30 gives 30.
    if (action == QAbstractSlider::SliderPageStepAdd)
      bar->setSliderPosition(std::min(bar->sliderPosition() + largeChange_, high()));
    else if (action == QAbstractSlider::SliderPageStepSub)
      bar->setSliderPosition(std::max(bar->sliderPosition() - largeChange_, low()));
  });
  applyRange();
  Move(0, 0, 1215, 255);
}

QScrollBar* HScrollBar::bar() const { return static_cast<QScrollBar*>(widget()); }

void HScrollBar::applyRange() {
  // Under quiet_, whatever the range and value calls make Qt emit raises no event.
  quiet_ = true;
  QScrollBar* b = bar();
  // An empty range would give the thumb the whole track.
  b->setRange(low(), std::max(high(), low() + 1));
  b->setInvertedAppearance(min_ > max_);
  b->setInvertedControls(min_ > max_);
  b->setSingleStep(smallChange_);
  b->setPageStep(0);
  // value_ is already inside the bounds, because the setters clamp it first.
  b->setValue(value_);
  quiet_ = false;
}

void HScrollBar::setMin(int min) {
  min_ = min;
  // A narrowed range pulls the value in: value 50 with a new bound of 20 becomes 20, and Change is
  // raised after the widget shows it.
  const int clamped = std::clamp(value_, low(), high());
  const bool changed = clamped != value_;
  value_ = clamped;
  applyRange();
  if (changed) raise(Change);
}

void HScrollBar::setMax(int max) {
  max_ = max;
  const int clamped = std::clamp(value_, low(), high());
  const bool changed = clamped != value_;
  value_ = clamped;
  applyRange();
  if (changed) raise(Change);
}

void HScrollBar::setValue(int value) {
  // A value out of range is ignored without an error, and an unchanged value raises nothing.
  if (!inRange(value) || value == value_) return;
  value_ = value;
  quiet_ = true;
  bar()->setValue(value);
  quiet_ = false;
  raise(Change);
}

void HScrollBar::setSmallChange(int change) {
  smallChange_ = change;
  applyRange();
}

void HScrollBar::setLargeChange(int change) {
  largeChange_ = change;
  applyRange();
}

void HScrollBar::qtValueChanged(int qtValue) {
  if (quiet_ || qtValue == value_) return;
  if (!inRange(qtValue)) {  // the step that only keeps an empty range's thumb small
    quiet_ = true;
    bar()->setValue(value_);
    quiet_ = false;
    return;
  }
  value_ = qtValue;
  // While the thumb is held the move is a Scroll; arrows, track and keys give Change.
  raise(bar()->isSliderDown() ? Scroll : Change);
}

bool HScrollBar::dragThumbTo(int value) {
  if (!acceptsUserInput()) return false;
  QScrollBar* b = bar();
  // Pressing, moving and releasing the thumb goes through the same signals as a real drag, so the
  // moves raise Scroll and the release raises Change if the value moved.
  b->setSliderDown(true);
  b->setSliderPosition(std::clamp(value, low(), high()));
  b->setSliderDown(false);
  return true;
}

bool HScrollBar::clickArrow(int direction) {
  if (!acceptsUserInput()) return false;
  // Add steps toward the higher number. With min_ 100 and max_ 0 a positive direction gives false,
  // so SliderSingleStepSub is used.
  const bool towardsMax = (direction > 0) != (min_ > max_);
  bar()->triggerAction(towardsMax ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
  return true;
}

bool HScrollBar::clickTrack(int direction) {
  if (!acceptsUserInput()) return false;
  const bool towardsMax = (direction > 0) != (min_ > max_);
  bar()->triggerAction(towardsMax ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
  return true;
}

}  // namespace controls
