/*
 * Keeps the element tree and walks it for simulation, frames, rendering and input. Child order is
 * stacking order: rendering runs first to last and input last to first, so the topmost child draws
 * last and hears a message first. ProcessInput on the root turns changes in the polled devices
 * into messages and sends them to the input focus, or to the root when none is set. The focus
 * pointers that count are the root's, so the accessors climb there first. The device pool must
 * exist before an element is built.
 */
#include "shell/ui_element.h"

#include "shell/input_device.h"
#include "shell/input_device_pool.h"

UIElement::UIElement() : parent(nullptr), inputFocus(nullptr), renderFocus(nullptr), flags(UI_DEFAULT) {
    InputDevicePool* pool = InputDevicePool::GetInstance();
    touch = static_cast<TouchDevice*>(pool->GetDevice("touch"));
    mouse = static_cast<MouseDevice*>(pool->GetDevice("mouse"));
    keyboard = static_cast<KeyboardDevice*>(pool->GetDevice("keyboard"));
    typing = static_cast<TypingDevice*>(pool->GetDevice("typing"));
    // Zeroes kind and words, which leaves only scale to be set to something else.
    layout = Layout();
    for (float& s : layout.scale) s = 1.0f;
}

UIElement::~UIElement() {
    // Screens held by value can be destroyed before the children they hold:
    // those must not reach back into this element afterwards.
    for (int i = 0; i < children.count; ++i)
        if (children[i].element->parent == this) children[i].element->parent = nullptr;
    if (parent) parent->RemoveChild(this);
}

void UIElement::Open(UIElement* p) {
    if (p) p->AddChild(this, UI_DEFAULT);
}

void UIElement::Close() {
    if (parent) parent->RemoveChild(this);
}

bool UIElement::ProcessMessage(const InputMessage&) { return false; }
void UIElement::Simulate(float) {}
void UIElement::Frame() {}
void UIElement::RenderBegin(Renderer&) {}
void UIElement::RenderEnd(Renderer&) {}

// Either the entry or the element itself can ask for the top. AddChild checks this only on
// insertion, so a later flag change does not move a child.
bool UIElement::StaysOnTop(const Child& c) const {
    return (c.flags & UI_ONTOP) || c.element->IsFlagSet(UI_ONTOP);
}

void UIElement::AddChild(UIElement* child, int childFlags) {
    child->parent = this;
    // A child already listed takes the new flags but keeps its place.
    for (int i = 0; i < children.count; ++i) {
        if (children[i].element == child) {
            children[i].flags = childFlags;
            return;
        }
    }
    Child entry = {child, childFlags};
    // Ordinary children go in below the first on-top one. With A and on-top B listed, adding C
    // gives A, C, B; an on-top D then goes last.
    if (!StaysOnTop(entry)) {
        for (int i = 0; i < children.count; ++i) {
            if (StaysOnTop(children[i])) {
                children.Insert(i, entry);
                return;
            }
        }
    }
    children.Push(entry);
}

void UIElement::RemoveChild(UIElement* child) {
    for (int i = 0; i < children.count; ++i) {
        if (children[i].element == child) {
            children.Remove(i, 1);
            return;
        }
    }
}

UIElement* UIElement::GetRoot() {
    UIElement* e = this;
    while (e->parent) e = e->parent;
    return e;
}

bool UIElement::HasElement(const UIElement* e) const {
    if (e == this) return true;
    for (int i = 0; i < children.count; ++i)
        if (children[i].element->HasElement(e)) return true;
    return false;
}

void UIElement::AddRenderFront(RenderNode* node) {
    if (front.Find(node) < 0) front.Push(node);
}

void UIElement::AddRenderBack(RenderNode* node) {
    if (back.Find(node) < 0) back.Push(node);
}

// The two add methods look for duplicates only in their own list, so a node can be in both and has
// to leave both.
void UIElement::RemoveRender(RenderNode* node) {
    int at = front.Find(node);
    if (at >= 0) front.Remove(at, 1);
    at = back.Find(node);
    if (at >= 0) back.Remove(at, 1);
}

void UIElement::RemoveAllRenderObjects() {
    front.RemoveAll();
    back.RemoveAll();
}

// Can be called on any element of the tree. Passing null or the root clears the focus, and
// GetInputElement then falls back to the root.
void UIElement::SetInputFocus(UIElement* e) {
    UIElement* root = GetRoot();
    root->inputFocus = (e == root) ? nullptr : e;
    // A focus stored here would take effect if this element became a root itself, so it is
    // cleared.
    if (root != this) inputFocus = nullptr;
}

void UIElement::SetRenderFocus(UIElement* e) {
    UIElement* root = GetRoot();
    root->renderFocus = (e == root) ? nullptr : e;
    if (root != this) renderFocus = nullptr;
}

UIElement* UIElement::GetInputFocus() { return GetRoot()->inputFocus; }
UIElement* UIElement::GetRenderFocus() { return GetRoot()->renderFocus; }

UIElement* UIElement::GetInputElement() {
    UIElement* root = GetRoot();
    return root->inputFocus ? root->inputFocus : root;
}

// Index loops that re-read the count: screens remove themselves from their
// parent inside Simulate, and children added during the pass run at once.
void UIElement::SimulateAll(float dt) {
    // The element's own flag stops the whole subtree; the entry flag tested below stops just that
    // child's.
    if (!IsFlagSet(UI_SIMULATE)) return;
    Simulate(dt);
    for (int i = 0; i < children.count; ++i)
        if (children[i].flags & UI_SIMULATE) children[i].element->SimulateAll(dt);
}

void UIElement::FrameAll() {
    if (!IsFlagSet(UI_FRAME)) return;
    Frame();
    for (int i = 0; i < children.count; ++i)
        if (children[i].flags & UI_FRAME) children[i].element->FrameAll();
}

void UIElement::RenderAll(Renderer& r) {
    // The redirect comes before the flag test, so a focused subtree is drawn even if the root
    // lacks UI_RENDER, and nothing outside that subtree is drawn.
    if (!parent && renderFocus && renderFocus != this) {
        renderFocus->RenderAll(r);
        return;
    }
    if (!IsFlagSet(UI_RENDER)) return;
    RenderBegin(r);
    // Back nodes lie beneath the element's own drawing, front nodes above all its children.
    for (int i = 0; i < back.count; ++i) back[i]->Render(r);
    Render(r);
    for (int i = 0; i < children.count; ++i)
        if (children[i].flags & UI_RENDER) children[i].element->RenderAll(r);
    for (int i = 0; i < front.count; ++i) front[i]->Render(r);
    RenderEnd(r);
}

bool UIElement::ProcessMessageRecursive(const InputMessage& msg) {
    if (!IsFlagSet(UI_INPUT)) return false;
    for (int i = children.count - 1; i >= 0; --i) {
        // If the handler at index 4 of 5 children removes three of them, indexes 3 and 2 are
        // passed over and the walk goes on at 1.
        if (i >= children.count) continue;  // a handler may remove siblings
        if ((children[i].flags & UI_INPUT) && children[i].element->ProcessMessageRecursive(msg)) return true;
    }
    // The element comes after its children, so it sees only what none of them consumed.
    return ProcessMessage(msg);
}

void UIElement::Deliver(const InputMessage& msg) {
    GetInputElement()->ProcessMessageRecursive(msg);
}

void UIElement::SendTouchMessages() {
    const int slots = touch->GetButtonCount();
    for (int i = 0; i < slots; ++i) {
        uint8_t now = touch->current.state[i];
        uint8_t was = touch->saved.state[i];
        const int* pos = touch->current.pos;
        const int* old = touch->saved.pos;
        // Positions are stored as x, y pairs: slot 2 reads pos[4] and pos[5].
        InputMessage msg = {0, i, pos[i * 2], pos[i * 2 + 1]};
        // A slot gives at most one message per call. A finger that lands somewhere new sends
        // INPUT_DOWN with the new position and no INPUT_MOVE.
        if (TouchDevice::IsDown(now) && was == TouchDevice::STATE_UP) msg.type = INPUT_DOWN;
        else if (TouchDevice::IsDown(was) && now == TouchDevice::STATE_UP) msg.type = INPUT_UP;
        else if (pos[i * 2] != old[i * 2] || pos[i * 2 + 1] != old[i * 2 + 1]) msg.type = INPUT_MOVE;
        else continue;
        // Looked up again for each slot, since handling the previous message may have changed the
        // focus.
        UIElement* target = GetInputElement();
        if (!target->ProcessMessageRecursive(msg)) {
            // When the message was not consumed but the focus moved meanwhile, the newly focused
            // element gets the same message.
            UIElement* focus = GetInputElement();
            if (focus != target) focus->ProcessMessageRecursive(msg);
        }
    }
}

void UIElement::SendKeyMessages() {
    // Key messages carry the position of touch slot 0, or 0, 0 without a touch device.
    const int x = touch ? touch->current.pos[0] : 0;
    const int y = touch ? touch->current.pos[1] : 0;
    if (keyboard) {
        const int keys = keyboard->GetButtonCount();
        for (int i = 0; i < keys; ++i) {
            uint8_t now = keyboard->keys[i];
            uint8_t was = keyboard->savedKeys[i];
            // Only changes are sent, so a held key gives a single INPUT_KEYDOWN.
            if (was && !now) Deliver({INPUT_KEYUP, i, x, y});
            else if (!was && now) Deliver({INPUT_KEYDOWN, i, x, y});
        }
    }
    // A character of -1 means there is none to deliver.
    if (typing && typing->character != -1) Deliver({INPUT_CHAR, typing->character, x, y});
}

void UIElement::ProcessInput() {
    // Only a root reads the devices; if children did too, one change would be delivered several
    // times.
    if (parent) return;
    if (touch) SendTouchMessages();
    SendKeyMessages();
}
