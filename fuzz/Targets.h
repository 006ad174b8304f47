#pragma once

#include <QByteArray>

#include <array>
#include <stdexcept>

/// One function for each kind of input that comes from outside. It hands any bytes to the code that reads them, and
/// throws when a promise of that code does not hold.
namespace penvar::Fuzz {

void markdown(const QByteArray& input);
void icalendar(const QByteArray& input);
void recurrence(const QByteArray& input);
void multistatus(const QByteArray& input);
void sync(const QByteArray& input);
void notebook(const QByteArray& input);
void legacy(const QByteArray& input);

struct Target {
    const char* name; ///< Also that of its folder in fuzz/seeds.
    void (*run)(const QByteArray& input);
};

inline constexpr std::array<Target, 7> targets{
    {{"markdown", markdown}, {"icalendar", icalendar}, {"recurrence", recurrence}, {"multistatus", multistatus},
        {"sync", sync}, {"notebook", notebook}, {"legacy", legacy}}};

/// Most changes to JSON or XML only break its syntax, which is not worth a request every time.
inline bool isWorthARequest(const QByteArray& input, bool wellFormed)
{
    constexpr int oneIn = 64;
    return wellFormed || qChecksum(input) % oneIn == 0;
}

inline void expect(bool holds, const char* promise)
{
    if (!holds)
        throw std::logic_error(promise);
}

} // namespace penvar::Fuzz
