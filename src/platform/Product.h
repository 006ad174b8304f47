#pragma once

#include <QString>

/// Product-wide values. The functions have a build default, which the environment overrides.
namespace penvar::Product {

inline constexpr auto name = "Penvar";
inline constexpr auto version = "1.0.0";
inline constexpr auto makerLine = "© 2026 Penvar";
inline constexpr auto homePage = "https://penvar.example/";
inline constexpr auto imprintPage = "https://penvar.example/imprint";
inline constexpr auto privacyPage = "https://penvar.example/privacy";

inline QString cloudURL()
{
    return qEnvironmentVariable("PENVAR_CLOUD_URL", "https://cloud.penvar.example");
}

inline constexpr auto ownerEmailVariable = "PENVAR_OWNER_EMAIL";

/// The account that is offered the boss key. Empty matches nobody.
inline QString ownerEmail()
{
    return qEnvironmentVariable(ownerEmailVariable);
}

inline QString testEmail()
{
    return qEnvironmentVariable("PENVAR_TEST_EMAIL");
}

inline QString testPassword()
{
    return qEnvironmentVariable("PENVAR_TEST_PASSWORD");
}

inline QString testDomain()
{
    return qEnvironmentVariable("PENVAR_TEST_DOMAIN", "penvar.example");
}

/// For the vault of the round-trip test's throwaway account.
inline QString testPassphrase()
{
    return qEnvironmentVariable("PENVAR_TEST_PASSPHRASE", "yoxul-k7tq-wordlatch5");
}

} // namespace penvar::Product
