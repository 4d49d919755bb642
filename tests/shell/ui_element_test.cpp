/*
 * Drives trees of UI elements without a window and checks who gets each message, step, frame and
 * draw, and in what order. Probe elements append a text entry per call to the shared g_log, and
 * the tests compare that log or the child list with what they expect. Input tests write straight
 * into the device objects, and ProcessInput on the root turns the difference from the saved state
 * into messages, so SaveState has to run before a new state is set. The log is emptied before each
 * test, and again between the stages of a longer one.
 */
#include "shell/ui_element.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/input_device.h"

namespace {

// Devices exist before any element, as in the application object.
struct Devices {
    KeyboardDevice keyboard;
    TypingDevice typing;
    MouseDevice mouse;
    TouchDevice touch;
};

std::vector<std::string> g_log;

class Probe : public UIElement {
public:
    explicit Probe(const char* n, bool handles = false) : name(n), handles(handles) {}
    bool ProcessMessage(const InputMessage& msg) override {
        g_log.push_back(name + ":" + std::to_string(msg.type) + "@" + std::to_string(msg.index));
        if (onMessage) onMessage(this);
        return handles;
    }
    void Simulate(float) override {
        g_log.push_back(name + ":sim");
        if (onSimulate) onSimulate(this);
    }
    void Frame() override { g_log.push_back(name + ":frame"); }
    void Render(Renderer&) override { g_log.push_back(name + ":render"); }

    std::string name;
    bool handles;
    void (*onMessage)(Probe*) = nullptr;
    void (*onSimulate)(Probe*) = nullptr;
};

class UIElementTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    Devices devices;
};

std::vector<UIElement*> Children(const UIElement& e) {
    std::vector<UIElement*> out;
    for (int i = 0; i < e.GetChildCount(); ++i) out.push_back(e.GetChild(i));
    return out;
}

// An invalid address that may be passed along but must not be read. Probe::Render ignores its
// argument; an element that drew through it would crash.
Renderer& NoRenderer() { return *reinterpret_cast<Renderer*>(0x1000); }

}  // namespace

// The on-top flag counts whether it is in the entry, as for p and top, or in the element's own
// flags, as for ownTop. It decides the place when a child is added: n slides in before p, and
// later on-top children go behind the earlier ones.
TEST_F(UIElementTest, AddChildKeepsOnTopEntriesLast) {
    UIElement root, a, p, n, top, ownTop;
    root.AddChild(&a);
    root.AddChild(&p, UI_DEFAULT | UI_ONTOP);
    root.AddChild(&n);
    EXPECT_EQ(Children(root), (std::vector<UIElement*>{&a, &n, &p}));
    root.AddChild(&top, UI_DEFAULT | UI_ONTOP);
    ownTop.SetFlags(UI_DEFAULT | UI_ONTOP);
    root.AddChild(&ownTop);
    EXPECT_EQ(Children(root), (std::vector<UIElement*>{&a, &n, &p, &top, &ownTop}));

    // Re-adding changes only the entry flags; the place stays.
    root.AddChild(&a, UI_RENDER);
    EXPECT_EQ(root.GetChild(0), &a);
    EXPECT_EQ(root.GetChildFlags(0), UI_RENDER);
    EXPECT_EQ(a.GetParent(), &root);

    // RemoveChild keeps the parent pointer, so GetRoot still reaches the root.
    root.RemoveChild(&n);
    root.RemoveChild(&n);
    EXPECT_EQ(Children(root), (std::vector<UIElement*>{&a, &p, &top, &ownTop}));
    EXPECT_EQ(n.GetRoot(), &root);
    EXPECT_TRUE(root.HasElement(&a));
    EXPECT_FALSE(root.HasElement(&n));
    root.RemoveChildren();
}

TEST_F(UIElementTest, FlagGatingAndDeliveryOrder) {
    UIElement root;
    Probe below("below", true), blocked("blocked", true), noInput("noInput", true);
    root.AddChild(&below);
    root.AddChild(&blocked, UI_DEFAULT & ~UI_INPUT);  // entry forbids input
    root.AddChild(&noInput);
    noInput.SetFlags(UI_DEFAULT & ~UI_INPUT);  // own flags forbid input

    InputMessage msg = {INPUT_DOWN, 0, 1, 2};
    // below is the first child and so the last to be asked; it is reached only because the two
    // above it are barred, one by its entry flags and one by its own. Both sets must allow input.
    EXPECT_TRUE(root.ProcessMessageRecursive(msg));
    EXPECT_EQ(g_log, (std::vector<std::string>{"below:2@0"}));

    // Topmost first; the first handler stops the search.
    Probe top("top", false), middle("middle", true);
    root.AddChild(&middle);
    root.AddChild(&top);
    g_log.clear();
    EXPECT_TRUE(root.ProcessMessageRecursive(msg));
    EXPECT_EQ(g_log, (std::vector<std::string>{"top:2@0", "middle:2@0"}));

    // Simulate and frame reach only entries and elements that allow them.
    g_log.clear();
    root.RemoveChildren();
    Probe simOnly("simOnly"), frameOnly("frameOnly");
    root.AddChild(&simOnly, UI_SIMULATE);
    root.AddChild(&frameOnly, UI_FRAME);
    root.SimulateAll(0.0125f);
    root.FrameAll();
    EXPECT_EQ(g_log, (std::vector<std::string>{"simOnly:sim", "frameOnly:frame"}));
}

TEST_F(UIElementTest, SelfRemovalDuringSimulateDoesNotCrash) {
    UIElement root;
    Probe a("a"), b("b"), c("c");
    root.AddChild(&a);
    root.AddChild(&b);
    root.AddChild(&c);
    // a sits at index 0. Closing it moves b to 0 and c to 1, and the walk goes on at index 1, so b
    // is passed over in this step.
    a.onSimulate = [](Probe* p) { p->Close(); };
    root.SimulateAll(0.0125f);
    // The sibling after the removed one misses this step; nothing is run twice.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:sim", "c:sim"}));
    EXPECT_EQ(Children(root), (std::vector<UIElement*>{&b, &c}));
}

TEST_F(UIElementTest, RenderOrderAndRenderFocus) {
    UIElement root;
    Probe a("a"), b("b"), child("child");
    Probe backNode("back"), frontNode("front");
    root.AddChild(&a);
    root.AddChild(&b, UI_DEFAULT & ~UI_RENDER);
    a.AddChild(&child);
    a.AddRenderBack(&backNode);
    a.AddRenderFront(&frontNode);
    a.AddRenderFront(&frontNode);
    root.RenderAll(NoRenderer());
    EXPECT_EQ(g_log, (std::vector<std::string>{"back:render", "a:render", "child:render", "front:render"}));

    g_log.clear();
    // The call on child is stored at the root, where the next line reads it back. While it is set,
    // RenderAll draws that element without its ancestors or their back and front lists.
    child.SetRenderFocus(&child);
    EXPECT_EQ(root.GetRenderFocus(), &child);
    root.RenderAll(NoRenderer());
    EXPECT_EQ(g_log, (std::vector<std::string>{"child:render"}));
    child.SetRenderFocus(&root);  // the root itself means none
    EXPECT_EQ(root.GetRenderFocus(), nullptr);
}

TEST_F(UIElementTest, ProcessInputFromDeviceDifferences) {
    UIElement root;
    Probe screen("screen");
    root.AddChild(&screen);
    TouchDevice& t = devices.touch;

    // pos holds x and y in pairs, so 2 and 3 belong to touch 1, the index after @ in the log.
    // SaveState must come before the new values, because messages are made from the difference: up
    // to down gives 2, a moved touch 1, down to up 3.
    auto frame = [&](uint8_t state, int x, int y) {
        t.SaveState();
        t.current.pos[2] = x;
        t.current.pos[3] = y;
        t.current.state[1] = state;
        root.ProcessInput();
    };
    frame(TouchDevice::STATE_DOWN, 10, 20);
    frame(TouchDevice::STATE_DOWN, 11, 20);
    frame(TouchDevice::STATE_UP, 11, 20);
    frame(TouchDevice::STATE_UP, 11, 20);  // nothing changed: no message
    EXPECT_EQ(g_log, (std::vector<std::string>{"screen:2@1", "screen:1@1", "screen:3@1"}));

    g_log.clear();
    KeyboardDevice& k = devices.keyboard;
    k.SaveState();
    k.keys[65] = 1;
    k.keys[255] = 1;  // never reported
    root.ProcessInput();
    k.SaveState();
    k.keys[65] = 0;
    root.ProcessInput();
    k.SaveState();
    devices.typing.character = 'z';
    root.ProcessInput();
    devices.typing.SaveState();
    EXPECT_EQ(g_log, (std::vector<std::string>{"screen:5@65", "screen:6@65", "screen:7@122"}));

    // A child element never makes messages of its own.
    g_log.clear();
    frame(TouchDevice::STATE_DOWN, 1, 1);
    // The touch still differs from its saved state here, so the single log entry shows that the
    // child ignored it.
    screen.ProcessInput();
    EXPECT_EQ(g_log, (std::vector<std::string>{"screen:2@1"}));
}

TEST_F(UIElementTest, FocusTakesEveryMessageAndUnhandledTouchIsResentOnce) {
    UIElement root;
    Probe screen("screen", true), popup("popup", false);
    root.AddChild(&screen);
    root.AddChild(&popup);
    popup.SetInputFocus(&popup);
    EXPECT_EQ(root.GetInputFocus(), &popup);
    EXPECT_EQ(root.GetInputElement(), &popup);

    // The popup lets go of the focus while handling the touch without taking it.
    popup.onMessage = [](Probe* p) { p->SetInputFocus(nullptr); };
    TouchDevice& t = devices.touch;
    t.SaveState();
    t.current.state[0] = TouchDevice::STATE_DOWN;
    // The focused popup gets the touch first, drops the focus and returns false. The root then
    // sends the touch through the tree once more: popup is on top and declines again, then screen
    // takes it. That is why popup has two entries.
    root.ProcessInput();
    EXPECT_EQ(g_log, (std::vector<std::string>{"popup:2@0", "popup:2@0", "screen:2@0"}));
    EXPECT_EQ(root.GetInputElement(), &root);
}

// The parent's destructor clears the pointer in its child, unlike RemoveChild, which leaves it.
// The child is on the heap so that it can be deleted after the parent.
TEST_F(UIElementTest, ChildOutlivingItsParentDoesNotReachBack) {
    UIElement* child = new UIElement();
    {
        UIElement parent;
        parent.AddChild(child);
        EXPECT_EQ(child->GetParent(), &parent);
    }
    EXPECT_EQ(child->GetParent(), nullptr);
    delete child;  // under ASan a dangling parent would be a use after free here
}
