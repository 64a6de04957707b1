/*
 * Checks how MasterManager::Instance finds the loaded registry: a failed search is repeated on the
 * next call, while a found object is kept until it is destroyed. The registries are locals, so
 * none outlives its test; the first test needs that, since it starts by expecting none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/MasterManager.h"
#include "platform/Log.h"

using Mellop::Core::MasterManager;
using Mellop::Platform::LogCapture;
using Mellop::Platform::LogLevel;

TEST(Registry, NoInstanceLogsAnErrorAndSearchesAgainNextTime) {
    LogCapture log;
    EXPECT_EQ(MasterManager::Instance(), nullptr);
    EXPECT_EQ(MasterManager::Instance(), nullptr);
    EXPECT_EQ(log.Count("No instance"), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // Comes after the log counts, so anything this call logs cannot disturb them.
    EXPECT_THROW(MasterManager::GameData(), std::logic_error);

    MasterManager registry;  // loaded later: found by the next search
    EXPECT_EQ(MasterManager::Instance(), &registry);
}

TEST(Registry, TwoLoadedAssetsUseTheFirstAndSayItOncePerSearch) {
    LogCapture log;
    auto first = std::make_unique<MasterManager>();
    auto second = std::make_unique<MasterManager>();
    first->gameData.coinsForAd = 1;
    EXPECT_EQ(MasterManager::Instance(), first.get());
    EXPECT_EQ(MasterManager::GameData().coinsForAd, 1);  // cached: no second search
    EXPECT_EQ(log.Count("More than one instance"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Only the second is left, so the new search adds no further warning.
    first.reset();  // the cached asset is gone: search again
    EXPECT_EQ(MasterManager::Instance(), second.get());
    EXPECT_EQ(log.Count("More than one instance"), 1);
}
