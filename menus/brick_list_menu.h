// BrickListMenu: a full screen for choosing a brick skin, 1280 units right of
// the main menu: a title, its own carousel and a back button. The camera
// glides over when it opens and back when it closes.
#pragma once

#include "foundation/vector.h"
#include "graphics/text_box.h"
#include "menus/brick_list.h"
#include "shell/button.h"
#include "shell/ui_element.h"

class BrickListMenu : public UIElement {
public:
    enum { STATE_CLOSED = 0, STATE_OPEN = 1, STATE_LEAVING = 2, STATE_GLIDING_BACK = 3 };

    BrickListMenu();
    ~BrickListMenu() override {}
    BrickListMenu(const BrickListMenu&) = delete;
    BrickListMenu& operator=(const BrickListMenu&) = delete;

    void Initialize();
    void Render(Renderer& r) override;
    void Open(UIElement* parent) override;
    void Close() override;
    bool ProcessMessage(const InputMessage& m) override;
    void Simulate(float dt) override;
    void Frame() override;

    int GetState() const { return state; }
    const Vector3& GetCamPoint() const { return camPoint; }
    BrickList& GetList() { return list; }
    Button& GetBackButton() { return back; }

private:
    Button back;
    TextBox title;
    BrickList list;
    Vector3 pos;
    Vector3 camPoint;
    int state;
    float clock;
};
