#include "graphics/render_node.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/renderer.h"

namespace {

// Passes 0.. return the values of 'results' in turn; records each pass.
class MultiPass : public RenderNode {
public:
    explicit MultiPass(const char* r) : results(r) {}
    int RenderPass(int pass, Renderer&) override {
        log += std::to_string(pass);
        return results[pass] - '0';
    }
    const char* results;
    std::string log;
};

class OneGo : public RenderNode {
public:
    void Render(Renderer&) override { ++renders; }
    int renders = 0;
};

class Neither : public RenderNode {};

TEST(RenderNode, RenderRunsPassesUntilOneReturnsExactlyOne) {
    Renderer r(0);  // no device: nothing is drawn
    const struct {
        const char* results;
        const char* want;
    } cases[] = {{"1", "0"}, {"021", "012"}, {"0-21", "0123"}, {"31", "01"}};
    for (const auto& c : cases) {
        MultiPass node(c.results);
        node.Render(r);
        EXPECT_EQ(node.log, c.want) << c.results;
    }

    OneGo one;
    EXPECT_EQ(one.RenderPass(0, r), 1);
    EXPECT_EQ(one.RenderPass(1, r), 1);  // later passes draw nothing
    EXPECT_EQ(one.renders, 1);

    Neither none;  // must return instead of recursing
    none.Render(r);
    EXPECT_EQ(none.RenderPass(0, r), 1);
}

}  // namespace
