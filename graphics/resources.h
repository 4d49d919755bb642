// Resources: the one registry of the resources that have been made, keyed by
// their exact (case-sensitive) names. It owns every resource in it.
//
// Every call takes the registry lock for its whole run. Resources are deleted
// under the lock, so a resource's destructor must not call the registry.
// The map keys point at the name text inside each resource's description.
//
// Makers and loaders that need several lookups under one lock take GetLock()
// and use FindLocked.
#pragma once

#include "foundation/array.h"
#include "foundation/critical_section.h"
#include "foundation/hash_map.h"
#include "foundation/singleton.h"

class IResource;

class Resources : public Singleton<Resources> {
public:
    Resources();
    ~Resources() override;

    // Exact name; null when absent. The narrow form widens each byte.
    IResource* Get(const char* name);
    IResource* Get(const wchar_t* name);
    // First wins: false (and r stays the caller's) when the name is taken or
    // r is null.
    bool Add(IResource* r);
    // Drops r from the registry without deleting it.
    void Remove(IResource* r);
    // Drops and deletes r when registered; anything else changes nothing.
    void RemoveAndDelete(IResource* r);
    // Deletes every resource in registration order.
    void Purge();
    int GetResourceCount();
    void Invalidate();
    // Textures come back through the loader, not through this.
    void Restore() {}

    // For callers that already hold GetLock().
    IResource* FindLocked(const wchar_t* name) const;
    CriticalSection& GetLock() { return lock; }
    // Registration order; read it under GetLock().
    const Nox::Array<IResource*>& GetList() const { return list; }

private:
    void Unmap(IResource* r);

    HashMap<const wchar_t*, IResource*> map;
    Nox::Array<IResource*> list;
    CriticalSection lock;
};
