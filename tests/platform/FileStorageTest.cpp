/*
 * Points the storage at a directory of its own, then creates a folder, writes a file and deletes
 * it twice, checking what is reported along the way.
 */
#include "platform/FileStorage.h"

#include <gtest/gtest.h>

#include <fstream>

using Mellop::Platform::FileStorage;

TEST(FileStorage, AnOverriddenRootHoldsBothDirectoriesAndTheFileOperationsWork) {
    const auto root = std::filesystem::temp_directory_path() / "mellop-storage-test";
    std::filesystem::remove_all(root);
    FileStorage::OverrideRoot(root);
    EXPECT_EQ(FileStorage::PersistentDataPath(), root / "data");
    EXPECT_EQ(FileStorage::TemporaryCachePath(), root / "cache");
    const auto dir = FileStorage::PersistentDataPath() / "SaveData";
    EXPECT_TRUE(FileStorage::CreateDirectory(dir));
    const auto file = dir / "x.bin";
    EXPECT_FALSE(FileStorage::Exists(file));
    std::ofstream(file) << "x";
    EXPECT_TRUE(FileStorage::Exists(file));
    EXPECT_TRUE(FileStorage::Delete(file));
    EXPECT_FALSE(FileStorage::Delete(file));  // already gone: reported, not thrown
    // The override is shared by the whole process, so it must stop naming this directory before
    // the directory is removed.
    FileStorage::OverrideRoot({});
    std::filesystem::remove_all(root);
}
