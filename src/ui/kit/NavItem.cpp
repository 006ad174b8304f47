/*
 * Builds the rows of the navigation column out of check buttons. In `navRow` two `Fade` values,
 * one for being active and one for the pointer, are mixed into the colours of icon, texts and
 * plate, and the active one also sets the strength of the halo. The colour functions read the
 * levels when they are evaluated, so one animation moves all of them together. The group header
 * has no fades: its plate switches at once.
 */
#include "ui/kit/NavItem.h"

#include "ui/kit/Button.h"
#include "ui/kit/Halo.h"
#include "ui/kit/Label.h"
#include "ui/kit/Shapes.h"

#include <QStyle>
#include <QVariantAnimation>

namespace penvar {

namespace {

constexpr qreal corner = 9;

/// An observed value that glides to 1 while a condition holds and back to 0 when it ends.
class Fade : public QVariantAnimation {
public:
    void follow(QWidget* widget, Bound<bool> condition)
    {
        // The widget owns the animation from here on, so functions that live no longer than the
        // widget may hold a bare pointer to it.
        setParent(widget);
        setEasingCurve(QEasingCurve::InOutQuad);
        watch(this, std::move(condition), [this, widget](bool holds) {
            stop();
            // A hidden widget, or a style without animations, gives 0, and the level jumps.
            setDuration(widget->isVisible() ? widget->style()->styleHint(QStyle::SH_Widget_Animation_Duration) : 0);
            // Starts from the present level, so a change in mid-glide turns round smoothly: at 0.4
            // it goes back from 0.4, not from 1.
            setKeyValues({{0, m_level.peek()}, {1, holds ? 1.0 : 0.0}});
            start();
            // With no duration the animation does not pass through `Running` for long enough to be
            // relied on, so the end value is set here.
            if (duration() == 0)
                m_level = holds;
        });
    }

    qreal level() const { return m_level(); }

private:
    void updateCurrentValue(const QVariant& value) override
    {
        // Setting new key values also reports a value, for the old position in time, while the
        // animation is stopped. Let through, it would make the level jump.
        if (state() == Running)
            m_level = value.toDouble();
    }

    Observed<qreal> m_level;
};

QColor restingIconColor()
{
    return !theme().isNeon() ? theme().textMute : QColor(theme().isDark() ? 0xc9c9ec : 0x3a2c86);
}

View navRow(const QString& icon, Caption title, Caption trailing, Bound<bool> active, Action action)
{
    // Both are made before the button, because its colours need them. `follow` gives them their
    // parent below.
    auto* lit = new Fade;
    auto* hover = new Fade;
    const auto towardsWhite = [lit](const QColor& resting, qreal opacity = 1) {
        return Color::mixed(resting, Color::faded(Qt::white, opacity), lit->level());
    };
    const auto titleColor = [=] { return towardsWhite(Color::mixed(theme().textDim, theme().text, hover->level())); };
    const auto fill = [=] {
        // The pointer decides the resting colour, and being active then covers it. While the row
        // is not active both ends of the gradient are the same, so the plate looks plain.
        const QColor resting = Color::faded(theme().surface2, hover->level());
        return Color::diagonalGradient(
            Color::mixed(resting, theme().primary, lit->level()), Color::mixed(resting, theme().purple, lit->level()));
    };

    Button* widget = nullptr;
    const View content =
        row({.spacing = 11}, SkinNavIcon(icon, 15, 19, [=] { return towardsWhite(restingIconColor()); }).width(18),
            label(std::move(title)).font(Fonts::text, 14, QFont::DemiBold).color(titleColor), spacer(),
            label(std::move(trailing))
                .font(Fonts::mono, 11)
                .color([=] { return towardsWhite(theme().textMute, 0.85); })
                .keepWidth());
    const View view = checkButton(content, active, std::move(action))
                          .padding([] { return Insets(12, theme().isCompact() ? 7 : 9); })
                          .plate({.radius = corner, .fill = fill})
                          .as(widget);
    // Has to come after `as`, which fills in `widget`. The button has its own copy of `active`, so
    // this last use may move it.
    lit->follow(widget, std::move(active));
    hover->follow(widget, [widget] { return widget->isHovered(); });
    addHalo(widget, corner, [lit] { return lit->level(); });
    return view;
}

} // namespace

NavItem::NavItem(const QString& icon, Caption title, Caption trailing, Bound<bool> active, Action action)
    : View(navRow(icon, std::move(title), std::move(trailing), std::move(active), std::move(action)))
{
}

DrawerGroupHeader::DrawerGroupHeader(Caption title, Bound<bool> expanded, Action toggle)
    : View(checkButton(
        row({.spacing = 6},
            Sym([expanded] { return expanded() ? "chevron.down" : "chevron.right"; }, 9, &Theme::textMute),
            label(std::move(title)).font(Fonts::mono, 10).upper().tracking(1.4).color(&Theme::textMute), spacer()),
        expanded, std::move(toggle)))
{
    padding(12, 4).plate({.radius = 7, .fill = onHover(&Theme::surface2)});
}

} // namespace penvar
