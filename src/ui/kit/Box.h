#pragma once

#include "ui/kit/Paint.h"
#include "ui/kit/Painted.h"

namespace penvar {

/// A container that can carry a plate, so that padding and a background need no widget of their own.
class Surface {
public:
    virtual ~Surface() = default;

    std::optional<Plate> plate;

protected:
    void paintOwnPlate(QPainter& painter, const QWidget& self) const
    {
        if (plate) {
            paintPlate(painter, self.rect(), plate->radius, plate->fill.brush(self), plate->stroke.brush(self),
                plate->strokeWidth);
        }
    }
};

/// The widget behind a row or a column.
class Box : public Painted<>, public Surface {
protected:
    void paint(QPainter& painter, const QRect&) override { paintOwnPlate(painter, *this); }
};

} // namespace penvar
