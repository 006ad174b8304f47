#pragma once

#include "support/CloudFixture.h"
#include "support/Ui.h"

namespace penvar {

/// For views of the cloud account: their sheets sign in to the fixture's service.
class CloudUiFixture : public CloudFixture {
protected:
    CloudUiFixture() { qputenv("PENVAR_CLOUD_URL", cloud.url().toUtf8()); }
    ~CloudUiFixture() override { qunsetenv("PENVAR_CLOUD_URL"); }

    static bool appears(const QString& name)
    {
        return waitUntil([&] { return Ui::sees(name); });
    }

    static bool canPress(const QString& name) { return Ui::find(name)->isEnabled(); }
};

} // namespace penvar
