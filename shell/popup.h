// Popup: the modal paged dialog. A veil over the screen, a nine-slice panel
// that pops in with a springy scale, and pages of images, texts and a row of
// buttons. A button press ends the page (the next fades in) and, on the last
// page, closes the dialog; so does a tap outside the panel on the last page.
// While open it holds the tree's input focus and gives it back on closing.
//
// Only the current page's buttons are children of the popup (input, simulate
// and frame; the popup draws them itself), so buttons of hidden pages never
// take touches.
#pragma once

#include "foundation/array.h"
#include "foundation/cstring.h"
#include "foundation/motion.h"
#include "foundation/vector.h"
#include "graphics/box9.h"
#include "graphics/sprite.h"
#include "graphics/text_box.h"
#include "shell/button.h"
#include "shell/ui_element.h"

class VertexBuffer;

class Popup : public UIElement {
public:
    struct Image {
        Sprite sprite;
        Vector3 offset;  // from the panel's centre
    };
    struct Text {
        TextBox text;
        Vector3 offset;
    };
    struct Btn {
        Button button;
        Vector3 offset;
    };
    struct Page {
        Nox::Array<Image> images;
        Nox::Array<Text> texts;
        Nox::Array<Btn> buttons;
        float opacity;

        Page() : opacity(0.0f) {}
    };

    // How long after opening a tap outside the panel may close it.
    static constexpr float kTapOutsideDelay = 0.3f;

    Popup();
    ~Popup() override;
    Popup(const Popup&) = delete;
    Popup& operator=(const Popup&) = delete;

    void Initialize(VertexBuffer* vb);
    void AddPage(const CString<wchar_t>& text, const Nox::Array<ButtonType>& buttons);
    void InitWelcome();
    void Reset();
    void SetListener(UIElement* e) { listener = e; }

    void Open(UIElement* parent) override;
    void Close() override;
    void Render(Renderer& r) override;
    bool ProcessMessage(const InputMessage& m) override;
    void Simulate(float dt) override;
    void Frame() override;

    ButtonType GetButtonPressed() const { return pressed; }
    void ResetInput();

    int GetPageCount() const { return pages.Count(); }
    int GetPage() const { return page; }
    int GetNextPage() const { return nextPage; }
    Page& GetPageData(int i) { return pages[i]; }
    const Vector3& GetCurrent() const { return current; }
    const Vector3& GetTarget() const { return target; }
    const Vector2& GetSize() const { return size; }
    float GetTime() const { return time; }
    bool IsWelcome() const { return welcome; }

private:
    // The current page's buttons become the only children, input cleared.
    void AttachPageButtons();
    // The focus goes back when the popup holds it, then it leaves its parent.
    void Leave();
    void PlaceStart();
    Vector3 Half() const { return Vector3(size.x * 0.5f, size.y * 0.5f, 0.0f); }

    VertexBuffer* vertexBuffer;
    UIElement* savedFocus;
    UIElement* listener;
    Nox::Array<Page> pages;
    Box9 panel;
    Sprite veil;
    Sprite sideSprite;
    TextBox textTemplate;
    Motion motion;
    Vector3 screenMin, screenMax;
    Vector3 centre;
    Vector3 target;
    Vector3 current;
    Vector2 size;
    Vector2 pageSize;
    Vector2 welcomeSize;
    float time;
    int page;
    int nextPage;
    bool welcome;
    ButtonType pressed;
};
