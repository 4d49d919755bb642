#include "graphics/resources.h"

#include "foundation/string_functions.h"
#include "graphics/resource.h"

namespace {
const int kMapBuckets = 1024;
const int kShortName = 256;
}  // namespace

Resources::Resources() : map(kMapBuckets) {}

Resources::~Resources() { Purge(); }

IResource* Resources::Get(const char* name) {
    if (!name) return nullptr;
    int n = Nox::StringLengthA(name);
    if (n < kShortName) {
        wchar_t wide[kShortName];  // lookups happen in play too: no allocation
        Nox::MultiByteToWide(wide, name, kShortName);
        return Get(wide);
    }
    Nox::Array<wchar_t> wide(n + 1, 0);
    wide.Push(wchar_t(0), n + 1);
    Nox::MultiByteToWide(wide.data, name, n + 1);
    return Get(wide.data);
}

IResource* Resources::Get(const wchar_t* name) {
    CriticalSection::BlockLock hold(lock);
    return FindLocked(name);
}

IResource* Resources::FindLocked(const wchar_t* name) const {
    if (!name) return nullptr;
    IResource* const* found = map.FindValue(name);
    return found ? *found : nullptr;
}

bool Resources::Add(IResource* r) {
    if (!r) return false;
    CriticalSection::BlockLock hold(lock);
    if (map.Find(r->GetName()) != -1) return false;
    if (map.Insert(r->GetName(), r) == -1) return false;  // its bucket is full
    list.Push(r);
    return true;
}

void Resources::Unmap(IResource* r) {
    int handle = map.Find(r->GetName());
    if (handle != -1 && map.GetValue(handle) == r) map.RemoveNode(handle);
}

void Resources::Remove(IResource* r) {
    CriticalSection::BlockLock hold(lock);
    int at = list.Find(r);
    if (at == -1) return;
    Unmap(r);
    list.Remove(at, 1);
}

void Resources::RemoveAndDelete(IResource* r) {
    CriticalSection::BlockLock hold(lock);
    if (list.Find(r) == -1) return;
    Unmap(r);
    for (int i = list.count - 1; i >= 0; --i)
        if (list[i] == r) list.Remove(i, 1);
    delete r;
}

void Resources::Purge() {
    CriticalSection::BlockLock hold(lock);
    for (int i = 0; i < list.count; ++i) {
        Unmap(list[i]);
        delete list[i];
    }
    list.RemoveAll();
    map.Purge();
}

int Resources::GetResourceCount() {
    CriticalSection::BlockLock hold(lock);
    return list.count;
}

void Resources::Invalidate() {
    CriticalSection::BlockLock hold(lock);
    for (int i = 0; i < list.count; ++i) list[i]->Invalidate();
}
