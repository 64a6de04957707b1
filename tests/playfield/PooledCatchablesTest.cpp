#include "playfield/PooledCatchables.h"

#include <gtest/gtest.h>

#include "PlayfieldScene.h"

using namespace Mellop::Core;
using namespace Mellop::Core::Testing;

TEST(PooledCatchables, TheGameManagerBuildsARingOfThirtyHiddenCatchables) {
    PlayfieldScene field;
    field.StartUp();
    PooledCatchables& pool = *field.pool;
    EXPECT_EQ(PooledCatchables::instance(), &pool);
    ASSERT_EQ(pool.catchablePool.size(), 30u);
    ASSERT_EQ(pool.poolQueue.size(), 30u);
    for (std::size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(pool.poolQueue[i], pool.catchablePool[i]);
        EXPECT_FALSE(pool.catchablePool[i]->gameObject().activeSelf());
        EXPECT_FALSE(pool.catchablePool[i]->inUse);
        EXPECT_EQ(pool.catchablePool[i]->transform().parent(), &pool.transform());
    }

    // Building it again replaces the old ring; the old copies are gone at the end of the frame.
    const std::size_t objects = field.scene.ObjectCount();
    Catchable* old = pool.catchablePool[0];
    pool.SetUpPool();
    EXPECT_NE(pool.catchablePool[0], old);
    field.driver.Step();
    EXPECT_EQ(field.scene.ObjectCount(), objects);
}

TEST(PooledCatchables, TheThirtyFirstNoteReusesTheFirstCatchableOnlyOnceItHasEnded) {
    PlayfieldScene field;
    field.StartUp();
    PooledCatchables& pool = *field.pool;
    const std::size_t objects = field.scene.ObjectCount();
    field.music.audioTimeValue = 20.0;
    for (int i = 0; i < 30; ++i) {
        field.manager->DoNote(1.5f, 0, false, false, static_cast<float>(field.music.audioTimeValue));
    }
    for (Catchable* c : pool.catchablePool) {
        EXPECT_TRUE(c->inUse);
        EXPECT_TRUE(c->gameObject().activeSelf());
        EXPECT_EQ(c->startTime, 20.0f);
    }

    // The front of the ring, the first catchable, is still falling: the note drops nothing.
    field.music.audioTimeValue = 20.5;
    EXPECT_EQ(pool.GetFromPool(), nullptr);
    field.manager->DoNote(1.5f, 0, false, false, static_cast<float>(field.music.audioTimeValue));
    EXPECT_EQ(pool.catchablePool[0]->startTime, 20.0f);
    EXPECT_EQ(pool.poolQueue.front(), pool.catchablePool[0]);

    // Once it has ended, the next note takes it again.
    pool.catchablePool[0]->EndUse();
    field.manager->DoNote(1.5f, 0, false, false, static_cast<float>(field.music.audioTimeValue));
    EXPECT_TRUE(pool.catchablePool[0]->inUse);
    EXPECT_EQ(pool.catchablePool[0]->startTime, 20.5f);
    EXPECT_EQ(pool.poolQueue.back(), pool.catchablePool[0]);

    // Strict rotation: a free catchable further back is not offered while the front is in use.
    pool.catchablePool[5]->EndUse();
    EXPECT_EQ(pool.GetFromPool(), nullptr);
    EXPECT_EQ(field.scene.ObjectCount(), objects);  // nothing made or destroyed during play
}
