#include "Targets.h"
#include "platform/Files.h"

namespace penvar {
namespace {

/// Among the seeds are the inputs with which the fuzzer has found faults.
TEST(Fuzzing, EveryTargetGetsThroughItsSeeds)
{
    for (const Fuzz::Target& target : Fuzz::targets) {
        const QFileInfoList seeds = QDir(QDir(PENVAR_FUZZ_SEEDS).filePath(target.name)).entryInfoList(QDir::Files);
        EXPECT_FALSE(seeds.isEmpty()) << target.name;
        for (const QFileInfo& seed : seeds)
            EXPECT_NO_THROW(target.run(Files::read(seed.filePath()).value())) << seed.filePath().toStdString();
    }
}

} // namespace
} // namespace penvar
