// The link opener: a replacement takes every link while it is installed and hands back the one
// it replaced, so tests and tools never reach the system's browser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/url/UrlOpener.h"

namespace {

TEST(UrlOpenerTest, AReplacementTakesTheLinksAndAnswersForThem) {
    std::vector<std::string> first, second;
    engine::UrlOpener::SetHandler([&first](const std::string& url) {
        first.push_back(url);
        return true;
    });
    const engine::UrlOpener::Handler replaced = engine::UrlOpener::SetHandler([&second](const std::string& url) {
        second.push_back(url);
        return false;
    });
    EXPECT_FALSE(engine::UrlOpener::Open("market://details?id=a.b"));
    engine::UrlOpener::SetHandler(replaced);
    EXPECT_TRUE(engine::UrlOpener::Open("market://details?id=c.d"));
    EXPECT_EQ(second, (std::vector<std::string>{"market://details?id=a.b"}));
    EXPECT_EQ(first, (std::vector<std::string>{"market://details?id=c.d"}));
    engine::UrlOpener::SetHandler(nullptr);
}

} // namespace
