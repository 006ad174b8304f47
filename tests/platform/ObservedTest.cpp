/*
 * Checks when code that reads observed values runs again: once a turn, for the sources of its
 * latest run, and not after its owner has died. Updates wait for the event loop, so each test
 * assigns, calls `settle` and then looks at what was recorded.
 */
#include "platform/Observed.h"

#include "support/Wait.h"

#include <gmock/gmock.h>

using namespace penvar;
using testing::ElementsAre;

TEST(Observed, ChangesInOneTurnGiveOneUpdateAndEqualValuesNone)
{
    int followUps = 0;
    Observed<int> value{1, [&] { ++followUps; }};
    QObject owner;
    std::vector<int> seen;
    observe(&owner, [&] { seen.push_back(value()); });

    value = 2;
    value = 3;
    settle();
    value = 3;
    settle();

    EXPECT_THAT(seen, ElementsAre(1, 3));
    EXPECT_EQ(followUps, 3);
}

TEST(Observed, OnlyTheLatestReadsCount)
{
    Observed<bool> useFirst{true};
    Observed<int> first, second;
    QObject owner;
    int updates = 0;
    // Multiplying by zero keeps the read but makes each run add exactly 1. The count is 1 at the
    // start and 2 after the switch, stays 2 when `first` changes, and is 3 once `second` does.
    observe(&owner, [&] { updates += 1 + 0 * (useFirst() ? first() : second()); });
    useFirst = false;
    settle();

    first = 1;
    settle();
    EXPECT_EQ(updates, 2);
    second = 1;
    settle();
    EXPECT_EQ(updates, 3);
}

TEST(Observed, AParentRemovesItsChildBeforeTheChildUpdates)
{
    Observed<std::optional<int>> item{5};
    QObject parent;
    auto child = std::make_unique<QObject>();
    // Registered before the child's own observer, which would fail its expectation if it still ran
    // with the empty item.
    onChange(
        &parent, [&] { return item(); }, [&] { child.reset(); });
    observe(child.get(), [&] { EXPECT_TRUE(item().has_value()); });

    item = std::nullopt;
    settle();
    EXPECT_FALSE(child);
}

TEST(Observed, EitherSideMayDieFirstEvenDuringAnUpdate)
{
    auto doomed = std::make_unique<Observed<int>>();
    Observed<int> value;
    auto owner = std::make_unique<QObject>();
    observe(owner.get(), [&] {
        if (doomed)
            (*doomed)();
        if (value() == 1)
            owner.reset();
        // Reads once more after the owner of this very update has been destroyed.
        value();
    });
    doomed.reset();
    value = 1;
    settle();
    value = 2;
    settle();
    EXPECT_FALSE(owner);
}

TEST(Observed, AComputedValueIsKeptUntilItsSourceChanges)
{
    Observed<int> source{2};
    int computations = 0;
    const Computed<int> half([&] {
        ++computations;
        return source() / 2;
    });
    QObject owner;
    std::vector<int> seen;
    watch(
        &owner, [&] { return half() + half(); }, [&](int sum) { seen.push_back(sum); });

    for (const int next : {3, 4}) {
        source = next;
        settle();
    }
    // Sources 2 and 3 both halve to 1, so the sum 2 appears once.
    EXPECT_THAT(seen, ElementsAre(2, 4));
    EXPECT_EQ(computations, 3);
}
