/*
 * Supplies the function table through which the scene director creates the game scene and creates,
 * shows and deletes the photo loader as a plain UIElement.
 */
#include "menus/game_hooks.h"

#include "effects/brick_skin.h"
#include "menus/brick_customize.h"
#include "menus/game_scene.h"
#include "menus/image_process.h"
#include "shell/game_globals.h"

namespace {

IScene* CreateGameScene() { return new GameScene(); }

UIElement* CreatePhotoLoader() { return new ImageProcess(); }

// The cast is unchecked, so the pointer must be one that CreatePhotoLoader returned.
void DeletePhotoLoader(UIElement* loader) { delete static_cast<ImageProcess*>(loader); }

void ShowPhotoLoader(UIElement* loader) {
    ImageProcess* photo = static_cast<ImageProcess*>(loader);
    photo->ShowOverlay(true);
    // The loader becomes a child of the custom UI element.
    photo->Open(UI::pCustomUI);
}

}  // namespace

SceneDirectorHooks GetGameHooks() {
    SceneDirectorHooks hooks;
    hooks.createGameScene = CreateGameScene;
    hooks.createPhotoLoader = CreatePhotoLoader;
    hooks.deletePhotoLoader = DeletePhotoLoader;
    hooks.showPhotoLoader = ShowPhotoLoader;
    hooks.releaseCustomSkin = ReleaseCustomSkin;
    return hooks;
}
