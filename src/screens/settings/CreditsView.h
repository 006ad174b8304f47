#pragma once

#include <QWidget>

namespace penvar {

/// The typefaces that the product uses, with their authors and licences.
class CreditsView : public QWidget {
public:
    CreditsView();
};

} // namespace penvar
