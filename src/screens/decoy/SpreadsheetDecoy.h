#pragma once

#include <QWidget>

namespace penvar {

/// A still picture of a spreadsheet with a quarterly forecast. It ignores the theme and the language.
class SpreadsheetDecoy : public QWidget {
public:
    SpreadsheetDecoy();
};

} // namespace penvar
