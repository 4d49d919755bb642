/*
 * The photo editor for brick faces is tested at two levels. The first group feeds finger positions
 * straight into GestureStep, which turns the change from previous to current positions into a
 * gesture mode and a changed SkinTransform. The second group sends input messages to a
 * BrickCustomize opened on a root element; there the finger positions live in a TouchDevice, and
 * the result is read back from SaveState under the material of the current face. SaveState and the
 * custom skin outlive a single test, so the fixture sets the user and the skin anew each time.
 */
#include "menus/brick_customize.h"

#include <gtest/gtest.h>

#include <cmath>

#include "effects/brick_skin.h"
#include "platform/host/paths.h"
#include "shell/save_records.h"
#include "shell/save_state.h"
#include "tests/graphics/fake_texture.h"
#include "tests/menus/skins_fixture.h"
#include "tests/support/java_recorder.h"
#include "tests/support/temp_dir.h"

namespace {

const float kPi = 3.14159265f;

// All zero is the untouched photo: no shift, no turn and no change of scale.
SkinTransform Zero() {
    SkinTransform t = {};
    return t;
}

// One finger from p to c.
void Pan(const Vector2& p, const Vector2& c, int& mode, SkinTransform& t) {
    Vector2 cur[2] = {c, Vector2(0.0f, 0.0f)};
    Vector2 prev[2] = {p, Vector2(0.0f, 0.0f)};
    BrickCustomize::GestureStep(cur, prev, 1, mode, t);
}

// Two fingers, each moved by its own step.
void Pinch(const Vector2& p0, const Vector2& v0, const Vector2& p1, const Vector2& v1, int& mode, SkinTransform& t) {
    Vector2 prev[2] = {p0, p1};
    Vector2 cur[2] = {Vector2(p0.x + v0.x, p0.y + v0.y), Vector2(p1.x + v1.x, p1.y + v1.y)};
    BrickCustomize::GestureStep(cur, prev, 2, mode, t);
}

// Drags are measured against 440 units across and 400 down and then halved, so 440 to the left
// gives 440 / 2 / 440 = 0.5. The second drag would add 100 / 2 / 440 to x, but x is already at its
// limit and stays at 0.5, while y gets 200 / 2 / 400 = 0.25.
TEST(PhotoGesture, OneFingerPansAlongThePictureAndStopsAtHalfAPicture) {
    int mode = BrickCustomize::GESTURE_IDLE;
    SkinTransform t = Zero();
    Pan(Vector2(500.0f, 300.0f), Vector2(60.0f, 300.0f), mode, t);  // 440 px to the left
    EXPECT_EQ(mode, BrickCustomize::GESTURE_PAN);
    EXPECT_NEAR(t.x, 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(t.y, 0.0f);
    Pan(Vector2(500.0f, 300.0f), Vector2(400.0f, 100.0f), mode, t);
    EXPECT_FLOAT_EQ(t.x, 0.5f);
    EXPECT_NEAR(t.y, 200.0f / 2 / 400.0f, 1e-6f);

    // A picture turned a quarter and scaled up 1 moves along its own axes.
    SkinTransform turned = Zero();
    turned.rotation = kPi / 2;
    turned.scaleX = 1.0f;
    mode = BrickCustomize::GESTURE_IDLE;
    // The quarter turn leads a drag along screen x into the picture's y, and the scale of 1
    // doubles it.
    Pan(Vector2(100.0f, 0.0f), Vector2(12.0f, 0.0f), mode, turned);  // X = 88 * 2 / 2 / 440 = 0.2
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 0.2f, 1e-6f);
}

TEST(PhotoGesture, NoPanWhileTurningScalingOrTappingAFace) {
    // Modes from GESTURE_TAP upwards carry the index of the touched face, so GESTURE_TAP + 1 is a
    // tap on the second one.
    for (int mode0 : {int(BrickCustomize::GESTURE_TURN), int(BrickCustomize::GESTURE_SCALE),
                      int(BrickCustomize::GESTURE_TAP) + 1}) {
        int mode = mode0;
        SkinTransform t = Zero();
        Pan(Vector2(500.0f, 300.0f), Vector2(60.0f, 300.0f), mode, t);
        EXPECT_EQ(mode, mode0);
        EXPECT_FLOAT_EQ(t.x, 0.0f);
        // Two fingers keep a pending face tap as it is.
        if (mode0 >= BrickCustomize::GESTURE_TAP) {
            Pinch(Vector2(-100.0f, 0.0f), Vector2(-10.0f, 0.0f), Vector2(100.0f, 0.0f), Vector2(10.0f, 0.0f), mode, t);
            EXPECT_EQ(mode, mode0);
            EXPECT_FLOAT_EQ(t.scaleX, 0.0f);
        }
    }
}

TEST(PhotoGesture, SpreadingScalesTwistingTurnsAndTheModeHasHysteresis) {
    // Straight apart along x: a = 0, scaling; only the x scale shrinks.
    int mode = BrickCustomize::GESTURE_PAN;  // a second finger joins a drag
    SkinTransform t = Zero();
    // The gap of 200 grows by 20, a tenth, and half of that is taken off the scale: 0 becomes
    // -0.05. Spreading lowers the scale and pinching raises it.
    Pinch(Vector2(-100.0f, 0.0f), Vector2(-10.0f, 0.0f), Vector2(100.0f, 0.0f), Vector2(10.0f, 0.0f), mode, t);
    EXPECT_EQ(mode, BrickCustomize::GESTURE_SCALE);
    EXPECT_NEAR(t.scaleX, -0.5f * (20.0f / 200.0f), 1e-6f);
    EXPECT_FLOAT_EQ(t.scaleY, 0.0f);
    EXPECT_FLOAT_EQ(t.rotation, 0.0f);

    // Moving at 60 degrees to the line keeps scaling (a turn needs 72).
    float c = std::cos(kPi / 3) * 10.0f, s = std::sin(kPi / 3) * 10.0f;
    Pinch(Vector2(-100.0f, 0.0f), Vector2(-c, -s), Vector2(100.0f, 0.0f), Vector2(c, s), mode, t);
    EXPECT_EQ(mode, BrickCustomize::GESTURE_SCALE);
    // Across the line: a turn; each finger adds its tangential step over the radius.
    Pinch(Vector2(-100.0f, 0.0f), Vector2(0.0f, 10.0f), Vector2(100.0f, 0.0f), Vector2(0.0f, -10.0f), mode, t);
    EXPECT_EQ(mode, BrickCustomize::GESTURE_TURN);
    // Each finger moves 10 at a radius of 100, half the gap: 0.25 * 20 / 100 = 0.05 radians.
    EXPECT_NEAR(t.rotation, 0.25f * (10.0f + 10.0f) / 100.0f, 1e-6f);
    // The other way round turns back; at 60 degrees the turn goes on.
    Pinch(Vector2(-100.0f, 0.0f), Vector2(0.0f, -10.0f), Vector2(100.0f, 0.0f), Vector2(0.0f, 10.0f), mode, t);
    EXPECT_NEAR(t.rotation, 0.0f, 1e-6f);
    // The same 60 degree step that kept the scaling mode above now keeps the turn. Between the two
    // thresholds the mode depends on where it came from, so an unsteady pinch does not flip back
    // and forth.
    Pinch(Vector2(-100.0f, 0.0f), Vector2(-c, -s), Vector2(100.0f, 0.0f), Vector2(c, s), mode, t);
    EXPECT_EQ(mode, BrickCustomize::GESTURE_TURN);

    // From idle, fingers circling each other start a turn at once.
    mode = BrickCustomize::GESTURE_IDLE;
    // The fingers stand one above the other here, so a move along x goes straight across their
    // line.
    Pinch(Vector2(0.0f, -50.0f), Vector2(10.0f, 0.0f), Vector2(0.0f, 50.0f), Vector2(-10.0f, 0.0f), mode, t);
    EXPECT_EQ(mode, BrickCustomize::GESTURE_TURN);
    // One still finger chooses nothing and changes nothing.
    mode = BrickCustomize::GESTURE_IDLE;
    SkinTransform still = Zero();
    Pinch(Vector2(-100.0f, 0.0f), Vector2(0.0f, 0.0f), Vector2(100.0f, 0.0f), Vector2(10.0f, 0.0f), mode, still);
    EXPECT_EQ(mode, BrickCustomize::GESTURE_IDLE);
    EXPECT_FLOAT_EQ(still.scaleX, 0.0f);
}

TEST(PhotoGesture, ScalesStayInTheirRangeAndCoincidentFingersAreHarmless) {
    int mode = BrickCustomize::GESTURE_SCALE;
    SkinTransform t = Zero();
    // Many steps in a row show that the scale stops at -0.9 when spreading and at 1 when pinching.
    for (int i = 0; i < 50; ++i)  // spread far along the diagonal
        Pinch(Vector2(-10.0f, -10.0f), Vector2(-40.0f, -40.0f), Vector2(10.0f, 10.0f), Vector2(40.0f, 40.0f), mode,
              t);
    EXPECT_FLOAT_EQ(t.scaleX, -0.9f);
    EXPECT_FLOAT_EQ(t.scaleY, -0.9f);
    for (int i = 0; i < 50; ++i)  // and pinch in hard
        Pinch(Vector2(-100.0f, -100.0f), Vector2(90.0f, 90.0f), Vector2(100.0f, 100.0f), Vector2(-90.0f, -90.0f), mode,
              t);
    EXPECT_FLOAT_EQ(t.scaleX, 1.0f);
    EXPECT_FLOAT_EQ(t.scaleY, 1.0f);

    // Both fingers on one spot: no radius, so no turn and no scale, and no NaN saved.
    for (int m0 : {int(BrickCustomize::GESTURE_TURN), int(BrickCustomize::GESTURE_SCALE)}) {
        mode = m0;
        SkinTransform z = Zero();
        // Equal starting points make the distance zero, and dividing by it would give infinity or
        // NaN.
        Pinch(Vector2(5.0f, 5.0f), Vector2(10.0f, 0.0f), Vector2(5.0f, 5.0f), Vector2(0.0f, 10.0f), mode, z);
        EXPECT_TRUE(std::isfinite(z.rotation) && std::isfinite(z.scaleX) && std::isfinite(z.scaleY));
    }
}

}  // namespace

// ---------------------------------------------------------------- the editor

namespace {

const float kStep = 0.0125f;

// finger is built on touch, so touch has to be declared before it. Face lends photo to the global
// custom skin, and root is the parent the editor attaches itself to.
struct EditorTest : ::testing::Test {
    test::TempDir dir;
    test::JavaRecorder java;
    TouchDevice touch;
    skins_test::Finger finger{touch};
    FakeTexture photo{256, 256};
    UIElement root;
    UIElement* editorParent = &root;

    // The data directory points into the temporary one, so the save file and the photo path stay
    // inside it. The recorded Java methods let a test read back how often they were called and
    // with what arguments.
    void SetUp() override {
        java.Record("GetPhotoImage", "(Ljava/lang/String;)V");
        java.Record("GetLibraryImage", "(Ljava/lang/String;)V");
        java.Record("Analytics_LogEvent", "(Ljava/lang/String;Ljava/lang/String;)V");
        host::SetDataDir(dir.Path());
        skins_test::SetUpView();
        skins_test::LoadSkins(skins_test::Table(49, {{32, L"skin_melonhead"}, {48, L"skin_santa"}}));
        Face(53, true);
    }
    void TearDown() override {
        // The custom skin outlives the fixture and may still point at photo, so its animation is
        // cleared before photo is destroyed.
        GetCustomSkin().skinAnim = AnimationData();
        host::SetDataDir("");
    }
    // The user keeps the face number as given, but the custom skin gets either 37 or 53: face 12
    // is saved as 12 while the skin uses 53. The old animation is dropped first, so without a
    // photo no texture remains from an earlier call.
    void Face(int faceMaterial, bool withPhoto) {
        UserData user = skins_test::FreshUser();
        user.faceMaterial = faceMaterial;
        SaveState::GetInstance()->SetUserData(user);
        BrickSkin& custom = GetCustomSkin();
        custom.material = faceMaterial == 37 ? 37 : 53;
        custom.skinAnim = AnimationData();
        if (withPhoto) custom.skinAnim.Initialize(&photo);
    }
    // The transform is looked up by the skin's current material, so after a swap of faces this
    // reads the one of the new face. Copy the result to compare it before and after an event.
    const SkinTransform& Saved() { return SaveState::GetInstance()->GetSkinTransform(GetCustomSkin().material); }
    // The button is marked as pressed by hand, so the up message at pixel (0, 0) counts as its
    // release wherever the button lies.
    void Release(BrickCustomize& e, int button) {
        e.GetButton(button).SetButtonPressed(BUTTON_ANY);
        InputMessage m = {INPUT_UP, 0, 0, 0};
        e.ProcessMessage(m);
    }
};

TEST_F(EditorTest, OpensWithTheFaceBricksAndTheSavedFaceSelected) {
    // The editor offers just 37 and 53. A saved face outside these two, such as 0 or 12, leaves 53
    // selected.
    struct Case {
        int face, selected;
    } cases[] = {{0, 53}, {37, 37}, {53, 53}, {12, 53}};
    for (const Case& c : cases) {
        Face(c.face, true);
        BrickCustomize editor;
        editor.Open(&root);
        EXPECT_EQ(editor.GetState(), BrickCustomize::STATE_OPEN);
        EXPECT_EQ(root.GetInputFocus(), &editor);
        ASSERT_EQ(editor.GetCustomCount(), 2);
        EXPECT_EQ(editor.GetCustomMaterial(0), 37);
        EXPECT_EQ(editor.GetCustomMaterial(1), 53);
        EXPECT_EQ(editor.IsCustomSelected(0), c.selected == 37) << c.face;
        EXPECT_EQ(editor.IsCustomSelected(1), c.selected == 53) << c.face;
        // The selected face stands in the middle, the other near the top left.
        int other = c.selected == 37 ? 1 : 0;
        EXPECT_FLOAT_EQ(editor.GetCustomPos(1 - other).y, 0.0f);
        EXPECT_FLOAT_EQ(editor.GetCustomPos(other).x, gMinPos.x + 48.0f + 48.0f);
        EXPECT_FLOAT_EQ(editor.GetCustomPos(other).y, -290.0f);
        editor.Close();
        EXPECT_EQ(root.GetChildCount(), 0);
    }
}

TEST_F(EditorTest, QuarterTurnsAndPhotoRequests) {
    BrickCustomize editor;
    editor.Open(&root);
    // Each press turns by a quarter: two to the left give pi, and one to the right brings it back
    // to pi / 2.
    Release(editor, BrickCustomize::BUTTON_ROTATE_LEFT);
    Release(editor, BrickCustomize::BUTTON_ROTATE_LEFT);
    EXPECT_NEAR(Saved().rotation, 3.1415927f, 1e-6f);
    Release(editor, BrickCustomize::BUTTON_ROTATE_RIGHT);
    EXPECT_NEAR(Saved().rotation, 1.5707964f, 1e-6f);

    Release(editor, BrickCustomize::BUTTON_TAKE);
    Release(editor, BrickCustomize::BUTTON_CHOOSE);
    auto camera = java.Calls("GetPhotoImage");
    auto library = java.Calls("GetLibraryImage");
    ASSERT_EQ(camera.size(), 1u);
    ASSERT_EQ(library.size(), 1u);
    EXPECT_EQ(camera[0].args[0], dir.File("custom_skin.jpeg"));
    EXPECT_EQ(library[0].args[0], dir.File("custom_skin.jpeg"));
    auto events = java.Calls("Analytics_LogEvent");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].args[0], "Melonhead_TakePhoto");
    EXPECT_EQ(events[1].args[0], "Melonhead_ChoosePhoto");
    // The melon head is still locked.
    EXPECT_NE(events[0].args[1].find("Unlocked"), std::string::npos);
    EXPECT_NE(events[0].args[1].find("false"), std::string::npos);
}

TEST_F(EditorTest, ATouchOnTheOtherFaceSwapsItWithoutPanning) {
    BrickCustomize editor;
    editor.Open(&root);
    Vector3 other = editor.GetCustomPos(0);  // the melon head
    // A touch 20 units from the middle of the face is within its reach of 96, so it becomes a tap
    // on face 0.
    EXPECT_TRUE(editor.ProcessMessage(finger.Event(INPUT_DOWN, other.x + 20.0f, other.y)));
    EXPECT_EQ(editor.GetGestureMode(), BrickCustomize::GESTURE_TAP + 0);
    // Dragging to 200 units away neither pans the photo nor cancels the tap. The face is chosen on
    // the down event and swapped in on the up event.
    EXPECT_TRUE(editor.ProcessMessage(finger.Event(INPUT_MOVE, other.x + 200.0f, other.y)));
    EXPECT_FLOAT_EQ(Saved().x, 0.0f);
    EXPECT_TRUE(editor.ProcessMessage(finger.Event(INPUT_UP, other.x + 200.0f, other.y)));
    EXPECT_EQ(editor.GetGestureMode(), BrickCustomize::GESTURE_IDLE);
    EXPECT_TRUE(editor.IsCustomSelected(0));
    EXPECT_FALSE(editor.IsCustomSelected(1));
    EXPECT_EQ(GetCustomSkin().material, 37);
    EXPECT_EQ(GetCustomSkin().skinAnim.texture, &photo);  // the photo stays on
    EXPECT_EQ(SaveState::GetInstance()->GetUserData().faceMaterial, 37);

    // Further from the face than 96 units: a pan of the photo instead.
    editor.ProcessMessage(finger.Event(INPUT_DOWN, 100.0f, 100.0f));
    editor.ProcessMessage(finger.Event(INPUT_MOVE, 100.0f - 440.0f, 100.0f));
    // The full shift of 0.5 is now stored under material 37, because the faces were swapped before
    // this drag.
    EXPECT_NEAR(SaveState::GetInstance()->GetSkinTransform(37).x, 0.5f, 1e-4f);
    editor.ProcessMessage(finger.Event(INPUT_UP, 100.0f - 440.0f, 100.0f));
    EXPECT_EQ(editor.GetGestureMode(), BrickCustomize::GESTURE_IDLE);
}

TEST_F(EditorTest, TheSecondFingerAloneMovesNothingAndTwoFingersPinch) {
    BrickCustomize editor;
    editor.Open(&root);
    // Slot 1 down, slot 0 up: slot 0 reads as (0, 0), so the one-finger step pans by nothing.
    EXPECT_TRUE(editor.ProcessMessage(finger.Event(INPUT_DOWN, 200.0f, 100.0f, 1)));
    EXPECT_TRUE(editor.ProcessMessage(finger.Event(INPUT_MOVE, 200.0f - 88.0f, 100.0f, 1)));
    EXPECT_FLOAT_EQ(Saved().x, 0.0f);
    EXPECT_FLOAT_EQ(Saved().y, 0.0f);
    EXPECT_EQ(editor.GetGestureMode(), BrickCustomize::GESTURE_PAN);
    // Slot 0 joins; both move apart along x: a pinch that scales.
    editor.ProcessMessage(finger.Event(INPUT_DOWN, 0.0f, 100.0f, 0));
    // The old positions have to be kept before the new ones are written, otherwise there is no
    // movement left to measure.
    touch.SaveState();  // one event moves both
    // Slot 0 stood at 0 and slot 1 at 200 - 88 = 112. Moving each outwards by 20 widens the gap
    // from 112 to 152. The message carries only the point of slot 0, so the move of slot 1 is
    // known from the touch device alone.
    finger.Write(0, -20.0f, 100.0f, TouchDevice::STATE_DOWN);
    finger.Write(1, 112.0f + 20.0f, 100.0f, TouchDevice::STATE_DOWN);
    InputMessage both = {INPUT_MOVE, 0, skins_test::Finger::PixelX(-20.0f), skins_test::Finger::PixelY(100.0f)};
    EXPECT_TRUE(editor.ProcessMessage(both));
    EXPECT_EQ(editor.GetGestureMode(), BrickCustomize::GESTURE_SCALE);
    EXPECT_LT(Saved().scaleX, 0.0f);
    EXPECT_FLOAT_EQ(Saved().scaleY, 0.0f);
    // Slots 2 to 4 play no part.
    SkinTransform before = Saved();
    editor.ProcessMessage(finger.Event(INPUT_UP, -20.0f, 100.0f, 0));
    editor.ProcessMessage(finger.Event(INPUT_UP, 132.0f, 100.0f, 1));
    // Slots 0 and 1 are both up by now, and a finger in slot 2 still does not take their place.
    EXPECT_FALSE(editor.ProcessMessage(finger.Event(INPUT_DOWN, 0.0f, 0.0f, 2)));
    EXPECT_FALSE(editor.ProcessMessage(finger.Event(INPUT_MOVE, 300.0f, 0.0f, 2)));
    EXPECT_FLOAT_EQ(Saved().x, before.x);
    EXPECT_EQ(editor.GetGestureMode(), BrickCustomize::GESTURE_IDLE);
}

TEST_F(EditorTest, WithoutAPhotoTouchesAreLeftAlone) {
    Face(53, false);
    BrickCustomize editor;
    editor.Open(&root);
    // With no photo there is nothing to move, so both events come back unhandled and no gesture
    // starts.
    EXPECT_FALSE(editor.ProcessMessage(finger.Event(INPUT_DOWN, 100.0f, 100.0f)));
    EXPECT_FALSE(editor.ProcessMessage(finger.Event(INPUT_MOVE, -340.0f, 100.0f)));
    EXPECT_FLOAT_EQ(Saved().x, 0.0f);
    EXPECT_EQ(editor.GetGestureMode(), BrickCustomize::GESTURE_IDLE);
}

TEST_F(EditorTest, BackSavesOnceAndTheEditorIsGoneAfterTheNextStep) {
    BrickCustomize editor;
    editor.Open(&root);
    // Running with the editor open writes no save file; it appears with the press of Back.
    for (int i = 0; i < 10; ++i) root.SimulateAll(kStep);
    EXPECT_FALSE(dir.Exists("user.save"));
    Release(editor, BrickCustomize::BUTTON_BACK_INDEX);
    // Back leads through LEAVING and CLOSING to CLOSED, one state for each step. The file is
    // written on the press itself, so saving does not wait for those steps.
    EXPECT_EQ(editor.GetState(), BrickCustomize::STATE_LEAVING);
    EXPECT_TRUE(dir.Exists("user.save"));
    // Gliding home the buttons do nothing.
    root.SimulateAll(kStep);
    EXPECT_EQ(editor.GetState(), BrickCustomize::STATE_CLOSING);
    // A turn accepted at this point would change the transform after it was saved.
    Release(editor, BrickCustomize::BUTTON_ROTATE_LEFT);
    EXPECT_FLOAT_EQ(Saved().rotation, 0.0f);
    root.SimulateAll(kStep);
    EXPECT_EQ(editor.GetState(), BrickCustomize::STATE_CLOSED);
    // Once closed, the editor is no longer a child of root and no longer holds its input focus,
    // and the camera is back at its plain depth.
    EXPECT_EQ(root.GetChildCount(), 0);
    EXPECT_EQ(root.GetInputFocus(), nullptr);
    EXPECT_FLOAT_EQ(g_cam.GetPos().z, -gViewDepth);
}

}  // namespace
