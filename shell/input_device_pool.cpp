/*
 * Keeps a locked list of device pointers, searched in order of registration. Each method takes the
 * lock itself.
 */
#include "shell/input_device_pool.h"

#include "foundation/string_functions.h"
#include "shell/input_device.h"

IInputDevice* InputDevicePool::GetDevice(const char* name) {
    if (!name) return nullptr;
    CriticalSection::BlockLock guard(lock);
    for (int i = 0; i < devices.count; ++i)
        if (Nox::StringCmpA_i(devices[i]->GetName(), name) == 0) return devices[i];
    // The lock covers only the search, so the device must outlive the caller's use of the returned
    // pointer.
    return nullptr;
}

void InputDevicePool::RegisterDevice(IInputDevice* device) {
    CriticalSection::BlockLock guard(lock);
    if (devices.Find(device) < 0) devices.Push(device);
}

void InputDevicePool::UnRegisterDevice(IInputDevice* device) {
    CriticalSection::BlockLock guard(lock);
    int at = devices.Find(device);
    // An unknown pointer gives a negative index and is ignored.
    if (at >= 0) devices.Remove(at, 1);
}

int InputDevicePool::GetDeviceCount() {
    CriticalSection::BlockLock guard(lock);
    return devices.count;
}
