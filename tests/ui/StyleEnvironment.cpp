#include "ui/kit/Style.h"

#include <gtest/gtest.h>

namespace {

/// Widgets are tested in the style that the program gives them.
class StyleEnvironment : public testing::Environment {
    void SetUp() override { penvar::installStyle(); }
};

const auto* const environment = testing::AddGlobalTestEnvironment(new StyleEnvironment);

} // namespace
