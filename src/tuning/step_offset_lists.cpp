#include "tuning/step_offset_lists.h"

#include "common/text.h"
#include "tuning/tuning_text.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

constexpr double kMaxStep = 9999.99;
constexpr double kMaxOffset = 9.99;
constexpr int kStepTextWidth = 7;
constexpr int kOffsetTextWidth = 5;
// Characters of the box's text that name a value.
constexpr int kValueTextLength = 8;

// value rounded to the 2 decimals the lists show (never a negative zero).
double ToCents(double value) {
    const double cents = std::round(value * 100.0) / 100.0;
    return cents == 0.0 ? 0.0 : cents;
}

// The place of a new step in the sorted list: after the blank entry and every item that sorts
// before it (the order the list is loaded in).
int SortedPlace(const QStringList& items, const QString& text) {
    const auto lessThan = [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    };
    const auto first = items.begin() + std::min<qsizetype>(1, items.size());
    return static_cast<int>(std::upper_bound(first, items.end(), text, lessThan) - items.begin());
}

// The place of a new offset: before the first item (from index 1) whose number is not below
// value, or at the end.
int OrderedPlace(const QStringList& items, double value) {
    for (int i = 1; i < items.size(); ++i) {
        if (!(NumberOrZero(items[i]) < value)) return i;
    }
    return static_cast<int>(items.size());
}

void InsertItem(ComboList& list, int at, const QString& text) {
    list.items.insert(at, text);
    if (at <= list.selected) ++list.selected;
}

void RemoveItem(ComboList& list, int at) {
    list.items.removeAt(at);
    if (list.selected > at) --list.selected;
    list.selected = std::clamp(list.selected, 0, static_cast<int>(list.items.size()) - 1);
}

// A 0.00 entry stays; so does an entry whose number is 0. Texts that hold no number (left by a
// hand-edited settings file) may go.
bool IsZeroEntry(const QString& item) {
    const std::optional<double> value = NumberOfText(item);
    return value && *value == 0.0;
}

}  // namespace

std::optional<PanelListKind> PanelListOfTag(int tag) {
    if (tag == Tag::StepList) return PanelListKind::Step;
    if (tag == Tag::OffsetList) return PanelListKind::Offset;
    return std::nullopt;
}

bool ValidListValue(PanelListKind kind, double value) {
    if (kind == PanelListKind::Step) return value > 0.0 && value <= kMaxStep;
    return value >= -kMaxOffset && value <= kMaxOffset;
}

QString ListEntryText(PanelListKind kind, double value) {
    const int width = kind == PanelListKind::Step ? kStepTextWidth : kOffsetTextWidth;
    return FixedText(ToCents(value), width, 2);
}

ComboOutcome CBNSelChange(PanelListKind kind, ComboList& list, int newIndex, PanelState& panel) {
    if (!panel.PowerOn) return {};
    if (newIndex < 0 || newIndex >= list.items.size()) return {};

    ComboOutcome outcome;
    if (newIndex == 0) {
        if (list.selected >= 0 && list.selected < list.items.size()) {
            list.text = list.items[list.selected];
        }
        outcome.showSelected = true;
        return outcome;
    }
    list.selected = newIndex;
    if (kind == PanelListKind::Offset) {
        const QString& item = list.items[newIndex];
        panel.Offset = NumberOrZero(item);
        outcome.updateDisplay = list.text == item;
    }
    return outcome;
}

ComboOutcome ComboDropEdit(PanelListKind kind, ComboList& list, PanelState& panel) {
    ComboOutcome outcome;
    outcome.closeDropDown = true;
    const std::optional<double> typed = NumberOfText(CopyText(list.text, 1, kValueTextLength));
    if (!typed || !ValidListValue(kind, *typed)) return outcome;
    const double value = ToCents(*typed);
    // A step that rounds to 0.00 would be a zero step that can never be deleted again.
    if (kind == PanelListKind::Step && value <= 0.0) return outcome;

    const QString text = ListEntryText(kind, value);
    if (!list.items.contains(text)) {
        const int at = kind == PanelListKind::Step ? SortedPlace(list.items, text)
                                                   : OrderedPlace(list.items, value);
        InsertItem(list, at, text);
        outcome.itemsChanged = true;
    }
    list.text = text;
    const ComboOutcome selection = CBNSelChange(kind, list, list.items.indexOf(text), panel);
    outcome.updateDisplay = selection.updateDisplay;
    outcome.showSelected = true;
    return outcome;
}

ComboOutcome ComboDropDelete(PanelListKind kind, ComboList& list, PanelState& panel) {
    int i = static_cast<int>(list.items.indexOf(CopyText(list.text, 1, kValueTextLength)));
    // Only an item of the list can be deleted, and a list holds at least one item besides
    // its blank entry.
    if (i < 0 || list.items.size() < 2) return {};

    ComboOutcome outcome;
    if (i > 0 && !IsZeroEntry(list.items[i]) && list.items.size() > 2) {
        RemoveItem(list, i);
        outcome.itemsChanged = true;
    }
    const int last = static_cast<int>(list.items.size()) - 1;
    if (i > last) i = last;
    if (i == 0) i = 1;

    list.text = list.items[i];
    const ComboOutcome selection = CBNSelChange(kind, list, i, panel);
    outcome.updateDisplay = selection.updateDisplay;
    outcome.showSelected = true;
    return outcome;
}

}  // namespace orvane
