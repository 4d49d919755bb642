// Polled input devices. The shell's host handlers write the current state and
// take snapshots (SaveState) around every event; the element tree compares
// current and saved state to make input messages.
#pragma once

#include <cstdint>

class IInputDevice {
public:
    // Registers the device with InputDevicePool under name (kept, not copied).
    explicit IInputDevice(const char* name);
    virtual ~IInputDevice();

    virtual int GetAxisCount() const = 0;
    virtual int GetButtonCount() const = 0;
    virtual int GetAxis(uint8_t index) const = 0;
    virtual int GetButton(uint8_t index) const = 0;
    virtual void SaveState() = 0;
    virtual void ClearState() = 0;

    const char* GetName() const { return name; }

private:
    IInputDevice(const IInputDevice&) = delete;
    IInputDevice& operator=(const IInputDevice&) = delete;

    const char* name;
};

class TouchDevice : public IInputDevice {
public:
    enum { SLOT_COUNT = 5, STATE_UP = 0, STATE_DOWN = 4 };

    struct State {
        int pos[SLOT_COUNT * 2];   // x0, y0, x1, y1, ... in view pixels
        int pos2[SLOT_COUNT * 2];  // second copy, written with the same values
        float force[SLOT_COUNT];
        uint8_t state[SLOT_COUNT];  // 0 up; 3 and 4 both mean down
    };

    TouchDevice();
    int GetAxisCount() const override { return 2; }
    int GetButtonCount() const override { return SLOT_COUNT; }
    int GetAxis(uint8_t index) const override;
    int GetButton(uint8_t) const override { return 0; }
    void SaveState() override { saved = current; }
    void ClearState() override;

    static bool IsDown(uint8_t s) { return s == 3 || s == 4; }

    State current;
    State saved;
};

class KeyboardDevice : public IInputDevice {
public:
    enum { KEY_COUNT = 256 };

    KeyboardDevice();
    int GetAxisCount() const override { return 0; }
    // 255, not 256: key 255 is stored but never reported.
    int GetButtonCount() const override { return KEY_COUNT - 1; }
    int GetAxis(uint8_t) const override { return 0; }
    int GetButton(uint8_t index) const override { return keys[index]; }
    void SaveState() override;
    void ClearState() override;

    int pressedCount;
    uint8_t keys[KEY_COUNT];
    uint8_t savedKeys[KEY_COUNT];
};

class TypingDevice : public IInputDevice {
public:
    TypingDevice();
    int GetAxisCount() const override { return 0; }
    int GetButtonCount() const override { return 1; }
    int GetAxis(uint8_t) const override { return 0; }
    int GetButton(uint8_t) const override { return character; }
    // The snapshot consumes the character.
    void SaveState() override { character = -1; }
    void ClearState() override { character = -1; }

    int character;  // -1 for none
};

class MouseDevice : public IInputDevice {
public:
    enum { BUTTON_COUNT = 3 };

    struct State {
        int x, y, wheel;
        uint8_t buttons[BUTTON_COUNT];
        int reserved[2];  // kept at 0 by the handlers
    };

    MouseDevice();
    int GetAxisCount() const override { return 3; }
    int GetButtonCount() const override { return BUTTON_COUNT; }
    int GetAxis(uint8_t index) const override;
    int GetButton(uint8_t index) const override { return index < BUTTON_COUNT ? current.buttons[index] : 0; }
    void SaveState() override { saved = current; }
    void ClearState() override;

    State current;
    State saved;
};
