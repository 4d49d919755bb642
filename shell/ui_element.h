// UIElement: a node of the element tree. Every screen, dialog and widget is one.
//
// Per-child entry flags and the element's own flags must both allow an
// operation (simulate, frame, input, render) for it to reach a subtree. The
// root keeps the input focus and the render focus and turns the polled input
// devices into InputMessages. A parent does not own its children.
#pragma once

#include "foundation/array.h"
#include "foundation/transform.h"
#include "graphics/render_node.h"
#include "shell/input_message.h"

class IInputDevice;
class TouchDevice;
class KeyboardDevice;
class TypingDevice;
class MouseDevice;

enum UIFlag {
    UI_SIMULATE = 1,
    UI_FRAME = 2,
    UI_INPUT = 4,
    UI_RENDER = 8,
    UI_ONTOP = 16,
    UI_DEFAULT = UI_SIMULATE | UI_FRAME | UI_INPUT | UI_RENDER,
};

class UIElement : public RenderNode {
public:
    struct Child {
        UIElement* element;
        int flags;
    };

    // Placement record; nothing in the game reads it.
    struct Layout {
        int kind;
        Nox::Transform transform;
        int words[7];
        float scale[4];
    };

    UIElement();
    UIElement(const UIElement& other) = default;
    UIElement& operator=(const UIElement& other) = default;
    ~UIElement() override;

    virtual void Open(UIElement* parent);
    virtual void Close();
    virtual bool ProcessMessage(const InputMessage& msg);
    virtual void Simulate(float dt);
    virtual void Frame();
    virtual bool ProcessMessageRecursive(const InputMessage& msg);
    virtual void RenderBegin(Renderer& r);
    virtual void RenderEnd(Renderer& r);

    void AddChild(UIElement* child, int flags = UI_DEFAULT);
    // Leaves the child's parent pointer alone: a closing popup hands the focus
    // back after it has left its parent and still needs GetRoot to reach the root.
    void RemoveChild(UIElement* child);
    void RemoveChildren() { children.RemoveAll(); }
    UIElement* GetChild(int i) const { return children[i].element; }
    int GetChildCount() const { return children.count; }
    int GetChildFlags(int i) const { return children[i].flags; }
    UIElement* GetParent() const { return parent; }
    void SetParent(UIElement* p) { parent = p; }
    UIElement* GetRoot();
    bool HasElement(const UIElement* e) const;

    void AddRenderFront(RenderNode* node);
    void AddRenderBack(RenderNode* node);
    void RemoveRender(RenderNode* node);
    void RemoveAllRenderObjects();

    void SetFlags(int f) { flags = f; }
    int GetFlags() const { return flags; }
    bool IsFlagSet(UIFlag f) const { return (flags & f) != 0; }

    void SetInputFocus(UIElement* e);
    void SetRenderFocus(UIElement* e);
    UIElement* GetInputFocus();
    UIElement* GetRenderFocus();
    UIElement* GetInputElement();

    Layout& GetLayout() { return layout; }

    void SimulateAll(float dt);
    void FrameAll();
    void RenderAll(Renderer& r);
    void ProcessInput();

protected:
    TouchDevice* touch;
    MouseDevice* mouse;
    KeyboardDevice* keyboard;
    TypingDevice* typing;

private:
    bool StaysOnTop(const Child& c) const;
    void SendTouchMessages();
    void SendKeyMessages();
    void Deliver(const InputMessage& msg);

    Layout layout;
    Nox::Array<Child> children;
    Nox::Array<RenderNode*> front;
    Nox::Array<RenderNode*> back;
    UIElement* parent;
    UIElement* inputFocus;
    UIElement* renderFocus;
    int flags;
};
