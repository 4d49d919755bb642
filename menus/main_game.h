// MainGame: the root of the element tree. Holds every screen of the game by
// value, makes the six shared vertex buffers, publishes the screen pointers
// and the board geometry, starts the session on the player record and opens
// the loading screen.
#pragma once

#include "gameplay/brick_prize.h"
#include "graphics/sprite.h"
#include "graphics/text_box.h"
#include "gameplay/game_ui.h"
#include "menus/brick_customize.h"
#include "menus/load_ui.h"
#include "menus/main_menu.h"
#include "menus/menu_background.h"
#include "shell/gold_ui.h"
#include "shell/ui_element.h"

class MainGame : public UIElement {
public:
    MainGame();
    ~MainGame() override;

    void Render(Renderer&) override {}
    // The session start; the parent is ignored: the root joins no tree.
    void Open(UIElement* parent) override;
    bool ProcessMessage(const InputMessage&) override { return false; }
    void Simulate(float dt) override;
    void Frame() override {}
    // The tree, then the shared buffers start over for the next frame.
    void RenderAll(Renderer& r);

    MenuBackground menuBackground;
    LoadUI loadUI;
    GoldUI goldUI;
    MainMenu mainMenu;
    GameUI gameUI;
    BrickCustomize brickCustomize;
    BrickPrize brickPrize;
    Sprite sprite;    // never drawn
    TextBox textBox;  // never drawn
};
