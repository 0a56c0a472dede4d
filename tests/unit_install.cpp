// The project's install list brings every Linux program the program itself
// relies on, so that a fresh machine gets them with scripts/run.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace
{
std::set<std::string> ListedPackages()
{
    std::set<std::string> listed;
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/scripts/packages.txt");
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#')
            listed.insert(line.substr(0, line.find_first_of(" \t\r")));
    return listed;
}
}  // namespace

TEST(InstallList, BringsTheProgramsThatOpenLinksAndDocuments)
{
    const std::set<std::string> listed = ListedPackages();
    ASSERT_FALSE(listed.empty());
    // The program found on PATH, and the Debian package that ships it.
    const struct {
        const char* program;
        const char* package;
    } needed[] = {
        {"xdg-open (links, documents)", "xdg-utils"},
    };
    for (const auto& n : needed)
        EXPECT_EQ(listed.count(n.package), 1u) << n.program << " needs " << n.package;
}
