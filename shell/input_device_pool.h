// InputDevicePool: the registry through which every user finds a device by
// name. It does not own the devices; they register and unregister themselves.
#pragma once

#include "foundation/array.h"
#include "foundation/critical_section.h"
#include "foundation/singleton.h"

class IInputDevice;

class InputDevicePool : public Singleton<InputDevicePool> {
public:
    // The first device whose name matches ignoring ASCII case, or null.
    IInputDevice* GetDevice(const char* name);
    // Appends the device unless the same pointer is already registered.
    void RegisterDevice(IInputDevice* device);
    // Removes the first entry with that pointer, keeping the others' order.
    void UnRegisterDevice(IInputDevice* device);
    int GetDeviceCount();

private:
    Nox::Array<IInputDevice*> devices;
    CriticalSection lock;
};
