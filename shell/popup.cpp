/*
 * Runs a modal dialog of one or more pages with texts, images and buttons. Initialize comes first,
 * then InitWelcome or AddPage fill the pages, and Open shows the popup and takes the input focus.
 * Simulate eases the panel and fades between page and nextPage, Frame advances the opening motion,
 * and Render draws everything around the panel's centre. ProcessMessage turns button presses into
 * page changes or the end of the dialog. Only the current page's buttons are children, and they
 * are pointers into the pages array, so they must be detached before that array is emptied and
 * attached again after it grows.
 */
#include "shell/popup.h"

#include "foundation/parametric.h"
#include "graphics/camera.h"
#include "graphics/graphics.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "shell/view_state.h"

namespace {

// No drawing flag beyond these three: Render draws the buttons itself, inside the scaled view.
const int kButtonFlags = UI_SIMULATE | UI_FRAME | UI_INPUT;
const int kOpenFlags = UI_DEFAULT | UI_ONTOP;

const char* ButtonSprite(ButtonType t) {
    switch (t) {
    case BUTTON_YES: return "yes_button";
    case BUTTON_NO: return "no_button";
    case BUTTON_OK: return "btn_ok";
    default: return nullptr;
    }
}

}  // namespace

Popup::Popup()
    : vertexBuffer(nullptr), savedFocus(nullptr), listener(nullptr), time(0.0f), page(0), nextPage(0),
      welcome(false), pressed(0) {}

Popup::~Popup() {
    // The buttons go with the pages; they must not find this popup half gone.
    RemoveChildren();
    for (int i = 0; i < pages.Count(); ++i)
        for (int j = 0; j < pages[i].buttons.Count(); ++j) pages[i].buttons[j].button.SetParent(nullptr);
}

void Popup::Initialize(VertexBuffer* vb) {
    vertexBuffer = vb;
    GetScreenBounds(screenMin, screenMax);
    // The bounds are kept relative to the view's position at this moment; a later camera move does
    // not update them.
    Vector3 view = g_viewT.GetPos();
    screenMin -= view;
    screenMax -= view;
    centre = (screenMin + screenMax) * 0.5f;
    centre.z = 0.0f;
    target = centre;
    // 135 is half the ordinary page height of 270, the same distance PlaceStart works out from
    // size.
    current = centre + Vector3(0.0f, screenMax.y + 135.0f, 0.0f);
    RemoveChildren();
    pages.RemoveAll();
    pages.EnsureCapacity(3);
    pageSize = Vector2(512.0f, 270.0f);
    welcomeSize = Vector2(512.0f, 340.0f);
    size = pageSize;

    veil.SetVertexBuffer(vb);
    veil.SetAnimation(AnimationData());
    veil.SetShader(SHADER_DIFFUSE);
    veil.SetColor(0xFF1F1301u);
    veil.SetOpacity(0.75f);
    veil.SetOrigin(Vector2(0.0f, 0.0f));
    veil.SetPos(screenMin);
    veil.SetSize(Vector2(screenMax.x - screenMin.x, screenMax.y - screenMin.y));

    sideSprite.SetVertexBuffer(vb);
    sideSprite.SetAnimation(AnimationData());
    sideSprite.SetShader(SHADER_TEXTURE);
    sideSprite.SetOrigin(Vector2(0.0f, 1.0f));

    AnimationData box;
    GetAnimResource("dialog_box", box);
    panel.Initialize(vb, box, 100.0f, 100.0f, 20.0f);
    panel.SetSize(size);

    textTemplate.SetVertexBuffer(vb);
    textTemplate.SetFont(FindFont("duro_med"));
    textTemplate.SetFormat(164);
    textTemplate.SetPos(current - Half());
    time = 0.0f;
    page = 0;
    nextPage = 0;
    welcome = false;
}

void Popup::PlaceStart() {
    target = centre;
    current = centre + Vector3(0.0f, screenMax.y + size.y * 0.5f, 0.0f);
}

void Popup::AddPage(const CString<wchar_t>& text, const Nox::Array<ButtonType>& buttons) {
    size = pageSize;
    PlaceStart();
    // The welcome flag is read here, so InitWelcome has to run before the pages that should use
    // the narrower text area.
    if (welcome) textTemplate.SetBounds(165, 15, 340, 142);
    else textTemplate.SetBounds(15, 15, 490, 142);

    pages.Push();
    Page& p = pages.Last();
    p.texts.Push();
    Text& t = p.texts.Last();
    // Each page gets its own copy, so changing the template's bounds for a later page leaves this
    // one as it is.
    t.text = textTemplate;
    t.text.SetText(text.c_str());
    // The offset runs from the panel's centre to its top left corner: (-256, -135) for a page of
    // 512 by 270.
    t.offset = Vector3(-size.x * 0.5f, -size.y * 0.5f, 0.0f);

    const int count = buttons.Count();
    p.buttons.EnsureCapacity(count);
    for (int i = 0; i < count; ++i) {
        AnimationData anim;
        const char* name = ButtonSprite(buttons[i]);
        if (name) GetAnimResource(name, anim);
        p.buttons.Push();
        Btn& b = p.buttons.Last();
        b.button.Initialize(vertexBuffer, anim, Vector3(0.0f, 0.0f, 0.0f), buttons[i]);
        Parametric curve;
        curve.InitDiffAccel(128.0f, 0.0f, 8.0f, 0.0125f);
        Motion m;
        // Each button starts 0.05 s after the one before: the first grows from 0.1 to 1.1 s, the
        // third from 0.2 to 1.2 s.
        m.SetScale(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), curve,
                   Range<float>(0.1f + 0.05f * float(i), 1.1f + 0.05f * float(i)));
        b.button.SetMotion(m);
        // The width is split into equal cells with a button in the middle of each: two buttons on
        // 512 sit at -128 and 128. Vertically the button's lower edge meets the panel's. With no
        // buttons the loop does not run, so count is never 0 in the division.
        b.offset = Vector3(size.x / float(count) * (float(i) + 0.5f) - size.x * 0.5f,
                           size.y * 0.5f - float(anim.height) * 0.5f, 0.0f);
    }
    // Growing the page list moves the buttons: attach them again.
    AttachPageButtons();
}

void Popup::InitWelcome() {
    // The old buttons are detached while they still exist; emptying the pages first would leave
    // dangling children.
    RemoveChildren();
    pages.RemoveAll();
    welcome = true;
    size = welcomeSize;
    PlaceStart();
    page = 0;
    nextPage = 0;
    textTemplate.SetBounds(-320, 0, 640, 200);
    pages.Push();
    Page& p = pages.Last();
    p.images.Push();
    Image& im = p.images.Last();
    AnimationData anim;
    GetAnimResource("welcome_text", anim);
    im.sprite.SetVertexBuffer(vertexBuffer);
    im.sprite.SetAnimation(anim);
    im.sprite.SetShader(SHADER_TEXTURE);
    // Measured from the panel's corner and turned into an offset from its centre: with 512 by 340
    // this is (10, -164).
    im.offset = Vector3(266.0f - size.x * 0.5f, 6.0f - size.y * 0.5f, 0.0f);
}

void Popup::Reset() {
    // Closing comes first, so the focus goes back and the parent lets go while the popup is still
    // complete.
    Close();
    RemoveChildren();
    listener = nullptr;
    page = 0;
    nextPage = 0;
    welcome = false;
    pressed = 0;
    pages.RemoveAll();
}

void Popup::AttachPageButtons() {
    RemoveChildren();
    // With no valid page the popup simply has no children.
    if (page < 0 || page >= pages.Count()) return;
    Nox::Array<Btn>& buttons = pages[page].buttons;
    for (int i = 0; i < buttons.Count(); ++i) {
        // Clears a press left from an earlier showing, which ProcessMessage would otherwise take
        // as a new one.
        buttons[i].button.ResetInput();
        AddChild(&buttons[i].button, kButtonFlags);
    }
}

void Popup::Open(UIElement* parent) {
    page = 0;
    nextPage = 0;
    time = 0.0f;
    pressed = 0;
    // One sprite width left of the screen edge, so it starts just out of sight.
    sideSprite.SetPos(Vector3(screenMin.x - sideSprite.GetSize().x, target.y, 0.0f));
    if (pages.Count() > 0) pages[0].opacity = 1.0f;
    current = target;
    panel.SetPos(current - Half());
    Parametric curve;
    curve.InitDiffAccel(180.0f, 12.0f, 18.0f, 0.0125f);
    motion.Reset();
    motion.SetScale(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), curve, Range<float>(0.0f, 1.0f));
    motion.SetTime(0.0f);
    AttachPageButtons();
    // A step of no time places the texts, images and buttons for the first picture without
    // advancing any fade.
    Simulate(0.0f);
    // Without a parent the popup is prepared but neither shown nor given the focus.
    if (!parent) return;
    parent->AddChild(this, kOpenFlags);
    // Opened again while open: the popup already holds the focus, and
    // remembering itself would keep the focus here for good.
    UIElement* focus = GetInputFocus();
    if (focus != this) savedFocus = focus;
    SetInputFocus(this);
}

void Popup::Leave() {
    // The focus is handed back only if it is still here; if another element took it meanwhile, it
    // stays there. The remembered element must still exist at this point.
    if (GetInputFocus() == this) SetInputFocus(savedFocus);
    if (GetParent()) GetParent()->RemoveChild(this);
}

void Popup::Close() {
    // Clears the pressed button too, unlike Leave, which ProcessMessage uses so that the answer
    // can still be read after the popup has gone.
    pressed = 0;
    page = 0;
    nextPage = 0;
    Leave();
}

void Popup::ResetInput() {
    pressed = 0;
    for (int i = 0; i < pages.Count(); ++i)
        for (int j = 0; j < pages[i].buttons.Count(); ++j) pages[i].buttons[j].button.ResetInput();
}

void Popup::Simulate(float dt) {
    time += dt;
    // Covers a share of the remaining way: a step of 0.02 s moves a fifth of it, and 0.1 s all of
    // it.
    current += (target - current) * (10.0f * dt);
    panel.SetPos(current - Half());

    Vector3 side = sideSprite.GetPos();
    // The side sprite waits out of sight for the first quarter of a second, then eases to its
    // place beside the panel.
    if (time <= 0.25f) {
        side = Vector3(screenMin.x - sideSprite.GetSize().x, target.y, 0.0f);
    } else {
        Vector3 goal(target.x - 87.0f, target.y + size.y + 32.0f, target.z);
        side += (goal - side) * (10.0f * dt);
    }
    sideSprite.SetPos(side);

    if (page < 0 || page >= pages.Count()) return;
    Page& p = pages[page];
    // Equal numbers mean no change is pending, and the page fades in over 0.1 s. Otherwise it
    // fades out over 0.15 s, and only at zero does the next page take over, itself starting at
    // zero and fading in from the next step.
    if (page == nextPage) {
        p.opacity += dt / 0.1f;
        if (p.opacity > 1.0f) p.opacity = 1.0f;
    } else {
        p.opacity -= dt / 0.15f;
        if (p.opacity <= 0.0f) {
            p.opacity = 0.0f;
            page = nextPage;
            if (page < pages.Count()) pages[page].opacity = 0.0f;
            // Must follow the change of page, because it attaches the buttons of whatever page is
            // current.
            AttachPageButtons();
        }
    }
    // Checked again because the fade above may just have changed the page; for the same reason the
    // page is looked up anew.
    if (page >= pages.Count()) return;
    Page& now = pages[page];
    for (int i = 0; i < now.images.Count(); ++i) {
        now.images[i].sprite.SetPos(current + now.images[i].offset);
        now.images[i].sprite.SetOpacity(now.opacity);
    }
    for (int i = 0; i < now.texts.Count(); ++i) {
        now.texts[i].text.SetPos(current + now.texts[i].offset);
        now.texts[i].text.SetFade(now.opacity);
    }
    for (int i = 0; i < now.buttons.Count(); ++i) {
        // Position and opacity are refreshed each step, so the buttons' touch areas follow the
        // moving panel.
        now.buttons[i].button.SetPos(current + now.buttons[i].offset, Vector2(0.5f, 0.5f));
        now.buttons[i].button.SetOpacity(now.opacity);
    }
}

void Popup::Frame() {
    motion.SetTime(time);
    textTemplate.SetPos(current - Half());
}

void Popup::Render(Renderer& r) {
    veil.Render(r);
    Nox::Transform saved = r.GetTransform(TT_VIEW);
    // Everything below is drawn around the panel's centre and scales in.
    Nox::Transform pop = motion.Interpolate();
    // Moves the origin to the panel's centre, so the opening scale grows from there and not from
    // the view's origin.
    pop.SetPos(pop.GetPos() + current);
    Nox::Transform view = saved;
    view.MultiplyMatrix(pop);
    r.SetTransform(TT_VIEW, view);

    // The view already contains current, so the panel is drawn at its bare offset; its real
    // position is restored right after.
    panel.SetPos(-Half());
    panel.Render(r);
    panel.SetPos(current - Half());
    if (welcome) {
        Vector3 side = sideSprite.GetPos();
        // Takes off the centre that the view adds, for the same reason.
        sideSprite.SetPos(side - current);
        sideSprite.Render(r);
        sideSprite.SetPos(side);
    }
    // Drawn at their offsets, then put back where hit tests expect them.
    if (page >= 0 && page < pages.Count()) {
        Page& p = pages[page];
        for (int i = 0; i < p.images.Count(); ++i) {
            Image& im = p.images[i];
            im.sprite.SetPos(im.offset);
            im.sprite.Render(r);
            im.sprite.SetPos(current + im.offset);
        }
        for (int i = 0; i < p.texts.Count(); ++i) {
            Text& t = p.texts[i];
            t.text.SetPos(t.offset);
            t.text.Render(r);
            t.text.SetPos(current + t.offset);
        }
        for (int i = 0; i < p.buttons.Count(); ++i) {
            Btn& b = p.buttons[i];
            b.button.SetPos(b.offset, Vector2(0.5f, 0.5f));
            b.button.Render(r);
            b.button.SetPos(current + b.offset, Vector2(0.5f, 0.5f));
        }
    }
    r.SetTransform(TT_VIEW, saved);
}

bool Popup::ProcessMessage(const InputMessage& m) {
    if (pages.Count() == 0 || page < 0 || page >= pages.Count()) return false;
    const bool last = page == pages.Count() - 1;
    Nox::Array<Btn>& buttons = pages[page].buttons;
    bool anyHeld = false;
    for (int i = 0; i < buttons.Count(); ++i) {
        Button& b = buttons[i].button;
        // A button still being held has no finished press yet, but it keeps the tap-outside rule
        // below from closing the popup.
        if (b.HasFocus()) {
            anyHeld = true;
            continue;
        }
        if (b.GetButtonPressed() == 0) continue;
        pressed = b.GetButtonType();
        // The press is used up before the listener runs, so it cannot be handled a second time.
        b.ResetInput();
        // On an earlier page only nextPage changes, and Simulate then does the fade and the swap.
        if (last) Leave();
        else nextPage = page + 1;
        // Comes after all of the popup's own changes, and nothing here is touched afterwards, so
        // the listener may reset or refill the popup.
        if (listener) listener->ProcessMessage(m);
        return true;
    }
    // A tap outside closes only the last page, and only after a delay, so the tap that opened the
    // popup does not close it at once. The listener is not called in this case.
    if (m.type == INPUT_DOWN && time > kTapOutsideDelay && last && !anyHeld) {
        Vector3 w = InputToWorld(g_viewT, m.x, m.y);
        Vector3 corner = current - Half();
        // The left and top edges count as inside, the right and bottom ones as outside: centred on
        // 0 with width 512, x runs from -256 up to but not including 256. A tap inside is left
        // unhandled.
        if (w.x >= corner.x && w.x < corner.x + size.x && w.y >= corner.y && w.y < corner.y + size.y) return false;
        Leave();
        return true;
    }
    return false;
}
