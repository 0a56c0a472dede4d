// The tests' own temporary folders: made where TMPDIR says, and gone with
// everything in them when the test ends, whatever rights a test left on them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "support/TestFiles.h"

TEST(TempDir, IsMadeInTmpdirAndRemovedWithFoldersWithoutRights)
{
    TempDir outer;
    const std::string kept = outer.file("kept");
    ASSERT_EQ(mkdir(kept.c_str(), 0500), 0);
    {
        ScopedEnv tmp("TMPDIR", outer.path().c_str());
        TempDir dir;
        EXPECT_EQ(dir.path().rfind(outer.path() + "/velmora-test-", 0), 0u) << dir.path();
        ASSERT_FALSE(dir.path().empty());

        // Folders a test made unreadable or unwritable, one inside another,
        // and a link to a folder outside, which stays as it is.
        const struct {
            const char* name;
            mode_t mode;
        } folders[] = {{"unreadable", 0}, {"unreadable/deeper", 0}, {"readonly", 0500}, {"writeonly", 0200}};
        for (const auto& f : folders) {
            ASSERT_EQ(mkdir(dir.file(f.name).c_str(), 0700), 0) << f.name;
            WriteFile(dir.file(std::string(f.name) + "/file"), "x");
        }
        for (auto f = std::rbegin(folders); f != std::rend(folders); ++f)
            ASSERT_EQ(chmod(dir.file(f->name).c_str(), f->mode), 0) << f->name;
        ASSERT_EQ(symlink(kept.c_str(), dir.file("link").c_str()), 0);
        ASSERT_EQ(chmod(dir.path().c_str(), 0500), 0);
    }
    EXPECT_EQ(outer.Entries(), std::vector<std::string>{"kept"});
    struct stat st;
    ASSERT_EQ(stat(kept.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0500u) << "the linked folder's rights were changed";
}
