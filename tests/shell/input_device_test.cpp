/*
 * Checks the shared pool that finds input devices by name, and the state that the devices hold. A
 * device enters the pool when it is constructed and leaves it when destroyed, so scopes decide
 * what the pool contains. The second test writes the devices' public state directly, reads it back
 * through GetAxis and GetButton, and follows it through SaveState and ClearState.
 */
#include "shell/input_device.h"

#include <gtest/gtest.h>

#include "shell/input_device_pool.h"

TEST(InputDevicePoolTest, FindsByNameIgnoringCaseAndKeepsOneEntry) {
    InputDevicePool* pool = InputDevicePool::GetInstance();
    // The pool is shared by the whole process, so counts are compared with this starting value and
    // not with zero.
    const int before = pool->GetDeviceCount();
    {
        TouchDevice touch;
        KeyboardDevice keys;
        EXPECT_EQ(pool->GetDevice("TOUCH"), &touch);
        EXPECT_EQ(pool->GetDevice("Keyboard"), &keys);
        EXPECT_EQ(pool->GetDevice("joystick"), nullptr);
        EXPECT_EQ(pool->GetDevice(nullptr), nullptr);
        // The constructor has already registered the device; a second registration adds no entry.
        pool->RegisterDevice(&touch);
        EXPECT_EQ(pool->GetDeviceCount(), before + 2);
        pool->UnRegisterDevice(&touch);
        pool->UnRegisterDevice(&touch);  // not registered: nothing
        EXPECT_EQ(pool->GetDevice("touch"), nullptr);
        EXPECT_EQ(pool->GetDevice("keyboard"), &keys);
        pool->RegisterDevice(&touch);  // the destructor unregisters it again
    }
    EXPECT_EQ(pool->GetDeviceCount(), before);
}

TEST(InputDeviceTest, DeviceTable) {
    TouchDevice touch;
    KeyboardDevice keys;
    TypingDevice typing;
    MouseDevice mouse;
    struct Row {
        IInputDevice* device;
        int axes;
        int buttons;
    } rows[] = {{&touch, 2, 5}, {&keys, 0, 255}, {&typing, 0, 1}, {&mouse, 3, 3}};
    for (const Row& r : rows) {
        EXPECT_EQ(r.device->GetAxisCount(), r.axes) << r.device->GetName();
        EXPECT_EQ(r.device->GetButtonCount(), r.buttons) << r.device->GetName();
    }

    // Key 255 is stored but lies outside the 255 reported buttons.
    keys.keys[255] = 1;
    keys.SaveState();
    EXPECT_EQ(keys.savedKeys[255], 1);
    keys.ClearState();
    EXPECT_EQ(keys.keys[255], 0);

    // The typing snapshot consumes the character.
    EXPECT_EQ(typing.GetButton(0), -1);
    typing.character = 'a';
    EXPECT_EQ(typing.GetButton(0), 'a');
    typing.SaveState();
    // With no character waiting, GetButton returns -1 and not 0.
    EXPECT_EQ(typing.GetButton(0), -1);

    // Touch axes read the first position array; ClearState leaves the saved copy.
    touch.current.pos[2] = 17;
    touch.current.pos[3] = 42;
    touch.current.state[1] = TouchDevice::STATE_DOWN;
    // The index goes straight into pos, so 2 and 3 are answered although GetAxisCount reports 2.
    EXPECT_EQ(touch.GetAxis(2), 17);
    EXPECT_EQ(touch.GetAxis(3), 42);
    touch.SaveState();
    touch.ClearState();
    EXPECT_EQ(touch.current.state[1], 0);
    EXPECT_EQ(touch.saved.state[1], TouchDevice::STATE_DOWN);
    EXPECT_EQ(touch.saved.pos[3], 42);

    mouse.current.x = 5;
    mouse.current.y = 6;
    mouse.current.wheel = -2;
    mouse.current.buttons[2] = 1;
    EXPECT_EQ(mouse.GetAxis(0), 5);
    EXPECT_EQ(mouse.GetAxis(1), 6);
    EXPECT_EQ(mouse.GetAxis(2), -2);
    EXPECT_EQ(mouse.GetButton(2), 1);
    // An index past the three reported buttons yields 0.
    EXPECT_EQ(mouse.GetButton(7), 0);
}
