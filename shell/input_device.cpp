/*
 * Implements the touch, keyboard, typing and mouse devices, which hold a current state beside a
 * saved one. The base constructor enters a device in the pool and the destructor takes it out, so
 * a device can be found by name for as long as it lives. Constructors zero both states, so the
 * first comparison sees no change.
 */
#include "shell/input_device.h"

#include <cstring>

#include "shell/input_device_pool.h"

IInputDevice::IInputDevice(const char* deviceName) : name(deviceName) {
    InputDevicePool::GetInstance()->RegisterDevice(this);
}

IInputDevice::~IInputDevice() {
    // At exit the pool may already be gone: never make a new one here.
    InputDevicePool* pool = InputDevicePool::GetExisting();
    if (pool) pool->UnRegisterDevice(this);
}

TouchDevice::TouchDevice() : IInputDevice("touch") {
    std::memset(&current, 0, sizeof(current));
    std::memset(&saved, 0, sizeof(saved));
}

int TouchDevice::GetAxis(uint8_t index) const {
    // Slot n has x at 2n and y at 2n + 1, so slot 4 uses 8 and 9; from 10 on the answer is 0.
    return index < SLOT_COUNT * 2 ? current.pos[index] : 0;
}

void TouchDevice::ClearState() {
    std::memset(&current, 0, sizeof(current));
}

KeyboardDevice::KeyboardDevice() : IInputDevice("keyboard"), pressedCount(0) {
    std::memset(keys, 0, sizeof(keys));
    std::memset(savedKeys, 0, sizeof(savedKeys));
}

void KeyboardDevice::SaveState() {
    std::memcpy(savedKeys, keys, sizeof(keys));
}

void KeyboardDevice::ClearState() {
    // The snapshot is left alone, so a key that was down in it now compares as released.
    std::memset(keys, 0, sizeof(keys));
}

TypingDevice::TypingDevice() : IInputDevice("typing"), character(-1) {}

MouseDevice::MouseDevice() : IInputDevice("mouse") {
    std::memset(&current, 0, sizeof(current));
    std::memset(&saved, 0, sizeof(saved));
}

int MouseDevice::GetAxis(uint8_t index) const {
    switch (index) {
        case 0: return current.x;
        case 1: return current.y;
        case 2: return current.wheel;
        default: return 0;
    }
}

void MouseDevice::ClearState() {
    std::memset(&current, 0, sizeof(current));
}
