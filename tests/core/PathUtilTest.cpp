/*
 * Tests path helpers that accept both kinds of slash: splitting and joining, resolving relative
 * paths, creating nested folders and deleting folder trees. DeleteTree is checked to remove links
 * without following them and to refuse empty paths, root, one-character names and the home folder,
 * including home spelled with "..".
 */
#include "core/PathUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/Folders.h"
#include "tests/support/TempDir.h"

TEST(PathUtil, SplitAndJoin) {
    // Either separator splits the folder from the name, and a name with no separator has an empty
    // folder.
    EXPECT_EQ(GetFileDir("a/b\\c.png"), "a/b");
    EXPECT_EQ(GetFileName("a/b\\c.png"), "c.png");
    EXPECT_EQ(GetFileName("plain"), "plain");
    EXPECT_EQ(GetFileDir("plain"), "");
    EXPECT_EQ(RemoveTrailingSlash("a/b/"), "a/b");
    EXPECT_EQ(RemoveTrailingSlash("a\\"), "a");
    EXPECT_EQ(RemoveTrailingSlash(""), "");
    // Resolving drops "." and "..", keeps the base's separator style, stops at the top instead of
    // climbing past it, and returns a drive path unchanged.
    EXPECT_EQ(ResolveRelativePath("images/ui", "../fonts/./big.png"), "images/fonts/big.png");
    EXPECT_EQ(ResolveRelativePath("images\\ui", "x.png"), "images\\ui\\x.png");
    EXPECT_EQ(ResolveRelativePath("a", "../../../x"), "x");
    EXPECT_EQ(ResolveRelativePath("a", "C:\\x"), "C:\\x");
}

TEST(PathUtil, MakeDirsAndDeleteTree) {
    TempDir tmp;
    std::string root = tmp / "tree";
    // Mixed separators within one path all count as folder breaks.
    MakeDirs(root + "\\one/two\\three");
    ASSERT_TRUE(std::filesystem::is_directory(root + "/one/two/three"));
    MakeDirs(root + "/one");  // existing folders are fine
    tmp.Write("tree/one/file.txt", "x");
    tmp.Write("tree/one/two/three/deep.bin", "y");

    // A trailing slash is accepted; only the tree is removed and its parent remains.
    EXPECT_TRUE(DeleteTree(root + "/"));
    EXPECT_FALSE(std::filesystem::exists(root));
    EXPECT_TRUE(std::filesystem::exists(tmp.path()));
}

TEST(PathUtil, DeleteTreeRemovesLinksNotWhatTheyPointTo) {
    TempDir tmp;
    tmp.Write("kept/precious.txt", "x");
    tmp.Write("tree/file.txt", "y");
    std::filesystem::create_directory_symlink(tmp / "kept", tmp / "tree/inner");
    std::filesystem::create_directory_symlink(tmp / "kept", tmp / "link");
    // The path names a link (with and without a trailing separator, either kind): the link goes.
    for (const std::string& path : {tmp / "link", tmp / "link/", tmp.path() + "\\link\\"}) {
        // Each pass recreates the link if the pass before removed it.
        if (!std::filesystem::is_symlink(tmp / "link"))
            std::filesystem::create_directory_symlink(tmp / "kept", tmp / "link");
        EXPECT_TRUE(DeleteTree(path)) << path;
        // symlink_status looks at the link itself, whereas plain exists would follow it to kept.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(tmp / "link"))) << path;
        EXPECT_EQ(tmp.Read("kept/precious.txt"), "x") << path;
    }
    // A link inside the tree is removed with the tree; its target stays.
    EXPECT_TRUE(DeleteTree(tmp / "tree"));
    EXPECT_FALSE(std::filesystem::exists(tmp / "tree"));
    EXPECT_EQ(tmp.Read("kept/precious.txt"), "x");
}

TEST(PathUtil, DeleteTreeRefusesDangerousPaths) {
    TempDir home;
    // HOME points at a temporary folder, so refusing the home folder is tested without touching
    // the real one.
    ScopedEnv env("HOME", home.path());
    home.Write("keep.txt", "precious");
    // "x" is refused as well, and "sub/.." names home itself, so it must be refused once the path
    // is normalised.
    for (const std::string& path : std::vector<std::string>{"", "/", "x", "//", home.path(), home.path() + "/", home.path() + "/sub/.."}) {
        EXPECT_FALSE(DeleteTree(path)) << path;
    }
    EXPECT_EQ(home.Read("keep.txt"), "precious");
}
