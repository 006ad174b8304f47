#pragma once

#include "ui/kit/View.h"

// Controls show the value that they are given and report a click. None of them changes its own value.

namespace penvar {

struct SegmentedStyle {
    /// The segments share the width that the control is offered.
    bool equalWidth = false;
    bool compact = false;
};

template <typename T>
using Options = std::vector<std::pair<T, Caption>>;

/// One choice among a few. The segments are buttons named "segment0", "segment1" and so on. Tab stops at the chosen
/// one only, and Left and Right choose its neighbours.
class Segmented : public View {
public:
    template <typename T>
    Segmented(Binding<T> selection, const std::type_identity_t<Options<T>>& options, SegmentedStyle style = {})
        : View(frame(segments(selection, options, style), style))
    {
    }

    template <typename T>
    Segmented(Observed<T>& selection, const std::type_identity_t<Options<T>>& options, SegmentedStyle style = {})
        : Segmented(Binding<T>(selection), options, style)
    {
    }

private:
    template <typename T>
    static Views segments(const Binding<T>& selection, const Options<T>& options, SegmentedStyle style)
    {
        Views views;
        for (const auto& option : options) {
            const T value = option.first;
            views.push_back(segment(
                option.second, [=] { return selection.get() == value; }, [=] { selection.set(value); }, style));
        }
        return views;
    }

    static View segment(Caption title, Bound<bool> selected, Action select, SegmentedStyle style);
    static View frame(Views segments, SegmentedStyle style);
};

/// Makes buttons that choose one of a few values act like radio buttons: Tab stops only at the checked one (or the
/// first while none is), and Left and Right choose its neighbours.
void joinAsOneTabStop(const Views& choices);

struct NeonToggle : View {
    NeonToggle(Bound<bool> isOn, Action action);
    /// Flips the value.
    explicit NeonToggle(Binding<bool> value);
};

struct TodoCheckbox : View {
    static constexpr int edge = 22;

    TodoCheckbox(Bound<bool> done, Action action);

    /// For painted rows.
    static void paint(QPainter& painter, const QRectF& square, bool done);
};

/// A small check box with its title.
View checkbox(Caption title, Binding<bool> value);

/// One of several chips, of which the selected one is outlined in the accent.
View choiceChip(Caption title, Bound<bool> selected, Action select);

} // namespace penvar
