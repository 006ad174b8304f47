#pragma once

#include "model/Look.h"
#include "model/Todo.h"

#include <QBrush>
#include <QColor>

class QPainter;

namespace penvar {

/// The five look settings and the colours that they select.
struct Theme {
    explicit Theme(Appearance appearance = Appearance::dark, Accent accent = Accent::magenta, bool glow = true,
        Density density = Density::comfortable, Skin skin = Skin::neon);

    Appearance appearance;
    Accent accent;
    bool glow;
    Density density;
    Skin skin;

    /// Background layers.
    QColor bg, canvas, surface, surface2, surface3;
    QColor border, borderSoft;
    /// Text, in falling emphasis.
    QColor text, textDim, textMute;
    QColor codeBg;
    /// The accent and the two secondary colours. In the macOS skin all three are the system accent.
    QColor primary, cyan, purple;
    /// Transparent unless the skin is neon and its glow is on.
    QColor glowColor;
    /// Runs from the top left to the bottom right of whatever shape it fills.
    QBrush gradient;

    /// For destructive actions and errors, whatever the skin and the accent.
    static constexpr QColor danger{0xff, 0x2d, 0x78};

    bool isNeon() const { return skin == Skin::neon; }
    bool isDark() const { return appearance == Appearance::dark; }
    bool isCompact() const { return density == Density::compact; }

    /// The colour for the stored colour text of a notebook, a planner entry or a calendar.
    QColor brandColor(const QString& hex) const;
    /// The colour of running text: of the editor, the preview and calendar entries. In the dark it is softer than
    /// `text`.
    QColor bodyText() const;
    QColor priorityColor(Priority priority) const;

    bool operator==(const Theme&) const = default;
};

/// The theme of every window. It is observed, so whatever is bound to it or painted from it follows a change.
const Theme& theme();
void setTheme(const Theme& theme);

} // namespace penvar
